/*
 * Checks the input points, frames them with the two emulated rings and turns the result into a
 * triangle mesh. The constructor does the checking and fills m_fullHelixData;
 * generateModelInternal later adds the faces and builds the model. Faces refer to points by their
 * position in m_fullHelixData, so that vector must keep its order once faces exist.
 */
#include "HelixMeshGenerator.h"

#include "HelixAngles.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

// The steps build on each other: the container check guards the calls of back(), and the twist
// must be set before the rings are emulated.
HelixMeshGenerator::HelixMeshGenerator(const std::vector<ConvertedDataPoint> &points)
    : m_inputData(points), m_numberOfInputPoints(points.size())
{
    assertDataContainerValid();
    // A last angle of 0 or NaN counts as counter-clockwise.
    m_twistDirection = m_inputData.back().angle > 0.f ? HelixTwistDirection::Clockwise
                                                      : HelixTwistDirection::CounterClockwise;
    SPDLOG_TRACE("HelixMeshGenerator's input contains valid data.");
    // Counted from angle 0, whereas the check below uses the span between first and last point.
    // Angles from 3 to 9 give 1.43 revolutions here, yet fail there because 6 is less than a
    // revolution.
    m_numberOfRevolutions = std::abs(m_inputData.back().angle) / helixRevolution;
    SPDLOG_DEBUG("Total number of helix revolutions: {:.2f}", m_numberOfRevolutions);
    // Virtual, but a call from the constructor runs this class's own version, even for an object
    // of a derived class.
    assertInputIsCorrect();
    SPDLOG_TRACE("HelixMeshGenerator's input contains enough turns to generate faces.");
    generateFullHelixData();
    SPDLOG_TRACE("HelixMeshGenerator generated full helix data.");
    // Room for two triangles per point; this is a capacity, not a limit.
    m_faces.reserve(2 * m_fullHelixData.size());
}

HelixMeshGenerator::~HelixMeshGenerator() = default;

// An empty container has no invalid point, so it passes the first test and reaches the
// unconditional throw. If the first error does not throw, invalid points stay in the input and the
// ring methods skip them.
void HelixMeshGenerator::assertDataContainerValid() const
{
    const bool anyInvalid = std::any_of(m_inputData.begin(), m_inputData.end(),
                                        [](const ConvertedDataPoint &p) { return !p.isValid(); });
    if (anyInvalid) {
        ErrorsRegistry::getInstance().invalidFaceGeneratorInput = true;
        const std::string message = "The input data for face generator contains invalid points.";
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
    }
    if (m_inputData.empty())
        throw TorvikError("No data for face generator (data container is empty).", 3);
}

// The comparison is strict, so a span of exactly one revolution is enough.
void HelixMeshGenerator::assertInputIsCorrect()
{
    // A NaN span passes.
    if (std::abs(m_inputData.back().angle - m_inputData.front().angle) < helixRevolution)
        throw TorvikError("There is not enough data to generate geometry (at least one full helix "
                          "revolution is required).",
                          8);
}

// Input point i becomes vertex start.size() + i: with 100 start vertices and 1000 input points,
// the input begins at 100 and the stop ring at 1100.
void HelixMeshGenerator::generateFullHelixData()
{
    const std::vector<ConvertedDataPoint> start = emulatePipeStartEndPlane();
    SPDLOG_TRACE("Emulated 'start' plane - number of vertices: {}", start.size());
    const std::vector<ConvertedDataPoint> stop = emulatePipeStopEndPlane();
    SPDLOG_TRACE("Emulated  'stop' plane - number of vertices: {}", stop.size());
    m_numberOfStartPlaneVertices = start.size();
    m_numberOfStopPlaneVertices = stop.size();
    m_fullHelixData.reserve(start.size() + m_numberOfInputPoints + stop.size());
    m_fullHelixData.insert(m_fullHelixData.end(), start.begin(), start.end());
    m_fullHelixData.insert(m_fullHelixData.end(), m_inputData.begin(), m_inputData.end());
    m_fullHelixData.insert(m_fullHelixData.end(), stop.begin(), stop.end());
}

void HelixMeshGenerator::generateModelInternal()
{
    SPDLOG_INFO("Generating pipe's mesh from helix data...");
    SPDLOG_DEBUG("Generating faces between helix revolutions...");
    // Must precede createMeshModel, which reads m_faces for both the neighbours and the object.
    generateHelixTriangularFaces();
    SPDLOG_DEBUG("Generated faces between helix revolutions.");
    createMeshModel();
    SPDLOG_INFO("Generated pipe's mesh.");
}

void HelixMeshGenerator::createMeshModel()
{
    std::vector<Vector3> vertices;
    std::vector<Mesh::MeshVertexAuxiliaryDataEntry> auxiliary;
    vertices.reserve(m_fullHelixData.size());
    auxiliary.reserve(m_fullHelixData.size());
    // Each mesh numbers its auxiliary entries from its own first vertex, so
    // that an entry's index is its vertex's position in every mesh of a process.
    for (std::size_t i = 0; i < m_fullHelixData.size(); ++i) {
        const ConvertedDataPoint &point = m_fullHelixData[i];
        vertices.push_back(point.position);
        auxiliary.push_back(
                {Mesh::VertexIndex(i), point.position, point.status, point.frameId, {}});
    }
    // Runs once all auxiliary entries exist, as corners index straight into them.
    for (const Mesh::TriangularFace &face : m_faces) {
        const std::vector<Mesh::VertexIndex> &corners = face.getVertices();
        for (std::size_t k = 0; k < corners.size(); ++k) {
            std::set<Mesh::VertexIndex> &neighbors = auxiliary[corners[k].value()].neighbors;
            // Each corner gets the other two: in triangle 4, 7, 9 vertex 7 receives 9 and 4. The
            // set absorbs repeats from triangles that share an edge.
            neighbors.insert(corners[(k + 1) % corners.size()]);
            neighbors.insert(corners[(k + 2) % corners.size()]);
        }
    }
    // The local vectors are moved, but m_faces is not, because getFaces still hands it out.
    Mesh::Object3D object(std::move(vertices), {}, m_faces, Mesh::ObjectSource::HelixScan,
                          Mesh::ObjectType::mesh, Mesh::objectTypeLabels.at(Mesh::ObjectType::mesh),
                          std::move(auxiliary));
    m_model.emplace();
    m_model->mainObject = std::move(object);
}

} // namespace Tavrin::Torvik::PipeGeometry
