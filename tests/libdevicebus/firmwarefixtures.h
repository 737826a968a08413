#pragma once

// Firmware file fixtures: the data records come from objcopy and srec_cat, which compute their
// own record layouts and checksums; the special header records are typed from the protocol.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// Runs a tool and returns its standard output; fails the test when it cannot run.
inline QByteArray runFixtureTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << program << args << process.readAllStandardError();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

inline QString writeFixtureFile(const QTemporaryDir &dir, const QString &name,
                                const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Bytes 0, 1, 2 ... n-1 (mod 256) shifted by seed.
inline QByteArray fixtureBytes(int n, int seed = 0)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char((i + seed) & 0xFF);
    return bytes;
}

// srec_cat's rendering of binary pieces (address, bytes) in the given format ("-intel" or
// "-motorola"), each record carrying at most recordBytes data bytes.
inline QByteArray srecCat(const QTemporaryDir &dir, const QList<QPair<quint32, QByteArray>> &pieces,
                          const QString &format, int recordBytes)
{
    QStringList args;
    int i = 0;
    for (const auto &piece : pieces) {
        const QString path =
                writeFixtureFile(dir, QStringLiteral("piece%1.bin").arg(i++), piece.second);
        args << path << QStringLiteral("-binary") << QStringLiteral("-offset")
             << QStringLiteral("0x%1").arg(piece.first, 0, 16);
    }
    args << QStringLiteral("-o") << QStringLiteral("-") << format
         << QStringLiteral("-obs=%1").arg(recordBytes);
    return runFixtureTool(QStringLiteral("srec_cat"), args);
}

// objcopy's rendering of one binary piece at an address ("ihex" or "srec").
inline QByteArray objcopyRecords(const QTemporaryDir &dir, quint32 address, const QByteArray &bytes,
                                 const QString &format)
{
    const QString in = writeFixtureFile(dir, QStringLiteral("objcopy.bin"), bytes);
    const QString out = dir.filePath(QStringLiteral("objcopy.out"));
    QStringList args{QStringLiteral("-I"),
                     QStringLiteral("binary"),
                     QStringLiteral("-O"),
                     format,
                     QStringLiteral("--change-addresses"),
                     QStringLiteral("0x%1").arg(address, 0, 16)};
    if (format == QLatin1String("srec"))
        args << QStringLiteral("--srec-len=16");
    args << in << out;
    QProcess process;
    process.start(QStringLiteral("objcopy"), args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a record text without the tools' own header and trailer records.
inline QList<QByteArray> recordLines(const QByteArray &text, const QByteArray &dropPrefix = {})
{
    QList<QByteArray> out;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && (dropPrefix.isEmpty() || !trimmed.startsWith(dropPrefix)))
            out << trimmed;
    }
    return out;
}

// An S-record text without the tool's own S0 record, so that another header can lead it.
inline QByteArray withoutToolHeader(const QByteArray &records)
{
    QByteArray out;
    for (const QByteArray &line : recordLines(records, "S0"))
        out += line + "\n";
    return out;
}
