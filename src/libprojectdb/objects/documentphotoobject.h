#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A photo filed as a document: in the row's own folder ("DOC_FilePath") or "Misc/Docu/".
class LIBPROJECTDB_EXPORT DocumentPhotoObject : public CDomainObject
{
public:
    explicit DocumentPhotoObject(CDomainObjectPrivate *d);
    ~DocumentPhotoObject() override;

    QString fileName();
    void setFileName(const QString &name);
    QString fullFileName();
    bool renameFile(const QString &newName);
};

} // namespace Tavrin::Database
