#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Model3D.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

// Adjacency tables of an object's faces. A vertex in no face has no entry.
struct LIBPIPEGEOMETRY_EXPORT MeshConnectivity
{
    explicit MeshConnectivity(const Object3D &object);

    // The vertices adjacent to both ends of the edge, ascending; a vertex
    // without an entry throws std::out_of_range and leaves the list as it was.
    void getCommonNeighbors(const Edge &edge, std::vector<VertexIndex> &result) const;

    std::map<VertexIndex, std::set<VertexIndex>> neighbors;
    std::map<VertexIndex, std::set<std::uint64_t>> vertexFaces;
    // Smaller index first.
    std::set<Edge> edges;
};

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
