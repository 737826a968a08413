/*
 * Finds the uppermost child under a point in a single pass over the direct children.
 */
#include "quickitemhelper.h"

#include <QQuickItem>

#include <limits>

QuickItemHelper::QuickItemHelper(QObject *parent) : QObject(parent) { }

QuickItemHelper::~QuickItemHelper() = default;

QQuickItem *QuickItemHelper::topMostItemAtPos(QQuickItem *pParentItem, double x, double y) const
{
    if (!pParentItem)
        return nullptr;
    QQuickItem *result = nullptr;
    // Starts below every ordinary z, so children with a negative z can win too.
    double bestZ = std::numeric_limits<double>::lowest();
    const QList<QQuickItem *> children = pParentItem->childItems();
    for (QQuickItem *child : children) {
        // With z values 1, 3, 3 under the point, the second child stays the result.
        if (!child->isVisible() || child->z() <= bestZ)
            continue;
        // contains expects the child's own coordinates, hence the mapping.
        if (child->contains(pParentItem->mapToItem(child, QPointF(x, y)))) {
            result = child;
            bestZ = child->z();
        }
    }
    return result;
}
