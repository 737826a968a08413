/*
 * Builds a drawing's text as a thin extruded mesh lying in the x-z plane. Three nested entities
 * share the placing: the object itself carries the position, its child the scale and alignment
 * shift, and the grandchild the mesh and its rotation. The shift is measured from the mesh's own
 * vertices, so text and font must be set first.
 */
#include "libdxf/vertextext.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QExtrudedTextMesh>
#include <Qt3DExtras/QPerVertexColorMaterial>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>

#include <QFont>
#include <QMatrix4x4>

#include <cmath>
#include <cstring>

namespace Tavrin::View3d {

VertexText::VertexText(Qt3DCore::QEntity *parent, const Params &params)
    : Qt3DCore::QEntity(parent), m_params(params)
{
    // The mesh belongs to the text entity through its component list; without a parent it
    // would outlive the tree, so the text entity adopts it below.
    m_textMesh = new Qt3DExtras::QExtrudedTextMesh();
    m_textMesh->setText(params.text);
    m_textMesh->setDepth(0.01f);
    QFont font(QStringLiteral("DejaVuSans"));
    font.setItalic(false);
    m_textMesh->setFont(font);

    auto *scaleEntity = new Qt3DCore::QEntity(this);
    auto *textEntity = new Qt3DCore::QEntity(scaleEntity);
    m_textMesh->setParent(textEntity);
    textEntity->addComponent(m_textMesh);

    const QVector3D o = getTextAlignOffset(params);

    // QMatrix4x4 multiplies on the right, so the last call acts first on a vertex: the two fixed
    // turns take (x, y, z) to (-x, z, y), laying the text flat with its width towards -x. The
    // leading -o cancels the +o of the scale entity, so in sum a vertex is shifted by o, turned
    // about the insertion point, then scaled.
    QMatrix4x4 mt;
    mt.translate(-o);
    mt.rotate(params.angle, 0.0f, 1.0f, 0.0f);
    mt.translate(o);
    mt.rotate(90.0f, 1.0f, 0.0f, 0.0f);
    mt.rotate(180.0f, 0.0f, 1.0f, 0.0f);
    auto *textTransform = new Qt3DCore::QTransform(textEntity);
    textTransform->setMatrix(mt);
    textEntity->addComponent(textTransform);
    textEntity->addComponent(new Qt3DExtras::QPerVertexColorMaterial(textEntity));

    QMatrix4x4 ms;
    ms.scale(float(params.scale));
    ms.translate(o);
    auto *scaleTransform = new Qt3DCore::QTransform(scaleEntity);
    scaleTransform->setMatrix(ms);
    scaleEntity->addComponent(scaleTransform);

    auto *ownTransform = new Qt3DCore::QTransform(this);
    ownTransform->setTranslation(QVector3D(params.x, 0.0f, params.y));
    addComponent(ownTransform);
}

std::array<float, 6> VertexText::getTextRectF(Qt3DExtras::QExtrudedTextMesh *mesh)
{
    std::array<float, 6> box{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (!mesh || !mesh->geometry())
        return box;
    const QVector<Qt3DRender::QAttribute *> attributes = mesh->geometry()->attributes();
    if (attributes.isEmpty() || !attributes.first()->buffer())
        return box;
    const Qt3DRender::QAttribute *attribute = attributes.first();
    const QByteArray data = attribute->buffer()->data();
    // A stride of 0 means tightly packed positions, 12 bytes each.
    const uint stride = attribute->byteStride() ? attribute->byteStride() : 3 * sizeof(float);
    for (uint i = 0; i < attribute->count(); ++i) {
        const qsizetype at = qsizetype(attribute->byteOffset()) + qsizetype(i) * stride;
        // With stride 24 and 48 bytes of data, the vertex at 24 ends at 36 and is read; one at 48
        // would end at 60 and stops the loop.
        if (at + qsizetype(3 * sizeof(float)) > data.size())
            break;
        float v[3];
        std::memcpy(v, data.constData() + at, sizeof v);
        for (int axis = 0; axis < 3; ++axis) {
            box[axis] = std::min(box[axis], v[axis]);
            box[3 + axis] = std::max(box[3 + axis], v[axis]);
        }
    }
    return box;
}

// Works in mesh units, before scaling. A width of 4 lies from -4 to 0, so centring adds 2 and
// alignment 2 adds 4; a height of 1 lies from 0 to 1 in z and moves by -0.5 or -1. Other alignment
// values leave their axis unshifted.
QVector3D VertexText::getTextAlignOffset(const Params &params) const
{
    const std::array<float, 6> box = getTextRectF(m_textMesh);
    const float w = std::fabs(box[0] - box[3]);
    const float h = std::fabs(box[1] - box[4]);
    float ox = 0.0f;
    if (params.horizontalAlignment == 1 || params.horizontalAlignment == 4)
        ox = w / 2.0f;
    else if (params.horizontalAlignment == 2)
        ox = w;
    float oz = 0.0f;
    if (params.verticalAlignment == 0 || params.verticalAlignment == 2)
        oz = -h / 2.0f;
    else if (params.verticalAlignment == 3)
        oz = -h;
    return QVector3D(ox, 0.0f, oz);
}

} // namespace Tavrin::View3d
