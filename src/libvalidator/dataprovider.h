#pragma once

#include "libvalidator/libvalidator_export.h"
#include "libvalidator/scope.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Tavrin::Validator {

class SqlQueryInt;

// The rows of one scope's main statement with its data records joined in: each data record's
// row goes behind the scope row whose scope key equals the record's key, so rules address its
// columns after the scope's own. Every row has the same width: a scope row that no data-record
// row matches gets empty values in that record's columns, and only the first matching row of a
// data record counts. Created by the data access for one scope and one run, on its thread.
class LIBVALIDATOR_EXPORT DataProvider
{
public:
    using Row = QVector<QVariant>;

    void fromSqlQuery(SqlQueryInt *query, int columnCount,
                      const QMap<QString, QString> &placeholders);
    void appendDataRecord(SqlQueryInt *query, Scope::DataRecord *record);
    void appendDataRecordCd(SqlQueryInt *query, Scope::DataRecord *record);
    QString appendDataRecordCdGetParameter(const QString &parameters, const QString &name) const;
    bool read();
    void dispose();

    QString m_unspecified = QStringLiteral("#UNSPECIFIED");
    QStringList m_fieldNames;
    QList<Row> m_rows;
    qint32 m_readIndex = 0;
    Row *m_currentRow = nullptr;
    bool m_errorOccurred = false;

private:
    void logError(const QString &text);
    void joinRows(const QList<Row> &recordRows, int keyIndex, int scopeKeyIndex, int width,
                  bool byKey);
};

} // namespace Tavrin::Validator
