/*
 * Scales, turns and moves the target plan so that points picked on it land on other picked points.
 * The operations check the target and the picks first, so a refused call leaves the plan as it
 * was; they then change its transform and call lockStep last. The steps of scaleTurnAndMove have
 * to keep their order, because its formula for the move describes the plan after scaling and
 * turning.
 */
#include "libscene3d/plans/backgroundcontroller.h"

#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/plans/ibackgroundplan.h"

#include <Qt3DCore/QTransform>

#include <QQuaternion>
#include <QtGlobal>

#include <cmath>

namespace Tavrin::View3d {

namespace {

// Picks closer than this give no direction and no length.
constexpr float minimumPick = 1e-4f;

} // namespace

BackgroundController::BackgroundController(QObject *parent) : QObject(parent) { }

IBackgroundPlan *BackgroundController::getTargetPlan() const
{
    return m_targetPlan;
}

void BackgroundController::setTargetPlan(IBackgroundPlan *plan)
{
    if (plan == m_targetPlan)
        return;
    m_targetPlan = plan;
    emit targetPlanChanged();
}

bool BackgroundController::checkTarget() const
{
    if (!m_targetPlan) {
        qCritical("target plan of type IBackground must be set");
        return false;
    }
    return true;
}

bool BackgroundController::usable(const QVector3D &a, const QVector3D &b)
{
    if ((b - a).length() < minimumPick) {
        emit degeneratePick();
        return false;
    }
    return true;
}

QMatrix4x4 BackgroundController::rotationMatrixFromFourPoints(const QVector3D &a1,
                                                              const QVector3D &a2,
                                                              const QVector3D &b1,
                                                              const QVector3D &b2) const
{
    // Takes the shortest turn from direction a to direction b; the distances do not matter. The
    // pivot is a1, which therefore stays put until the caller moves it.
    const QQuaternion q = QQuaternion::rotationTo((a2 - a1).normalized(), (b2 - b1).normalized());
    QVector3D axis;
    float angle = 0.0f;
    q.getAxisAndAngle(&axis, &angle);
    return Qt3DCore::QTransform::rotateAround(a1, angle, axis);
}

void BackgroundController::apply(const QMatrix4x4 &rotation)
{
    // Multiplied from the left, the rotation acts in world space, after the scale and position the
    // plan already has.
    m_targetPlan->transform()->setMatrix(rotation * m_targetPlan->transform()->matrix(), 0);
}

void BackgroundController::scaleBy(float factor)
{
    const QVector3D s = m_targetPlan->transform()->scale3D();
    // The plan lies in the xz plane, so y keeps its scale.
    m_targetPlan->transform()->setScale3D(QVector3D(s.x() * factor, s.y(), s.z() * factor));
}

// Scales the plan in the ground plane, turns it, and moves the picked point, scaled about the
// plan's position, onto the target.
void BackgroundController::scaleTurnAndMove(float r, const QMatrix4x4 &rotation,
                                            const QVector3D &picked, const QVector3D &target)
{
    scaleBy(r);
    apply(rotation);
    // Read after the turn: the rotation about the picked point has shifted the plan's position
    // too, and the move needs the new one.
    const QVector3D p = m_targetPlan->position();
    // With r = 2, picked (1, 0, 0) and p at the origin, the picked point now lies at (2, 0, 0); a
    // target of (5, 0, 0) gives a move of (3, 0, 0).
    m_targetPlan->move(target - (r * picked + (1.0f - r) * p), 1);
    lockStep();
}

void BackgroundController::lockStep()
{
    if (m_targetPlan->isLocked())
        m_targetPlan->savePlanTransformationInCamera();
}

void BackgroundController::rotatePlanFile(const QVector3D &a1, const QVector3D &a2,
                                          const QVector3D &b1, const QVector3D &b2)
{
    if (!checkTarget() || !usable(a1, a2) || !usable(b1, b2))
        return;
    // Nothing is scaled here: a2 ends on the ray from b1 through b2, and on b2 itself if both
    // pairs are equally far apart.
    apply(rotationMatrixFromFourPoints(a1, a2, b1, b2));
    m_targetPlan->move(b1 - a1, 1);
    lockStep();
}

void BackgroundController::scalePlanFile(const QVector3D &a1, const QVector3D &a2,
                                         const QVector3D &b1, const QVector3D &b2)
{
    if (!checkTarget() || !usable(a1, a2) || !usable(b1, b2))
        return;
    // Picks 2 apart on the plan whose targets are 4 apart give r = 2.
    const float r = (b2 - b1).length() / (a2 - a1).length();
    scaleTurnAndMove(r, rotationMatrixFromFourPoints(a1, a2, b1, b2), a1, b1);
}

void BackgroundController::setPlanScaleWithSectionAndValue(const QVector3D &a1, const QVector3D &a2,
                                                           const QVector3D &valueVector,
                                                           const QVector3D &)
{
    if (!checkTarget() || !usable(a1, a2))
        return;
    const float v = valueVector.x();
    // The negated comparison also catches NaN.
    if (!(v > 0.0f) || !std::isfinite(v)) {
        emit degeneratePick();
        return;
    }
    const QVector3D d = (a2 - a1).normalized();
    // For level picks, e lies v away from a1 towards a2: a section of 4 with value 10 gives r =
    // 2.5 and no turn.
    const QVector3D e(a1.x() + v * d.x(), a1.y() + d.y(), a1.z() + v * d.z());
    const float r = (e - a1).length() / (a2 - a1).length();
    if (!(r > 0.0f) || !std::isfinite(r)) {
        emit degeneratePick();
        return;
    }
    // a1 is both pivot and target, so it stays where it was picked.
    scaleTurnAndMove(r, rotationMatrixFromFourPoints(a1, a2, a1, e), a1, a1);
}

void BackgroundController::setPlanNorthDirection(const QVector3D &pointStartFrom,
                                                 const QVector3D &pointEndFrom, const QVector3D &,
                                                 const QVector3D &)
{
    if (!checkTarget() || !usable(pointStartFrom, pointEndFrom))
        return;
    // Brings the picked direction onto +Z by a turn about pointStartFrom, which keeps its place.
    QQuaternion q = QQuaternion::rotationTo((pointEndFrom - pointStartFrom).normalized(),
                                            QVector3D(0, 0, 1));
    QVector3D axis;
    float angle = 0.0f;
    Utils3d::getAxisAndAngle(q, axis, angle);
    apply(Qt3DCore::QTransform::rotateAround(pointStartFrom, angle, axis));
    lockStep();
}

} // namespace Tavrin::View3d
