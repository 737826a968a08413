#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QException>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

namespace Tavrin::Database {

class DatabaseLoader;

// Process-wide registry of the per-thread SQLite connections. A Qt connection may only be used
// by the thread that opened it, so each thread gets its own connection to each file, named after
// the file and the thread. Any thread may call any operation; one recursive mutex serialises
// requests and closes of all threads. A connection of another thread is closed on that thread.
class LIBPROJECTDB_EXPORT ConnectionManager : public QObject
{
    Q_OBJECT

public:
    class LIBPROJECTDB_EXPORT ConnectionManagerException : public QException
    {
    public:
        explicit ConnectionManagerException(const QString &message);
        ~ConnectionManagerException() override;

        void raise() const override;
        ConnectionManagerException *clone() const override;
        QString getMessage() const;

    private:
        QString m_message;
    };

    static ConnectionManager *instance();

    explicit ConnectionManager(const QSharedPointer<DatabaseLoader> &loader);
    ~ConnectionManager() override;

    QString dbName() const;
    QString metaDbName() const;
    QString globalMetaDbName() const;
    QString importedMetaDB() const;
    // Throw ConnectionManagerException while the calling thread holds an open connection to the
    // role's other database.
    void setDbName(const QString &name);
    void setMetaDbName(const QString &name);
    void setGlobalMetaDbName(const QString &name);
    void setImportedMetaDB(const QString &name);

    QSqlDatabase connectionData();
    QSqlDatabase connectionMeta();
    QSqlDatabase connectionGlobalMeta();
    // An imported file is untrusted: its first connection on a thread is checked before use.
    QSqlDatabase connectionImportedMeta();
    // The imported role's connection to the given file, whatever the role's current name.
    QSqlDatabase connectionImportedMeta(const QString &dbName);
    QSqlDatabase connection(const QString &dbName);

    void close(const QString &dbName);
    void closeData();
    void closeMeta();
    void closeImportedMetaDB();
    void closeAll();
    void closeAllByName(const QString &prefix);
    void closeByThread(quint64 threadId);

    bool isOpen(const QString &dbName) const;
    bool isOpenedOnThread(const QString &currentName, const QString &requestedName) const;
    QSqlDatabase open(const QString &dbName);

    static QString getConnectionName(const QString &dbName, quint64 threadId);
    static quint64 getCurrentThreadHandle();

    QSqlDatabase getConnection(QSet<QString> &names, const QString &dbName);
    void unregisterConnName(QSet<QString> &names, const QString &connName);
    bool unloadDatabaseByConnName(QSet<QString> &names, const QString &connName);
    void closeDB(QSet<QString> &names, quint64 threadId);
    void closeDBConnections(QSet<QString> &names);

    // Names registered in each role, for checks; in the order data, meta, global meta,
    // imported meta, named.
    QList<QSet<QString>> registeredConnectionNames() const;

private:
    using Locker = std::lock_guard<std::recursive_mutex>;

    void changeRoleName(QString &current, const QString &requested, const char *operation,
                        const char *role);
    void watchThreadEnd();
    bool passesQuickCheck(QSqlDatabase &database);

    QHash<QString, QPointer<QThread>> m_connectionThreads;
    mutable std::recursive_mutex m_mutex;
    std::atomic<bool> m_destroying{false};
    QString m_dbName;
    QString m_metaDbName;
    QString m_globalMetaDbName;
    QString m_importedMetaDbName;
    QSet<QString> m_dataConnections;
    QSet<QString> m_metaConnections;
    QSet<QString> m_globalMetaConnections;
    QSet<QString> m_importedMetaConnections;
    QSet<QString> m_namedConnections;
    QSharedPointer<DatabaseLoader> m_loader;
    QHash<QThread *, QMetaObject::Connection> m_watchedThreads;
    // Deferred closes that run after the manager is gone only check this.
    QSharedPointer<std::atomic<bool>> m_alive;
};

} // namespace Tavrin::Database
