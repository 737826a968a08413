#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the sqlite3 command-line tool, the independent witness of what the
// library wrote. Returns the tool's output; `ok` tells whether it succeeded.
// The tool waits out a write lock held by the library instead of failing at once, so
// that a witness read on a loaded machine does not see a passing lock as a wrong value.
inline QString runSqlite3(const QString &databasePath, const QString &sql, bool *ok = nullptr,
                          const QByteArray &input = QByteArray())
{
    QProcess process;
    QStringList arguments{QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
                          QStringLiteral(".timeout 10000"), databasePath};
    if (!sql.isEmpty())
        arguments.append(sql);
    process.start(QStringLiteral("sqlite3"), arguments);
    process.waitForStarted();
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    const bool success = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                         && process.readAllStandardError().isEmpty();
    if (ok)
        *ok = success;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
