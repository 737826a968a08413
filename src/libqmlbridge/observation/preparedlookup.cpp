/*
 * Answers lookups by one bound id against a named project database and returns the first column of
 * the rows found. Queries are kept by statement text together with the connection they were
 * prepared on, so a change of connection drops both at once. A failure is logged and looks to the
 * caller like an empty result.
 */
#include "libqmlbridge/observation/preparedlookup.h"

#include "liblogging/clogger.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QSqlDriver>
#include <QSqlError>

using Tavrin::Logging::CLogger;

namespace Tavrin::QmlWrapper {

QVariantList PreparedLookup::firstColumn(const QString &databaseFileName, const QString &statement,
                                         const QVariant &id)
{
    if (databaseFileName.isEmpty())
        return {};
    const QSqlDatabase database =
            Tavrin::Database::ConnectionManager::instance()->connection(databaseFileName);
    // The copy keeps the driver alive, so a reopened connection is never taken for the old one.
    if (!m_database.isValid() || m_database.connectionName() != database.connectionName()
        || m_database.driver() != database.driver()) {
        // These queries were prepared on the former connection and cannot serve the new one.
        m_queries.clear();
        m_database = database;
    }
    auto it = m_queries.find(statement);
    if (it == m_queries.end()) {
        QSqlQuery query(m_database);
        // The rows are walked once from the start, so the result need not support going back.
        query.setForwardOnly(true);
        if (!query.prepare(statement)) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("PreparedLookup"),
                                QStringLiteral("Statement not prepared: ")
                                        + query.lastError().text());
            return {};
        }
        it = m_queries.insert(statement, query);
    }
    QSqlQuery &query = it.value();
    query.bindValue(QStringLiteral(":id"), id);
    QVariantList values;
    if (!query.exec()) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("PreparedLookup"),
                            QStringLiteral("Lookup failed: ") + query.lastError().text());
        // The failed query is given up, so the next call prepares the statement afresh. Neither
        // the iterator nor the query reference may be used after this.
        m_queries.erase(it);
        return values;
    }
    while (query.next())
        values.append(query.value(0));
    // Ends the statement's read, so that it holds no lock between lookups.
    query.finish();
    return values;
}

QVariant PreparedLookup::firstValue(const QString &databaseFileName, const QString &statement,
                                    const QVariant &id)
{
    const QVariantList values = firstColumn(databaseFileName, statement, id);
    // A missing row gives an invalid QVariant, so isNull() holds for it as it does for a stored
    // NULL.
    return values.isEmpty() ? QVariant() : values.first();
}

void PreparedLookup::clear()
{
    // The queries and the handle both keep the connection in use, so both must go before it can be
    // removed cleanly.
    m_queries.clear();
    m_database = QSqlDatabase();
}

} // namespace Tavrin::QmlWrapper
