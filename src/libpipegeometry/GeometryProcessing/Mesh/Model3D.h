#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/Vector3.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

// A 0-based vertex index; OBJ files number vertices from 1.
class LIBPIPEGEOMETRY_EXPORT VertexIndex
{
public:
    VertexIndex(std::uint64_t value = 0) : m_value(value) { }
    std::uint64_t value() const { return m_value; }

    bool operator==(const VertexIndex &other) const { return m_value == other.m_value; }
    bool operator!=(const VertexIndex &other) const { return m_value != other.m_value; }
    bool operator<(const VertexIndex &other) const { return m_value < other.m_value; }

private:
    std::uint64_t m_value;
};

LIBPIPEGEOMETRY_EXPORT std::uint64_t toObjIndex(VertexIndex index);

struct Edge
{
    VertexIndex first;
    VertexIndex second;
};

// Exactly three distinct vertices, in winding order.
class LIBPIPEGEOMETRY_EXPORT TriangularFace
{
public:
    TriangularFace(std::initializer_list<VertexIndex> vertices);
    explicit TriangularFace(const std::vector<VertexIndex> &vertices);

    const std::vector<VertexIndex> &getVertices() const { return m_vertices; }

private:
    std::vector<VertexIndex> m_vertices;
};

// Writes the OBJ numbers separated by single blanks: the body of an "f" line.
LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream, const TriangularFace &face);

enum class ObjectSource : std::uint32_t { HelixScan, TimeOfFlight, CrossSections };

struct MeshVertexAuxiliaryDataEntry
{
    VertexIndex vertexIndex;
    Vector3 position;
    PointValidityStatus status = PointValidityStatus::Unknown;
    std::optional<std::uint32_t> frameId;
    std::set<VertexIndex> neighbors;
};

struct Object3D
{
    std::vector<Vector3> vertices;
    std::vector<std::vector<std::uint64_t>> lines;
    std::vector<TriangularFace> faces;
    ObjectSource source = ObjectSource::HelixScan;
    ObjectType type = ObjectType::mesh;
    std::string name = "mesh";
    std::vector<MeshVertexAuxiliaryDataEntry> auxiliaryData;
};

struct Model3D
{
    Object3D mainObject;
    std::vector<Object3D> additionalObjects;
};

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
