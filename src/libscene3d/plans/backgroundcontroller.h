/*
 * Declares the operations, callable from QML, that fit a plan to picked points. They share just
 * the target plan, which has to be set beforehand; the points come in with each call, and unusable
 * ones are reported through degeneratePick.
 */
#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QVector3D>

namespace Tavrin::View3d {

class IBackgroundPlan;

// Aligns a background plan with the map and the network from points picked on the ground.
class LIBSCENE3D_EXPORT BackgroundController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::View3d::IBackgroundPlan *targetPlan READ getTargetPlan WRITE setTargetPlan
                       NOTIFY targetPlanChanged)
public:
    explicit BackgroundController(QObject *parent = nullptr);

    IBackgroundPlan *getTargetPlan() const;
    void setTargetPlan(IBackgroundPlan *plan);
    QMatrix4x4 rotationMatrixFromFourPoints(const QVector3D &a1, const QVector3D &a2,
                                            const QVector3D &b1, const QVector3D &b2) const;

    // a1 and a2 are picked on the plan; b1 and b2 are where they should come to lie.
    Q_INVOKABLE void scalePlanFile(const QVector3D &a1, const QVector3D &a2, const QVector3D &b1,
                                   const QVector3D &b2);
    // Takes four points like its siblings; the last two are not used.
    Q_INVOKABLE void setPlanNorthDirection(const QVector3D &pointStartFrom,
                                           const QVector3D &pointEndFrom, const QVector3D &,
                                           const QVector3D &);
    // The x of valueVector is the length that the section from a1 to a2 should get, in scene
    // units.
    Q_INVOKABLE void setPlanScaleWithSectionAndValue(const QVector3D &a1, const QVector3D &a2,
                                                     const QVector3D &valueVector,
                                                     const QVector3D &);
    Q_INVOKABLE void rotatePlanFile(const QVector3D &pointStartFrom, const QVector3D &pointEndFrom,
                                    const QVector3D &pointStartTo, const QVector3D &pointEndTo);

signals:
    void targetPlanChanged();
    // A pick that gives no direction or no length; nothing reaches the plan.
    void degeneratePick();

private:
    bool checkTarget() const;
    void apply(const QMatrix4x4 &rotation);
    void scaleBy(float factor);
    // The rotation must turn about the picked point, or the move misses the target.
    void scaleTurnAndMove(float r, const QMatrix4x4 &rotation, const QVector3D &picked,
                          const QVector3D &target);
    void lockStep();
    // Not const, because it emits degeneratePick.
    bool usable(const QVector3D &a, const QVector3D &b);

    // Not owned; becomes null when the plan is deleted, without a targetPlanChanged.
    QPointer<IBackgroundPlan> m_targetPlan;
};

} // namespace Tavrin::View3d
