#pragma once

#include "libuitools/libuitools_export.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Tavrin::UiTools {

// Reads one value of an item model by row, column and role name. The role names are taken when
// the model is set; a model destroyed meanwhile reads as no model (modelChanged).
class LIBUITOOLS_EXPORT CQmlModelDataAccessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit CQmlModelDataAccessor(QObject *parent = nullptr);

    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);

    Q_INVOKABLE QVariant data(int rowIndex, int columnIndex, const QByteArray &roleName) const;

signals:
    void modelChanged();

private:
    QPointer<QAbstractItemModel> m_model;
    QHash<QByteArray, int> m_roles;
};

} // namespace Tavrin::UiTools
