#pragma once

#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QHash>
#include <QSharedPointer>

namespace Tavrin::Database {

class CJobObject;

// The data accessor of an object still to be created: every value lives in the change set, and
// the object type is the type of the object that the change set will create. Each initialiser
// starts over with the given defaults. GUI thread only; it never writes to a database.
class LIBPROJECTDB_EXPORT CVirtualDomainObjectDataAccessor : public CBaseDomainObjectDataAccessor
{
    Q_OBJECT

public:
    using Values = QHash<QString, QVariant>;

    explicit CVirtualDomainObjectDataAccessor(QObject *parent = nullptr);
    ~CVirtualDomainObjectDataAccessor() override;

    // The pending value of that column, or an invalid variant.
    QVariant readReferenceId(const QString &columnName) override;

    void initializeProjectData(const Values &defaults);
    void initializeJobData(const Values &defaults);
    void initializeSectionData(const Values &defaults);
    void initializeLateralData(const Values &defaults);
    void initializePipeInspectionData(const Values &defaults, ObjectType parentObjectType,
                                      const QSharedPointer<CJobObject> &job);
    void initializeNodeData(const Values &defaults);
    void initializeNodeInspectionData(const Values &defaults, ObjectType parentObjectType,
                                      const QSharedPointer<CJobObject> &job);
    void initializeMetaObjectData(const Values &defaults, ObjectType objectType);
    void initializeNodePartData(const Values &defaults);
    void initializeNodeEntryData(const Values &defaults);

    // Without the split shape coordinates when the defaults hold the shape text itself.
    static Values removeVirtualFields(const Values &defaults);

    // The operator and equipment of the application settings, as existing records of the active
    // project's meta database or as new ones.
    void initializeDefaultInspectorAndVehicle(const QString &operatorColumn,
                                              const QString &equipmentColumn);
    void initializeDefaultInspectorAndVehicle();
};

} // namespace Tavrin::Database
