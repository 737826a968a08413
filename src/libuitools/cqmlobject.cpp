/*
 * Serves a QML list property from a list of plain pointers: data hands QML four static callbacks,
 * which find their object through list->object, and the destroyed signal removes pointers as their
 * objects go.
 */
#include "libuitools/cqmlobject.h"

namespace Tavrin::UiTools {

CQmlObject::CQmlObject(QObject *parent) : QObject(parent) { }

QQmlListProperty<QObject> CQmlObject::data()
{
    return QQmlListProperty<QObject>(this, nullptr, &CQmlObject::append, &CQmlObject::count,
                                     &CQmlObject::at, &CQmlObject::clear);
}

void CQmlObject::append(QQmlListProperty<QObject> *list, QObject *object)
{
    auto *self = static_cast<CQmlObject *>(list->object);
    // An object listed once has one destroyed connection, so a duplicate is ignored like a null.
    if (!object || self->m_data.contains(object))
        return;
    self->m_data.append(object);
    connect(object, &QObject::destroyed, self, &CQmlObject::onDataObjectDestroyed);
}

int CQmlObject::count(QQmlListProperty<QObject> *list)
{
    return static_cast<CQmlObject *>(list->object)->m_data.size();
}

QObject *CQmlObject::at(QQmlListProperty<QObject> *list, int index)
{
    return static_cast<CQmlObject *>(list->object)->m_data.at(index);
}

void CQmlObject::clear(QQmlListProperty<QObject> *list)
{
    auto *self = static_cast<CQmlObject *>(list->object);
    for (QObject *object : qAsConst(self->m_data))
        disconnect(object, &QObject::destroyed, self, &CQmlObject::onDataObjectDestroyed);
    self->m_data.clear();
}

void CQmlObject::onDataObjectDestroyed(QObject *pObject)
{
    // The object is already being destroyed: its address is compared, never dereferenced.
    m_data.removeAll(pObject);
}

} // namespace Tavrin::UiTools
