/*
 * Turns a face list into flat adjacency tables, in which an offset table marks each vertex's slice
 * of one shared array. The constructor counts entries, sums the counts into offsets and fills the
 * slices, for neighbours and for faces, then derives the edge list from the finished neighbour
 * slices. The accessors return pointers into these arrays, and the common-neighbour query
 * intersects two slices.
 */
#include "MeshConnectivity.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

MeshConnectivity::MeshConnectivity(const Object3D &object)
{
    std::uint64_t vertexCount = 0;
    for (const TriangularFace &face : object.faces) {
        for (const VertexIndex &v : face.getVertices())
            vertexCount = std::max(vertexCount, v.value() + 1);
    }
    // Two neighbour slots per corner, duplicates included, then each list
    // sorted and made unique in place.
    std::vector<std::size_t> slots(vertexCount + 1, 0);
    // Counts are stored one place up so that the running sum turns them into start offsets. Faces
    // 0-1-2 and 0-2-3 give counts 4, 2, 4, 2 and offsets 0, 4, 6, 10, 12.
    for (const TriangularFace &face : object.faces) {
        for (const VertexIndex &v : face.getVertices())
            slots[v.value() + 1] += 2;
    }
    for (std::size_t i = 1; i < slots.size(); ++i)
        slots[i] += slots[i - 1];
    std::vector<VertexIndex> raw(slots.back());
    std::vector<std::size_t> fill(slots.begin(), slots.end() - 1);
    for (const TriangularFace &face : object.faces) {
        const std::vector<VertexIndex> &v = face.getVertices();
        for (int k = 0; k < 3; ++k) {
            std::size_t &at = fill[v[k].value()];
            raw[at++] = v[(k + 1) % 3];
            raw[at++] = v[(k + 2) % 3];
        }
    }
    // Face numbers go in ascending order, so each vertex's list is sorted as it fills.
    m_firstFace.assign(vertexCount + 1, 0);
    // A vertex has two neighbour slots per face, so halving its offset gives the face offset: 0,
    // 2, 3, 5, 6 in the same example.
    for (std::uint64_t vertex = 0; vertex < vertexCount; ++vertex)
        m_firstFace[vertex + 1] = slots[vertex + 1] / 2;
    m_vertexFaces.resize(m_firstFace.back());
    std::vector<std::size_t> nextFace(m_firstFace.begin(), m_firstFace.end() - 1);
    for (std::uint64_t i = 0; i < object.faces.size(); ++i) {
        for (const VertexIndex &v : object.faces[i].getVertices())
            m_vertexFaces[nextFace[v.value()]++] = i;
    }
    m_firstNeighbor.assign(vertexCount + 1, 0);
    // Exact when every edge has two faces, since each neighbour then occurs twice; with open
    // borders the vector may grow further.
    m_neighbors.reserve(raw.size() / 2);
    for (std::uint64_t vertex = 0; vertex < vertexCount; ++vertex) {
        const auto begin = raw.begin() + std::ptrdiff_t(slots[vertex]);
        const auto end = raw.begin() + std::ptrdiff_t(slots[vertex + 1]);
        std::sort(begin, end);
        std::unique_copy(begin, end, std::back_inserter(m_neighbors));
        m_firstNeighbor[vertex + 1] = m_neighbors.size();
    }
    edges.reserve(m_neighbors.size() / 2);
    for (std::uint64_t vertex = 0; vertex < vertexCount; ++vertex) {
        for (const VertexIndex *n = neighborsBegin(vertex); n != neighborsEnd(vertex); ++n) {
            // An edge is in the slices of both its ends; taking it from the smaller one lists it
            // once.
            if (vertex < n->value())
                edges.push_back(Edge{vertex, *n});
        }
    }
}

const VertexIndex *MeshConnectivity::neighborsBegin(VertexIndex vertex) const
{
    const std::uint64_t v = vertex.value();
    // The table has one entry more than there are vertices. Beyond it begin and end are both null,
    // which forms an empty range.
    if (v + 1 >= m_firstNeighbor.size())
        return nullptr;
    return m_neighbors.data() + m_firstNeighbor[v];
}

const VertexIndex *MeshConnectivity::neighborsEnd(VertexIndex vertex) const
{
    const std::uint64_t v = vertex.value();
    if (v + 1 >= m_firstNeighbor.size())
        return nullptr;
    return m_neighbors.data() + m_firstNeighbor[v + 1];
}

const std::uint64_t *MeshConnectivity::vertexFacesBegin(VertexIndex vertex) const
{
    const std::uint64_t v = vertex.value();
    if (v + 1 >= m_firstFace.size())
        return nullptr;
    return m_vertexFaces.data() + m_firstFace[v];
}

const std::uint64_t *MeshConnectivity::vertexFacesEnd(VertexIndex vertex) const
{
    const std::uint64_t v = vertex.value();
    if (v + 1 >= m_firstFace.size())
        return nullptr;
    return m_vertexFaces.data() + m_firstFace[v + 1];
}

void MeshConnectivity::getCommonNeighbors(const Edge &edge, std::vector<VertexIndex> &result) const
{
    const VertexIndex *firstBegin = neighborsBegin(edge.first);
    const VertexIndex *secondBegin = neighborsBegin(edge.second);
    const VertexIndex *firstEnd = neighborsEnd(edge.first);
    const VertexIndex *secondEnd = neighborsEnd(edge.second);
    // Each face corner brings neighbours with it, so an empty range means that the vertex is in no
    // face.
    if (firstBegin == firstEnd || secondBegin == secondEnd)
        throw std::out_of_range("map::at");
    result.clear();
    // Needs both slices sorted. For edge 0-2 of the constructor's example, {1, 2, 3} and {0, 1, 3}
    // share 1 and 3.
    std::set_intersection(firstBegin, firstEnd, secondBegin, secondEnd, std::back_inserter(result));
}

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
