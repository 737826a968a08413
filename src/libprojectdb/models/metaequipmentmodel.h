#pragma once

#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// The equipment of the equipment table. GUI thread only.
class LIBPROJECTDB_EXPORT MetaEquipmentModel : public MetaBaseModel
{
    Q_OBJECT

public:
    enum Roles { IdRole = 0, TypeRole = 1, BrandRole = 2, ModelRole = 3, RecordRole = 4 };

    explicit MetaEquipmentModel(QObject *parent = nullptr);
    ~MetaEquipmentModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE QVariant newRecord(int type) const override;

    QHash<MetaEnums::MetaEntryType, QString> metaEntryTypes() const override;
    bool isEquipmentType(MetaEnums::MetaEntryType type) const;
    QString pkColumn() const override;
    QString timestampColumn() const override;
    QString keyColumn() const override;
    QString sortOrderColumn() const override;
};

} // namespace Tavrin::Database
