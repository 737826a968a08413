#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "MeshConnectivity.h"
#include "Model3D.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

enum class MeshIntegrityProblems : std::int32_t {
    NotEnoughVertices,
    FacesWithEdgesOverlappingVertices,
    MissingFaces,
    OverlappingFaces
};

struct OverlappingFacesEntry
{
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    // Between the two faces' normals, in radians.
    float angle = 0.f;
};

using MissingFace = std::array<VertexIndex, 3>;

// A face's vertex indexes in ascending order: the StrHash without its text.
using FaceKey = std::array<std::uint64_t, 3>;

struct FaceKeyHash
{
    std::size_t operator()(const FaceKey &key) const
    {
        std::size_t hash = key[0];
        hash = hash * 0x9E3779B97F4A7C15ull + key[1];
        return hash * 0x9E3779B97F4A7C15ull + key[2];
    }
};

// Looks for missing faces, faces spanning scan neighbours and faces folded
// onto each other in one object's triangle mesh, and logs what it finds. The
// object is not copied and must outlive the checker.
class LIBPIPEGEOMETRY_EXPORT MeshIntegrityChecker
{
public:
    explicit MeshIntegrityChecker(const Object3D &object);
    ~MeshIntegrityChecker();

    std::set<MeshIntegrityProblems> checkIntegrity() const;

    // Triangles whose three edges exist but which are no face, each once.
    std::vector<MissingFace> getMissingFaces() const;
    // Faces none of whose vertex pairs are neighbours in scan order.
    std::set<std::uint64_t> getFacesWithEdgesOverlappingVertices() const;
    // Pairs of faces on one edge whose normals enclose less than
    // MinFacesDihedralAngleInDegrees.
    std::vector<OverlappingFacesEntry> getOverlappingFaces() const;

    // The first face with the key; code 3 (always) when there is none.
    std::uint64_t getFaceIndex(const std::string &strHash) const;
    std::uint64_t getFaceIndex(const TriangularFace &face) const;
    std::uint64_t getFaceIndex(VertexIndex a, VertexIndex b, VertexIndex c) const;
    bool hasFace(const std::string &strHash) const;

    // About 1 for faces (A, B, C) and (A, B, D) folded onto each other, about
    // -1 for a flat pair; NaN for a degenerate face.
    float computeDihedralCosine(const Edge &edge, VertexIndex c, VertexIndex d) const;

    std::string describeFace(std::uint64_t face) const;
    std::string describeMissingFaces(const std::vector<MissingFace> &faces) const;
    std::string describeFacesWithEdgesOverlappingVertices(
            const std::set<std::uint64_t> &faces) const;
    std::string describeOverlappingFaces(const std::vector<OverlappingFacesEntry> &entries) const;

private:
    void buildFaceHashIndex();
    bool hasFaceKey(const FaceKey &key) const;

    const Object3D &m_object;
    MeshConnectivity m_connectivity;
    // Faces as number triples rather than texts, sorted for look-up: a large
    // mesh asks for millions of them.
    std::vector<FaceKey> m_sortedFaceKeys;
    std::vector<FaceKey> m_faceHashes;
};

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
