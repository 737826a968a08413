#pragma once

#include "libuitools/libuitools_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>

namespace Tavrin::UiTools {

// A plain QML object that lists the objects written inside it (not owned); a destroyed object
// leaves the list by itself.
class LIBUITOOLS_EXPORT CQmlObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QObject> data READ data)
    Q_CLASSINFO("DefaultProperty", "data")

public:
    explicit CQmlObject(QObject *parent = nullptr);

    QQmlListProperty<QObject> data();

    static void append(QQmlListProperty<QObject> *list, QObject *object);
    static int count(QQmlListProperty<QObject> *list);
    static QObject *at(QQmlListProperty<QObject> *list, int index);
    static void clear(QQmlListProperty<QObject> *list);

private slots:
    void onDataObjectDestroyed(QObject *pObject);

private:
    QList<QObject *> m_data;
};

} // namespace Tavrin::UiTools
