/*
 * Builds the pipe mesh from time-of-flight samples by triangulating a working copy of them several
 * times. Outsiders are handled first, then optional augmentation passes add points, each pass
 * working on a draft mesh of the current points. A mirrored mesh reaching past both pipe ends is
 * then cut at the end planes, and the cut points join the samples for the final triangulation. The
 * local points and sensor ids travel through these steps as a pair matched by index, while the
 * referenced input stays unchanged.
 */
#include "ToFMeshGenerator.h"

#include "ToFAugmentation.h"
#include "ToFOutsiders.h"
#include "ToFPipeEnds.h"
#include "ToFTriangulation.h"
#include "libpipegeometry/FileIO/WavefrontObjOutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/Mesh/MeshIntegrityChecker.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

ToFMeshGenerator::ToFMeshGenerator(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                   const std::vector<RobotData::ToFIndexFileIndexEntry> &tofEntries)
    : m_points(points), m_tofEntries(tofEntries)
{
    checkEnoughMeasurementPoints();
}

ToFMeshGenerator::~ToFMeshGenerator() = default;

void ToFMeshGenerator::checkEnoughMeasurementPoints() const
{
    // Two points pass here with the constructor but still fail in assertInputIsCorrect, which
    // needs three for a face and reports code 2 instead of 3.
    if (m_points.size() < 2)
        throw TorvikError("Not enough valid measurement points for cylinder generation (need at "
                          "least 2, recieved: "
                                  + std::to_string(m_points.size()) + ")",
                          3);
}

void ToFMeshGenerator::assertInputIsCorrect()
{
    if (m_points.size() < 3) {
        const std::string message = "Not enough vertices to create a single face: "
                                    + std::to_string(m_points.size()) + ".";
        SPDLOG_WARN(message);
        throw TorvikError(message, 2);
    }
    // Measurements at one place along the pipe make a ring, not a pipe: its
    // unrolled wall has no area to triangulate.
    // (Points without a finite position are left out by the triangulation.)
    float low = INFINITY;
    float high = -INFINITY;
    // The bounds start reversed, so input without a single finite traveled distance leaves low at
    // +infinity and high at -infinity and is refused by the same test as a single ring.
    for (const RobotData::RobotLiveDataPoint &point : m_points) {
        if (std::isfinite(point.traveledDistance)) {
            low = std::min(low, point.traveledDistance);
            high = std::max(high, point.traveledDistance);
        }
    }
    if (!(low < high))
        throw TorvikError(fmt::format("All {} time-of-flight measurements were taken at one "
                                      "position along the pipe ({}): a pipe mesh needs at least "
                                      "two.",
                                      m_points.size(), low),
                          2);
}

namespace {

// Pipe-end points come back with pan angles in [-pi/2, 3pi/2), samples with
// the angle their sensor reported: one place may differ by whole turns. Left
// unmerged, the end point would take the sample's vertex in the final mesh and
// leave the sample without a face.
bool isSamePoint(const RobotData::RobotLiveDataPoint &point,
                 const RobotData::RobotLiveDataPoint &endPoint)
{
    const double turn = 6.2831855f;
    // The remainder is the signed difference to the nearest whole turn. A sample at 5.0 and an end
    // point at -1.2831855 are 6.2831855 apart, which leaves about 0, so they count as one angle.
    const double apart = std::remainder(
            double(point.cameraCurrentAngle) - double(endPoint.cameraCurrentAngle), turn);
    // Written as a negation so that a NaN angle fails the test and the points count as different.
    if (!(std::abs(apart) < 1e-6))
        return false;
    // The copy takes the sample's angle because whole turns are already settled above; the
    // comparison then decides on the other values.
    RobotData::RobotLiveDataPoint turned = endPoint;
    turned.cameraCurrentAngle = point.cameraCurrentAngle;
    return point.isApproximatelyEqual(turned, 1e-6f, 1e-6f);
}

} // namespace

void mergePipeEndPoints(std::vector<RobotData::RobotLiveDataPoint> &points,
                        std::vector<std::optional<std::uint64_t>> &sensorIds,
                        const std::vector<RobotData::RobotLiveDataPoint> &endPoints)
{
    points.reserve(points.size() + endPoints.size());
    for (const RobotData::RobotLiveDataPoint &endPoint : endPoints) {
        // The search covers the growing list, so an end point is also compared with those appended
        // before it. The cost is the number of end points times the number of points.
        const bool present = std::any_of(points.begin(), points.end(),
                                         [&](const auto &p) { return isSamePoint(p, endPoint); });
        if (!present)
            points.push_back(endPoint);
    }
    // New points were appended at the end, so existing ids keep their index. The ids must not
    // outnumber the points on entry, or the resize would cut some off.
    sensorIds.resize(points.size());
}

void ToFMeshGenerator::generateModelInternal()
{
    SPDLOG_INFO("Generating pipe's mesh from ToF data...");
    HandledTofData handled = handleGlobalOutliersIfApplicable(m_points, m_tofEntries);
    std::vector<RobotData::RobotLiveDataPoint> points = std::move(handled.points);
    SensorIds sensorIds = std::move(handled.sensorIds);

    if (settings.UseMeshDataAugmentation) {
        SPDLOG_INFO("Starting augmentation procedure...");
        // Each pass needs a fresh draft, since augmentData expects the triangulation of exactly
        // the points it is given. A count of zero or less runs no pass.
        for (int i = 1; i <= settings.NumToFAugmentationIterations; ++i) {
            SPDLOG_INFO("Augmentation iteration: {}", i);
            const TofTriangulationResult draft =
                    generateTofModelInternal(points, sensorIds, TriangulationMode::RepeatOnly);
            SPDLOG_INFO("Generated model for augmentation.");
            SPDLOG_INFO("Checking integrity of draft triangulation...");
            // Only reported: the checker logs what it finds and the draft stays.
            if (Mesh::MeshIntegrityChecker(draft.model.mainObject).checkIntegrity().empty())
                SPDLOG_INFO("Draft triangulation is integral.");
            SPDLOG_INFO("Augmenting ToF data...");
            AugmentedTofData augmented = augmentData(points, sensorIds, draft);
            points = std::move(augmented.points);
            sensorIds = std::move(augmented.sensorIds);
            SPDLOG_INFO("Augmented ToF data.");
        }
        SPDLOG_INFO("Augmentation procedure completed.");
    }

    // Mirroring puts wall on both sides of each end plane, so the cut goes through faces. With
    // samples from 0 to 10, one at 2 is mirrored to -2 and one at 9 to 11.
    const TofTriangulationResult mirrored =
            generateTofModelInternal(points, sensorIds, TriangulationMode::RepeatAndMirror);
    // The planes come from the generator's raw input, not from the local points, so removing an
    // outsider at the very end does not shorten the pipe.
    PipeEndsData pipeEnds = generatePipeEndsRobotDataPoints(*this, mirrored.model.mainObject);

    if (settings.SaveTofTriangulationObjMesh) {
        SPDLOG_INFO("Saving initial triangulation's mesh to a 'debug' OBJ file...");
        const std::string runName = getProcessingRunName();
        Output::WavefrontObjOutputFileGenerator writer(
                settings.AnalyzedFramesOutputRootDirectory / runName, pipeEnds.model, runName,
                runName + "_triangulation", true);
        // A run asked for this file does not succeed with it missing or cut short.
        if (!writer.writeToFile())
            throw TorvikError("Could not write the triangulation debug OBJ file.", 12);
        SPDLOG_INFO("Saved initial triangulation's mesh to a 'debug' OBJ file.");
    }

    std::vector<RobotData::RobotLiveDataPoint> allPoints = points;
    mergePipeEndPoints(allPoints, sensorIds, pipeEnds.points);

    // The end points now carry the wall up to both planes, so the mirror is left out and the mesh
    // stops there.
    TofTriangulationResult final =
            generateTofModelInternal(allPoints, sensorIds, TriangulationMode::RepeatOnly);
    // This method touches m_model only here, so an exception in an earlier step leaves it as it
    // was.
    m_model.reset();
    m_model = std::move(final.model);
}

} // namespace Tavrin::Torvik::PipeGeometry
