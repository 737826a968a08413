#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include "libsettings/autonamingkeyformats.h"

#include <QString>

namespace Tavrin::Database {

class CDBChangeRecorder;
class CDomainObjectChangeSetPrivate;

// Keys of sections and laterals from the key format of the project. Stateless; runs on the
// executor thread inside the running operation, on that thread's project connection. The key
// formats come with the operation, taken on the GUI thread when it was requested.
class LIBPROJECTDB_EXPORT SectionLateralSaveHelper
{
public:
    SectionLateralSaveHelper() = delete;

    static bool autonamingEnabled(const Shared::AutoNamingKeyFormats &formats);

    // A new section or lateral: the generated key unless the change set holds one.
    static void defaultValues(const Shared::AutoNamingKeyFormats &formats, ObjectType type,
                              CDomainObjectChangeSetPrivate &changeSet);
    // A section or lateral being written: records the key anew from its nodes, suffix, asset
    // number and group, unless the change set sets a key of its own.
    static void defaultValues(const Shared::AutoNamingKeyFormats &formats,
                              const CDomainObjectPointer &object, ObjectType type,
                              CDBChangeRecorder &recorder,
                              const CDomainObjectChangeSetPrivate &changeSet);

    static QString stringValueFromChangeSetOrObject(const CDomainObjectPointer &object,
                                                    const CDomainObjectChangeSetPrivate &changeSet,
                                                    const QString &column);
    // The key of the node with that id; null when the query fails or finds no node.
    static QString nodeKeyFromReference(const QString &reference);
};

} // namespace Tavrin::Database
