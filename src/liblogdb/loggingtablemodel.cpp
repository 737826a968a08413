/*
 * Builds one SELECT over messages and their events, runs it and offers the result's columns as
 * roles. setFilter() puts a WHERE clause where the template has its marker and calls refresh(),
 * which prepares, binds, runs and reads the whole result. The statement and the stored body must
 * change together, since the placeholder is in the text exactly when the body is not empty.
 */
#include "liblogdb/loggingtablemodel.h"

#include "liblogdb/messagemodel.h"
#include "liblogdb/sqldatabasemanager.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace Velk::LoggingDatabase {

namespace {

// The LEFT JOIN keeps a message whose event is not found; its time_stamp is then NULL.
const char LogViewStatement[] =
        "SELECT me.*, ev.time_stamp FROM messages AS me   LEFT JOIN events AS ev ON ev.id = "
        "me.event_id    REPLACE_LATER     ORDER BY me.id DESC";
const char FilterMarker[] = "REPLACE_LATER";
const char BodyPlaceholder[] = ":body";

// Makes the list for an IN condition: the codes 1 and 3 give "1,3". Being integers, they need
// neither quoting nor binding.
QString joinCodes(const QVector<int> &codes)
{
    QStringList texts;
    texts.reserve(codes.size());
    for (int code : codes)
        texts.append(QString::number(code));
    return texts.join(QLatin1Char(','));
}

} // namespace

class LoggingTableModelPrivate
{
public:
    QSharedPointer<SqlDatabaseManager> m_manager;
    QString m_statement;
    QVector<int> m_categories;
    QVector<int> m_levels;
    QString m_body;
    QHash<int, QByteArray> m_roleNames;
};

LoggingTableModel::LoggingTableModel(const QSharedPointer<SqlDatabaseManager> &manager,
                                     QObject *parent)
    : QSqlQueryModel(parent), d(new LoggingTableModelPrivate)
{
    d->m_manager = manager;
    d->m_statement =
            QString::fromLatin1(LogViewStatement).replace(QLatin1String(FilterMarker), QString());
    // Must run before the role names are made: record() has no columns until a query has been set.
    refresh();
    const QSqlRecord columns = record();
    // Column 0 gets role Qt::UserRole + 1, column 1 the next, and so on; data() undoes the same
    // offset.
    for (int c = 0; c < columns.count(); ++c)
        d->m_roleNames.insert(Qt::UserRole + 1 + c, columns.fieldName(c).toUtf8());
}

LoggingTableModel::~LoggingTableModel() = default;

void LoggingTableModel::refresh()
{
    QSqlDatabase db = d->m_manager->getDatabase();
    QSqlQuery query(db);
    if (query.prepare(d->m_statement)) {
        // The body is bound as a value so that any text, quotes included, matches as a whole.
        if (!d->m_body.isEmpty())
            query.bindValue(QLatin1String(BodyPlaceholder), d->m_body);
        query.exec();
    }
    // Also done when preparing or running failed: the model then becomes empty instead of showing
    // the rows of the last good run.
    setQuery(query);
    // Every row is read now: a statement left part-read keeps its read of the file open, which
    // keeps other connections from writing, fails this connection's writes once another has
    // written, and lets the write-ahead log grow without end.
    while (canFetchMore())
        fetchMore();
    // Gives lastError() a reason even when the inactive query brought none of its own.
    if (!query.isActive() && !lastError().isValid()) {
        setLastError(db.lastError().isValid() ? db.lastError()
                                              : QSqlError(QStringLiteral("Database not open"),
                                                          QString(), QSqlError::ConnectionError));
    }
}

// An empty list or text sets no condition, and the others are joined by AND. Categories 1 and 3,
// level 2 and some body give, apart from spacing, "WHERE me.category IN (1,3) AND me.level IN (2)
// AND me.body = :body". The body must match as a whole, not in part.
void LoggingTableModel::setFilter(const QVector<int> &categories, const QVector<int> &levels,
                                  const QString &body)
{
    d->m_categories = categories;
    d->m_levels = levels;
    d->m_body = body;
    QString clause;
    if (!categories.isEmpty() || !levels.isEmpty() || !body.isEmpty()) {
        clause = QStringLiteral(" WHERE ");
        if (!categories.isEmpty())
            clause += QStringLiteral(" me.%1 IN (%2) ")
                              .arg(QLatin1String(MessageModel::ColCategory), joinCodes(categories));
        if (!levels.isEmpty()) {
            if (!categories.isEmpty())
                clause += QStringLiteral(" AND ");
            clause += QStringLiteral(" me.%1 IN (%2) ")
                              .arg(QLatin1String(MessageModel::ColLevel), joinCodes(levels));
        }
        if (!body.isEmpty()) {
            if (!categories.isEmpty() || !levels.isEmpty())
                clause += QStringLiteral(" AND  ");
            clause += QStringLiteral(" me.%1 = %2 ")
                              .arg(QLatin1String(MessageModel::ColBody),
                                   QLatin1String(BodyPlaceholder));
        }
    }
    // Starts from the template each time, as the marker is gone from the last statement; a new
    // filter therefore replaces the old one and does not add to it.
    d->m_statement =
            QString::fromLatin1(LogViewStatement).replace(QLatin1String(FilterMarker), clause);
    refresh();
}

QString LoggingTableModel::statement() const
{
    return d->m_statement;
}

QVariant LoggingTableModel::data(const QModelIndex &index, int role) const
{
    // A row past the end reads as an empty string, whatever the role.
    if (index.row() >= rowCount())
        return QVariant(QString());
    if (role < Qt::UserRole)
        return QSqlQueryModel::data(index, role);
    // A named role picks the column by itself and the index gives only the row: Qt::UserRole + 3
    // reads column 2 even if the index points at column 0.
    const int column = role - Qt::UserRole - 1;
    if (column < 0 || column >= columnCount())
        return QVariant();
    return QSqlQueryModel::data(this->index(index.row(), column), Qt::DisplayRole);
}

QHash<int, QByteArray> LoggingTableModel::roleNames() const
{
    return d->m_roleNames;
}

} // namespace Velk::LoggingDatabase
