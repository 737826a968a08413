#include "Model3D.h"

#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/TorvikError.h"

#include <algorithm>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

namespace {

[[noreturn]] void belowFirstVertex()
{
    throw TorvikError("The resulting OBJ index must be positive!", 3);
}

} // namespace

std::uint64_t toObjIndex(VertexIndex index)
{
    return index.value() + 1;
}

VertexIndex VertexIndex::fromObjIndex(std::uint64_t objIndex)
{
    if (objIndex == 0)
        throw TorvikError("OBJ index must be positive!", 3);
    return VertexIndex(objIndex - 1);
}

VertexIndex VertexIndex::previous() const
{
    if (m_value == 0)
        belowFirstVertex();
    return VertexIndex(m_value - 1);
}

VertexIndex &VertexIndex::operator-=(std::uint64_t count)
{
    if (count > m_value)
        belowFirstVertex();
    m_value -= count;
    return *this;
}

VertexIndex &VertexIndex::operator--()
{
    return *this -= 1;
}

VertexIndex VertexIndex::operator--(int)
{
    const VertexIndex old = *this;
    *this -= 1;
    return old;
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

bool TriangularFace::operator==(const TriangularFace &other) const
{
    if (m_vertices.size() != other.m_vertices.size())
        return false;
    return std::all_of(m_vertices.begin(), m_vertices.end(), [&other](const VertexIndex &v) {
        return std::find(other.m_vertices.begin(), other.m_vertices.end(), v)
               != other.m_vertices.end();
    });
}

std::string TriangularFace::computeStrHash() const
{
    std::vector<VertexIndex> sorted = m_vertices;
    std::sort(sorted.begin(), sorted.end());
    return std::to_string(toObjIndex(sorted[0])) + "-" + std::to_string(toObjIndex(sorted[1])) + "-"
           + std::to_string(toObjIndex(sorted[2]));
}

Object3D::Object3D(std::vector<Vector3> vertices, std::vector<std::vector<std::uint64_t>> lines,
                   std::vector<TriangularFace> faces, ObjectSource source, ObjectType type,
                   std::string name, std::vector<MeshVertexAuxiliaryDataEntry> auxiliaryData)
    : vertices(std::move(vertices)),
      lines(std::move(lines)),
      faces(std::move(faces)),
      source(source),
      type(type),
      name(std::move(name)),
      auxiliaryData(std::move(auxiliaryData))
{ }

Object3D::Object3D(std::vector<Vector3> vertices, std::vector<std::vector<std::uint64_t>> lines,
                   std::vector<TriangularFace> faces, ObjectSource source, ObjectType type,
                   std::string name)
    : Object3D(std::move(vertices), std::move(lines), std::move(faces), source, type,
               std::move(name), {})
{ }

Object3D::Object3D(std::vector<Vector3> vertices, std::vector<std::vector<std::uint64_t>> lines,
                   std::vector<TriangularFace> faces, ObjectSource source, ObjectType type)
    : Object3D(std::move(vertices), std::move(lines), std::move(faces), source, type,
               objectTypeLabels.at(type))
{ }

std::ostream &operator<<(std::ostream &stream, const TriangularFace &face)
{
    const auto &vertices = face.getVertices();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        stream << (i ? " " : "") << toObjIndex(vertices[i]);
    return stream;
}

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
