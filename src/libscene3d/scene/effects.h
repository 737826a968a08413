#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QPointer>
#include <Qt3DExtras/QTextureMaterial>
#include <Qt3DRender/QEffect>
#include <Qt3DRender/QGraphicsApiFilter>
#include <Qt3DRender/QMaterial>
#include <Qt3DRender/QPaintedTextureImage>

namespace Qt3DExtras {
class QCylinderMesh;
class QGoochMaterial;
class QPhongAlphaMaterial;
class QPlaneMesh;
class QSphereMesh;
} // namespace Qt3DExtras

namespace Tavrin::View3d {

// The graphics API, profile and version a technique runs on.
struct ShaderApi
{
    Qt3DRender::QGraphicsApiFilter::Api api;
    Qt3DRender::QGraphicsApiFilter::OpenGLProfile profile;
    int major;
    int minor;
};

// Gives the effect a forward-rendering technique for the desktop, running the "gl3" variant of
// the shader's qrc sources, and one for OpenGL ES, running the "es2" variant. The fragment
// shader is the vertex shader's namesake unless named.
LIBSCENE3D_EXPORT void addForwardTechniques(Qt3DRender::QEffect *effect, const QString &shader,
                                            const ShaderApi &desktop, const ShaderApi &embedded,
                                            const QString &fragmentShader = QString());

} // namespace Tavrin::View3d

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

class PlaneVertexShape;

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

// One texture drawn on top through an on-top texture effect that many such materials share; the
// texture is the material's own parameter. Without a shared effect it makes one of its own.
class LIBSCENE3D_EXPORT OnTopTextureMaterial : public Qt3DRender::QMaterial
{
    Q_OBJECT

public:
    OnTopTextureMaterial(Qt3DRender::QAbstractTexture *texture, OnTopTextureEffect *sharedEffect,
                         Qt3DCore::QNode *parent = nullptr);
    ~OnTopTextureMaterial() override;

    Qt3DRender::QAbstractTexture *texture() const;

private:
    Qt3DRender::QParameter *m_texture;
};

// What every label, rotation disc, pipe and node of one scene wears alike, made under the scene
// root when first asked for: a scene of thousands of objects builds its effects, shaders and the
// shapes that are the same for all of them a few times, and each object scales and places them.
// A shared component is handed to at most kHoldersPerComponent entities, then a copy takes
// over: Qt 3D looks through every entity that holds a component each time one more takes it,
// and one component for thousands of entities made building them quadratic.
class LIBSCENE3D_EXPORT SharedSceneComponents : public Qt3DCore::QNode
{
    Q_OBJECT

public:
    static constexpr int kHoldersPerComponent = 128;

    // The set under the scene root; null without one.
    static SharedSceneComponents *of(Qt3DCore::QNode *root);
    ~SharedSceneComponents() override;

    OnTopTextureEffect *labelEffect();
    Qt3DExtras::QPhongAlphaMaterial *labelPointerMaterial();
    Qt3DExtras::QPhongAlphaMaterial *rotationDiscMaterial();
    PlaneVertexShape *labelPointerShape();
    // Its radius follows the camera, the same for every disc.
    Qt3DExtras::QCylinderMesh *rotationDiscMesh();
    // A label plane of the size, shared by every label of that size (labels of one text length
    // and line height); given back when the label needs another size or goes, deleted a while
    // after no label holds it: each new label passes through sizes on its way to its own, and a
    // plane made and deleted per label costs Qt 3D a walk through all its nodes still to create.
    Qt3DExtras::QPlaneMesh *acquireLabelPlane(float width, float height);
    void releaseLabelPlane(Qt3DExtras::QPlaneMesh *plane);
    // Gives the disc the radius for the scene camera's distance.
    void fitRotationDiscToCamera();
    // Radius 1 and length 1 along y, centred on the origin; pipes and manholes scale it.
    Qt3DExtras::QCylinderMesh *unitCylinderMesh();
    // Radius 1 round the origin; pipe joints and buildings scale it.
    Qt3DExtras::QSphereMesh *unitSphereMesh();
    // The material itself for its first holders, then copies that follow its colours; a
    // material of another kind than Gooch or Phong is handed out as it is.
    Qt3DRender::QMaterial *shareOf(Qt3DRender::QMaterial *material);
    // The pipes' material of one pair of colours, kept for as long as the scene: a network holds
    // a handful of colours, not one per pipe.
    Qt3DExtras::QGoochMaterial *pipeMaterial(const QColor &warm, const QColor &cool);

    // The same, for an entity of a scene without a root.
    static Qt3DExtras::QPhongAlphaMaterial *newLabelPointerMaterial(Qt3DCore::QNode *parent);
    static Qt3DExtras::QPhongAlphaMaterial *newRotationDiscMaterial(Qt3DCore::QNode *parent);
    static Qt3DExtras::QCylinderMesh *newRotationDiscMesh(Qt3DCore::QNode *parent);
    static Qt3DExtras::QCylinderMesh *newUnitCylinderMesh(Qt3DCore::QNode *parent);
    static Qt3DExtras::QSphereMesh *newUnitSphereMesh(Qt3DCore::QNode *parent);
    static Qt3DExtras::QGoochMaterial *newPipeMaterial(const QColor &warm, const QColor &cool,
                                                       Qt3DCore::QNode *parent);

private:
    // The copy now handed out, and to how many entities so far.
    template<typename Component>
    struct HandedOut
    {
        QPointer<Component> current;
        int holders = 0;
    };

    explicit SharedSceneComponents(Qt3DCore::QNode *root);
    void deleteUnusedLabelPlanes();
    template<typename Component, typename Make>
    Component *handOut(HandedOut<Component> &slot, Make make);

    QPointer<OnTopTextureEffect> m_labelEffect;
    HandedOut<Qt3DExtras::QPhongAlphaMaterial> m_labelPointerMaterial;
    QPointer<Qt3DExtras::QPhongAlphaMaterial> m_rotationDiscMaterial;
    HandedOut<PlaneVertexShape> m_labelPointerShape;
    QPointer<Qt3DExtras::QCylinderMesh> m_rotationDiscMesh;
    HandedOut<Qt3DExtras::QCylinderMesh> m_unitCylinderMesh;
    HandedOut<Qt3DExtras::QSphereMesh> m_unitSphereMesh;
    QHash<QPair<QRgb, QRgb>, HandedOut<Qt3DExtras::QGoochMaterial>> m_pipeMaterials;
    QHash<Qt3DRender::QMaterial *, HandedOut<Qt3DRender::QMaterial>> m_materialShares;
    struct LabelPlane
    {
        QPair<float, float> size;
        int users = 0;
    };
    QHash<QPair<float, float>, Qt3DExtras::QPlaneMesh *> m_labelPlanes;
    QHash<Qt3DExtras::QPlaneMesh *, LabelPlane> m_labelPlaneUsers;
    bool m_unusedPlanesSweepQueued = false;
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
