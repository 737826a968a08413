#pragma once

#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Clients, contractors and managers of the participant table. GUI thread only.
class LIBPROJECTDB_EXPORT MetaParticipantModel : public MetaBaseModel
{
    Q_OBJECT

public:
    enum Roles {
        CompanyRole = 0,
        IdRole = 1,
        TypeRole = 2,
        TimeStampRole = 3,
        RecordRole = 4,
        ResponsiblePersonRole = 5,
        PhoneRole = 6
    };

    explicit MetaParticipantModel(QObject *parent = nullptr);
    ~MetaParticipantModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The record with that primary key as a map; invalid when no row has it.
    Q_INVOKABLE QVariant recordbyRef(const QString &ref) const;
    Q_INVOKABLE QVariant newRecord(int type) const override;

    QHash<MetaEnums::MetaEntryType, QString> metaEntryTypes() const override;
    bool isParticipantType(MetaEnums::MetaEntryType type) const;
    QString pkColumn() const override;
    QString timestampColumn() const override;
    QString keyColumn() const override;
    QString sortOrderColumn() const override;
};

} // namespace Tavrin::Database
