/*
 * Writes failed queries to the log, with the bound values filled into the SQL text so that the
 * statement can be read as it was meant to run. getLastExecutedQuery() replaces the placeholders
 * from the last to the first, and the helpers above it work out which column each one belongs to,
 * so that values of secret columns appear as "***". The two log methods add the error texts of the
 * database and the driver.
 */
#include "libprojectdb/cdatabaselogger.h"

#include "liblogging/clogger.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

using Tavrin::Logging::CLogger;

namespace {

const QString &apostrophe()
{
    static const QString text(QLatin1Char('\''));
    return text;
}

// Matches parts of names in any case, so "USR_password2" counts as secret too.
bool isSecretName(const QString &name)
{
    return name.contains(QLatin1String("Password"), Qt::CaseInsensitive)
           || name.contains(QLatin1String("SocialSecurity"), Qt::CaseInsensitive);
}

// The column a placeholder at position `at` of `text` stands for: the n-th column
// of an INSERT column list, else the name before the comparison that precedes it.
QString columnOfPlaceholder(const QString &text, int at)
{
    static const QRegularExpression insert(
            QStringLiteral("^\\s*INSERT\\s+INTO\\s+[\\w.]+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\("),
            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch insertMatch = insert.match(text);
    if (insertMatch.hasMatch() && at >= insertMatch.capturedEnd(0)) {
        // The "?" signs between "VALUES (" and this one give the index. In "INSERT INTO T (A, B)
        // VALUES (?, ?)" the second placeholder has one before it, so index 1 picks "B".
        const int index = text.mid(insertMatch.capturedEnd(0), at - insertMatch.capturedEnd(0))
                                  .count(QLatin1Char('?'));
        const QStringList columns = insertMatch.captured(1).split(QLatin1Char(','));
        return index < columns.size() ? columns.at(index).trimmed() : QString();
    }
    // Looks only at the text left of the placeholder: "WHERE A = ?" is cut to "WHERE A = " and
    // yields "A". The optional bracket also covers "A = (?". Other forms yield an empty name.
    static const QRegularExpression comparison(
            QStringLiteral("([\\w.]+)\\s*(=|<>|!=|<=|>=|<|>|\\bLIKE)\\s*\\(?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comparison.match(text.left(at));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString shownValue(const QString &text, int at, const QString &placeholder, const QVariant &value)
{
    // Either name is enough to hide the value: the column found in the SQL, or the placeholder's
    // own name, such as ":password".
    if (isSecretName(columnOfPlaceholder(text, at)) || isSecretName(placeholder))
        return QStringLiteral("***");
    // A null value becomes an empty string, so the log shows '' for both.
    return value.toString();
}

} // namespace

QString getLastExecutedQuery(const QSqlQuery &query)
{
    QString text = query.lastQuery();
    const QLatin1Char questionMark('?');
    const bool positional = text.contains(questionMark);
    const QMap<QString, QVariant> bound = query.boundValues();

    if (positional) {
        // By bind position: the map's keys sort out of bind order past 16 values.
        for (int i = bound.size() - 1; i >= 0; --i) {
            // Going backwards leaves the earlier "?" signs unreplaced, and columnOfPlaceholder()
            // needs them for its count.
            const int at = text.lastIndexOf(questionMark);
            if (at < 0)
                continue;
            const QString shown = shownValue(text, at, QString(), query.boundValue(i));
            text.replace(at, 1, apostrophe() + shown + apostrophe());
        }
        return text;
    }

    // Reverse key order handles ":id2" before ":id". The other way round, the search for ":id"
    // could hit the start of ":id2" and spoil it.
    for (auto it = bound.constEnd(); it != bound.constBegin();) {
        --it;
        const int at = text.lastIndexOf(it.key());
        if (at < 0)
            continue;
        const QString shown = shownValue(text, at, it.key(), it.value());
        text.replace(at, it.key().size(), apostrophe() + shown + apostrophe());
    }
    return text;
}

namespace Tavrin::Database {

namespace {
const QString &logSource()
{
    static const QString source = QStringLiteral("DatabaseLibrary");
    return source;
}
} // namespace

void CDatabaseLogger::logQueryPreparationFailure(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    const QVariant values[] = {query.lastQuery(), error.databaseText(), error.driverText()};
    CLogger::logMessage(CLogger::Error, logSource(),
                        QStringLiteral("Database query preparation failed"), values, 3);
}

void CDatabaseLogger::logQueryExecutionFailure(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    // The count passed to logMessage() below must match the number of entries here.
    const QVariant values[] = {query.lastQuery(), error.databaseText(), error.driverText(),
                               getLastExecutedQuery(query), query.executedQuery()};
    CLogger::logMessage(CLogger::Error, logSource(),
                        QStringLiteral("Database query execution failed"), values, 5);
}

} // namespace Tavrin::Database
