#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs an outside program that checks or reads our output; its standard output, and the exit
// code through exitCode (-1 when it did not run to its end).
inline QByteArray runTool(const QString &program, const QStringList &arguments,
                          int *exitCode = nullptr, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
    }
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(60000);
    if (exitCode)
        *exitCode =
                finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

// The text of one page of a PDF file, as pdftotext reads it.
inline QString pdfPageText(const QString &fileName, int page)
{
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QString::number(page),
                                      QStringLiteral("-l"), QString::number(page),
                                      QStringLiteral("-layout"), fileName, QStringLiteral("-")}));
}

inline int pdfPageCount(const QString &fileName)
{
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {fileName}));
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}
