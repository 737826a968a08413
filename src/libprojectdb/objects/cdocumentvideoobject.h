#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A video filed as a document, in "Misc/Docu/".
class LIBPROJECTDB_EXPORT CDocumentVideoObject : public CDomainObject
{
public:
    explicit CDocumentVideoObject(CDomainObjectPrivate *d);
    ~CDocumentVideoObject() override;

    QString fileName();
    void setFileName(const QString &name);
    QString fullFileName();
    bool renameFile(const QString &newName);
};

} // namespace Tavrin::Database
