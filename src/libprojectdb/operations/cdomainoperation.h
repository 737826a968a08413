#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/operationtypes.h"

#include "libsettings/autonamingkeyformats.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QSqlDatabase>

namespace Tavrin::Database {

class CDBProjectRuntimeData;
class CDomainCommand;
class CDomainNotification;
class IDomainDataProvider;
class IDomainNotificationProcessor;

// One unit of work on a project: main, post-run and failure commands, run once by execute() on
// the calling thread (the executor thread for queued operations). The project and meta
// transactions are begun on first need and committed together at the end; only after both
// commits do the post-run commands change loaded objects and the notifications go out, so
// memory never shows rolled-back data. Not shared between threads while it runs.
class LIBPROJECTDB_EXPORT CDomainOperation
{
public:
    CDomainOperation(IDomainDataProvider &dataProvider,
                     IDomainNotificationProcessor &notificationProcessor,
                     CDBProjectRuntimeData &runtimeData, OperationId operationId,
                     OperationType operationType, int sourceId);
    // Keeps the runtime data alive for as long as the operation exists.
    CDomainOperation(IDomainDataProvider &dataProvider,
                     IDomainNotificationProcessor &notificationProcessor,
                     const QSharedPointer<CDBProjectRuntimeData> &runtimeData,
                     OperationId operationId, OperationType operationType, int sourceId);
    ~CDomainOperation();

    CDomainOperation(const CDomainOperation &) = delete;
    CDomainOperation &operator=(const CDomainOperation &) = delete;

    OperationId operationId() const;
    OperationType operationType() const;
    int operationResult() const;
    int operationSourceId() const;
    IDomainDataProvider &dataProvider() const;
    IDomainNotificationProcessor &notificationProcessor() const;
    CDBProjectRuntimeData &runtimeData() const;
    // The key formats for new and written sections and nodes; set on the requesting (GUI)
    // thread before the operation is queued, so that its commands never read the settings.
    const Shared::AutoNamingKeyFormats &keyFormats() const;
    void setKeyFormats(const Shared::AutoNamingKeyFormats &formats);

    QList<CDomainObjectPointer> &instantiatedObjects();
    QList<CDomainObjectPointer> &deletedObjects();
    QList<CDomainObjectPointer> &unloadedObjects();
    void addInstantiatedObject(const CDomainObjectPointer &object);
    void addDeletedObject(const CDomainObjectPointer &object);
    void addUnloadedObject(const CDomainObjectPointer &object);

    // Called by the command's constructor; the operation owns the command from then on.
    void addCommand(CDomainCommand &command, CommandExecution execution);
    // The operation owns the notification and hands it on once the operation succeeded.
    void addNotification(CDomainNotification &notification);

    void execute();
    int executeCommandList(QList<CDomainCommand *> &commands, bool continueAfterFailure);
    int commmitTransactions();
    void processNotifications();

    QList<CDomainCommand *> mainCommands() const;
    QList<CDomainCommand *> postRunCommands() const;
    QList<CDomainCommand *> failureCommands() const;

private:
    bool beginTransaction(bool meta);
    void rollBackTransactions();

    IDomainDataProvider &m_dataProvider;
    IDomainNotificationProcessor &m_notificationProcessor;
    CDBProjectRuntimeData &m_runtimeData;
    QList<CDomainCommand *> m_mainCommands;
    QList<CDomainCommand *> m_postRunCommands;
    QList<CDomainCommand *> m_failureCommands;
    QList<CDomainNotification *> m_notifications;
    QList<CDomainObjectPointer> m_instantiatedObjects;
    QList<CDomainObjectPointer> m_deletedObjects;
    QList<CDomainObjectPointer> m_unloadedObjects;
    OperationId m_operationId;
    OperationType m_operationType;
    int m_operationResult = OperationResultFailed;
    int m_sourceId;
    bool m_projectTransactionOpen = false;
    bool m_metaTransactionOpen = false;
    // The meta transaction is the project connection's, over the attached meta file.
    bool m_metaTransactionShared = false;
    // A command needed the project database itself, not only the meta file attached to it.
    bool m_projectDatabaseNeeded = false;
    QSqlDatabase m_projectDatabase;
    QSqlDatabase m_metaDatabase;
    int m_committedTransactions = 0;
    QSharedPointer<CDBProjectRuntimeData> m_runtimeDataOwner;
    Shared::AutoNamingKeyFormats m_keyFormats;
};

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(Tavrin::Database::CDomainOperationPointer)
