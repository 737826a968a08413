#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

namespace Qt3DRender {
class QCamera;
}

namespace Tavrin::View3d {

// What a camera sees, made wider and higher by a factor around the same axis: its side and near
// planes, the far one left out (the scene's lies far beyond anything drawn).
class LIBSCENE3D_EXPORT ViewVolume
{
public:
    ViewVolume() = default;
    ViewVolume(const QMatrix4x4 &projection, const QMatrix4x4 &view, float widen);
    static ViewVolume of(const Qt3DRender::QCamera &camera, float widen);

    // Whether a sphere reaches into the volume.
    bool reaches(const QVector3D &centre, float radius) const;
    // Whether what the other camera sees of a layer between two heights (where the scene's
    // objects stand), out to `depth` from it, lies inside this volume.
    bool holdsViewOf(const QMatrix4x4 &projection, const QMatrix4x4 &view, float lowY, float highY,
                     float depth) const;

private:
    // Left, right, bottom, top, near: each as (normal, offset), the normal of unit length and
    // pointing inside.
    QVector4D m_planes[5];
};

} // namespace Tavrin::View3d
