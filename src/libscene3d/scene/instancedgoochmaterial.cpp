/*
 * Builds a Gooch material for instanced drawing whose colours are copied from an ordinary
 * QGoochMaterial. The constructor creates the shader parameters and picks the shader by placement;
 * follow() then connects to the source's change signals, and copyFollowed() writes its values into
 * the parameters. The source is held by a QPointer, so it may be destroyed first.
 */
#include "libscene3d/scene/instancedgoochmaterial.h"

#include "libscene3d/scene/effects.h"

#include <QColor>
#include <QVector3D>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DRender/QEffect>
#include <Qt3DRender/QGraphicsApiFilter>
#include <Qt3DRender/QParameter>

namespace Tavrin::View3d {

namespace {

using Qt3DRender::QGraphicsApiFilter;

// The colour's opacity is dropped; the three parts run from 0 to 1.
QVector3D rgb(const QColor &color)
{
    return QVector3D(float(color.redF()), float(color.greenF()), float(color.blueF()));
}

} // namespace

// Placement is read only here, so a material keeps the one it was built with. Until a material is
// followed, the diffuse and specular colours are black.
InstancedGoochMaterial::InstancedGoochMaterial(Qt3DCore::QNode *parent, Placement placement)
    : Qt3DRender::QMaterial(parent),
      m_kd(new Qt3DRender::QParameter(QStringLiteral("kd"), QVector3D(0, 0, 0))),
      m_ks(new Qt3DRender::QParameter(QStringLiteral("ks"), QVector3D(0, 0, 0))),
      m_kblue(new Qt3DRender::QParameter(QStringLiteral("kblue"), QVector3D(0, 0, 0.4f))),
      m_kyellow(new Qt3DRender::QParameter(QStringLiteral("kyellow"), QVector3D(0.4f, 0.4f, 0))),
      m_alpha(new Qt3DRender::QParameter(QStringLiteral("alpha"), 0.25f)),
      m_beta(new Qt3DRender::QParameter(QStringLiteral("beta"), 0.5f)),
      m_shininess(new Qt3DRender::QParameter(QStringLiteral("shininess"), 100.0f))
{
    auto *effect = new Qt3DRender::QEffect(this);
    // Instanced arrays need desktop OpenGL 3.3 or OpenGL ES 3.0.
    addForwardTechniques(effect,
                         placement == AffineRows ? QStringLiteral("instancedgoochturned")
                                                 : QStringLiteral("instancedgooch"),
                         {QGraphicsApiFilter::OpenGL, QGraphicsApiFilter::CoreProfile, 3, 1},
                         {QGraphicsApiFilter::OpenGLES, QGraphicsApiFilter::NoProfile, 3, 0},
                         QStringLiteral("instancedgooch"));
    for (Qt3DRender::QParameter *parameter :
         {m_kd, m_ks, m_kblue, m_kyellow, m_alpha, m_beta, m_shininess})
        addParameter(parameter);
    setEffect(effect);
}

InstancedGoochMaterial::~InstancedGoochMaterial() = default;

void InstancedGoochMaterial::follow(Qt3DExtras::QGoochMaterial *material)
{
    // Following the same material again would connect each signal twice and copy the values twice
    // per change.
    if (material == m_followed)
        return;
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    // Must be set before copyFollowed() runs, which reads the source from here.
    m_followed = material;
    if (!material)
        return;
    using Gooch = Qt3DExtras::QGoochMaterial;
    // Whichever property changes, the one slot copies all seven. A further property needs a
    // parameter, a connection here and a line in copyFollowed().
    connect(material, &Gooch::diffuseChanged, this, &InstancedGoochMaterial::copyFollowed);
    connect(material, &Gooch::specularChanged, this, &InstancedGoochMaterial::copyFollowed);
    connect(material, &Gooch::coolChanged, this, &InstancedGoochMaterial::copyFollowed);
    connect(material, &Gooch::warmChanged, this, &InstancedGoochMaterial::copyFollowed);
    connect(material, &Gooch::alphaChanged, this, &InstancedGoochMaterial::copyFollowed);
    connect(material, &Gooch::betaChanged, this, &InstancedGoochMaterial::copyFollowed);
    connect(material, &Gooch::shininessChanged, this, &InstancedGoochMaterial::copyFollowed);
    copyFollowed();
}

void InstancedGoochMaterial::copyFollowed()
{
    if (!m_followed)
        return;
    m_kd->setValue(rgb(m_followed->diffuse()));
    m_ks->setValue(rgb(m_followed->specular()));
    m_kblue->setValue(rgb(m_followed->cool()));
    m_kyellow->setValue(rgb(m_followed->warm()));
    // In Gooch shading alpha and beta weigh how much of the surface colour is mixed into the cool
    // and warm tones; alpha is not an opacity.
    m_alpha->setValue(m_followed->alpha());
    m_beta->setValue(m_followed->beta());
    m_shininess->setValue(m_followed->shininess());
}

} // namespace Tavrin::View3d
