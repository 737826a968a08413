/*
 * Carries a refused picture's measurements and the limits they are compared with in one value
 * object, which QML can read property by property because it is a gadget.
 */
#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMetaType>
#include <QObject>

namespace Tavrin::View3d {

// Why a picture was refused as a plan: its size against the texture limit.
class LIBSCENE3D_EXPORT SizeInfo
{
    Q_GADGET
    Q_PROPERTY(int currentWidth MEMBER currentWidth CONSTANT)
    Q_PROPERTY(int currentHeight MEMBER currentHeight CONSTANT)
    Q_PROPERTY(int currentSize MEMBER currentSize CONSTANT)
    Q_PROPERTY(int bytesPerPixel MEMBER bytesPerPixel CONSTANT)
    Q_PROPERTY(int maxWidth MEMBER maxWidth CONSTANT)
    Q_PROPERTY(int maxHeight MEMBER maxHeight CONSTANT)
    Q_PROPERTY(int maxSize MEMBER maxSize CONSTANT)
public:
    int currentWidth = 0;
    int currentHeight = 0;
    int currentSize = 0;
    int bytesPerPixel = 4;
    int maxWidth = 4048;
    int maxHeight = 4048;
    // Equals the three defaults above multiplied together, 4048 * 4048 * 4 = 65545216, so a change
    // to one of them calls for a new value here.
    int maxSize = 65545216;

    bool operator==(const SizeInfo &other) const
    {
        return currentWidth == other.currentWidth && currentHeight == other.currentHeight
               && currentSize == other.currentSize && bytesPerPixel == other.bytesPerPixel
               && maxWidth == other.maxWidth && maxHeight == other.maxHeight
               && maxSize == other.maxSize;
    }
};

} // namespace Tavrin::View3d

// Lets the struct travel inside a QVariant; the macro has to stand outside the namespace, with the
// fully qualified name.
Q_DECLARE_METATYPE(Tavrin::View3d::SizeInfo)
