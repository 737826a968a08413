#pragma once

#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A photo of a pipe observation, in the project's "Picture/Sec/" folder.
class LIBPROJECTDB_EXPORT CPipeObservationPhotoObject : public CObservationPhotoObject
{
public:
    explicit CPipeObservationPhotoObject(CDomainObjectPrivate *d);
    ~CPipeObservationPhotoObject() override;

    QString fileName() override;
    void setFileName(const QString &name) override;
    bool renameFile(const QString &newName) override;
    QString fullFileName() override;
    int pictureSlot() override;
};

} // namespace Tavrin::Database
