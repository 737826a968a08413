/*
 * Offers the camera control to QML as a scene entity whose properties choose the camera, the drag
 * mode, the view and the limits. Presses, moves and releases arrive through slots that store
 * cursor positions, and frameTriggered turns these into camera movement or signals. The press
 * state, the grabbed point and the clock therefore belong together: a press sets them, and frames
 * and the release rely on them.
 */
#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QQmlParserStatus>
#include <QVector3D>
#include <Qt3DCore/QEntity>

namespace Qt3DInput {
class QMouseDevice;
class QMouseEvent;
class QMouseHandler;
} // namespace Qt3DInput
namespace Qt3DLogic {
class QFrameAction;
}
namespace Qt3DRender {
class QCamera;
}

#ifdef Q_MOC_RUN
// moc reads only this project's headers: it needs the interface's id for the QML engine's cast.
Q_DECLARE_INTERFACE(QQmlParserStatus, "org.qt-project.Qt.QQmlParserStatus")
#endif

namespace Tavrin::View3d {

// Turns drags on the 3D view into camera movements: pan over the ground, turn about the view
// centre, tilt, zoom; recognises a short tap; in map mode reports ground drags instead of moving.
class LIBSCENE3D_EXPORT CameraController : public Qt3DCore::QEntity, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Qt3DRender::QCamera *camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(ControlModes mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(ControlPlanes controlPlanes READ controlPlanes WRITE setControlPlanes NOTIFY
                       controlPlanesChanged)
    Q_PROPERTY(double maxDist READ maxDist WRITE setMaxDist NOTIFY maxDistChanged)
    Q_PROPERTY(double minDist READ minDist WRITE setMinDist NOTIFY minDistChanged)
    Q_PROPERTY(QObject *scene READ scene WRITE setScene NOTIFY sceneChanged)
    Q_PROPERTY(double sceneWidth READ sceneWidth WRITE setSceneWidth NOTIFY sceneWidthChanged)
    Q_PROPERTY(double sceneHeight READ sceneHeight WRITE setSceneHeight NOTIFY sceneHeightChanged)
    Q_PROPERTY(ViewTypes viewType READ viewType WRITE setViewType NOTIFY viewTypeChanged)

public:
    // Selects what a drag does. With None the camera stays still, but presses and short taps are
    // still reported.
    enum ControlModes { None = 0, Translate = 1, Rotate = 2, Tilt = 3, Zoom = 4 };
    Q_ENUM(ControlModes)
    enum ViewTypes { View3d = 0, View2dTop = 1, View2dFront = 2, ViewUndefined = 3 };
    // Only View3d lets a drag tilt the camera. View2dFront pans vertically and does not look for
    // the ground, and the remaining two pan horizontally.
    Q_ENUM(ViewTypes)
    enum ControlPlanes { All = 0, Map = 1 };
    // All moves the camera in Translate mode, while Map sends mapTranslation instead. The other
    // modes act on the camera under either value.
    Q_ENUM(ControlPlanes)

    static constexpr float kMinTilt = 10.1f;
    // Both limits are handed to the tilt step in Rotate mode as well as in Tilt mode.
    static constexpr float kMaxTilt = 89.5f;
    // A press held for exactly this long is no longer a tap.
    static constexpr qint64 kShortTapMs = 500;
    // Straight-line distance between press and release; exactly 40 pixels still counts as a tap.
    static constexpr double kShortTapPixels = 40.0;

    explicit CameraController(Qt3DCore::QNode *parent = nullptr);
    ~CameraController() override;

    void classBegin() override;
    // A controller created outside QML is not registered with GlobalNav until this is called.
    void componentComplete() override;

    Qt3DRender::QCamera *camera() const { return m_camera; }
    ControlModes mode() const { return m_mode; }
    ControlPlanes controlPlanes() const { return m_controlPlanes; }
    double maxDist() const { return m_maxDist; }
    // Both distance limits take effect only in Zoom mode.
    double minDist() const { return m_minDist; }
    double sceneWidth() const { return m_sceneWidth; }
    double sceneHeight() const { return m_sceneHeight; }
    ViewTypes viewType() const { return m_viewType; }

    void setCamera(Qt3DRender::QCamera *camera);
    void setMode(ControlModes mode);
    void setControlPlanes(ControlPlanes planes);
    void setMaxDist(double distance);
    void setMinDist(double distance);
    void setScene(QObject *scene);
    void setSceneWidth(double width);
    void setSceneHeight(double height);
    void setViewType(ViewTypes viewType);

    // Input as the mouse handler and the frame action deliver it.
    void _onPositionChanged(Qt3DInput::QMouseEvent *mouse);
    // The frame time is ignored: movement depends on pixels dragged, not on the frame rate.
    void frameTriggered(float dt);

public slots:
    QObject *scene() const { return m_scene; }

signals:
    void cameraChanged();
    void modeChanged();
    void controlPlanesChanged();
    void maxDistChanged();
    void minDistChanged();
    void sceneChanged();
    void sceneWidthChanged();
    void sceneHeightChanged();
    void viewTypeChanged(Tavrin::View3d::CameraController::ViewTypes viewType);
    // Sent after the grabbed point has been updated, in every mode.
    void mousePress(QPointF position);
    // The grabbed point minus the one now under the cursor, so it points against the drag.
    void mapTranslation(QVector3D trans);
    void mapTranslationFinished();
    void translationFinished();
    // Carries the same event object the release handler received, not a copy.
    void shortTap(Qt3DInput::QMouseEvent *mouse);

private slots:
    void _onPressed(Qt3DInput::QMouseEvent *mouse);
    void _onReleased(Qt3DInput::QMouseEvent *mouse);

protected:
    // Milliseconds since the press; restarts the clock when asked.
    virtual qint64 elapsedSincePress(bool restart);

private:
    bool grabPoint(double x, double y, QVector3D &point) const;
    void apply3dMovement(QVector3D point, double x, double y);
    void rotateAroundCenter(double x);
    bool shortTapInPlace(Qt3DInput::QMouseEvent *mouse, bool reset);

    Qt3DRender::QCamera *m_camera = nullptr;
    ControlModes m_mode = Translate;
    ControlPlanes m_controlPlanes = All;
    double m_maxDist = 0;
    double m_minDist = 0;
    QObject *m_scene = nullptr;
    double m_sceneWidth = 0;
    double m_sceneHeight = 0;
    ViewTypes m_viewType = View2dTop;

    double m_pressX = 0;
    double m_pressY = 0;
    // Position handled by the last frame; the difference to the current one drives turning and
    // tilting.
    double m_previousX = 0;
    double m_previousY = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    // Scene point under the cursor at the press. In map mode it follows the drag.
    QVector3D m_grabbedPoint{0, 0, 0};
    bool m_pressed = false;
    // Set by a press in map mode, so a release without such a press does not report a finished
    // translation.
    bool m_mapTranslationActive = false;
    // Invalid until the first press, which elapsedSincePress checks for.
    QElapsedTimer m_elapsed;

    Qt3DLogic::QFrameAction *m_frameAction;
    Qt3DInput::QMouseDevice *m_mouseDevice;
    Qt3DInput::QMouseHandler *m_mouseHandler;

    // Shared by every controller.
    static double s_tapOriginX;
    // Holds the origin of the latest press on whichever controller received it.
    static double s_tapOriginY;
};

} // namespace Tavrin::View3d
