#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QPointer>
#include <Qt3DRender/QMaterial>

namespace Qt3DExtras {
class QGoochMaterial;
}
namespace Qt3DRender {
class QParameter;
}

namespace Tavrin::View3d {

// Gooch shading of many instances of one mesh in one draw: each instance is placed and scaled by
// the attributes "instanceOffset" and "instanceScale" (one per instance), or, turned, by the
// three rows of an affine matrix, "instanceRow0" to "instanceRow2". Its colours follow a scene
// Gooch material, so that an instance looks like an entity drawn with that material.
class LIBSCENE3D_EXPORT InstancedGoochMaterial : public Qt3DRender::QMaterial
{
    Q_OBJECT

public:
    enum Placement { OffsetAndScale, AffineRows };

    explicit InstancedGoochMaterial(Qt3DCore::QNode *parent = nullptr,
                                    Placement placement = OffsetAndScale);
    ~InstancedGoochMaterial() override;

    // Takes the colours of that material now and whenever they change; null keeps the last ones.
    void follow(Qt3DExtras::QGoochMaterial *material);
    Qt3DExtras::QGoochMaterial *followed() const { return m_followed; }

private:
    void copyFollowed();

    QPointer<Qt3DExtras::QGoochMaterial> m_followed;
    Qt3DRender::QParameter *m_kd;
    Qt3DRender::QParameter *m_ks;
    Qt3DRender::QParameter *m_kblue;
    Qt3DRender::QParameter *m_kyellow;
    Qt3DRender::QParameter *m_alpha;
    Qt3DRender::QParameter *m_beta;
    Qt3DRender::QParameter *m_shininess;
};

} // namespace Tavrin::View3d
