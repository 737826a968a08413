#pragma once

#include "libprojectdb/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CMetaDatabaseObject;

// Domain object of the loaded project, root of the project database's objects.
class LIBPROJECTDB_EXPORT CProjectObject : public CDomainObject
{
public:
    explicit CProjectObject(CDomainObjectPrivate *d);
    ~CProjectObject() override;

    // The project folder, ending in "/"; empty when the database lies outside a "DB/" folder.
    QString projectPath() const;
    QSharedPointer<CMetaDatabaseObject> metaDatabaseObject() const;
    // A simple project keeps its documents at the project, not at the inspections.
    bool isSimpleProject();
};

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(QSharedPointer<Tavrin::Database::CProjectObject>)
