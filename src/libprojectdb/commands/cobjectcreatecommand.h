#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cparentref.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QSqlDatabase>
#include <QString>

namespace Tavrin::Database {

class CDomainObjectChangeSetPrivate;
class CJobObject;

// Creates one object with everything its row changes elsewhere: sort orders of later siblings,
// distances and lengths of an observation's inspection and pipe, the job link of a participant,
// the history row, referenced objects, and the hand-over of a dummy observation's video. The
// caller's change set keeps what the caller gave (with required defaults, normalised); what the
// command generates goes to a working copy, which is the one written. Runs on the executor thread.
class LIBPROJECTDB_EXPORT CObjectCreateCommand : public CDomainCommand
{
public:
    CObjectCreateCommand(CDomainOperation &operation, CommandExecution execution, ObjectType type,
                         const CDomainObjectPointer &parent,
                         const CDomainObjectChangeSet &changeSet);
    ~CObjectCreateCommand() override;

    // 0, 7 invalid parent, 1 a step failed, 11 history, 12 referenced objects.
    int execute() override;
    bool needsProjectDBTransaction() const override;
    bool needsMetaDBTransaction() const override;

    void defaultRequiredValuesIfEmpty();
    int validateParameters() const;
    CParentRef getParentReference() const;
    QSqlDatabase getDatabase() const;
    bool performDatabaseQueries(const CParentRef &parent, QSqlDatabase &database);
    void prepareChangeSet(DBTableType tableType, const CParentRef &parent, int sortOrder);
    bool writeChangeSet(QSqlDatabase &database);
    bool finalizeChanges(CDBChangeRecorder &recorder, ObjectType type,
                         CDomainObjectChangeSetPrivate &changeSet, QSqlDatabase &database);
    bool writeModifiedObjectsDataToDatabase() const;
    // False when what belongs with the new object could not be written.
    bool updateRelatedData(const CDomainObjectPointer &object);
    QSharedPointer<CJobObject> linkedJob() const;
    void rewriteDummyObservation(const CDomainObjectPointer &object);

    QString newId() const;
    QString siblingId() const;
    // The object made by execute(); null before or when it failed.
    CDomainObjectPointer createdObject() const;

private:
    bool insertAndRecord(QSqlDatabase &database);

    CDomainObjectPointer m_parent;
    CDomainObjectChangeSet m_changeSet;
    CDomainObjectChangeSet m_workingChangeSet;
    ObjectType m_objectType;
    QString m_newId;
    QString m_siblingId;
    CDomainObjectPointer m_createdObject;
    CDBChangeRecorder m_recorder;
    // Why the name of the new object was refused; success when it was not.
    int m_refusal = 0;
};

} // namespace Tavrin::Database
