/*
 * Offers C++ and QML one shared object that ties floor indexes to plans and heights. Replacing a
 * floor's plan also destroys the old one, so callers must not hold on to a pointer they got
 * earlier.
 */
#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVector3D>

namespace Tavrin::View3d {

class IBackgroundPlan;

// The floors of a building in the 3D view: their heights, the floor shown and one plan each.
class LIBSCENE3D_EXPORT FloorNav : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int current READ getCurrentFloorIndex WRITE setCurrentFloorIndex NOTIFY
                       currentFloorChanged)
    Q_PROPERTY(QVariantList floorValues READ floorValues WRITE setFloorValues NOTIFY
                       floorValuesChanged)
public:
    static FloorNav *instance();

    int getCurrentFloorIndex() const { return m_current; }
    void setCurrentFloorIndex(int index);
    QVariantList floorValues() const { return m_floorValues; }
    void setFloorValues(const QVariantList &values);

    Q_INVOKABLE Tavrin::View3d::IBackgroundPlan *getFloorPlan(int floorIndex) const;
    Q_INVOKABLE bool hasFloorPlan(int floorIndex) const;
    Q_INVOKABLE void setFloorPlan(int floorIndex, Tavrin::View3d::IBackgroundPlan *floorPlan);
    Q_INVOKABLE void resetPosition(QVector3D position);

    void updateFloorPlansY(const QList<double> &values);
    static QList<double> convertFloorPlansY(const QVariantList &values);

signals:
    void floorValuesChanged();
    void currentFloorChanged();
    // Also emitted when a null plan replaces a stored one.
    void floorSet();

private:
    FloorNav() = default;

    // No floor chosen yet, so that picking floor 0 first still counts as a change.
    int m_current = -1;
    // Plain pointers, not cleared when a plan dies: end a stored plan through setFloorPlan().
    QHash<int, IBackgroundPlan *> m_floorPlans;
    QVariantList m_floorValues;
};

} // namespace Tavrin::View3d
