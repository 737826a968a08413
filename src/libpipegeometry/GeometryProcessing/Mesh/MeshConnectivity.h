#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Model3D.h"

#include <cstdint>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

// Adjacency tables of an object's faces. A vertex in no face has no entry.
struct LIBPIPEGEOMETRY_EXPORT MeshConnectivity
{
    explicit MeshConnectivity(const Object3D &object);

    // The vertices adjacent to both ends of the edge, ascending; a vertex
    // without an entry throws std::out_of_range and leaves the list as it was.
    void getCommonNeighbors(const Edge &edge, std::vector<VertexIndex> &result) const;

    // The vertex's neighbours, ascending; empty for a vertex in no face.
    const VertexIndex *neighborsBegin(VertexIndex vertex) const;
    const VertexIndex *neighborsEnd(VertexIndex vertex) const;
    // The numbers of the faces the vertex belongs to (positions in the
    // object's faces), ascending; empty for a vertex in no face.
    const std::uint64_t *vertexFacesBegin(VertexIndex vertex) const;
    const std::uint64_t *vertexFacesEnd(VertexIndex vertex) const;

    // Every edge once, smaller index first, ascending.
    std::vector<Edge> edges;

private:
    // The neighbour lists of all vertices one after the other, each sorted:
    // a large mesh has millions of entries, which a tree of sets per vertex
    // allocates one by one.
    std::vector<std::size_t> m_firstNeighbor;
    std::vector<VertexIndex> m_neighbors;
    // Three entries per face, laid out like the neighbour lists.
    std::vector<std::size_t> m_firstFace;
    std::vector<std::uint64_t> m_vertexFaces;
};

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
