#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace Tracewell {

// The answers of one drawing, in the layouts the plan reader's worker expects.
struct DrawingBlocks
{
    QByteArray vertices;
    QByteArray indices;
    QByteArray texts;
    QByteArray offset;
};

// The glyph height of a capital letter in the 3D view's text mesh (font "DejaVuSans" at its
// default size); a text's scale is its height in the drawing over this.
constexpr double meshCapHeight = 0.97396;

// Reads the drawing at path; false with a reason when it is no readable DXF drawing.
bool readDrawing(const std::string &path, DrawingBlocks &blocks, QString &error);

} // namespace Tracewell
