/*
 * Answers reads for an object that has no row of its own yet, and fills its change set with
 * starting values. A read through a reference column takes the pending id from the change set,
 * finds the table that column points to, and asks the referenced object for the wanted column.
 * Setting up an inspection resets the accessor first, then gathers defaults, job fields and fixed
 * values in one hash that is written last. Both paths use m_virtualObjectType, so the type has to
 * be set before either can work.
 */
#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessorprivate.h"

#include "libsharedbase/locale/clocalesupport.h"

#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessor.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"

#include <QDateTime>

namespace Tavrin::Database {

CVirtualDomainObjectDataAccessorPrivate::CVirtualDomainObjectDataAccessorPrivate(
        CVirtualDomainObjectDataAccessor *accessor)
    : CBaseDomainObjectDataAccessorPrivate(accessor)
{ }

CVirtualDomainObjectDataAccessorPrivate::~CVirtualDomainObjectDataAccessorPrivate() = default;

QVariant CVirtualDomainObjectDataAccessorPrivate::readObjectValue(const QString &)
{
    return QVariant();
}

// Gives an invalid variant when there is no project, the pending id is empty, the column refers to
// no external table, or the lookup finds no object.
QVariant CVirtualDomainObjectDataAccessorPrivate::readFromReference(const QString &referenceColumn,
                                                                    const QString &columnName)
{
    const QString id = changeSet().readValue(m_virtualObjectType, referenceColumn).toString();
    const QSharedPointer<CProjectObject> project = projectObject();
    if (!project || id.isEmpty())
        return QVariant();
    const DBTableType tableType = CTableDescriptors::queryExternalTableTypeFromRefName(
            CDatabaseHelper::tableTypeFromObjectType(m_virtualObjectType), referenceColumn);
    if (tableType == DBTableTypeNone)
        return QVariant();
    const CDomainObjectPointer referenced = lookupEditedReference(project, tableType, id);
    return referenced ? referenced->readValue(columnName) : QVariant();
}

ObjectType CVirtualDomainObjectDataAccessorPrivate::objectType() const
{
    return m_virtualObjectType;
}

void CVirtualDomainObjectDataAccessorPrivate::setVirtualObjectType(ObjectType type)
{
    // The type is stored before the edits are dropped and the change is announced, so a call to
    // objectType() during either step already returns the new type.
    m_virtualObjectType = type;
    clearChanges();
    notifyObjectTypeChanged();
}

// The flag and the catalog and template ids matter only when a job is given: with a null job,
// selectsDefaults set to true still writes neither id.
void CVirtualDomainObjectDataAccessorPrivate::initializeInspection(
        ObjectType type, const QHash<QString, QVariant> &defaults, bool selectsDefaults,
        const QString &catalogId, const QString &templateId, const QSharedPointer<CJobObject> &job)
{
    setVirtualObjectType(type);
    // Works on a copy: the inserts below replace defaults of the same name, while the untouched
    // defaults are still needed to decide which job fields to fill.
    QHash<QString, QVariant> values = defaults;
    if (job) {
        values.insert(SECINSP_JOB_FK_COLUMN, job->id());
        // One instant for the key and the start, so they cannot differ by a tick. The key is a
        // text column the operator reads in forms, lists and reports: the instant as the
        // locale's short date and time, as the inspection's name reads.
        const QDateTime now = QDateTime::currentDateTime();
        values.insert(SECINSP_KEY_COLUMN,
                      Shared::CLocaleSupport::variantToLocalizedString(now, QString()));
        values.insert(SECINSP_STARTTIME_COLUMN, now);
        values.insert(SECINSP_STARTDATE_COLUMN, now);
        if (selectsDefaults) {
            // Has to come after setVirtualObjectType above, which would otherwise drop these two
            // edits.
            writeInternalValue(SECINSP_CATALOG_REF_COLUMN, catalogId);
            writeInternalValue(SECINSP_TEMPLATE_REF_COLUMN, templateId);
        }
    }
    values.insert(SECINSP_TYPE_COLUMN, QStringLiteral("TVI"));
    // A node inspection starts with length 0 and an empty control word, whatever the defaults
    // hold; for other types the defaults of these two columns stand.
    if (type == ObjectTypeNodeInspection) {
        values.insert(SECINSP_INSPECTEDLENGTH_COLUMN, 0);
        values.insert(SECINSP_CONTROL_COLUMN, 0);
    }
    if (job) {
        const QString prefix = QString(SECINSP_JOB_FK_COLUMN) + QLatin1Char('.');
        const QHash<QString, QVariant> jobValues = {
                {prefix + JOB_KEY_COLUMN, job->readValue(JOB_KEY_COLUMN)},
                {prefix + JOB_DESCRIPTION_COLUMN, job->description()},
                {prefix + JOB_CONTRACTNUMBER_COLUMN, job->readValue(JOB_CONTRACTNUMBER_COLUMN)},
                {prefix + JOB_NUMBER_COLUMN, job->readValue(JOB_NUMBER_COLUMN)},
        };
        // Refreshes a dotted job column only where the defaults already name it. Defaults holding
        // just the dotted job number get that one value, and the other three are not added.
        for (auto it = jobValues.constBegin(); it != jobValues.constEnd(); ++it) {
            if (defaults.contains(it.key()))
                values.insert(it.key(), it.value());
        }
    }
    writeValues(values);
}

} // namespace Tavrin::Database
