/*
 * Holds one set of navigation and display state that QML binds to and scene code reaches through
 * GlobalNav::instance(). TouchControl reads it while handling input: a press looks at the
 * translate and connection modes, and each drag step is scaled by the axis lock. The
 * translateModeChanged signal makes the selected objects' controls take up the new mode. In the
 * other direction, TouchControl reports the start and end of a drag or turn through
 * setActiveObjectTransformControl(). The camera controller is registered from outside and only
 * weakly held.
 */
#pragma once

#include "libscene3d/interaction/cameracontroller.h"
#include "libscene3d/libscene3d_export.h"

#include "libqmlbridge/cqmldomainobject.h"

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector3D>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DInput {
class QMouseEvent;
}

namespace Tavrin::View3d {

// The 3D view's navigation and display switches, shared by QML ("GlobalNav") and the scene.
class LIBSCENE3D_EXPORT GlobalNav : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool axisX READ axisX WRITE setAxisX NOTIFY axisXChanged)
    Q_PROPERTY(bool axisY READ axisY WRITE setAxisY NOTIFY axisYChanged)
    Q_PROPERTY(bool axisZ READ axisZ WRITE setAxisZ NOTIFY axisZChanged)
    Q_PROPERTY(bool objectsMovingDisabled READ objectsMovingDisabled WRITE setObjectsMovingDisabled
                       NOTIFY objectsMovingDisabledChanged)
    Q_PROPERTY(bool translateMode READ translateMode WRITE setTranslateMode NOTIFY
                       translateModeChanged)
    Q_PROPERTY(bool realTimeEnabled READ realTimeEnabled WRITE setRealTimeEnabled NOTIFY
                       realTimeEnabledChanged)
    Q_PROPERTY(QPointF pipeProximityPos READ pipeProximityPos WRITE setPipeProximityPos NOTIFY
                       pipeProximityPosChanged)
    Q_PROPERTY(bool obsVisible READ obsVisible WRITE setObsVisible NOTIFY obsVisibleChanged)
    Q_PROPERTY(bool labelsVisible READ labelsVisible WRITE setLabelsVisible NOTIFY
                       labelsVisibleChanged)
    Q_PROPERTY(bool manholeFullInfoVisible READ manholeFullInfoVisible WRITE
                       setManholeFullInfoVisible NOTIFY manholeFullInfoVisibleChanged)
    Q_PROPERTY(bool cameraFollow READ cameraFollow WRITE setCameraFollow NOTIFY cameraFollowChanged)
    Q_PROPERTY(float minStartOSMTileDist READ minStartOSMTileDist CONSTANT)
    Q_PROPERTY(Tavrin::View3d::CameraController::ViewTypes viewType READ viewType WRITE setViewType
                       NOTIFY viewTypeChanged)
    Q_PROPERTY(bool connectionMode READ connectionMode WRITE setConnectionMode NOTIFY
                       connectionModeChanged)

public:
    static const float distanceAtWhichOSMapIsAlwaysLoaded;

    // The constructor is private, so other classes have to come through here and all see the same
    // switches.
    static GlobalNav *instance();
    ~GlobalNav() override;

    // The lock components are floats used as switches: 1 lets an axis move, 0 holds it, hence the
    // fuzzy comparison with 1.
    bool axisX() const { return qFuzzyCompare(m_axisLock.x(), 1.0f); }
    bool axisY() const { return qFuzzyCompare(m_axisLock.y(), 1.0f); }
    bool axisZ() const { return qFuzzyCompare(m_axisLock.z(), 1.0f); }
    // TouchControl multiplies each drag step by this vector, component by component. With the
    // default (1, 0, 1), a step of (3, 2, -1) becomes (3, 0, -1), so the object keeps its height.
    QVector3D axisLock() const { return m_axisLock; }
    bool objectsMovingDisabled() const { return m_objectsMovingDisabled; }
    bool translateMode() const { return m_translateMode; }
    bool realTimeEnabled() const { return m_realTimeEnabled; }
    QPointF pipeProximityPos() const { return m_pipeProximityPos; }
    bool obsVisible() const { return m_obsVisible; }
    bool labelsVisible() const { return m_labelsVisible; }
    bool cameraFollow() const { return m_cameraFollow; }
    // Declared CONSTANT for QML, which therefore gets no change signal: the value has to stay the
    // same for the life of the object.
    float minStartOSMTileDist() const { return distanceAtWhichOSMapIsAlwaysLoaded; }
    CameraController::ViewTypes viewType() const { return m_viewType; }
    bool connectionMode() const { return m_connectionMode; }

    void setAxisX(bool allowed);
    void setAxisY(bool allowed);
    void setAxisZ(bool allowed);
    void setObjectsMovingDisabled(bool disabled);
    void setTranslateMode(bool translateMode);
    void setRealTimeEnabled(bool enabled);
    void setPipeProximityPos(const QPointF &position);
    void setObsVisible(bool visible);
    void setLabelsVisible(bool visible);
    void setCameraFollow(bool follow);
    // The type is written with its full namespace because moc records type names as they are
    // spelled, and the property, setter and signal have to agree.
    void setViewType(Tavrin::View3d::CameraController::ViewTypes viewType);
    void setConnectionMode(bool enabled);

    void registerCameraController(CameraController *controller);
    // Can be null, both before a controller is registered and after the registered one has been
    // destroyed.
    CameraController *cameraController() const { return m_cameraController; }
    // TouchControl passes true when a drag starts and again with every mouse move of a turn, then
    // a single false at the end. Repeated true calls must therefore not be counted as nested.
    void setActiveObjectTransformControl(bool active);

    // Asked by the jump commands, which tell the operator when there is no node to go to.
    Q_INVOKABLE bool hasUpstreamNode() const;
    Q_INVOKABLE bool hasDownstreamNode() const;

    Q_INVOKABLE void goToCurrentSection();
    Q_INVOKABLE void goToUpstreamNode();
    Q_INVOKABLE void goToDownstreamNode();
    // The default distance lets QML call this with the view centre alone.
    Q_INVOKABLE void cameraGoTo(QVector3D newViewCenter, float distToNewViewCenter = 350);
    Q_INVOKABLE void resetLabelsPositions();

public slots:
    void setManholeFullInfoVisible(bool visible);
    bool manholeFullInfoVisible() const { return m_manholeFullInfoVisible; }
    void setLabelLineHeight(float lineHeight);
    void onLateralInProximity(QString lateralId, Qt3DCore::QTransform *entity);
    void onLateralNotInProximity();

signals:
    void axisXChanged(bool axisX);
    void axisYChanged(bool axisY);
    void axisZChanged(bool axisZ);
    void axisLockChanged(QVector3D axisLock);
    void objectsMovingDisabledChanged();
    void translateModeChanged(bool translateMode);
    // TouchControl connects to this once for the whole process and then updates the controls of
    // the selected objects.
    void realTimeEnabledChanged(bool enabled);
    void pipeProximityPosChanged(QPointF pipeProximityPos);
    void obsVisibleChanged(bool visible);
    void labelsVisibleChanged(bool labelsVisible);
    void manholeFullInfoVisibleChanged(bool manholeFullInfoVisible);
    void cameraFollowChanged(bool cameraFollow);
    void viewTypeChanged(Tavrin::View3d::CameraController::ViewTypes viewType);
    void connectionModeChanged(bool connectionModeEnabled);
    void lateralNotInProximity();
    void shortTap(Qt3DInput::QMouseEvent *mouseEvent);
    void lateralInProximity(Tavrin::QmlWrapper::CQmlDomainObject qmlDomainObject,
                            Qt3DCore::QTransform *entity);

private slots:
    void calculateProximityScreenPos(QVector3D translation);

private:
    GlobalNav();
    void setAxis(int index, bool allowed);
    void unsetProximityConn();

    // Y starts locked, which also makes TouchControl drag over a horizontal plane instead of one
    // facing the camera.
    QVector3D m_axisLock{1, 0, 1};
    bool m_objectsMovingDisabled = true;
    bool m_translateMode = true;
    bool m_realTimeEnabled = false;
    QPointF m_pipeProximityPos{0, 0};
    bool m_obsVisible = true;
    bool m_labelsVisible = true;
    bool m_manholeFullInfoVisible = false;
    bool m_cameraFollow = false;
    CameraController::ViewTypes m_viewType = CameraController::View2dTop;
    bool m_connectionMode = false;
    // QPointer turns null by itself when the controller is destroyed, so this object does not own
    // it or keep it alive.
    QPointer<CameraController> m_cameraController;
    Qt3DCore::QTransform *m_lateralTransform = nullptr;
    // Keeping the handle allows exactly this connection to be dropped later. A default-constructed
    // handle is invalid, and disconnecting it merely returns false.
    QMetaObject::Connection m_lateralConnection;
    QMetaObject::Connection m_cameraConnection;
};

} // namespace Tavrin::View3d
