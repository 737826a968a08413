#include "libscene3d/scene/effects.h"

#include <QPainter>
#include <QUrl>
#include <QVector2D>
#include <Qt3DRender/QFilterKey>
#include <Qt3DRender/QGraphicsApiFilter>
#include <Qt3DRender/QParameter>
#include <Qt3DRender/QRenderPass>
#include <Qt3DRender/QShaderProgram>
#include <Qt3DRender/QTechnique>

namespace {

using Qt3DRender::QGraphicsApiFilter;

struct ApiFilter
{
    QGraphicsApiFilter::Api api;
    QGraphicsApiFilter::OpenGLProfile profile;
    int major;
    int minor;
};

Qt3DRender::QRenderPass *makePass(const QString &name)
{
    auto *program = new Qt3DRender::QShaderProgram;
    program->setVertexShaderCode(Qt3DRender::QShaderProgram::loadSource(
            QUrl(QStringLiteral("qrc:/shaders/%1.vert").arg(name))));
    program->setFragmentShaderCode(Qt3DRender::QShaderProgram::loadSource(
            QUrl(QStringLiteral("qrc:/shaders/%1.frag").arg(name))));
    auto *pass = new Qt3DRender::QRenderPass;
    pass->setShaderProgram(program);
    return pass;
}

Qt3DRender::QTechnique *makeTechnique(const ApiFilter &filter, Qt3DRender::QFilterKey *key,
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

// Desktop OpenGL contexts here are core profile, which rejects the ES 2.0 sources: the desktop
// technique runs the "gl3" variant of the shaders.
void buildOnTopEffect(Qt3DRender::QEffect *effect, const QString &shader, const ApiFilter &desktop,
                      const ApiFilter &embedded)
{
    auto *key = new Qt3DRender::QFilterKey(effect);
    key->setName(QStringLiteral("renderingStyle"));
    key->setValue(QStringLiteral("forward"));
    effect->addTechnique(makeTechnique(desktop, key, makePass(QStringLiteral("gl3/") + shader)));
    effect->addTechnique(makeTechnique(embedded, key, makePass(QStringLiteral("es2/") + shader)));
}

} // namespace

// A core-profile technique without a version matches no desktop context: 3.1, the version of
// its shaders.
OnTopEffect::OnTopEffect(Qt3DCore::QNode *parent) : Qt3DRender::QEffect(parent)
{
    buildOnTopEffect(this, QStringLiteral("ontopmaterial"),
                     {QGraphicsApiFilter::OpenGL, QGraphicsApiFilter::CoreProfile, 3, 1},
                     {QGraphicsApiFilter::OpenGLES, QGraphicsApiFilter::CoreProfile, 0, 0});
}

namespace Tavrin::View3d {

OnTopTextureEffect::OnTopTextureEffect(Qt3DCore::QNode *parent) : Qt3DRender::QEffect(parent)
{
    buildOnTopEffect(this, QStringLiteral("ontopunlittexture"),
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
    setEffect(m_effect);
}

PaintedTextureImage::PaintedTextureImage(const QImage &image, Qt3DCore::QNode *parent)
    : Qt3DRender::QPaintedTextureImage(parent), m_image(image)
{ }

void PaintedTextureImage::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->drawImage(0, 0, m_image);
    m_image = QImage();
}

} // namespace Tavrin::View3d
