#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

namespace Tavrin::View3d {

// Keeps the labels of a view apart on the screen: a label that would lie over one placed before
// it moves up a row at a time, and one that finds no free place within a few rows is left out,
// so that every label shown can be read. Labels the operator placed stay where they are.
class LIBSCENE3D_EXPORT LabelSpacing
{
public:
    struct Label
    {
        // Where the label is drawn without any spacing, in screen pixels.
        QRectF rect;
        // Placed by the operator: kept, and kept clear of.
        bool fixed = false;
        // The results.
        QPointF shift;
        bool shown = true;
    };

    // Rows a label may move up to find its free place.
    static constexpr int kMaxRowsUp = 3;
    // Pixels kept free between two labels.
    static constexpr qreal kGap = 2;

    // Places the labels in their order, the fixed ones first: earlier labels keep their places.
    static void spread(QVector<Label> &labels);
};

} // namespace Tavrin::View3d
