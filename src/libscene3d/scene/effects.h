#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QImage>
#include <Qt3DExtras/QTextureMaterial>
#include <Qt3DRender/QEffect>
#include <Qt3DRender/QPaintedTextureImage>

// Effects that draw over everything else: their shaders put every vertex at clip depth 0. The
// desktop technique runs the OpenGL core-profile shaders, the other one OpenGL ES 2.0's.

// A plain colour, the material's parameter "handleColor".
class LIBSCENE3D_EXPORT OnTopEffect : public Qt3DRender::QEffect
{
    Q_OBJECT

public:
    explicit OnTopEffect(Qt3DCore::QNode *parent = nullptr);
};

namespace Tavrin::View3d {

// An unlit texture, the parameters "diffuseTexture" and "texCoordOffset".
class LIBSCENE3D_EXPORT OnTopTextureEffect : public Qt3DRender::QEffect
{
    Q_OBJECT

public:
    explicit OnTopTextureEffect(Qt3DCore::QNode *parent = nullptr);
};

// A texture material drawn on top; the on-top effect takes over once a texture is set.
class LIBSCENE3D_EXPORT OnTopUnlitTextureMaterial : public Qt3DExtras::QTextureMaterial
{
    Q_OBJECT

public:
    explicit OnTopUnlitTextureMaterial(Qt3DCore::QNode *parent = nullptr);
    ~OnTopUnlitTextureMaterial() override;

    OnTopTextureEffect *onTopEffect() const { return m_effect; }
    void internalOnTextureChanged(Qt3DRender::QAbstractTexture *texture);

private:
    OnTopTextureEffect *m_effect;
};

// Paints its picture into the texture once and lets it go: the picture is not kept beside the
// texture.
class LIBSCENE3D_EXPORT PaintedTextureImage : public Qt3DRender::QPaintedTextureImage
{
    Q_OBJECT

public:
    explicit PaintedTextureImage(const QImage &image, Qt3DCore::QNode *parent = nullptr);

    bool holdsImage() const { return !m_image.isNull(); }

protected:
    void paint(QPainter *painter) override;

private:
    QImage m_image;
};

} // namespace Tavrin::View3d
