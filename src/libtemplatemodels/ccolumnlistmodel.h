#pragma once

#include "libtemplatemodels/libtemplatemodels_export.h"

#include <QAbstractListModel>

namespace Tavrin::TemplateModels {

class CColumnListModelPrivate;
class CColumnProxy;

// One row per visible column of one program view of a template, for the input forms.
// Abstract: derived models add an object's values. GUI thread only.
class LIBTEMPLATEMODELS_EXPORT CColumnListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString programViewKey READ programViewKey WRITE setProgramViewKey NOTIFY
                       programViewKeyChanged)

public:
    enum Roles {
        CaptionRole = 256,
        InputTypeRole = 257,
        InputType2Role = 258,
        DisplayFormatRole = 259,
        MandatoryRole = 260
    };

    ~CColumnListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;
    virtual CColumnProxy *columnProxyForColumnBound(const QString &boundColumn) const = 0;

    QString programViewKey() const;
    void setProgramViewKey(const QString &key);

signals:
    void programViewKeyChanged();

protected:
    CColumnListModel(CColumnListModelPrivate &dd, QObject *parent = nullptr);

    CColumnListModelPrivate *d_ptr;

    friend class CColumnListModelPrivate;
};

} // namespace Tavrin::TemplateModels
