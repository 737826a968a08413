#pragma once

#include "libprojectdb/inspectionobjects/cobservationvideoobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A video of a pipe observation, in the project's "Video/Sec/" folder.
class LIBPROJECTDB_EXPORT CPipeObservationVideoObject : public CObservationVideoObject
{
public:
    explicit CPipeObservationVideoObject(CDomainObjectPrivate *d);
    ~CPipeObservationVideoObject() override;

    QString fileName() override;
    void setFileName(QString name) override;
    bool renameFile(const QString &newName) override;
    QString fullFileName() override;
};

} // namespace Tavrin::Database
