#include "SimpleObjects.h"

#include <cmath>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

Object3D createBoxObject(float width, float height, float length, float originX, float originY,
                         float originZ)
{
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    const float far = originX + length;
    std::vector<Vector3> vertices{
            {originX, originY + hw, originZ + hh}, {originX, originY - hw, originZ + hh},
            {originX, originY - hw, originZ - hh}, {originX, originY + hw, originZ - hh},
            {far, originY + hw, originZ + hh},     {far, originY - hw, originZ + hh},
            {far, originY - hw, originZ - hh},     {far, originY + hw, originZ - hh}};
    const std::uint64_t numbers[12][3] = {{1, 2, 3}, {3, 4, 1}, {1, 5, 6}, {6, 2, 1},
                                          {2, 3, 7}, {7, 6, 2}, {3, 4, 8}, {8, 7, 3},
                                          {4, 8, 5}, {5, 1, 4}, {5, 6, 7}, {7, 8, 5}};
    std::vector<TriangularFace> faces;
    for (const auto &face : numbers)
        faces.emplace_back(std::initializer_list<VertexIndex>{VertexIndex::fromObjIndex(face[0]),
                                                              VertexIndex::fromObjIndex(face[1]),
                                                              VertexIndex::fromObjIndex(face[2])});
    return Object3D(std::move(vertices), {}, std::move(faces), ObjectSource::HelixScan,
                    ObjectType::mesh);
}

Object3D createTubeObject(int segments, float height, float width, float length)
{
    std::vector<Vector3> vertices;
    std::vector<TriangularFace> faces;
    if (segments > 0) {
        const auto n = static_cast<std::uint64_t>(segments);
        for (const float x : {0.f, length}) {
            for (std::uint64_t k = 0; k < n; ++k) {
                const float theta = static_cast<float>(k) * 6.2831855f / static_cast<float>(n);
                vertices.push_back(
                        {x, std::sin(theta) * width * 0.5f, std::cos(theta) * height * 0.5f});
            }
        }
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t e = (i + 1) % n;
            faces.emplace_back(std::initializer_list<VertexIndex>{i, i + n, e + n});
            faces.emplace_back(std::initializer_list<VertexIndex>{e + n, i, e});
        }
    }
    return Object3D(std::move(vertices), {}, std::move(faces), ObjectSource::HelixScan,
                    ObjectType::mesh);
}

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
