#pragma once

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/core/crowvalues.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
class QSqlRecord;

namespace Tavrin::Database {

class CDomainObject;
class CDomainObjectChangeSetPrivate;
class CDomainOperation;

// Generic reader and writer of single rows of the 23 object tables. Stateless;
// runs in the calling thread on the connection the caller hands in, and leaves
// transactions to the caller. Values are always bound, never spliced into SQL;
// a key that is no column of the table is refused.
class LIBPROJECTDB_EXPORT CDatabaseIO
{
public:
    using ValueHash = QHash<QString, QVariant>;

    CDatabaseIO() = delete;

    static bool setupDatabasePragmas(QSqlDatabase &database);

    static QString whereQueryPartForTable(DBTableType tableType);
    static QString objectContentQueryStringFromTable(DBTableType tableType);

    // Virtual ("V_") and empty keys are never written.
    static bool skipKey(const QString &key);
    static bool isTableColumn(DBTableType tableType, const QString &column);

    static QString createInsertStatement(DBTableType tableType, const ValueHash &values);
    static QString createUpdateStatement(DBTableType tableType, const QString &column);
    static QString createUpdateStatement(DBTableType tableType, const ValueHash &values);
    static QString createDeleteStatement(DBTableType tableType);

    static bool writeNewObjectToDatabase(DBTableType tableType, const ValueHash &values,
                                         QSqlDatabase &database);
    static bool writeObjectDataToDatabase(DBTableType tableType, const QString &primaryKey,
                                          const QString &column, const QVariant &value,
                                          QSqlDatabase &database);
    static bool writeObjectDataToDatabase(DBTableType tableType, const QString &primaryKey,
                                          const ValueHash &values, QSqlDatabase &database);
    static bool deleteObjectFromDatabase(DBTableType tableType, const QString &primaryKey,
                                         QSqlDatabase &database);
    static bool readObjectDataFromDatabase(DBTableType tableType, const QString &primaryKey,
                                           ValueHash &values, QSqlDatabase &database);
    // The rows of the given keys, by key; a key without a row is left out.
    static bool readObjectsDataFromDatabase(DBTableType tableType, const QStringList &primaryKeys,
                                            QHash<QString, ValueHash> &rows,
                                            QSqlDatabase &database);
    static bool readObjectsDataFromDatabase(DBTableType tableType, const QStringList &primaryKeys,
                                            QHash<QString, CRowValues> &rows,
                                            QSqlDatabase &database);
    static ValueHash valuesFromContentRecord(const QSqlRecord &record);

    // Referenced objects that a written change set carries: a create command for a new one, a
    // change-set write command for an existing one, queued behind the running command. The
    // answer is that of the last update queued (true when there was none).
    static bool saveExternalObjectsChanges(QSqlDatabase &database,
                                           CDomainObjectChangeSetPrivate &changeSet,
                                           const QSharedPointer<CDomainObject> &object,
                                           CDomainOperation &operation);
    static bool createExternalObject(
            const CDomainObjectChangeSetPrivate::ExternalObjectValueSet &valueSet,
            const QSharedPointer<CDomainObject> &object, CDomainOperation &operation,
            QSqlDatabase &database);
    static bool updateExternalObject(
            const CDomainObjectChangeSetPrivate::ExternalObjectValueSet &valueSet,
            const QString &reference, const QSharedPointer<CDomainObject> &object,
            CDomainOperation &operation);
    static ObjectType getExternalObjectType(
            const CDomainObjectChangeSetPrivate::ExternalObjectValueSet &valueSet);
    static QSharedPointer<CDomainObject> getParentForExternalObject(
            const QSharedPointer<CDomainObject> &object, ObjectType type,
            CDomainOperation &operation);
};

} // namespace Tavrin::Database
