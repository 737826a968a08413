/*
 * Sets up an accessor for an object that is not stored yet, so its values live in the change set.
 * Each initialize method fixes the object type and hands over the caller's defaults, adding or
 * removing some where the type needs it. The inspection methods also pass on the job's default
 * catalog and template, then fill the operator and equipment references from the application
 * settings. Those references point to an existing record of the meta database where one matches
 * the key, and to a new one otherwise.
 */
#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessor.h"

#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessorprivate.h"
#include "libprojectdb/io/shapewkthelper.h"
#include "libprojectdb/objects/cequipmentobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/coperatorobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"

namespace Tavrin::Database {

namespace {

// Valid for this class's d_ptr only, which its constructor fills with a
// CVirtualDomainObjectDataAccessorPrivate.
CVirtualDomainObjectDataAccessorPrivate *virtualPrivate(CBaseDomainObjectDataAccessorPrivate *d)
{
    return static_cast<CVirtualDomainObjectDataAccessorPrivate *>(d);
}

} // namespace

CVirtualDomainObjectDataAccessor::CVirtualDomainObjectDataAccessor(QObject *parent)
    : CBaseDomainObjectDataAccessor(new CVirtualDomainObjectDataAccessorPrivate(this), parent)
{ }

CVirtualDomainObjectDataAccessor::~CVirtualDomainObjectDataAccessor() = default;

QVariant CVirtualDomainObjectDataAccessor::readReferenceId(const QString &columnName)
{
    // There is no stored object to ask, so the id comes from the pending edits, under the object
    // type set by the initialize call.
    return d_ptr->changeSet().readValue(objectType(), columnName);
}

void CVirtualDomainObjectDataAccessor::initializeProjectData(const Values &defaults)
{
    initializeMetaObjectData(defaults, ObjectTypeProject);
}

void CVirtualDomainObjectDataAccessor::initializeJobData(const Values &defaults)
{
    initializeMetaObjectData(defaults, ObjectTypeJob);
}

void CVirtualDomainObjectDataAccessor::initializeSectionData(const Values &defaults)
{
    Values values = defaults;
    // Inserted after the copy, so the type and flow direction set here win over the same columns
    // in defaults.
    values.insert(SECTION_TYPE_COLUMN, QStringLiteral("SEC"));
    values.insert(SECTION_FLOWDIR_COLUMN, 1);
    initializeMetaObjectData(values, ObjectTypeSection);
}

void CVirtualDomainObjectDataAccessor::initializeLateralData(const Values &defaults)
{
    Values values = defaults;
    // As for a section, these two replace whatever the caller gave; only the type text differs.
    values.insert(SECTION_TYPE_COLUMN, QStringLiteral("LAT"));
    values.insert(SECTION_FLOWDIR_COLUMN, 1);
    initializeMetaObjectData(values, ObjectTypeLateral);
}

void CVirtualDomainObjectDataAccessor::initializePipeInspectionData(
        const Values &defaults, ObjectType parentObjectType, const QSharedPointer<CJobObject> &job)
{
    const bool section = parentObjectType == ObjectTypeSection;
    const bool lateral = parentObjectType == ObjectTypeLateral;
    // The flag tells whether the parent is a section or a lateral. The job may be null: both
    // default ids are then empty, and each is tested before job is dereferenced.
    virtualPrivate(d_ptr)->initializeInspection(
            ObjectTypePipeInspection, defaults, section || lateral,
            !job ? QString()
                 : (section ? job->defaultSectionCatalogId() : job->defaultLateralCatalogId()),
            !job ? QString()
                 : (section ? job->defaultSectionTemplateId() : job->defaultLateralTemplateId()),
            job);
    // Called after the defaults have been handed over, so the references chosen here are the later
    // write.
    initializeDefaultInspectorAndVehicle();
}

void CVirtualDomainObjectDataAccessor::initializeNodeData(const Values &defaults)
{
    initializeMetaObjectData(removeVirtualFields(defaults), ObjectTypeNode);
}

void CVirtualDomainObjectDataAccessor::initializeNodeInspectionData(
        const Values &defaults, ObjectType parentObjectType, const QSharedPointer<CJobObject> &job)
{
    virtualPrivate(d_ptr)->initializeInspection(
            ObjectTypeNodeInspection, defaults, parentObjectType == ObjectTypeNode,
            job ? job->defaultManholeCatalogId() : QString(),
            job ? job->defaultManholeTemplateId() : QString(), job);
    initializeDefaultInspectorAndVehicle();
}

void CVirtualDomainObjectDataAccessor::initializeMetaObjectData(const Values &defaults,
                                                                ObjectType objectType)
{
    // The type has to come first: writeValues resolves column names against the table of the
    // edited object, which follows from this type.
    virtualPrivate(d_ptr)->setVirtualObjectType(objectType);
    d_ptr->writeValues(defaults);
}

void CVirtualDomainObjectDataAccessor::initializeNodePartData(const Values &defaults)
{
    initializeMetaObjectData(defaults, ObjectTypeNodePart);
}

void CVirtualDomainObjectDataAccessor::initializeNodeEntryData(const Values &defaults)
{
    initializeMetaObjectData(defaults, ObjectTypeNodeEntry);
}

CVirtualDomainObjectDataAccessor::Values CVirtualDomainObjectDataAccessor::removeVirtualFields(
        const Values &defaults)
{
    Values values = defaults;
    // The presence of the shape column decides, even if its value is null. With it, the coordinate
    // names are dropped, as they would describe the same position a second time; without it, they
    // stay and are written as edits.
    if (values.contains(NODE_SHAPE_WKT_COLUMN)) {
        for (const QString &name : ShapeWKTHelper::virtualCoordinateNames())
            values.remove(name);
    }
    return values;
}

void CVirtualDomainObjectDataAccessor::initializeDefaultInspectorAndVehicle(
        const QString &operatorColumn, const QString &equipmentColumn)
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    const QString inspector = settings->currentInspector().toString();
    const QString vehicle = settings->currentVehicle().toString();
    // The project is the application's active one. If there is none, meta stays null and neither
    // key can be looked up.
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(AppState::instance()->getActiveProject());
    const QSharedPointer<CMetaDatabaseObject> meta =
            project ? project->metaDatabaseObject() : QSharedPointer<CMetaDatabaseObject>();

    // Chooses by key first, then by record. An empty key sets the reference with a null value,
    // even without a meta database. For a key "AB", a record found with id "17" makes "17" the
    // edited value; with no such record, "AB" itself goes to setReferenceToNewObject as the key of
    // the object to create.
    const auto assign = [this, &meta](const QString &column, const QString &key,
                                      const CDomainObjectPointer &record) {
        if (key.isEmpty()) {
            setReferenceToNewObject(column, QVariant());
        } else if (record) {
            writeValue(column, record->id());
        } else if (meta) {
            setReferenceToNewObject(column, key);
        }
        // Without a meta database nobody can tell an existing record from a new one; a new
        // one could duplicate it, so the reference is left alone.
    };
    // The lookup is skipped when meta is null, and assign then receives a null record, which it
    // tells apart from an unknown key by testing meta.
    assign(operatorColumn, inspector,
           meta ? meta->getOperatorFromOperatorKey(inspector) : CDomainObjectPointer());
    assign(equipmentColumn, vehicle,
           meta ? meta->getEquipmentFromEquipmentKey(vehicle) : CDomainObjectPointer());
}

// Supplies the column pair that pipe and node inspections both use here; call the other overload
// for different columns.
void CVirtualDomainObjectDataAccessor::initializeDefaultInspectorAndVehicle()
{
    initializeDefaultInspectorAndVehicle(SECINSP_OPERATOR_REF_COLUMN, SECINSP_EQUIPMENT_REF_COLUMN);
}

} // namespace Tavrin::Database
