#pragma once

#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A photo of a node observation, in the project's "Picture/Nod/" folder.
class LIBPROJECTDB_EXPORT CNodeObservationPhotoObject : public CObservationPhotoObject
{
public:
    explicit CNodeObservationPhotoObject(CDomainObjectPrivate *d);
    ~CNodeObservationPhotoObject() override;

    QString fileName() override;
    void setFileName(const QString &name) override;
    bool renameFile(const QString &newName) override;
    QString fullFileName() override;
    int pictureSlot() override;
};

} // namespace Tavrin::Database
