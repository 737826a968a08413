#pragma once

#include "libscene3d/interaction/touchcontrolbase.h"
#include "libscene3d/libscene3d_export.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QVector3D>
#include <Qt3DCore/QEntity>
#include <Qt3DInput/QMouseHandler>
#include <Qt3DLogic/QFrameAction>
#include <Qt3DRender/QObjectPicker>

namespace Qt3DInput {
class QMouseEvent;
} // namespace Qt3DInput
namespace Qt3DRender {
class QCamera;
class QPickEvent;
} // namespace Qt3DRender
namespace Qt3DExtras {
class QCylinderMesh;
}

namespace Tavrin::View3d {

class AxisControlArrows;
class Renderable;

// The object picker used throughout the scene.
class LIBSCENE3D_EXPORT ObjectPicker : public Qt3DRender::QObjectPicker
{
    Q_OBJECT

public:
    explicit ObjectPicker(Qt3DCore::QNode *parent = nullptr);
    ~ObjectPicker() override;
};

// Picks its renderable: adds a picker to it and passes its presses on while picking is enabled.
// A plain object, not an entity: an empty entity under every renderable only lengthens Qt 3D's
// walks through the scene every frame.
class LIBSCENE3D_EXPORT CustomPicker : public QObject
{
    Q_OBJECT

public:
    explicit CustomPicker(Renderable *renderable);
    ~CustomPicker() override;

    ObjectPicker *picker() const { return m_picker; }

public slots:
    void disablePick();
    void enablePick();

signals:
    void pressed(Qt3DRender::QPickEvent *pick);

private:
    ObjectPicker *m_picker;
};

// Selects its renderable when touched and, while the finger stays down, moves it over a plane
// through its position, turns it with a rotation disc, or shifts a label across the screen.
class LIBSCENE3D_EXPORT TouchControl : public TouchControlBase
{
    Q_OBJECT

public:
    static constexpr int kDoubleTapMs = 400;
    static constexpr int kManual = 4;

    TouchControl(Renderable *renderable, bool enabled);
    ~TouchControl() override;

    void disableArrows() override;
    void enablePick() override;
    void disablePick() override;
    void allow(bool allowed) override;
    bool isAllowed() override { return m_allowed; }
    void addAxisControlArrows(float size) override;
    void clearAxisControlArrows() override;
    bool axisArrowVisible() const override { return m_axisArrowVisible; }
    void setAxisArrowVisible(bool visible) override;
    QString axisArrowMode() const override { return m_axisArrowMode; }
    void setAxisArrowMode(const QString &mode) override;

    // Off, the control takes no drag and its rotation disc is neither drawn nor picked.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    Mode mode() const { return m_mode; }
    QVector3D controlAxis() const { return m_controlAxis; }
    QList<AxisControlArrows *> axisArrows() const { return m_arrows; }
    CustomPicker *customPicker() const { return m_customPicker; }
    Qt3DCore::QEntity *rotationDisc() const { return m_torusEntity.data(); }
    ObjectPicker *rotationDiscPicker() const { return m_torusPicker; }
    // The scene's one mouse handler, which serves the drag of whichever object is pressed.
    Qt3DInput::QMouseHandler *mouseHandler() const { return m_mouseHandler; }
    // The mouse handler shared by the touch controls under the holder, made on first use.
    static Qt3DInput::QMouseHandler *sharedMouseHandler(Qt3DCore::QNode *holder);
    // The frame action that serves the drag of whichever object is pressed, made on first use
    // and running only while a drag listens to it.
    static Qt3DLogic::QFrameAction *sharedFrameAction(Qt3DCore::QEntity *holder);
    Qt3DLogic::QFrameAction *frameAction() const { return m_frameAction; }
    // The disc's radius for the camera's distance from its view centre.
    static float rotationTorusRadius(const Qt3DRender::QCamera *camera);
    float calculateRotationTorusRadius() const;
    bool objectDragAllowed() const;
    QVector3D renderableWorldPos() const;
    void rotateAroundY(float angle);
    void createAxisControlArrowsForOneAxis(const QVector3D &normal, const QVector3D &axis,
                                           float size);

    // Takes a press as one on the renderable itself (selection, then the drag), unless its picks
    // are off (while it turns).
    void pressAsTapped(Qt3DRender::QPickEvent *pick);
    // Lets go of a press that another object took after all: no drag follows it.
    void abandonPress();
    Renderable *renderable() const { return m_renderable; }
    // No press, drag, turn or arrows under way.
    bool isIdle() const;

    // Entry points of the pickers, the mouse handler and the frame action.
    void torusPicked(Qt3DRender::QPickEvent *pick);
    void objectReleased(Qt3DInput::QMouseEvent *mouse);
    void torusReleased(Qt3DInput::QMouseEvent *mouse);

signals:
    void enabledChanged(bool enabled);

public slots:
    void setMode(const Tavrin::View3d::TouchControlBase::Mode &mode) override;
    void frameTriggered(float dt);
    void movedXZ(Qt3DInput::QMouseEvent *mouse);
    void rotated(Qt3DInput::QMouseEvent *mouse);
    void onPressedObject(Qt3DRender::QPickEvent *pick);
    void setControlAxis(QVector3D controlAxis);
    void resetControlAxis();
    void moveParent(QVector3D v, int flags);
    void moveParent(QVector3D v);

private slots:
    void setupMouseHandler();

private:
    void onSelectionPress(Qt3DRender::QPickEvent *pick);
    void onPickerPressed(Qt3DRender::QPickEvent *pick);
    void followTranslateMode();
    static void followTranslateModeOfSelected();
    void applyMode(Mode mode);
    void createHelperTorus();
    void listenToFrames();
    void showDisc();
    void updateArrows();
    bool rayThroughPixel(double x, double y, const QVector3D &planePoint, const QVector3D &normal,
                         QVector3D &point) const;
    QVector3D dragPlaneNormal() const;
    void disconnectMouse();

    Renderable *m_renderable;
    CustomPicker *m_customPicker;
    ObjectPicker *m_torusPicker = nullptr;
    // A child of the renderable, deleted with the control.
    QPointer<Qt3DCore::QEntity> m_torusEntity;
    // Shared with the other discs of the scene.
    QPointer<Qt3DExtras::QCylinderMesh> m_torusMesh;
    QList<AxisControlArrows *> m_arrows;
    QPointer<Qt3DLogic::QFrameAction> m_frameAction;
    // Time since the press that opened the double-tap window; invalid while none is open.
    QElapsedTimer m_doubleTapWindow;
    QPointer<Qt3DInput::QMouseHandler> m_mouseHandler;
    int m_pressX = 0;
    int m_pressY = 0;
    QVector3D m_grabPoint;
    float m_lastScreenX = 0;
    float m_lastScreenY = 0;
    float m_depth = 0;
    Mode m_mode = Translation;
    double m_currentX = 0;
    double m_currentY = 0;
    bool m_moving = false;
    bool m_enabled = true;
    // The disc is wanted (rotation mode); it shows while the control is enabled too.
    bool m_discWanted = false;
    bool m_allowed = false;
    bool m_axisArrowVisible = false;
    QString m_axisArrowMode = QStringLiteral("top");
    QVector3D m_controlAxis{0, 0, 0};
};

} // namespace Tavrin::View3d
