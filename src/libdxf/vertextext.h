#pragma once

#include "libdxf/libdxf_export.h"

#include <QString>
#include <QVector3D>
#include <Qt3DCore/QEntity>

#include <array>

namespace Qt3DExtras {
class QExtrudedTextMesh;
}

namespace Tavrin::View3d {

// A text of a drawing as flat extruded geometry on the parent's ground plane, so that it scales
// and turns with the drawing like its lines.
class LIBDXF_EXPORT VertexText : public Qt3DCore::QEntity
{
    Q_OBJECT
public:
    struct Params
    {
        QString text;
        float x = 0.0f;
        float y = 0.0f;
        float angle = 0.0f;
        int horizontalAlignment = 0;
        int verticalAlignment = 0;
        bool unusedFlagA = false;
        bool unusedFlagB = false;
        double unusedValue = 0.0;
        double scale = 1.0;
    };

    VertexText(Qt3DCore::QEntity *parent, const Params &params);

    // Minimum x, y, z, then maximum x, y, z of the mesh's vertex positions; the box always
    // holds the origin.
    static std::array<float, 6> getTextRectF(Qt3DExtras::QExtrudedTextMesh *mesh);
    QVector3D getTextAlignOffset(const Params &params) const;

    Qt3DExtras::QExtrudedTextMesh *textMesh() const { return m_textMesh; }
    const Params &params() const { return m_params; }

private:
    Qt3DExtras::QExtrudedTextMesh *m_textMesh = nullptr;
    Params m_params;
};

} // namespace Tavrin::View3d
