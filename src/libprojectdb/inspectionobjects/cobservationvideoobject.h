#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A video of a pipe or node observation: a file in the project's video folders and its row.
class LIBPROJECTDB_EXPORT CObservationVideoObject : public CDomainObject
{
public:
    explicit CObservationVideoObject(CDomainObjectPrivate *d);
    ~CObservationVideoObject() override;

    virtual QString fileName() = 0;
    virtual void setFileName(QString name) = 0;
    virtual bool renameFile(const QString &newName) = 0;
    virtual QString fullFileName() = 0;
};

} // namespace Tavrin::Database
