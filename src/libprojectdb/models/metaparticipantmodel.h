#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/metaenums.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>

namespace Tavrin::Shared {
class Async;
}

namespace Tavrin::Database {

class SqlResult;

// The participants of one type (clients, contractors or managers) of a meta database, read
// off the GUI thread; the rows arrive on the model's thread. Only reading for now: no editing,
// import or transfer.
class LIBPROJECTDB_EXPORT MetaParticipantModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { KeyRole = Qt::UserRole + 1, TypeRole };

    explicit MetaParticipantModel(QObject *parent = nullptr);
    ~MetaParticipantModel() override;

    MetaEnums::MetaEntryType metaEntryType() const;
    void setMetaEntryType(MetaEnums::MetaEntryType type);
    MetaEnums::MetaStorageLocation metaStorageLocation() const;
    void setMetaStorageLocation(MetaEnums::MetaStorageLocation location);

    Q_INVOKABLE void load();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void participantTypeChangedToClient();
    void participantTypeChangedToContractor();
    void participantTypeChangedToManager();

public slots:
    void onLoadResultsReady(const Tavrin::Database::SqlResult &result);

private:
    QList<QVariantMap> m_records;
    MetaEnums::MetaEntryType m_metaEntryType = MetaEnums::NONE;
    MetaEnums::MetaStorageLocation m_metaStorageLocation = MetaEnums::GLOBAL;
    Shared::Async *m_async;
};

} // namespace Tavrin::Database
