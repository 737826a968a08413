#pragma once

#include "libprojectdb/inspectionobjects/cobservationvideoobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A video of a node observation, in the project's "Video/Nod/" folder.
class LIBPROJECTDB_EXPORT CNodeObservationVideoObject : public CObservationVideoObject
{
public:
    explicit CNodeObservationVideoObject(CDomainObjectPrivate *d);
    ~CNodeObservationVideoObject() override;

    QString fileName() override;
    void setFileName(QString name) override;
    bool renameFile(const QString &newName) override;
    QString fullFileName() override;
};

} // namespace Tavrin::Database
