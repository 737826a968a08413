/*
 * Finds where the pipe wall meets its two end planes and returns those places both as data points
 * and as contour lines for a debug model. The mesh passed in is cut at the smallest and then the
 * largest finite traveled distance of the input. Each contour's vertices go into the model's main
 * object, and its line refers to them by number.
 */
#include "ToFPipeEnds.h"

#include "libpipegeometry/Generics/NumSequenceStats.h"
#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

void addContourObject(Mesh::Model3D &model, Mesh::Object3D object)
{
    const std::uint64_t count = model.mainObject.vertices.size();
    model.mainObject.vertices.insert(model.mainObject.vertices.end(), object.vertices.begin(),
                                     object.vertices.end());
    std::vector<std::uint64_t> line =
            object.lines.empty() ? std::vector<std::uint64_t>{} : object.lines.front();
    for (std::uint64_t &number : line)
        number += count;
    // The new object has no vertices of its own, since its line now points into the main object.
    // Only the first line of the given object is kept.
    model.additionalObjects.emplace_back(std::vector<Vector3>{},
                                         std::vector<std::vector<std::uint64_t>>{std::move(line)},
                                         std::move(object.faces), object.source, object.type,
                                         object.name, std::move(object.auxiliaryData));
}

PipeEndsData generatePipeEndsRobotDataPoints(const ToFMeshGenerator &generator,
                                             const Mesh::Object3D &mesh)
{
    const std::vector<RobotData::RobotLiveDataPoint> &input = generator.inputPoints();
    // Points the triangulation omits (NaN traveled distance) place no plane.
    float smallest = INFINITY;
    float largest = -INFINITY;
    for (const RobotData::RobotLiveDataPoint &point : input) {
        if (!std::isfinite(point.traveledDistance))
            continue;
        smallest = std::min(smallest, point.traveledDistance);
        largest = std::max(largest, point.traveledDistance);
    }
    const NumSequenceStats range(smallest, largest);

    PipeEndsData result{{}, Mesh::Model3D(mesh)};
    for (const float p : {range.min, range.max}) {
        // Both cuts use the original mesh, so the contour vertices added to the result for the
        // first end cannot affect the second.
        std::vector<Vector3> cut =
                CrossSectionsGenerator::sliceMeshWithPlane(
                        mesh, mesh.faces,
                        PlaneEquation::fromNormalAndPoint({p, 0.f, 0.f}, {1.f, 0.f, 0.f}))
                        .points;
        // Made-up points only mark the missing end in the debug model; they
        // must never become wall points of the final mesh.
        bool madeUp = false;
        if (cut.empty()) {
            ErrorsRegistry::getInstance().planesWithoutCutPoints.push_back(p);
            const std::string message = fmt::format("No cut points for plane x={}.", p);
            SPDLOG_ERROR(message);
            throwIfThrowOnError(message, 2);
            SPDLOG_WARN("{} Using dummy cut points.", "[FB]");
            cut = {{p, 0.f, 0.2f}, {p, 0.2f, 0.f}, {p, 0.f, 0.2f}, {p, -1.f, 0.f}};
            madeUp = true;
        }
        // The line below joins neighbours in list order, so the points must first run around the
        // axis.
        sortContourPointsByAngle(cut);

        std::vector<std::uint64_t> line;
        line.reserve(cut.size() + 1);
        for (std::uint64_t i = 1; i <= cut.size(); ++i)
            line.push_back(i);
        // Repeating the first number closes the contour: three cut points give 1, 2, 3, 1.
        line.push_back(1);
        const std::string name = fmt::format("z={:f}", cut.front().x);
        if (!madeUp) {
            for (const Vector3 &c : cut) {
                // The angle is measured from +y, brought into [0, 2pi) and turned back a quarter,
                // so pan angle 0 points along +z. A cut point with y = 0 and z = 0.2 gives radius
                // 0.2 and angle 0; with z = -0.2 the angle is pi.
                float a = std::atan2(c.z, c.y);
                if (a < 0.f)
                    a += 6.2831855f;
                // The plane's p is stored rather than the cut point's own x, so the whole ring
                // shares exactly one traveled distance.
                result.points.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f},
                                           std::sqrt(c.y * c.y + c.z * c.z), a - 1.5707964f, p,
                                           std::nullopt, PointValidityStatus::Valid);
            }
        }
        // This moves the cut and its line away, so the name and the data points have to be made
        // before it.
        addContourObject(result.model, Mesh::Object3D(std::move(cut), {std::move(line)}, {},
                                                      Mesh::ObjectSource::CrossSections,
                                                      Mesh::ObjectType::cross_sections, name));
    }
    return result;
}

} // namespace Tavrin::Torvik::PipeGeometry
