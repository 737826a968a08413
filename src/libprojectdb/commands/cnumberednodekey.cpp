#include "libprojectdb/commands/cnumberednodekey.h"

#include "libprojectdb/sql/cdbquery.h"

#include <QSqlQuery>
#include <QVariant>

namespace Tavrin::Database {

namespace {

// "%", "_" and the escape character itself stand for themselves in the LIKE pattern.
QString likePrefix(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped + QLatin1Char('%');
}

} // namespace

bool CNumberedNodeKey::next(QSqlDatabase database, const QString &prefix, QString &key)
{
    QSqlQuery query(database);
    QVariant highest;
    if (!CDBQuery::firstValue(query,
                              QStringLiteral("SELECT MAX(CAST(REPLACE(OBJ_Key, ?, '') AS INTEGER)) "
                                             "FROM NODE WHERE OBJ_Key LIKE ? ESCAPE '\\'"),
                              {prefix, likePrefix(prefix)}, highest))
        return false;
    // No node with the prefix gives a null maximum: the first number is 1.
    const int next = highest.isNull() ? 1 : highest.toInt() + 1;
    key = prefix + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
    return true;
}

} // namespace Tavrin::Database
