#include "Model3D.h"

#include "libpipegeometry/core/TorvikError.h"

#include <algorithm>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

std::uint64_t toObjIndex(VertexIndex index)
{
    return index.value() + 1;
}

TriangularFace::TriangularFace(std::initializer_list<VertexIndex> vertices)
    : TriangularFace(std::vector<VertexIndex>(vertices))
{ }

TriangularFace::TriangularFace(const std::vector<VertexIndex> &vertices) : m_vertices(vertices)
{
    if (m_vertices.size() != 3) {
        throw TorvikError("Only triangular faces are supported (number of vertices provided to "
                          "TriangularFace: "
                                  + std::to_string(m_vertices.size()) + ")",
                          3);
    }
    for (const VertexIndex &vertex : m_vertices) {
        if (std::count(m_vertices.begin(), m_vertices.end(), vertex) != 1) {
            throw TorvikError(
                    "Triangular face must have unique vertices (found duplicate with OBJ index: "
                            + std::to_string(toObjIndex(vertex)) + ")",
                    3);
        }
    }
}

std::ostream &operator<<(std::ostream &stream, const TriangularFace &face)
{
    const auto &vertices = face.getVertices();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        stream << (i ? " " : "") << toObjIndex(vertices[i]);
    return stream;
}

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
