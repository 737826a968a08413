#pragma once

#include "libvalidator/libvalidator_export.h"
#include "libvalidator/scope.h"
#include "libvalidator/validationresults.h"
#include "libvalidator/validatordataaccessint.h"

#include <QHash>
#include <QList>
#include <QSqlField>
#include <QStringList>

namespace Tavrin::Validator {

class DataProvider;

// Runs one validation over the open project: the project row, the inspections' code sequences,
// then every scope of the rule file with its rows, meta fields and data records. Lives for one
// run on the thread of the run; it neither opens nor closes connections.
class LIBVALIDATOR_EXPORT ValidatorDataAccess : public ValidatorDataAccessInt
{
public:
    using MetaTables = QHash<QString, QList<QSqlField>>;

    ~ValidatorDataAccess() override;

    ValidationResults *getDataFromDb(ValidatorXmlReader *reader, SqlQueryInt *dataQuery,
                                     SqlQueryInt *metaQuery, bool sections, bool laterals,
                                     bool nodes, const QUuid &inspection,
                                     bool jobPositions) override;
    ValidationResults *getCurrentResults() override;

    QSharedPointer<DataProvider> getDataProvider(SqlQueryInt *query, const QString &connectionName,
                                                 Scope *scope, const QUuid &inspection);
    MetaTables getMetaDataTables(const QStringList &fieldNames, SqlQueryInt *metaQuery);
    void setValuesForMetaTableFields(const MetaTables &tables, Record &record) const;
    // The row of the meta table whose key column holds the key, or -1.
    int findFieldWhichMatchesTableNameAndPkOrNull(const MetaTables &tables, const QString &table,
                                                  const QString &keyColumn,
                                                  const QVariant &key) const;
    static QSqlField createQSqlField(const QString &name, QVariant::Type type,
                                     const QVariant &value);
    static bool scopeContainsJobPositions(const Scope *scope);
    bool getIsValidationErrorOccured(const ValidatorXmlReader *reader) const;

    ValidationResults m_results;

private:
    // Row of each key per key column list, built on first use for the meta tables loaded last.
    mutable QHash<QString, QHash<QUuid, int>> m_keyIndexes;

    void logError(const QString &text);
    bool walkGroupedScope(Scope *scope, SqlQueryInt *dataQuery, SqlQueryInt *metaQuery,
                          const QString &connectionName, const QUuid &inspection);
};

} // namespace Tavrin::Validator
