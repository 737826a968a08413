/*
 * Reads model cells for QML by role name: setModel turns the model's role table round into name to
 * number, and data looks the name up there before asking the model.
 */
#include "libuitools/cqmlmodeldataaccessor.h"

namespace Tavrin::UiTools {

CQmlModelDataAccessor::CQmlModelDataAccessor(QObject *parent) : QObject(parent) { }

void CQmlModelDataAccessor::setModel(QAbstractItemModel *model)
{
    if (model == m_model)
        return;
    // Otherwise the old model's later destruction would clear the roles of the new one.
    if (m_model)
        disconnect(m_model, &QObject::destroyed, this, nullptr);
    m_model = model;
    m_roles.clear();
    if (model) {
        const QHash<int, QByteArray> names = model->roleNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            m_roles.insert(it.value(), it.key());
        // A model destroyed under the accessor reads as none, and QML hears of it.
        connect(model, &QObject::destroyed, this, [this] {
            m_roles.clear();
            emit modelChanged();
        });
    }
    emit modelChanged();
}

QVariant CQmlModelDataAccessor::data(int rowIndex, int columnIndex,
                                     const QByteArray &roleName) const
{
    if (!m_model)
        return QVariant();
    // An unknown name gives -1, since 0 would read the display role.
    return m_model->data(m_model->index(rowIndex, columnIndex), m_roles.value(roleName, -1));
}

} // namespace Tavrin::UiTools
