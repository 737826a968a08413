/*
 * Supplies the effects, materials and meshes that the objects of a 3D scene wear in common, and
 * the texture materials that draw over everything else. Both effects get their desktop and OpenGL
 * ES techniques from addForwardTechniques(), which loads the shader sources from the resources.
 * SharedSceneComponents::of() finds or makes the one set under a scene root; its methods then
 * create a component on first request and hand it out again, many of them starting a new copy
 * after 128 holders. Label planes are counted both ways: a caller pairs acquireLabelPlane() with
 * releaseLabelPlane(), and a delayed sweep deletes those left without users. The static functions
 * make the preset meshes and materials, for the set or for an entity without one.
 */
#include "libscene3d/scene/effects.h"

#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/sceneroot.h"

#include <QColor>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVector2D>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/QPlaneMesh>
#include <Qt3DExtras/QSphereMesh>
#include <Qt3DRender/QAbstractTexture>
#include <Qt3DRender/QFilterKey>
#include <Qt3DRender/QGraphicsApiFilter>
#include <Qt3DRender/QParameter>
#include <Qt3DRender/QRenderPass>
#include <Qt3DRender/QShaderProgram>
#include <Qt3DRender/QTechnique>

namespace {

using Qt3DRender::QGraphicsApiFilter;

// Time from the release that queues a sweep to the sweep itself, which takes all planes unused by
// then: with one released at 0 ms and another at 1900 ms, both go at 2000 ms.
constexpr int kUnusedPlaneMs = 2000;

} // namespace

namespace Tavrin::View3d {

namespace {

// Reads both sources from the resources at once, while the effect is being made. Program and pass
// start without a parent: the pass takes the program in setShaderProgram(), and the technique
// later takes the pass.
Qt3DRender::QRenderPass *makePass(const QString &vertex, const QString &fragment)
{
    auto *program = new Qt3DRender::QShaderProgram;
    program->setVertexShaderCode(Qt3DRender::QShaderProgram::loadSource(
            QUrl(QStringLiteral("qrc:/shaders/%1.vert").arg(vertex))));
    program->setFragmentShaderCode(Qt3DRender::QShaderProgram::loadSource(
            QUrl(QStringLiteral("qrc:/shaders/%1.frag").arg(fragment))));
    auto *pass = new Qt3DRender::QRenderPass;
    pass->setShaderProgram(program);
    return pass;
}

Qt3DRender::QTechnique *makeTechnique(const ShaderApi &filter, Qt3DRender::QFilterKey *key,
                                      Qt3DRender::QRenderPass *pass)
{
    auto *technique = new Qt3DRender::QTechnique;
    technique->graphicsApiFilter()->setApi(filter.api);
    technique->graphicsApiFilter()->setProfile(filter.profile);
    technique->graphicsApiFilter()->setMajorVersion(filter.major);
    technique->graphicsApiFilter()->setMinorVersion(filter.minor);
    technique->addFilterKey(key);
    technique->addRenderPass(pass);
    return technique;
}

} // namespace

// Desktop OpenGL contexts here are core profile, which rejects the ES 2.0 sources: the desktop
// technique runs the "gl3" variant of the shaders.
void addForwardTechniques(Qt3DRender::QEffect *effect, const QString &shader,
                          const ShaderApi &desktop, const ShaderApi &embedded,
                          const QString &fragmentShader)
{
    // With shader "ontopmaterial" and no fragment name, the desktop pass loads
    // gl3/ontopmaterial.vert and gl3/ontopmaterial.frag, the embedded one the same names under
    // es2/.
    const QString fragment = fragmentShader.isEmpty() ? shader : fragmentShader;
    // Parented to the effect because both techniques refer to it: a key without a parent would
    // become the child of the first technique that adds it.
    auto *key = new Qt3DRender::QFilterKey(effect);
    key->setName(QStringLiteral("renderingStyle"));
    key->setValue(QStringLiteral("forward"));
    effect->addTechnique(makeTechnique(
            desktop, key,
            makePass(QStringLiteral("gl3/") + shader, QStringLiteral("gl3/") + fragment)));
    effect->addTechnique(makeTechnique(
            embedded, key,
            makePass(QStringLiteral("es2/") + shader, QStringLiteral("es2/") + fragment)));
}

} // namespace Tavrin::View3d

// A core-profile technique without a version matches no desktop context: 3.1, the version of
// its shaders.
OnTopEffect::OnTopEffect(Qt3DCore::QNode *parent) : Qt3DRender::QEffect(parent)
{
    Tavrin::View3d::addForwardTechniques(
            this, QStringLiteral("ontopmaterial"),
            {QGraphicsApiFilter::OpenGL, QGraphicsApiFilter::CoreProfile, 3, 1},
            {QGraphicsApiFilter::OpenGLES, QGraphicsApiFilter::CoreProfile, 0, 0});
}

namespace Tavrin::View3d {

// Sets no parameters itself. OnTopTextureMaterial keeps diffuseTexture and texCoordOffset on the
// material, so one effect can serve many textures, while OnTopUnlitTextureMaterial puts them on
// the effect it made for itself.
OnTopTextureEffect::OnTopTextureEffect(Qt3DCore::QNode *parent) : Qt3DRender::QEffect(parent)
{
    Tavrin::View3d::addForwardTechniques(
            this, QStringLiteral("ontopunlittexture"),
            {QGraphicsApiFilter::OpenGL, QGraphicsApiFilter::CoreProfile, 3, 1},
            {QGraphicsApiFilter::OpenGLES, QGraphicsApiFilter::NoProfile, 2, 0});
}

OnTopUnlitTextureMaterial::OnTopUnlitTextureMaterial(Qt3DCore::QNode *parent)
    : Qt3DExtras::QTextureMaterial(parent), m_effect(new OnTopTextureEffect)
{
    connect(this, &Qt3DExtras::QTextureMaterial::textureChanged, this,
            &OnTopUnlitTextureMaterial::internalOnTextureChanged);
}

OnTopUnlitTextureMaterial::~OnTopUnlitTextureMaterial()
{
    // Until a texture is set the effect belongs to no one.
    if (!m_effect->parent())
        delete m_effect;
}

void OnTopUnlitTextureMaterial::internalOnTextureChanged(Qt3DRender::QAbstractTexture *texture)
{
    if (!texture)
        return;
    m_effect->addParameter(
            new Qt3DRender::QParameter(QStringLiteral("diffuseTexture"), texture, m_effect));
    m_effect->addParameter(new Qt3DRender::QParameter(QStringLiteral("texCoordOffset"),
                                                      QVector2D(0, 0), m_effect));
    // setEffect() makes the effect a child of this material when it has no parent; from then on
    // the destructor leaves it to Qt's parent-child deletion.
    setEffect(m_effect);
}

OnTopTextureMaterial::OnTopTextureMaterial(Qt3DRender::QAbstractTexture *texture,
                                           OnTopTextureEffect *sharedEffect,
                                           Qt3DCore::QNode *parent)
    : Qt3DRender::QMaterial(parent),
      m_texture(new Qt3DRender::QParameter(QStringLiteral("diffuseTexture"), texture, this))
{
    addParameter(m_texture);
    addParameter(
            new Qt3DRender::QParameter(QStringLiteral("texCoordOffset"), QVector2D(0, 0), this));
    // A shared effect should already have a parent, as labelEffect() gives it: setEffect() would
    // otherwise make it a child of the first material that uses it, and it would be deleted with
    // that one. The fallback effect belongs to this material alone.
    setEffect(sharedEffect ? sharedEffect : new OnTopTextureEffect(this));
}

OnTopTextureMaterial::~OnTopTextureMaterial() = default;

Qt3DRender::QAbstractTexture *OnTopTextureMaterial::texture() const
{
    return m_texture->value().value<Qt3DRender::QAbstractTexture *>();
}

SharedSceneComponents::SharedSceneComponents(Qt3DCore::QNode *root) : Qt3DCore::QNode(root) { }

SharedSceneComponents::~SharedSceneComponents() = default;

// Keeps one set per root as its direct child, so it is deleted with the scene. The static QPointer
// turns null when that happens, and the parent check sends a call for another root on to the
// search below.
SharedSceneComponents *SharedSceneComponents::of(Qt3DCore::QNode *root)
{
    // Asked for once per label: the last set found answers without a walk through the root's
    // children.
    static QPointer<SharedSceneComponents> last;
    if (!root)
        return nullptr;
    if (last && last->parentNode() == root)
        return last;
    last = root->findChild<SharedSceneComponents *>(QString(), Qt::FindDirectChildrenOnly);
    if (!last)
        last = new SharedSceneComponents(root);
    return last;
}

OnTopTextureEffect *SharedSceneComponents::labelEffect()
{
    if (!m_labelEffect) {
        // Made whole, then entered in one step, as a label's own parts are. Made in place under
        // this node, which is in the scene, its parts went through Qt 3D's queue of new nodes one
        // by one, and under Qt Quick's threaded render loop the labels drawn with it were then
        // never drawn at all.
        m_labelEffect = new OnTopTextureEffect;
        m_labelEffect->setParent(this);
    }
    return m_labelEffect;
}

// Counts requests and never counts down, so a slot moves on after 128 even if earlier holders have
// gone. Requests 1 to 128 get the first copy; request 129 makes a second and sets its count to 1.
// Earlier copies stay children of this node. make() must return an object without a parent, as it
// is entered here.
template<typename Component, typename Make>
Component *SharedSceneComponents::handOut(HandedOut<Component> &slot, Make make)
{
    if (!slot.current || slot.holders >= kHoldersPerComponent) {
        // Made whole, then entered in one step, as the label effect is.
        slot.current = make();
        slot.current->setParent(this);
        slot.holders = 0;
    }
    ++slot.holders;
    return slot.current;
}

Qt3DExtras::QPhongAlphaMaterial *SharedSceneComponents::labelPointerMaterial()
{
    return handOut(m_labelPointerMaterial, [] { return newLabelPointerMaterial(nullptr); });
}

Qt3DExtras::QPhongAlphaMaterial *SharedSceneComponents::rotationDiscMaterial()
{
    if (!m_rotationDiscMaterial)
        m_rotationDiscMaterial = newRotationDiscMaterial(this);
    return m_rotationDiscMaterial;
}

PlaneVertexShape *SharedSceneComponents::labelPointerShape()
{
    return handOut(m_labelPointerShape, [] { return new PlaneVertexShape; });
}

// One mesh for every disc, which fitRotationDiscToCamera() relies on: it sets the radius of this
// mesh only.
Qt3DExtras::QCylinderMesh *SharedSceneComponents::rotationDiscMesh()
{
    if (!m_rotationDiscMesh)
        m_rotationDiscMesh = newRotationDiscMesh(this);
    return m_rotationDiscMesh;
}

// Sizes match only when both floats are equal. Each call adds one user to the returned plane and
// must be matched by one releaseLabelPlane() with that pointer. A 129th user of a 2 by 1 plane
// gets a new plane; the full one leaves m_labelPlanes but stays in m_labelPlaneUsers, where its
// releases are still counted.
Qt3DExtras::QPlaneMesh *SharedSceneComponents::acquireLabelPlane(float width, float height)
{
    const QPair<float, float> size(width, height);
    Qt3DExtras::QPlaneMesh *&plane = m_labelPlanes[size];
    // A full plane stays with its holders; the size's next ones get a new one.
    if (plane && m_labelPlaneUsers.value(plane).users >= kHoldersPerComponent)
        plane = nullptr;
    if (!plane) {
        plane = new Qt3DExtras::QPlaneMesh(this);
        plane->setWidth(width);
        plane->setHeight(height);
        m_labelPlaneUsers.insert(plane, {size, 0});
    }
    ++m_labelPlaneUsers[plane].users;
    return plane;
}

// A plane down to zero users keeps its table entries until the sweep, so an acquire of its size in
// the meantime can take it up again. An unknown pointer is ignored.
void SharedSceneComponents::releaseLabelPlane(Qt3DExtras::QPlaneMesh *plane)
{
    const auto found = m_labelPlaneUsers.find(plane);
    if (found == m_labelPlaneUsers.end() || --found->users > 0)
        return;
    if (m_unusedPlanesSweepQueued)
        return;
    m_unusedPlanesSweepQueued = true;
    QTimer::singleShot(kUnusedPlaneMs, this, &SharedSceneComponents::deleteUnusedLabelPlanes);
}

void SharedSceneComponents::deleteUnusedLabelPlanes()
{
    m_unusedPlanesSweepQueued = false;
    for (auto it = m_labelPlaneUsers.begin(); it != m_labelPlaneUsers.end();) {
        if (it->users > 0) {
            ++it;
            continue;
        }
        Qt3DExtras::QPlaneMesh *plane = it.key();
        // A full plane may have been replaced under its size; the entry then belongs to the newer
        // plane and has to stay.
        if (m_labelPlanes.value(it->size) == plane)
            m_labelPlanes.remove(it->size);
        it = m_labelPlaneUsers.erase(it);
        delete plane;
    }
}

void SharedSceneComponents::fitRotationDiscToCamera()
{
    if (m_rotationDiscMesh)
        m_rotationDiscMesh->setRadius(TouchControl::rotationTorusRadius(SceneRoot::camera()));
}

Qt3DExtras::QCylinderMesh *SharedSceneComponents::unitCylinderMesh()
{
    return handOut(m_unitCylinderMesh, [] { return newUnitCylinderMesh(nullptr); });
}

Qt3DExtras::QSphereMesh *SharedSceneComponents::unitSphereMesh()
{
    return handOut(m_unitSphereMesh, [] { return newUnitSphereMesh(nullptr); });
}

Qt3DExtras::QGoochMaterial *SharedSceneComponents::pipeMaterial(const QColor &warm,
                                                                const QColor &cool)
{
    return handOut(m_pipeMaterials[{warm.rgba(), cool.rgba()}],
                   [&] { return newPipeMaterial(warm, cool, nullptr); });
}

namespace {

// Takes over the present values first, because the connections carry only later changes. They run
// one way: a change to the copy does not reach the original. Gives null for a kind it cannot copy,
// and shareOf() then returns the original.
Qt3DRender::QMaterial *followingCopy(Qt3DRender::QMaterial *material)
{
    if (auto *gooch = qobject_cast<Qt3DExtras::QGoochMaterial *>(material)) {
        auto *copy = new Qt3DExtras::QGoochMaterial;
        copy->setDiffuse(gooch->diffuse());
        copy->setSpecular(gooch->specular());
        copy->setCool(gooch->cool());
        copy->setWarm(gooch->warm());
        copy->setAlpha(gooch->alpha());
        copy->setBeta(gooch->beta());
        copy->setShininess(gooch->shininess());
        using G = Qt3DExtras::QGoochMaterial;
        QObject::connect(gooch, &G::diffuseChanged, copy, &G::setDiffuse);
        QObject::connect(gooch, &G::specularChanged, copy, &G::setSpecular);
        QObject::connect(gooch, &G::coolChanged, copy, &G::setCool);
        QObject::connect(gooch, &G::warmChanged, copy, &G::setWarm);
        QObject::connect(gooch, &G::alphaChanged, copy, &G::setAlpha);
        QObject::connect(gooch, &G::betaChanged, copy, &G::setBeta);
        QObject::connect(gooch, &G::shininessChanged, copy, &G::setShininess);
        return copy;
    }
    if (auto *phong = qobject_cast<Qt3DExtras::QPhongMaterial *>(material)) {
        auto *copy = new Qt3DExtras::QPhongMaterial;
        copy->setAmbient(phong->ambient());
        copy->setDiffuse(phong->diffuse());
        copy->setSpecular(phong->specular());
        copy->setShininess(phong->shininess());
        using P = Qt3DExtras::QPhongMaterial;
        QObject::connect(phong, &P::ambientChanged, copy, &P::setAmbient);
        QObject::connect(phong, &P::diffuseChanged, copy, &P::setDiffuse);
        QObject::connect(phong, &P::specularChanged, copy, &P::setSpecular);
        QObject::connect(phong, &P::shininessChanged, copy, &P::setShininess);
        return copy;
    }
    return nullptr;
}

} // namespace

// Calls 1 to 128 for a Gooch or Phong material return the material itself, whose owner does not
// change; call 129 returns a first copy and call 257 a second. Every copy follows the original and
// not the previous copy, so no chain of signals builds up.
Qt3DRender::QMaterial *SharedSceneComponents::shareOf(Qt3DRender::QMaterial *material)
{
    if (!material)
        return nullptr;
    HandedOut<Qt3DRender::QMaterial> &slot = m_materialShares[material];
    if (!slot.current)
        slot.current = material;
    if (slot.holders >= kHoldersPerComponent) {
        Qt3DRender::QMaterial *copy = followingCopy(material);
        if (!copy)
            return material;
        // Made whole, then entered in one step; it goes with the material it follows.
        copy->setParent(this);
        // The copy's parent is this node, so the end of the original would not delete it without
        // this connection.
        connect(material, &QObject::destroyed, copy, &QObject::deleteLater);
        slot.current = copy;
        slot.holders = 0;
    }
    ++slot.holders;
    return slot.current;
}

// The unit size is what lets pipes and manholes share the mesh: each scales it to its own
// measures, which come out right only while radius and length here are 1.
Qt3DExtras::QCylinderMesh *SharedSceneComponents::newUnitCylinderMesh(Qt3DCore::QNode *parent)
{
    auto *mesh = new Qt3DExtras::QCylinderMesh(parent);
    mesh->setRadius(1.0f);
    mesh->setLength(1.0f);
    // A straight side needs no rings between its ends: the shading is per fragment, and a
    // software renderer pays for every triangle of thousands of pipes and manholes each frame.
    mesh->setRings(2);
    return mesh;
}

Qt3DExtras::QSphereMesh *SharedSceneComponents::newUnitSphereMesh(Qt3DCore::QNode *parent)
{
    auto *mesh = new Qt3DExtras::QSphereMesh(parent);
    mesh->setRadius(1.0f);
    return mesh;
}

// Gooch shading mixes the diffuse colour into the cool and warm tones in the shares alpha and
// beta; being black it adds nothing, so the pipe is shaded between the two given colours. Black
// specular leaves out the highlight.
Qt3DExtras::QGoochMaterial *SharedSceneComponents::newPipeMaterial(const QColor &warm,
                                                                   const QColor &cool,
                                                                   Qt3DCore::QNode *parent)
{
    auto *material = new Qt3DExtras::QGoochMaterial(parent);
    material->setAlpha(0.12f);
    material->setBeta(1.0f);
    material->setShininess(0.1f);
    material->setCool(cool);
    material->setWarm(warm);
    material->setDiffuse(Qt::black);
    material->setSpecular(Qt::black);
    return material;
}

Qt3DExtras::QCylinderMesh *SharedSceneComponents::newRotationDiscMesh(Qt3DCore::QNode *parent)
{
    auto *mesh = new Qt3DExtras::QCylinderMesh(parent);
    mesh->setLength(0.1f);
    mesh->setSlices(42);
    return mesh;
}

Qt3DExtras::QPhongAlphaMaterial *SharedSceneComponents::newLabelPointerMaterial(
        Qt3DCore::QNode *parent)
{
    auto *material = new Qt3DExtras::QPhongAlphaMaterial(parent);
    material->setDiffuse(QColor(QStringLiteral("blue")));
    material->setAmbient(QColor(QStringLiteral("blue")));
    material->setSpecular(QColor(QStringLiteral("blue")));
    material->setAlpha(1.0f);
    return material;
}

Qt3DExtras::QPhongAlphaMaterial *SharedSceneComponents::newRotationDiscMaterial(
        Qt3DCore::QNode *parent)
{
    auto *material = new Qt3DExtras::QPhongAlphaMaterial(parent);
    material->setDiffuse(QColor(255, 255, 255));
    material->setSpecular(QColor::fromRgbF(1, 1, 1));
    material->setAmbient(Qt::white);
    material->setShininess(0);
    material->setAlpha(0.85f);
    return material;
}

PaintedTextureImage::PaintedTextureImage(const QImage &image, Qt3DCore::QNode *parent)
    : Qt3DRender::QPaintedTextureImage(parent), m_image(image)
{ }

// Called by Qt when the texture's content is wanted. Dropping the image frees its pixels if no one
// else shares them; holdsImage() turns false, and a later call draws nothing.
void PaintedTextureImage::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->drawImage(0, 0, m_image);
    m_image = QImage();
}

} // namespace Tavrin::View3d
