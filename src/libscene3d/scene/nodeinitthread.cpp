#include "nodeinitthread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QThread>

namespace Tavrin::View3d {

bool takeNodeInitToGuiThread(QObject *receiver, QEvent *event)
{
    if (!receiver || !event || event->type() != QEvent::MetaCall)
        return false;
    const QCoreApplication *application = QCoreApplication::instance();
    QThread *gui = application ? application->thread() : nullptr;
    if (!gui || QThread::currentThread() == gui)
        return false;
    const QMetaObject *meta = receiver->metaObject();
    if (qstrcmp(meta->className(), "Qt3DCore::NodePostConstructorInit") != 0
        || meta->indexOfMethod("processNodes()") < 0)
        return false;
    // The nodes it holds are entered once it runs on the GUI thread; the call in hand is dropped.
    receiver->moveToThread(gui);
    return QMetaObject::invokeMethod(receiver, "processNodes", Qt::QueuedConnection);
}

} // namespace Tavrin::View3d
