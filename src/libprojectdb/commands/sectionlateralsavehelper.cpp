#include "libprojectdb/commands/sectionlateralsavehelper.h"

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/io/cnamebounds.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include "libsettings/autonaming.h"

#include <QSqlQuery>

namespace Tavrin::Database {

using Shared::AutoNaming;

namespace {

const QLatin1String nodeKeyColumn("OBJ_Key");

QString externalNodeKey(const CDomainObjectChangeSetPrivate &changeSet, const char *referenceField)
{
    return changeSet
            .readExternalObjectValue(DBTableTypeNode, QLatin1String(referenceField), nodeKeyColumn)
            .toString();
}

// A new section's node: the stored node first, else a node created in the same change set.
QVariant newSectionNodeKey(const CDomainObjectChangeSetPrivate &changeSet, ObjectType type,
                           const char *referenceField, const QSqlDatabase &database)
{
    const QLatin1String reference(referenceField);
    if (changeSet.containsValue(type, reference)) {
        const QString key = SectionLateralSaveHelper::nodeKeyFromReference(
                changeSet.readValue(type, reference).toString(), database);
        if (!key.isEmpty())
            return key;
    }
    return changeSet.readExternalObjectValue(DBTableTypeNode, reference, nodeKeyColumn);
}

// A written section's node: a node created in the change set first, else the referenced one.
QString writtenSectionNodeKey(const CDomainObjectPointer &object,
                              const CDomainObjectChangeSetPrivate &changeSet, ObjectType type,
                              const char *referenceField, const QSqlDatabase &database)
{
    const QString created = externalNodeKey(changeSet, referenceField);
    if (!created.isNull())
        return created;
    const QLatin1String column(referenceField);
    const QString reference = changeSet.containsValue(type, column)
                                      ? changeSet.readValue(type, column).toString()
                                      : object->readValue(column).toString();
    return reference.isNull() ? QString()
                              : SectionLateralSaveHelper::nodeKeyFromReference(reference, database);
}

// Whether the change set sets the key or a value that the key is composed of.
bool changesNaming(const CDomainObjectChangeSetPrivate &changeSet, ObjectType type)
{
    for (const char *reference : {AutoNaming::NODE_FROM_KEY, AutoNaming::NODE_TO_KEY}) {
        if (changeSet.containsValue(type, QLatin1String(reference))
            || !externalNodeKey(changeSet, reference).isNull())
            return true;
    }
    for (const char *column :
         {AutoNaming::PLR_SUFFIX, AutoNaming::ASSET_NUMBER, AutoNaming::GROUP}) {
        if (changeSet.containsValue(DBTableTypeSection, QLatin1String(column)))
            return true;
    }
    return changeSet.containsValue(type, SECTION_KEY_COLUMN);
}

} // namespace

bool SectionLateralSaveHelper::autonamingEnabled(const Shared::AutoNamingKeyFormats &formats)
{
    return !formats.sectionFormat.isEmpty();
}

int SectionLateralSaveHelper::keyResult(const QString &key, bool generated)
{
    // "{}" and other formats whose fields hold nothing give an empty key.
    if (generated && key.isEmpty())
        return OperationResultNameEmpty;
    // Its clip files could not be named.
    if (!CNameBounds::fitsBytes(key, CNameBounds::MaximumObjectNameBytes))
        return OperationResultNameTooLong;
    return OperationResultSuccess;
}

int SectionLateralSaveHelper::defaultValues(const Shared::AutoNamingKeyFormats &formats,
                                            ObjectType type,
                                            CDomainObjectChangeSetPrivate &changeSet,
                                            const QSqlDatabase &database)
{
    const QString given = changeSet.readValue(type, SECTION_KEY_COLUMN).toString();
    if (!given.isEmpty())
        return keyResult(given, false);
    AutoNaming::Values values;
    values.insert(QLatin1String(AutoNaming::NODE_FROM_KEY),
                  newSectionNodeKey(changeSet, type, AutoNaming::NODE_FROM_KEY, database));
    values.insert(QLatin1String(AutoNaming::NODE_TO_KEY),
                  newSectionNodeKey(changeSet, type, AutoNaming::NODE_TO_KEY, database));
    for (const char *column : {AutoNaming::PLR_SUFFIX, AutoNaming::ASSET_NUMBER, AutoNaming::GROUP})
        values.insert(QLatin1String(column),
                      changeSet.readValue(DBTableTypeSection, QLatin1String(column)));
    const QString key = AutoNaming::getDefaultSectionKey(formats.sectionFormat, values);
    // Without a format nothing was composed: the key stays as the form left it.
    const int result = keyResult(key, autonamingEnabled(formats));
    if (result == OperationResultSuccess && !key.isNull())
        changeSet.writeValue(type, SECTION_KEY_COLUMN, key);
    return result;
}

int SectionLateralSaveHelper::defaultValues(const Shared::AutoNamingKeyFormats &formats,
                                            const CDomainObjectPointer &object, ObjectType type,
                                            CDBChangeRecorder &recorder,
                                            const CDomainObjectChangeSetPrivate &changeSet,
                                            const QSqlDatabase &database)
{
    // A key the operator set in this change set is kept; only an untouched or cleared key
    // follows the nodes.
    const QString given = changeSet.readValue(type, SECTION_KEY_COLUMN).toString();
    if (!given.isEmpty())
        return keyResult(given, false);
    if (!autonamingEnabled(formats) || !object)
        return OperationResultSuccess;
    AutoNaming::Values values;
    for (const char *reference : {AutoNaming::NODE_FROM_KEY, AutoNaming::NODE_TO_KEY})
        values.insert(QLatin1String(reference),
                      writtenSectionNodeKey(object, changeSet, type, reference, database));
    for (const char *column : {AutoNaming::PLR_SUFFIX, AutoNaming::ASSET_NUMBER, AutoNaming::GROUP})
        values.insert(QLatin1String(column),
                      stringValueFromChangeSetOrObject(object, changeSet, QLatin1String(column)));
    const QString key = AutoNaming::getDefaultSectionKey(formats.sectionFormat, values);
    const int result = keyResult(key, true);
    // A key the nodes cannot give (no upstream node, names over the bound) must not refuse an
    // edit of other fields: the stored key stays. An edit of the key or of what it is made of is
    // refused, so the operator learns why the key cannot follow.
    if (result != OperationResultSuccess && !changesNaming(changeSet, type))
        return OperationResultSuccess;
    if (result == OperationResultSuccess)
        recorder.addObjectValueChange(type, object->id(), SECTION_KEY_COLUMN, key);
    return result;
}

QString SectionLateralSaveHelper::stringValueFromChangeSetOrObject(
        const CDomainObjectPointer &object, const CDomainObjectChangeSetPrivate &changeSet,
        const QString &column)
{
    const QString value = changeSet.readValue(DBTableTypeSection, column).toString();
    if (!value.isNull())
        return value;
    return object ? object->readValue(column).toString() : QString();
}

QString SectionLateralSaveHelper::nodeKeyFromReference(const QString &reference,
                                                       const QSqlDatabase &database)
{
    // Without the operation's own database there is no node to find: the data role may name
    // another loaded project, whose node of the same id would give a foreign key.
    if (!database.isValid())
        return QString();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = :id"));
    query.bindValue(QStringLiteral(":id"), reference);
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace Tavrin::Database
