#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Mesh/Model3D.h"
#include "PlaneEquation.h"
#include "libpipegeometry/core/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik {

// The mean of the points; NaN coordinates for an empty list.
LIBPIPEGEOMETRY_EXPORT Vector3 computeMeanPoint(const std::vector<Vector3> &points);

namespace PipeGeometry {

// One cross-section: the x of its cutting plane and the contour found there.
struct CrossSectionsContainerEntry
{
    float distance = 0.f;
    std::vector<Vector3> contour;
};

struct EdgeHash
{
    std::size_t operator()(const Mesh::Edge &edge) const
    {
        return static_cast<std::size_t>(edge.first.value() ^ (edge.second.value() << 1));
    }
};

// Where a plane meets a mesh: the cut points in the order found, and per cut
// edge the points it gave, so that an edge shared by two faces is cut once.
struct MeshSlice
{
    std::vector<Vector3> points;
    std::unordered_map<Mesh::Edge, std::vector<Vector3>, EdgeHash> cutEdges;
};

// The most cross-sections one run cuts at a fixed step (a kilometre of pipe at
// the default centimetre).
inline constexpr std::uint64_t maxCrossSectionsPerRun = 100000;

// Cuts the main object of a finished pipe mesh with planes x = constant. The
// model is not copied and must outlive the generator.
class LIBPIPEGEOMETRY_EXPORT CrossSectionsGenerator
{
public:
    explicit CrossSectionsGenerator(const Mesh::Model3D &model);
    ~CrossSectionsGenerator();

    // Every stepSize from the smallest x, strictly inside the mesh's x range.
    // A step that is not a positive finite number, or one that would give more
    // than maxCrossSectionsPerRun sections, throws code 3.
    std::vector<CrossSectionsContainerEntry> generateCrossSections(float stepSize) const;
    // At the given positions, in their order; positions outside the mesh are dropped.
    std::vector<CrossSectionsContainerEntry> generateCrossSections(
            const std::vector<float> &positions) const;

    std::vector<CrossSectionsContainerEntry> generateCrossSectionsInternal(
            const std::function<std::optional<float>()> &nextPosition, std::uint64_t count) const;
    std::optional<CrossSectionsContainerEntry> generateCrossSection(float position) const;
    // (smallest x, largest x); NaN twice for a mesh without vertices.
    std::pair<float, float> getMeshRangeAlongX() const;

    static MeshSlice sliceMeshWithPlane(const Mesh::Object3D &object,
                                        const std::vector<Mesh::TriangularFace> &faces,
                                        const PlaneEquation &plane);
    // All contours as closed polylines of one object.
    static Mesh::Object3D getCrossSectionsAsMesh(
            const std::vector<CrossSectionsContainerEntry> &crossSections);

private:
    void buildFaceIndex();
    // The faces a plane x = position can meet, in face order.
    std::vector<std::uint32_t> candidateFaces(float position) const;

    const Mesh::Model3D &m_model;
    Vector3 m_planeNormal;

    // Faces by the x range they span, so that one slice does not test every
    // face of a long pipe.
    float m_bucketOrigin = 0.f;
    float m_bucketWidth = 0.f;
    std::vector<std::vector<std::uint32_t>> m_buckets;
    std::vector<std::uint32_t> m_wideFaces;
    std::vector<std::pair<float, float>> m_faceRanges;
};

// Orders the points by their angle about their mean in the y-z plane,
// starting at +y and turning towards +z.
LIBPIPEGEOMETRY_EXPORT void sortContourPointsByAngle(std::vector<Vector3> &points);

// Thins every contour of more than maxNumPoints points to about maxNumPoints
// points evenly spread in angle; a negative limit reduces nothing.
LIBPIPEGEOMETRY_EXPORT std::vector<CrossSectionsContainerEntry> reduceNumberOfPointsPerCrossSection(
        const std::vector<CrossSectionsContainerEntry> &crossSections, int maxNumPoints);

// The angle swept from a to b counter-clockwise about +x around centre, in [0, 2*pi).
LIBPIPEGEOMETRY_EXPORT float computeSweepAngle(const Vector3 &a, const Vector3 &b,
                                               const Vector3 &centre);

// The contour's (y, z) points centred on their mean, as a closed polygon in
// a square 8-bit three-channel image; a contour without extent draws only its
// centre.
LIBPIPEGEOMETRY_EXPORT cv::Mat drawCrossSectionContour(const std::vector<Vector3> &contour,
                                                       int imageSize, bool markPoints);

} // namespace PipeGeometry
} // namespace Tavrin::Torvik
