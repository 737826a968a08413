#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "AbstractMeshGenerator.h"
#include "ConvertedDataPoint.h"
#include "Mesh/Model3D.h"

#include <cstddef>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// The pipe wall of one helical scan: the points framed by an emulated start
// and stop plane, every point joined by triangles to the points one
// revolution later. Holds the caller's points by reference: they must outlive
// the generator unchanged. One thread.
class LIBPIPEGEOMETRY_EXPORT HelixMeshGenerator : public AbstractMeshGenerator
{
public:
    // Code 3 for no points, code 8 for less than one revolution (both always).
    explicit HelixMeshGenerator(const std::vector<ConvertedDataPoint> &points);
    ~HelixMeshGenerator() override;

    const std::vector<Mesh::TriangularFace> &getFaces() const { return m_faces; }
    std::size_t getFacesCount() const { return m_faces.size(); }
    const std::vector<ConvertedDataPoint> &getFullHelixData() const { return m_fullHelixData; }
    std::size_t getNumberOfStartPlaneVertices() const { return m_numberOfStartPlaneVertices; }
    std::size_t getNumberOfStopPlaneVertices() const { return m_numberOfStopPlaneVertices; }
    double getNumberOfRevolutions() const { return m_numberOfRevolutions; }
    HelixTwistDirection getTwistDirection() const { return m_twistDirection; }

    // The radius of the plane's points next to the helix end blended linearly
    // with the angle from the end point's radius to that of the first point
    // beyond the settable range.
    static std::vector<ConvertedDataPoint> computeAdjustedEndPlane(
            bool isStopPlane, const std::vector<ConvertedDataPoint> &plane,
            const ConvertedDataPoint &endPoint, HelixTwistDirection twist);

protected:
    void assertInputIsCorrect() override;
    void generateModelInternal() override;

private:
    void assertDataContainerValid() const;
    void generateFullHelixData();
    std::vector<ConvertedDataPoint> emulatePipeStartEndPlane() const;
    std::vector<ConvertedDataPoint> emulatePipeStopEndPlane() const;
    void generateHelixTriangularFaces();
    void fillStripStep(std::size_t lf, std::size_t lc, std::size_t rc);
    void addFace(std::size_t a, std::size_t b, std::size_t c);
    void createMeshModel();

    // The tests reach the face checks that the generator's own data never fails.
    friend struct HelixMeshGeneratorProbe;

    const std::vector<ConvertedDataPoint> &m_inputData;
    HelixTwistDirection m_twistDirection = HelixTwistDirection::CounterClockwise;
    double m_numberOfRevolutions = 0.0;
    std::size_t m_numberOfInputPoints = 0;
    std::size_t m_numberOfStartPlaneVertices = 0;
    std::size_t m_numberOfStopPlaneVertices = 0;
    std::vector<ConvertedDataPoint> m_fullHelixData;
    std::vector<Mesh::TriangularFace> m_faces;
};

} // namespace Tavrin::Torvik::PipeGeometry
