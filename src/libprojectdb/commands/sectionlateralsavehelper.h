#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include "libsettings/autonamingkeyformats.h"

#include <QSqlDatabase>
#include <QString>

namespace Tavrin::Database {

class CDBChangeRecorder;
class CDomainObjectChangeSetPrivate;

// Keys of sections and laterals from the key format of the project. Stateless; runs on the
// executor thread inside the running operation, on the operation's project connection. The key
// formats come with the operation, taken on the GUI thread when it was requested.
class LIBPROJECTDB_EXPORT SectionLateralSaveHelper
{
public:
    SectionLateralSaveHelper() = delete;

    static bool autonamingEnabled(const Shared::AutoNamingKeyFormats &formats);

    // A new section or lateral: the generated key unless the change set holds one. Answers an
    // OperationResult: a key over the name bound, or a generated key that is empty, is refused
    // and nothing is written.
    // The nodes' keys are read on the database given, the project's own connection of the
    // running operation; without one no stored node is found.
    static int defaultValues(const Shared::AutoNamingKeyFormats &formats, ObjectType type,
                             CDomainObjectChangeSetPrivate &changeSet,
                             const QSqlDatabase &database = QSqlDatabase());
    // A section or lateral being written: records the key anew from its nodes, suffix, asset
    // number and group, unless the change set sets a key of its own. Refuses as above when the
    // change set clears the key; nothing is recorded then. A key left untouched stays when the
    // nodes cannot give one.
    static int defaultValues(const Shared::AutoNamingKeyFormats &formats,
                             const CDomainObjectPointer &object, ObjectType type,
                             CDBChangeRecorder &recorder,
                             const CDomainObjectChangeSetPrivate &changeSet,
                             const QSqlDatabase &database = QSqlDatabase());
    // Whether a key may name a section, lateral or node: an OperationResult.
    static int keyResult(const QString &key, bool generated);

    static QString stringValueFromChangeSetOrObject(const CDomainObjectPointer &object,
                                                    const CDomainObjectChangeSetPrivate &changeSet,
                                                    const QString &column);
    // The key of the node with that id in the given project database; null when there is none,
    // the query fails or finds no node.
    static QString nodeKeyFromReference(const QString &reference,
                                        const QSqlDatabase &database = QSqlDatabase());
};

} // namespace Tavrin::Database
