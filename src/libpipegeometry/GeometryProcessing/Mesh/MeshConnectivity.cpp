#include "MeshConnectivity.h"

#include <algorithm>
#include <iterator>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

MeshConnectivity::MeshConnectivity(const Object3D &object)
{
    for (std::uint64_t i = 0; i < object.faces.size(); ++i) {
        const std::vector<VertexIndex> &v = object.faces[i].getVertices();
        for (int k = 0; k < 3; ++k) {
            const VertexIndex self = v[k];
            const VertexIndex next = v[(k + 1) % 3];
            neighbors[self].insert(v[(k + 1) % 3]);
            neighbors[self].insert(v[(k + 2) % 3]);
            vertexFaces[self].insert(i);
            edges.insert(self < next ? Edge{self, next} : Edge{next, self});
        }
    }
}

void MeshConnectivity::getCommonNeighbors(const Edge &edge, std::vector<VertexIndex> &result) const
{
    const std::set<VertexIndex> &first = neighbors.at(edge.first);
    const std::set<VertexIndex> &second = neighbors.at(edge.second);
    result.clear();
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(),
                          std::back_inserter(result));
}

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
