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

    // Code 3 (always) for the OBJ number 0.
    static VertexIndex fromObjIndex(std::uint64_t objIndex);
    // These throw code 3 (always) instead of going below index 0.
    VertexIndex previous() const;
    VertexIndex &operator-=(std::uint64_t count);
    VertexIndex &operator--();
    VertexIndex operator--(int);

    VertexIndex &operator+=(std::uint64_t count)
    {
        m_value += count;
        return *this;
    }
    VertexIndex operator+(std::uint64_t count) const { return VertexIndex(m_value + count); }
    VertexIndex &operator++()
    {
        ++m_value;
        return *this;
    }
    VertexIndex operator++(int)
    {
        const VertexIndex old = *this;
        ++m_value;
        return old;
    }
    VertexIndex &operator=(std::uint64_t value)
    {
        m_value = value;
        return *this;
    }

    bool operator==(const VertexIndex &other) const { return m_value == other.m_value; }
    bool operator!=(const VertexIndex &other) const { return m_value != other.m_value; }
    bool operator<(const VertexIndex &other) const { return m_value < other.m_value; }
    bool operator>(const VertexIndex &other) const { return m_value > other.m_value; }
    bool operator>=(const VertexIndex &other) const { return m_value >= other.m_value; }

private:
    std::uint64_t m_value;
};

LIBPIPEGEOMETRY_EXPORT std::uint64_t toObjIndex(VertexIndex index);

struct Edge
{
    VertexIndex first;
    VertexIndex second;

    bool operator==(const Edge &other) const
    {
        return first == other.first && second == other.second;
    }
    bool operator!=(const Edge &other) const { return !(*this == other); }
    bool operator<(const Edge &other) const
    {
        return first < other.first || (first == other.first && second < other.second);
    }
};

// Exactly three distinct vertices, in winding order.
class LIBPIPEGEOMETRY_EXPORT TriangularFace
{
public:
    TriangularFace(std::initializer_list<VertexIndex> vertices);
    explicit TriangularFace(const std::vector<VertexIndex> &vertices);

    const std::vector<VertexIndex> &getVertices() const { return m_vertices; }

    // Order ignored.
    bool operator==(const TriangularFace &other) const;
    bool operator!=(const TriangularFace &other) const { return !(*this == other); }
    // The face's key: its OBJ numbers in ascending order joined by "-".
    std::string computeStrHash() const;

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

struct LIBPIPEGEOMETRY_EXPORT Object3D
{
    Object3D() = default;
    Object3D(std::vector<Vector3> vertices, std::vector<std::vector<std::uint64_t>> lines,
             std::vector<TriangularFace> faces, ObjectSource source, ObjectType type,
             std::string name, std::vector<MeshVertexAuxiliaryDataEntry> auxiliaryData);
    Object3D(std::vector<Vector3> vertices, std::vector<std::vector<std::uint64_t>> lines,
             std::vector<TriangularFace> faces, ObjectSource source, ObjectType type,
             std::string name);
    // Named after the type (std::out_of_range for a type without a name).
    Object3D(std::vector<Vector3> vertices, std::vector<std::vector<std::uint64_t>> lines,
             std::vector<TriangularFace> faces, ObjectSource source,
             ObjectType type = ObjectType::mesh);

    std::vector<Vector3> vertices;
    std::vector<std::vector<std::uint64_t>> lines;
    std::vector<TriangularFace> faces;
    ObjectSource source = ObjectSource::HelixScan;
    ObjectType type = ObjectType::mesh;
    std::string name = "mesh";
    std::vector<MeshVertexAuxiliaryDataEntry> auxiliaryData;
};

struct LIBPIPEGEOMETRY_EXPORT Model3D
{
    Model3D() = default;
    explicit Model3D(const Object3D &mainObject) : mainObject(mainObject) { }
    Model3D(const Object3D &mainObject, std::vector<Object3D> additionalObjects)
        : mainObject(mainObject), additionalObjects(std::move(additionalObjects))
    { }

    Object3D mainObject;
    std::vector<Object3D> additionalObjects;
};

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
