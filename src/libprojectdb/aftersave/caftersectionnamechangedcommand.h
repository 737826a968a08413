#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {

class CGenericPipeObject;

// After a section or lateral got a new name, renames the media files whose names carry the old
// name followed by "_", on disk and in their rows; the first failure undoes the renames made so
// far. Runs in the post-run phase, after the name change was committed; a failure leaves the new
// name in place.
class LIBPROJECTDB_EXPORT CAfterSectionNameChangedCommand : public CDomainCommand
{
public:
    CAfterSectionNameChangedCommand(CDomainOperation &operation, CommandExecution execution,
                                    const QSharedPointer<CGenericPipeObject> &pipe,
                                    const QString &oldName);
    ~CAfterSectionNameChangedCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    // True when the object needs no new name or got it.
    bool renameMultimediaObject(const CDomainObjectPointer &media, bool reverse);
    CDomainObjectList fetchSectionMultimediaList(ObjectListType listType) const;
    CDomainObjectList fetchProjectMultimediaList(ObjectListType listType) const;

private:
    QSharedPointer<CGenericPipeObject> m_pipe;
    QString m_oldName;
};

} // namespace Tavrin::Database
