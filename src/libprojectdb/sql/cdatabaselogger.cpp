/*
 * Turns a failed QSqlQuery into one error entry for the log, made of the statement text and the
 * driver's messages. For execution failures it also rebuilds the statement with its bound values:
 * getLastExecutedQuery() walks the text once, copies quoted parts unchanged and replaces each
 * placeholder it has a value for. Before a value is written, the column it belongs to is worked
 * out from the surrounding SQL, and the name decides whether the value or *** appears.
 */
#include "libprojectdb/sql/cdatabaselogger.h"

#include "liblogging/clogger.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

using Tavrin::Logging::CLogger;

namespace {

// A function-local static is built on first use, and C++ guarantees that this happens once even
// when several threads log at the same time.
const QString &apostrophe()
{
    static const QString text(QLatin1Char('\''));
    return text;
}

// Looks for the words anywhere in the name and ignores case, so a prefixed column such as
// X_PASSWORD and a placeholder such as :newPassword both match.
bool isSecretName(const QString &name)
{
    return name.contains(QLatin1String("Password"), Qt::CaseInsensitive)
           || name.contains(QLatin1String("SocialSecurity"), Qt::CaseInsensitive);
}

// The column a placeholder stands for: the n-th column of an INSERT column list
// (n counted over the placeholders after VALUES), else the name before the
// comparison or assignment that precedes it at `at`.
QString columnOfPlaceholder(const QString &text, int at, int index)
{
    // The match ends just behind the opening bracket after VALUES, so a placeholder at or after
    // that point is one of the inserted values. In "INSERT INTO T (A, B) VALUES (?, ?)" index 1
    // gives B.
    static const QRegularExpression insert(
            QStringLiteral("^\\s*INSERT\\s+INTO\\s+[\\w.]+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\("),
            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch insertMatch = insert.match(text);
    if (insertMatch.hasMatch() && at >= insertMatch.capturedEnd(0)) {
        const QStringList columns = insertMatch.captured(1).split(QLatin1Char(','));
        return index < columns.size() ? columns.at(index).trimmed() : QString();
    }
    static const QRegularExpression comparison(
            QStringLiteral("([\\w.]+)\\s*(=|<>|!=|<=|>=|<|>|\\bLIKE)\\s*\\(?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
    // The text is cut right before the placeholder, and the pattern's $ ties the operator to that
    // cut. For "UPDATE T SET A = ?" the remaining text ends in "A = " and gives A.
    const QRegularExpressionMatch match = comparison.match(text.left(at));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool isPlaceholderNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Whether the statement uses "?" placeholders: a "?" outside quoted text.
bool hasPositionalPlaceholder(const QString &text)
{
    // A null quote means outside quoted text. The opening character is remembered, so an
    // apostrophe within double quotes does not end them; a doubled apostrophe closes and reopens,
    // which leaves the state right.
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            return true;
        }
    }
    return false;
}

} // namespace

// One pass over the statement's own placeholders (quoted text skipped), so a "?"
// or a placeholder name inside a bound value is never taken for another one.
QString getLastExecutedQuery(const QSqlQuery &query)
{
    const QString text = query.lastQuery();
    const bool positional = hasPositionalPlaceholder(text);
    const QMap<QString, QVariant> bound = query.boundValues();

    QString result;
    result.reserve(text.size() + 16 * bound.size());
    int index = 0;
    QChar quote;
    // The header has no increment because each branch moves i on by the length it has consumed.
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (!quote.isNull() || c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (quote.isNull())
                quote = c;
            else if (c == quote)
                quote = QChar();
            result.append(c);
            ++i;
            continue;
        }
        // A statement is read either as positional or as named: once a "?" has been found outside
        // quotes, colons are copied as plain text.
        if (positional && c == QLatin1Char('?')) {
            if (index < bound.size()) {
                const bool secret = isSecretName(columnOfPlaceholder(text, i, index));
                // Every value is put in apostrophes, numbers too, so a bound 5 appears as '5'.
                result += apostrophe()
                          + (secret ? QStringLiteral("***") : query.boundValue(index).toString())
                          + apostrophe();
            } else {
                result.append(c);
            }
            ++index;
            ++i;
            continue;
        }
        // A colon counts only when a name character follows, so a lone colon stays in the text as
        // it is.
        if (!positional && c == QLatin1Char(':') && i + 1 < text.size()
            && isPlaceholderNameChar(text.at(i + 1))) {
            int end = i + 1;
            while (end < text.size() && isPlaceholderNameChar(text.at(end)))
                ++end;
            // The name keeps its colon because the keys of boundValues() carry it as well.
            const QString name = text.mid(i, end - i);
            const auto it = bound.constFind(name);
            if (it == bound.constEnd()) {
                result += name;
            } else {
                const bool secret =
                        isSecretName(name) || isSecretName(columnOfPlaceholder(text, i, index));
                result += apostrophe() + (secret ? QStringLiteral("***") : it.value().toString())
                          + apostrophe();
                ++index;
            }
            i = end;
            continue;
        }
        result.append(c);
        ++i;
    }
    return result;
}

namespace Tavrin::Database {

namespace {
const QString &libraryLogSource()
{
    static const QString source = QStringLiteral("DatabaseLibrary");
    return source;
}
} // namespace

void CDatabaseLogger::logQueryPreparationFailure(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    // The count passed to logMessage() has to match the length of this array, so both change
    // together.
    const QVariant values[] = {query.lastQuery(), error.databaseText(), error.driverText()};
    CLogger::logMessage(CLogger::Error, libraryLogSource(),
                        QStringLiteral("Database query preparation failed"), values, 3);
}

void CDatabaseLogger::logQueryExecutionFailure(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    // Logs the text as written, as filled in and as executed, since Qt can rewrite placeholders
    // for a driver and executedQuery() then differs from lastQuery().
    const QVariant values[] = {query.lastQuery(), error.databaseText(), error.driverText(),
                               getLastExecutedQuery(query), query.executedQuery()};
    CLogger::logMessage(CLogger::Error, libraryLogSource(),
                        QStringLiteral("Database query execution failed"), values, 5);
}

} // namespace Tavrin::Database
