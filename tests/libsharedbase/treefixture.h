#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <unistd.h>

// Builds a small directory tree from a comma-separated layout:
//   "path/"         a folder
//   "path:size"     a file of that many bytes (content varies with the path)
//   "path->target"  a symbolic link holding the target text
inline bool makeTree(const QString &root, const QString &layout)
{
    const QStringList entries = layout.split(',', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (entry.endsWith('/')) {
            if (!QDir(root).mkpath(entry))
                return false;
        } else if (entry.contains("->")) {
            const QStringList parts = entry.split("->");
            QDir(root).mkpath(QFileInfo(parts[0]).path());
            if (!QFile::link(parts[1], QDir(root).filePath(parts[0])))
                return false;
        } else {
            const QStringList parts = entry.split(':');
            const QString path = QDir(root).filePath(parts[0]);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            QByteArray content(parts.value(1).toInt(), '\0');
            // A plain loop over the raw buffer: calls per byte (indexing, sizes) cost seconds
            // per file under ThreadSanitizer.
            char *bytes = content.data();
            const int size = content.size();
            const int seed = parts[0].size();
            for (int i = 0; i < size; ++i)
                bytes[i] = char((i * 31 + seed) & 0xFF);
            if (file.write(content) != content.size())
                return false;
        }
    }
    return true;
}

// "diff -r" of two trees, comparing links by their target text and leaving hidden
// entries out; returns diff's output, empty when the trees match.
inline QString diffTrees(const QString &first, const QString &second, bool withHidden = false)
{
    QStringList arguments{"-r", "--no-dereference"};
    if (!withHidden)
        arguments << "-x"
                  << ".*";
    arguments << first << second;
    QProcess diff;
    diff.start("diff", arguments);
    diff.waitForFinished(60000);
    const QString output =
            QString::fromLocal8Bit(diff.readAllStandardOutput() + diff.readAllStandardError());
    if (diff.exitStatus() != QProcess::NormalExit || diff.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("diff failed") : output;
    return QString();
}

// Every entry below root, links included and not followed, as sorted relative paths.
inline QStringList treeEntries(const QString &root)
{
    QStringList result;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        result << QDir(root).relativeFilePath(it.next());
    result.sort();
    return result;
}

// Every entry below root, hidden ones and links included and not followed, with a hash of
// its content (a link: of its target text; a folder: empty).
inline QMap<QString, QByteArray> treeHashes(const QString &root)
{
    QMap<QString, QByteArray> result;
    for (const QString &entry : treeEntries(root)) {
        const QFileInfo info(root + '/' + entry);
        QByteArray hash;
        if (info.isSymLink()) {
            char target[4096];
            const ssize_t length = ::readlink(QFile::encodeName(info.filePath()).constData(),
                                              target, sizeof target);
            hash = "link " + QByteArray(target, int(qMax<ssize_t>(length, 0)));
        } else if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly)) {
                QCryptographicHash sha(QCryptographicHash::Sha256);
                sha.addData(&file);
                hash = sha.result().toHex();
            } else {
                hash = "unreadable";
            }
        }
        result.insert(entry, hash);
    }
    return result;
}
