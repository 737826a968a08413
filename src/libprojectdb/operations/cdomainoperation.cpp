/*
 * Runs a list of commands as one unit of work across the project and meta databases. Commands
 * register themselves on construction; execute() runs the main ones, opening a transaction when a
 * command first asks for it, then commits or rolls back. After success come the post-run commands,
 * the notifications and one completion notice per committed database; after a failure only the
 * failure commands run. The transaction flags are the state these steps share: they tell what is
 * open and whether the meta write travels inside the project transaction.
 */
#include "libprojectdb/operations/cdomainoperation.h"

#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/ctransactioncompletednotification.h"
#include "libprojectdb/core/idomainnotificationprocessor.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "liblogging/clogger.h"

#include <QSqlError>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

// Holds the run-time data by reference only, so the caller must keep it alive as long as the
// operation.
CDomainOperation::CDomainOperation(IDomainDataProvider &dataProvider,
                                   IDomainNotificationProcessor &notificationProcessor,
                                   CDBProjectRuntimeData &runtimeData, OperationId operationId,
                                   OperationType operationType, int sourceId)
    : m_dataProvider(dataProvider),
      m_notificationProcessor(notificationProcessor),
      m_runtimeData(runtimeData),
      m_operationId(operationId),
      m_operationType(operationType),
      m_sourceId(sourceId)
{ }

// Shares ownership as well, so the run-time data cannot vanish while the operation exists. The
// pointer must not be null: it is dereferenced before the body runs.
CDomainOperation::CDomainOperation(IDomainDataProvider &dataProvider,
                                   IDomainNotificationProcessor &notificationProcessor,
                                   const QSharedPointer<CDBProjectRuntimeData> &runtimeData,
                                   OperationId operationId, OperationType operationType,
                                   int sourceId)
    : CDomainOperation(dataProvider, notificationProcessor, *runtimeData, operationId,
                       operationType, sourceId)
{
    m_runtimeDataOwner = runtimeData;
}

CDomainOperation::~CDomainOperation()
{
    // An operation that never ran to its end must not leave a transaction behind.
    rollBackTransactions();
    // Commands and notifications must come from new and are deleted here, whether they ran or not.
    // A command may be in one list only, or it would be deleted twice.
    qDeleteAll(m_mainCommands);
    qDeleteAll(m_postRunCommands);
    qDeleteAll(m_failureCommands);
    qDeleteAll(m_notifications);
}

OperationId CDomainOperation::operationId() const
{
    return m_operationId;
}

OperationType CDomainOperation::operationType() const
{
    return m_operationType;
}

int CDomainOperation::operationResult() const
{
    return m_operationResult;
}

int CDomainOperation::operationSourceId() const
{
    return m_sourceId;
}

IDomainDataProvider &CDomainOperation::dataProvider() const
{
    return m_dataProvider;
}

IDomainNotificationProcessor &CDomainOperation::notificationProcessor() const
{
    return m_notificationProcessor;
}

CDBProjectRuntimeData &CDomainOperation::runtimeData() const
{
    return m_runtimeData;
}

const Shared::AutoNamingKeyFormats &CDomainOperation::keyFormats() const
{
    return m_keyFormats;
}

void CDomainOperation::setKeyFormats(const Shared::AutoNamingKeyFormats &formats)
{
    m_keyFormats = formats;
}

QList<CDomainObjectPointer> &CDomainOperation::instantiatedObjects()
{
    return m_instantiatedObjects;
}

QList<CDomainObjectPointer> &CDomainOperation::deletedObjects()
{
    return m_deletedObjects;
}

QList<CDomainObjectPointer> &CDomainOperation::unloadedObjects()
{
    return m_unloadedObjects;
}

void CDomainOperation::addInstantiatedObject(const CDomainObjectPointer &object)
{
    m_instantiatedObjects.append(object);
}

void CDomainOperation::addDeletedObject(const CDomainObjectPointer &object)
{
    m_deletedObjects.append(object);
}

void CDomainOperation::addUnloadedObject(const CDomainObjectPointer &object)
{
    m_unloadedObjects.append(object);
}

// Called from the CDomainCommand constructor, when the derived part does not exist yet: the
// address may be stored, but no virtual method of the command may be called here.
void CDomainOperation::addCommand(CDomainCommand &command, CommandExecution execution)
{
    switch (execution) {
    case CommandExecutionPostRun:
        m_postRunCommands.append(&command);
        break;
    case CommandExecutionFailure:
        // Failure commands undo in the reverse order of what they undo.
        m_failureCommands.prepend(&command);
        break;
    default:
        m_mainCommands.append(&command);
        break;
    }
}

void CDomainOperation::addNotification(CDomainNotification &notification)
{
    m_notifications.append(&notification);
}

QList<CDomainCommand *> CDomainOperation::mainCommands() const
{
    return m_mainCommands;
}

QList<CDomainCommand *> CDomainOperation::postRunCommands() const
{
    return m_postRunCommands;
}

QList<CDomainCommand *> CDomainOperation::failureCommands() const
{
    return m_failureCommands;
}

void CDomainOperation::execute()
{
    // The result is stored first because commmitTransactions reads it to choose between commit and
    // rollback. Its return value then becomes the final result, so a failed commit also leads to
    // the failure commands.
    m_operationResult = executeCommandList(m_mainCommands, false);
    m_operationResult = commmitTransactions();
    // Failure commands remove files and close connections: they run after the rollback, so no
    // connection they close still holds a transaction.
    if (m_operationResult != OperationResultSuccess) {
        // A copy is run because addCommand prepends to the member list: a command added meanwhile
        // would shift the rest, and the next index would hit the running command again.
        QList<CDomainCommand *> failureCommands = m_failureCommands;
        executeCommandList(failureCommands, true);
        return;
    }
    // The main work is already committed, so the results of post-run commands do not change the
    // operation's result.
    executeCommandList(m_postRunCommands, true);
    // Listeners hear of changes only after the commit. A write to both databases then gives two
    // completion notices, a load without transactions none.
    processNotifications();
    for (int i = 0; i < m_committedTransactions; ++i)
        m_notificationProcessor.notify(CTransactionCompletedNotification());
}

// With continueAfterFailure the value returned is that of the last command, not of the first
// failure; both callers that continue ignore it.
int CDomainOperation::executeCommandList(QList<CDomainCommand *> &commands,
                                         bool continueAfterFailure)
{
    int result = OperationResultSuccess;
    // Commands may append commands to the list that runs: re-read its length every time.
    for (int i = 0; i < commands.size(); ++i) {
        CDomainCommand *command = commands.at(i);
        // Remembers a real request for the project database, since a meta-only write can also open
        // its transaction on the project connection. The commit needs the difference for its
        // count.
        m_projectDatabaseNeeded = m_projectDatabaseNeeded || command->needsProjectDBTransaction();
        if (command->needsProjectDBTransaction() && !m_projectTransactionOpen
            && !beginTransaction(false)) {
            result = OperationResultProjectTransactionFailed;
            if (!continueAfterFailure)
                return result;
        }
        if (command->needsMetaDBTransaction() && !m_metaTransactionOpen
            && !beginTransaction(true)) {
            result = OperationResultMetaTransactionFailed;
            if (!continueAfterFailure)
                return result;
        }
        result = command->execute();
        if (result != OperationResultSuccess && !continueAfterFailure)
            return result;
    }
    return result;
}

bool CDomainOperation::beginTransaction(bool meta)
{
    QSqlDatabase database =
            m_runtimeData.databaseFromTableType(meta ? DBTableTypeMetaVer : DBTableTypeProject);
    if (!database.isValid()) {
        database = meta ? ConnectionManager::instance()->connectionMeta()
                        : ConnectionManager::instance()->connectionData();
    }
    if (!database.isOpen())
        return false;
    // With the meta file attached to the project connection one transaction holds both files.
    const bool onProjectConnection =
            !meta
            || database.connectionName()
                       == ConnectionManager::getConnectionName(
                               m_runtimeData.connectionName(),
                               ConnectionManager::getCurrentThreadHandle());
    if (onProjectConnection) {
        // A meta transaction of its own commits apart from this one: a kill between the two
        // commits would leave one file written without the other.
        if (m_metaTransactionOpen && !m_metaTransactionShared) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseLibrary"),
                                QStringLiteral("Project and meta database cannot commit "
                                               "together: the write is refused"));
            return false;
        }
        // Meta first, then project: the meta request opens the transaction here and sets all three
        // flags, so the later project command finds it open. Project first, then meta: the
        // transaction exists already, and only the two meta flags change.
        if (!m_projectTransactionOpen) {
            if (!database.transaction())
                return false;
            m_projectDatabase = database;
            m_projectTransactionOpen = true;
        }
        m_metaTransactionOpen = m_metaTransactionOpen || meta;
        m_metaTransactionShared = m_metaTransactionShared || meta;
        return true;
    }
    // The meta file could not be attached: an operation that writes both files would commit
    // them one after the other, and a kill between the commits would leave one without the
    // other (a job link without its participant). Such a write is refused.
    if (m_projectTransactionOpen) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseLibrary"),
                            QStringLiteral("Project and meta database cannot commit together: "
                                           "the write is refused"));
        return false;
    }
    // Reached only for a meta write on its own connection. In SQLite, BEGIN EXCLUSIVE takes the
    // lock at once, so a competing writer shows up here and not halfway through the commands.
    QSqlQuery begin(database);
    if (!begin.exec(QStringLiteral("BEGIN EXCLUSIVE;")))
        return false;
    m_metaDatabase = database;
    m_metaTransactionOpen = true;
    return true;
}

// Clears each flag before rolling back, so a second call does nothing; the destructor calls it
// even after a finished operation. A shared meta transaction has no rollback of its own, as the
// project's rollback undoes both.
void CDomainOperation::rollBackTransactions()
{
    if (m_projectTransactionOpen) {
        m_projectTransactionOpen = false;
        m_projectDatabase.rollback();
    }
    if (m_metaTransactionOpen) {
        m_metaTransactionOpen = false;
        if (!m_metaTransactionShared)
            m_metaDatabase.rollback();
    }
    m_metaTransactionShared = false;
}

int CDomainOperation::commmitTransactions()
{
    if (m_operationResult != OperationResultSuccess) {
        rollBackTransactions();
        return m_operationResult;
    }
    bool projectCommitted = false;
    if (m_projectTransactionOpen) {
        m_projectTransactionOpen = false;
        if (!m_projectDatabase.commit()) {
            // The error text is read before rollback(), which could replace it. With the project
            // flag already cleared, rollBackTransactions does not roll the project back again and
            // only settles the meta state.
            const QVariant error(m_projectDatabase.lastError().text());
            CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseLibrary"),
                                QStringLiteral("Project database commit failed"), &error);
            m_projectDatabase.rollback();
            rollBackTransactions();
            return OperationResultProjectCommitFailed;
        }
        projectCommitted = true;
        // A meta-only write commits on the project connection: one database was committed.
        if (m_projectDatabaseNeeded)
            ++m_committedTransactions;
    }
    // Project and meta writes in one transaction count 1 above and 1 here, making 2; a meta-only
    // write on the project connection skips the first and gives 1.
    if (m_metaTransactionShared) {
        // Committed with the project database.
        m_metaTransactionOpen = false;
        m_metaTransactionShared = false;
        ++m_committedTransactions;
    }
    if (m_metaTransactionOpen) {
        m_metaTransactionOpen = false;
        if (!m_metaDatabase.commit()) {
            const QVariant error(m_metaDatabase.lastError().text());
            m_metaDatabase.rollback();
            CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseLibrary"),
                                projectCommitted
                                        ? QStringLiteral("Meta database commit failed after the "
                                                         "project database was committed")
                                        : QStringLiteral("Meta database commit failed"),
                                &error);
            return OperationResultMetaCommitFailed;
        }
        ++m_committedTransactions;
    }
    return OperationResultSuccess;
}

// Sends in the order of adding. The notifications stay in the list until the destructor deletes
// them.
void CDomainOperation::processNotifications()
{
    for (const CDomainNotification *notification : qAsConst(m_notifications))
        m_notificationProcessor.notify(*notification);
}

} // namespace Tavrin::Database
