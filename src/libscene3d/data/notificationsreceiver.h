#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libsharedbase/units/vector3d.h"

#include <QObject>

namespace Tavrin::Database {
class CDomainNotification;
}

namespace Tavrin::View3d {

// Turns the project database's posted change notifications into signals, on its own thread.
class LIBSCENE3D_EXPORT NotificationsReceiver : public QObject
{
    Q_OBJECT

public:
    explicit NotificationsReceiver(QObject *parent = nullptr);
    ~NotificationsReceiver() override;

    void processNotification(const Tavrin::Database::CDomainNotification &notification);

signals:
    void objectListChanged(const Tavrin::Database::CObjectListChangedNotification &notification);
    // With the writer's source id and the value before, so that the view can pass over its own
    // writes and tell a node's shape written elsewhere.
    void objectValueChanged(Tavrin::Database::CDomainObjectPointer object, QString key,
                            int sourceId, QVariant previousValue);
    void objectDeleted(Tavrin::Database::CDomainObjectPointer object);
    void objectUnloaded(Tavrin::Database::CDomainObjectPointer object);
    void objectCreated(Tavrin::Database::CDomainObjectPointer object);
    void transactionCompleted();

protected:
    void customEvent(QEvent *event) override;
};

// The section distance counter and the camera sensor position, fed by the program.
class LIBSCENE3D_EXPORT SystemControlProxy : public QObject
{
    Q_OBJECT

public:
    static SystemControlProxy *instance();
    ~SystemControlProxy() override;

    float sectionDistanceCounter() const { return m_sectionDistanceCounter; }
    void setSectionDistanceCounter(float value);

signals:
    void sectionDistanceCounterChanged();
    void latestCameraSensorPositionChanged(const Tavrin::View3d::Vector3D<double> &position,
                                           float distance);

private:
    SystemControlProxy();

    float m_sectionDistanceCounter = 0.0f;
};

} // namespace Tavrin::View3d
