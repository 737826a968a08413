#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/objects/cgenericpipeobject.h"

namespace Tavrin::Database {

// A section: a pipe with its own address and size.
class LIBPROJECTDB_EXPORT CSectionObject : public CGenericPipeObject
{
public:
    explicit CSectionObject(CDomainObjectPrivate *d);
    ~CSectionObject() override;

    QString street();
    QString city();
    QString country();
    double diameter();
    // Exactly as read: a missing level stays null.
    QVariant fromNodeInverter();
    QVariant toNodeInverter();
};

} // namespace Tavrin::Database
