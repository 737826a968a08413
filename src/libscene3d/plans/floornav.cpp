/*
 * Keeps the plan stored for each floor index and shows the one of the chosen floor. Floor values
 * arrive as loosely typed lists, become numbers and are summed into plan heights. Only plans
 * stored at that moment get a height, so the values have to be set after the plans.
 */
#include "libscene3d/plans/floornav.h"

#include "libscene3d/plans/ibackgroundplan.h"

#include <QQmlEngine>

namespace Tavrin::View3d {

FloorNav *FloorNav::instance()
{
    static FloorNav floorNav;
    return &floorNav;
}

IBackgroundPlan *FloorNav::getFloorPlan(int floorIndex) const
{
    IBackgroundPlan *plan = m_floorPlans.value(floorIndex, nullptr);
    // A parentless object returned to QML could otherwise be deleted by the JavaScript collector
    // while the hash still points to it.
    if (plan)
        QQmlEngine::setObjectOwnership(plan, QQmlEngine::CppOwnership);
    return plan;
}

bool FloorNav::hasFloorPlan(int floorIndex) const
{
    return m_floorPlans.value(floorIndex, nullptr) != nullptr;
}

void FloorNav::setFloorPlan(int floorIndex, IBackgroundPlan *floorPlan)
{
    const auto stored = m_floorPlans.constFind(floorIndex);
    if (stored != m_floorPlans.constEnd()) {
        if (stored.value() == floorPlan)
            return;
        if (stored.value()) {
            // Copied out first, since remove() invalidates the iterator.
            IBackgroundPlan *previous = stored.value();
            m_floorPlans.remove(floorIndex);
            previous->destroyLater();
        }
    } else if (!floorPlan) {
        return;
    }
    // A null plan gets here only in place of a stored one; its entry stays and reads as no plan.
    m_floorPlans.insert(floorIndex, floorPlan);
    emit floorSet();
}

void FloorNav::setCurrentFloorIndex(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    for (int floor = 0; floor <= 4; ++floor) {
        if (floor == index)
            continue;
        if (IBackgroundPlan *plan = m_floorPlans.value(floor, nullptr))
            plan->setEnabled(false);
    }
    if (IBackgroundPlan *plan = m_floorPlans.value(index, nullptr))
        plan->setEnabled(true);
    emit currentFloorChanged();
}

QList<double> FloorNav::convertFloorPlansY(const QVariantList &values)
{
    QList<double> result;
    for (const QVariant &value : values) {
        bool ok = false;
        const double y = value.toDouble(&ok);
        // What is not a number counts as 0, so later values keep their floor's index.
        result.append(ok ? y : 0.0);
    }
    return result;
}

void FloorNav::updateFloorPlansY(const QList<double> &values)
{
    double elevation = 0.0;
    for (int floor = 0; floor < values.size(); ++floor) {
        // The sum includes the floor's own value: 0, 3, 2.5 give heights 0, 3, 5.5. Floors without
        // a plan count too.
        elevation += values.at(floor);
        if (IBackgroundPlan *plan = m_floorPlans.value(floor, nullptr))
            plan->setElevation(float(elevation));
    }
}

void FloorNav::setFloorValues(const QVariantList &values)
{
    m_floorValues.clear();
    for (double value : convertFloorPlansY(values))
        m_floorValues.append(value);
    updateFloorPlansY(convertFloorPlansY(m_floorValues));
    emit floorValuesChanged();
}

void FloorNav::resetPosition(QVector3D position)
{
    // The given position becomes the origin: with (4, 0, 5), a plan at (10, 0, 5) moves to (6, 0,
    // 0).
    for (IBackgroundPlan *plan : qAsConst(m_floorPlans)) {
        if (plan)
            plan->setPosition(plan->position() - position, 0);
    }
}

} // namespace Tavrin::View3d
