#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// Shared pieces of the logging tests: the database is read back with the sqlite3 program, not
// with the code under test.
namespace LoggingFixture {

// The rows of a query as the sqlite3 program prints them, one line per row, "|" between fields.
inline QStringList sqlite(const QString &file, const QString &statement)
{
    QProcess process;
    // The start-up cleaning may hold the file for a moment.
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                                              QStringLiteral(".timeout 20000"), file, statement});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << "sqlite3 failed:" << process.readAllStandardError();
        return {QStringLiteral("<sqlite3 failed>")};
    }
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

inline QString sqliteValue(const QString &file, const QString &statement)
{
    const QStringList rows = sqlite(file, statement);
    return rows.isEmpty() ? QString() : rows.first();
}

inline bool sqliteExec(const QString &file, const QString &statement)
{
    return QProcess::execute(QStringLiteral("sqlite3"),
                             {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                              QStringLiteral(".timeout 20000"), file, statement})
           == 0;
}

// Objects whose deletion was deferred (the cleaner of a finished start-up cleaning) go now, and
// with them their connections: the next test's file has the same name.
inline void dropDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace LoggingFixture
