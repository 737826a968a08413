/*
 * Serves the columns of a program view as list rows to QML forms. The state sits in the private
 * object: data() picks the proxy of a row and turns each role into one of its properties. A new
 * view key goes to the private object, which rebuilds the rows inside a model reset.
 */
#include "libtemplatemodels/ccolumnlistmodel.h"
#include "libtemplatemodels/ccolumnlistmodelprivate.h"
#include "libtemplatemodels/ccolumnproxy.h"

#include "libsharedbase/units/mandatory3ddef.h"

Q_DECLARE_METATYPE(Tavrin::TemplateModels::CColumnProxy *)

namespace Tavrin::TemplateModels {

// Takes ownership of dd, which must be allocated with new because the destructor deletes it.
CColumnListModel::CColumnListModel(CColumnListModelPrivate &dd, QObject *parent)
    : QAbstractListModel(parent), d_ptr(&dd)
{ }

CColumnListModel::~CColumnListModel()
{
    delete d_ptr;
}

QString CColumnListModel::programViewKey() const
{
    return d_ptr->programViewKey();
}

void CColumnListModel::setProgramViewKey(const QString &key)
{
    // False means that setting the present key again neither emits a signal nor resets the views.
    d_ptr->setProgramViewKey(key, false);
}

int CColumnListModel::rowCount(const QModelIndex &parent) const
{
    // A row has no rows under it: a view that asks for them must not get the list again.
    return parent.isValid() ? 0 : d_ptr->proxies.size();
}

Qt::ItemFlags CColumnListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QHash<int, QByteArray> CColumnListModel::roleNames() const
{
    return {{CaptionRole, "modelData_ColumnCaption"},
            {InputTypeRole, "modelData_InputType"},
            {InputType2Role, "modelData_InputType2"},
            {DisplayFormatRole, "modelData_DisplayFormat"},
            {MandatoryRole, "modelData_Mandatory"}};
}

QVariant CColumnListModel::data(const QModelIndex &index, int role) const
{
    // Rows exist only with a program view; an invalid index has row -1 and stops here too.
    if (!d_ptr->programView || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    CColumnProxy *proxy = d_ptr->proxies.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case CaptionRole:
        return proxy->caption();
    case InputTypeRole: {
        static const int registered =
                qRegisterMetaType<CColumnProxy *>("Tavrin::TemplateModels::CColumnProxy*");
        Q_UNUSED(registered)
        return QVariant::fromValue(proxy);
    }
    case InputType2Role:
        return int(proxy->inputType());
    case DisplayFormatRole:
        return proxy->displayFormat();
    case MandatoryRole:
        // The column's own flag is just one input; the bound column and the view key count too.
        return Mandatory3dDef::isMandatory(proxy->isMandatory(), proxy->boundColumn(),
                                           d_ptr->programViewKey());
    default:
        return QVariant();
    }
}

} // namespace Tavrin::TemplateModels
