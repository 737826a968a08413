/*
 * Places a plan through its transform and lets a locked plan travel with the camera. Locking
 * records the plan's pose relative to the camera; each later camera change rebuilds the plan's
 * ground position from that record, until unlocking applies it a last time and cuts the
 * connection.
 */
#include "libscene3d/plans/ibackgroundplan.h"

#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/plansettings.h"

#include <Qt3DCore/QTransform>
#include <Qt3DRender/QCamera>

namespace Tavrin::View3d {

Qt3DRender::QCamera *IBackgroundPlan::camera() const
{
    return m_camera;
}

IBackgroundPlan::IBackgroundPlan(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera)
    : Renderable(sceneRoot), m_camera(camera)
{
    qRegisterMetaType<SizeInfo>("SizeInfo");
    qRegisterMetaType<Base::CErrorCode>();
}

IBackgroundPlan::~IBackgroundPlan() = default;

QMatrix4x4 IBackgroundPlan::cameraMatrix() const
{
    return m_camera ? m_camera->transform()->matrix() : QMatrix4x4();
}

Base::CErrorCode IBackgroundPlan::makeErrorCode(int component, int error)
{
    // The masks keep each part within its byte: component 3 with error 2 gives 0x150302.
    return Base::CErrorCode((0x15u << 16) | (uint(component & 0xff) << 8) | uint(error & 0xff));
}

void IBackgroundPlan::setPosRotScaleFromPlanSettings(QVector3D position, QVector3D rotation,
                                                     QVector3D scale)
{
    // The reference point after scaling. Turning about it and then shifting by position - c puts
    // that point exactly on position at any angle: reference (10, 0, 20) at scale 2 gives c = (20,
    // 0, 40), which the shift takes to position. Only the rotation about the vertical axis is
    // used.
    const QVector3D c = getAdditionalTranslationCorrect() * scale;
    QMatrix4x4 m;
    m.translate(position - c);
    m = m * Qt3DCore::QTransform::rotateAround(c, rotation.y(), QVector3D(0, 1, 0));
    m.scale(scale);
    transform()->setMatrix(m, 0);
}

QMatrix4x4 IBackgroundPlan::fullTransformMatrix() const
{
    return QMatrix4x4();
}

void IBackgroundPlan::savePlanTransformationInCamera()
{
    // Camera matrix times this gives back the plan's matrix. A plan moved while locked needs a new
    // record, or the next camera change puts its x and z back.
    m_planInCamera = cameraMatrix().inverted() * transform()->matrix();
}

bool IBackgroundPlan::isLocked() const
{
    return m_locked;
}

void IBackgroundPlan::setLock(bool lock)
{
    if (lock == m_locked)
        return;
    m_locked = lock;
    if (lock) {
        // Recorded before connecting, so that no camera change is applied with an older pose.
        savePlanTransformationInCamera();
        if (m_camera) {
            connect(m_camera->transform(), &Qt3DCore::QTransform::matrixChanged, this,
                    &IBackgroundPlan::planTransformUpdate);
        }
    } else {
        if (m_camera)
            disconnect(m_camera->transform(), nullptr, this, nullptr);
        planTransformUpdate();
    }
    emit layerLockChanged(lock);
}

void IBackgroundPlan::planTransformUpdate()
{
    const QMatrix4x4 p = cameraMatrix() * m_planInCamera;
    QMatrix4x4 t = transform()->matrix();
    // Only x and z follow the camera; height, rotation and scale stay. If the camera shifts by (5,
    // 3, -1), a plan at (1, 0, 2) goes to (6, 0, 1).
    t(0, 3) = p(0, 3);
    t(2, 3) = p(2, 3);
    t(3, 3) = p(3, 3);
    transform()->setMatrix(t, 0);
}

QString IBackgroundPlan::fullPath() const
{
    return m_fullPath;
}

QString IBackgroundPlan::fileName() const
{
    // Without a slash lastIndexOf() gives -1, so the whole path is the name.
    return m_fullPath.mid(m_fullPath.lastIndexOf(QLatin1Char('/')) + 1);
}

void IBackgroundPlan::setFullPath(QString path)
{
    m_fullPath = path;
}

bool IBackgroundPlan::savePlanFile(const QString &projectPath)
{
    return PlanSettingsIO::savePlanFile(projectPath, *transform(), fullPath(),
                                        getAdditionalTranslationCorrect(),
                                        ProjectorFrame::current());
}

bool IBackgroundPlan::isReady()
{
    return true;
}

void IBackgroundPlan::setElevation(float y)
{
    QVector3D t = transform()->translation();
    t.setY(y);
    transform()->setTranslation(t, 0);
}

void IBackgroundPlan::destroyLater()
{
    deleteLater();
}

} // namespace Tavrin::View3d
