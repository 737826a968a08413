/*
 * Finds each label a place in one greedy pass over screen rectangles: the fixed ones are entered
 * first wherever they stand, then the others in list order, so a label's place depends on those
 * before it.
 */
#include "libscene3d/scene/labelspacing.h"

namespace Tavrin::View3d {

void LabelSpacing::spread(QVector<Label> &labels)
{
    QVector<QRectF> taken;
    taken.reserve(labels.size());
    const auto isFree = [&taken](const QRectF &rect) {
        const QRectF padded = rect.adjusted(-kGap, -kGap, kGap, kGap);
        for (const QRectF &other : qAsConst(taken)) {
            if (padded.intersects(other))
                return false;
        }
        return true;
    };
    for (Label &label : labels) {
        if (!label.fixed)
            continue;
        label.shift = QPointF();
        label.shown = true;
        taken.append(label.rect);
    }
    for (Label &label : labels) {
        if (label.fixed)
            continue;
        label.shown = false;
        label.shift = QPointF();
        if (label.rect.isEmpty())
            continue;
        // A label 20 pixels high moves in steps of 22: it tries shifts of 0, -22, -44 and -66, up
        // being negative y.
        const qreal row = label.rect.height() + kGap;
        for (int up = 0; up <= kMaxRowsUp; ++up) {
            const QPointF shift(0, -row * up);
            const QRectF moved = label.rect.translated(shift);
            if (isFree(moved)) {
                label.shift = shift;
                label.shown = true;
                taken.append(moved);
                break;
            }
        }
    }
}

} // namespace Tavrin::View3d
