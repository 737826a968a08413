#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libdbmodels/metaobjectlistmodel.h"

#include <QStringList>

namespace Tavrin::QmlWrapper {

// The operators of the project's meta database, read only: three display columns and the record
// as a handle. GUI thread only.
class LIBQMLBRIDGE_EXPORT OperatorModel : public DatabaseModels::MetaObjectListModel
{
    Q_OBJECT

public:
    explicit OperatorModel(QObject *parent = nullptr);
    ~OperatorModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The equipment records of the project's meta database, read only; the "model" role shows the
// equipment key. GUI thread only.
class LIBQMLBRIDGE_EXPORT EquipmentModel : public DatabaseModels::MetaObjectListModel
{
    Q_OBJECT

public:
    explicit EquipmentModel(QObject *parent = nullptr);
    ~EquipmentModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace Tavrin::QmlWrapper
