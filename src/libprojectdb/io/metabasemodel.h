#pragma once

#include "libprojectdb/io/record.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libprojectdb/schema/metaenums.h"
#include "libprojectdb/schema/objecttype.h"
#include "libprojectdb/sql/sqltask.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Tavrin::Shared {
class Async;
}

namespace Tavrin::Database {

class SqlResult;

// The rows of one meta table (participants, operators or equipment) of one entry type from one
// storage: the open project's meta database, the global "Meta.db3", an imported meta database or
// an entity file. Statements run one at a time on the model's own runner; each result comes back
// to its own handler on the model's thread. One write is in flight at a time; further writes wait
// in a queue and loads wait for the writes. Lives in and is used from the GUI thread only.
class LIBPROJECTDB_EXPORT MetaBaseModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString projectPath READ projectPath WRITE setProjectPath NOTIFY projectPathChanged)
    Q_PROPERTY(Tavrin::Database::MetaEnums::MetaStorageLocation metaStorageLocation READ
                       metaStorageLocation WRITE setMetaStorageLocation NOTIFY
                               metaStorageLocationTypeChanged)
    Q_PROPERTY(Tavrin::Database::MetaEnums::MetaEntryType metaEntryType READ metaEntryType WRITE
                       setMetaEntryType NOTIFY metaEntryTypeChanged)
    Q_PROPERTY(QString metaDatabaseFileName READ metaDatabaseFileName WRITE setMetaDatabaseFileName
                       NOTIFY metaDatabaseFileNameChanged)
    Q_PROPERTY(bool pendingModelReload READ pendingModelReload NOTIFY pendingModelReloadChanged)
    Q_PROPERTY(bool pendingDBwrite READ pendingDBwrite NOTIFY pendingDBwriteChanged)

public:
    enum QueryType {
        GetRows = 0,
        GetRowsOfType = 1,
        UpdateRow = 2,
        RemoveRow = 3,
        AddRow = 4,
        GetRowByPK = 5,
        GetRowByRowId = 6,
        GetRowsByMultiPK = 7
    };
    Q_ENUM(QueryType)

    using ResultHandler = void (MetaBaseModel::*)(const SqlResult &);

    explicit MetaBaseModel(QObject *parent = nullptr);
    ~MetaBaseModel() override;

    // ":" and the column name in lower case: the key of the column in a record and its named
    // placeholder in the models' statements.
    static QString sqlColumnToPlaceholderKey(const QString &column);
    static QString keyColumn(ObjectType type);
    static QString pkColumn(ObjectType type);
    static QString timestampColumn(ObjectType type);
    static QString sortOrderColumn(ObjectType type);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Q_INVOKABLE virtual QVariant modelDataByRoleNameString(int index, const QString &roleName);
    Q_INVOKABLE virtual QVariant newRecord(int type) const;
    virtual QHash<MetaEnums::MetaEntryType, QString> metaEntryTypes() const = 0;
    virtual QString pkColumn() const = 0;
    virtual QString timestampColumn() const = 0;
    virtual QString keyColumn() const = 0;
    virtual QString sortOrderColumn() const = 0;

    QString projectPath() const { return m_projectPath; }
    // An empty path selects the global storage, any other the open project's.
    void setProjectPath(const QString &path);
    // The meta database of the project the model belongs to, read and written in the open
    // project's storage. Several projects may be loaded: without a file the statements go to the
    // meta role's database, which may name another project. A write keeps the file it was asked
    // for, even when it waits behind another.
    QString metaDatabaseFileName() const { return m_metaDatabaseFileName; }
    void setMetaDatabaseFileName(const QString &fileName);
    MetaEnums::MetaStorageLocation metaStorageLocation() const { return m_metaStorageLocation; }
    void setMetaStorageLocation(MetaEnums::MetaStorageLocation location);
    MetaEnums::MetaEntryType metaEntryType() const { return m_metaEntryType; }
    void setMetaEntryType(MetaEnums::MetaEntryType type) { m_metaEntryType = type; }
    bool pendingModelReload() const { return m_pendingModelReload; }
    bool pendingDBwrite() const { return m_pendingDBwrite; }
    void setPendingModelReload(bool pending);
    // Releasing with writes queued starts the next one; the state then stays set.
    void setPendingDBwrite(bool pending);

    Q_INVOKABLE QString importFilePath() const { return m_importFilePath; }
    Q_INVOKABLE void setImportFilePath(const QString &importFilePath)
    {
        m_importFilePath = importFilePath;
    }

    QList<Record> records() const { return m_records; }
    QString prepareQuery(QueryType type, int count = 0) const;
    static QVariantMap prepareSqlValues(const QString &key, const QStringList &values);

    Q_INVOKABLE void load();
    Q_INVOKABLE void exportRecord(const QString &recordId,
                                  Tavrin::Database::MetaBaseModel *otherModel);
    // False when a statement could not be started: its rows never reach the other model.
    Q_INVOKABLE bool exportRecords(const QStringList &recordIds,
                                   Tavrin::Database::MetaBaseModel *otherModel);
    // Maps are records in their map form; new rows get a new primary key and time stamp.
    Q_INVOKABLE void insert(const QVariantMap &map);
    Q_INVOKABLE void update(const QVariantMap &map);
    Q_INVOKABLE void remove(const QVariantMap &map);
    Q_INVOKABLE Tavrin::Database::MetaEnums::MetaEntryType recordMetaType(const QVariantMap &map);
    Q_INVOKABLE int recordObjectType(const QVariantMap &map);
    Q_INVOKABLE QList<int> findIndexes(const QVariantMap &rec);
    Q_INVOKABLE int indexByKey(const QString &pKey);
    Q_INVOKABLE QString keyByIndex(int index);
    Q_INVOKABLE void prepareTransfer();
    // Hands the records of the target's entry type that it does not hold yet to the target;
    // true when a transfer was started or done. A transfer that cannot be started answers
    // false and emits sqlErrorOccurred on this model.
    Q_INVOKABLE bool mergeContactsTo(Tavrin::Database::MetaBaseModel *target);
    // Drops the writes waiting behind the one in flight, as when an import ended in an error:
    // nothing of it is written after the operator was told.
    Q_INVOKABLE void dropPendingWrites();
    Q_INVOKABLE void closeImportDB();
    void parseDATFile();

signals:
    void modelUpdateRequest();
    void projectPathChanged(QString path);
    void metaDatabaseFileNameChanged();
    void metaStorageLocationTypeChanged(Tavrin::Database::MetaEnums::MetaStorageLocation location);
    void metaEntryTypeChanged(Tavrin::Database::MetaEnums::MetaEntryType type);
    void pendingDBwriteChanged();
    void pendingModelReloadChanged();
    void newRecordCreated(QVariant lastCreatedPk);
    void participantTypeChangedToClient();
    void participantTypeChangedToContractor();
    void participantTypeChangedToManager();
    void sqlErrorOccurred(QSqlError::ErrorType error);
    void parserWarning(int warning);
    void parserError(int error);
    void transferPrepared();

public slots:
    void onLoadResultsReady(const Tavrin::Database::SqlResult &result);
    void onUpdateResultsReady(const Tavrin::Database::SqlResult &result);
    void onInsertResultsReady(const Tavrin::Database::SqlResult &result);
    void onUpdateAfterInsertReady(const Tavrin::Database::SqlResult &result);
    void onRemoveResultsReady(const Tavrin::Database::SqlResult &result);
    void onTransferRecordsReceived(const Tavrin::Database::SqlResult &result);
    void emptyActionSlot(const Tavrin::Database::SqlResult &result);
    void updateAfterInsert(int rowId);

protected:
    void setTableType(const DBTableType &tableType);
    // Inserts a record of a transfer; false when the target could not start writing it.
    static bool insertInto(MetaBaseModel *target, const Record &record);
    // False when no task could be made for the storage; nothing runs then.
    // The open project's statements go to projectMetaFile (the role's file when it is empty).
    bool runAsyncTaskUponStorageType(const QString &statement, const QVariantMap &values,
                                     ResultHandler handler, MetaBaseModel *receiver,
                                     SqlTask::RowReader rowReader, const QString &projectMetaFile);
    static ResultHandler slotForQueryType(QueryType type);
    void runQueryForRecordMap(const QVariantMap &map, QueryType type,
                              const QString &projectMetaFile);
    void sortRecords();
    static QVector<int> orderByName(const QVector<QString> &names);
    static SqlTask::RowReader loadedRecordsReader(bool typeFromRow,
                                                  MetaEnums::MetaEntryType entryType);

    // The parts the concrete models share: a role is either a record key or the whole record.
    QVariant recordData(const QModelIndex &index, int role, const QHash<int, QString> &roleKeys,
                        int recordRole) const;
    bool setRecordData(const QModelIndex &index, const QVariant &value, int role, int recordRole);
    // An empty record of the type: the template's keys and the type's code, for a type the
    // model holds; only the type otherwise.
    QVariant newRecordOfType(int type, const QVariantMap &emptyRecord,
                             const QString &typeKey) const;
    QList<Record> m_records;

private:
    struct PendingWrite
    {
        QVariantMap map;
        QueryType type;
        QString projectMetaFile;
    };

    void startWrite(const QVariantMap &map, QueryType type);
    QStringList tableColumns() const;
    void appendRows(const SqlResult &result);

    QString m_projectPath;
    QString m_metaDatabaseFileName;
    // The project meta file of the write in flight: an insert's row is read back from it.
    QString m_writeMetaFile;
    QString m_importFilePath;
    MetaEnums::MetaStorageLocation m_metaStorageLocation = MetaEnums::GLOBAL;
    MetaEnums::MetaEntryType m_metaEntryType = MetaEnums::NONE;
    DBTableType m_tableType = DBTableTypeNone;
    Shared::Async *m_async;
    bool m_pendingModelReload = false;
    bool m_pendingDBwrite = false;
    QString m_tableName;
    QString m_pkField;
    QString m_typeField;
    QString m_pkPlaceholder;
    QString m_typePlaceholder;
    QList<PendingWrite> m_pendingWrites;
};

} // namespace Tavrin::Database
