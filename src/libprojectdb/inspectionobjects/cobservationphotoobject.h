#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A photo of a pipe or node observation: a file in the project's picture folders and its row.
class LIBPROJECTDB_EXPORT CObservationPhotoObject : public CDomainObject
{
public:
    explicit CObservationPhotoObject(CDomainObjectPrivate *d);
    ~CObservationPhotoObject() override;

    virtual QString fileName() = 0;
    // A pending change only; nothing happens on disk.
    virtual void setFileName(const QString &name) = 0;
    // Renames the file within its folder and its row; false, with disk and row unchanged, for
    // a name that is not a bare file name, a missing file, an existing target or a row that
    // could not be updated.
    virtual bool renameFile(const QString &newName) = 0;
    // Empty when there is no name or project, or when the row's name would leave the folder.
    virtual QString fullFileName() = 0;
    // 1 or 2 from "PI1" or "PI2"; 0 otherwise.
    virtual int pictureSlot() = 0;
};

} // namespace Tavrin::Database
