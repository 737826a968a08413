#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "OutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"

#include <ostream>
#include <string>

namespace Tavrin::Torvik::Output {

// Writes a model with all its objects as one Wavefront OBJ file; face and line
// indexes are those of the whole file, as the model stores them.
class LIBPIPEGEOMETRY_EXPORT WavefrontObjOutputFileGenerator
    : public SequentialDataOutputFileGenerator<PipeGeometry::Mesh::Model3D>
{
public:
    WavefrontObjOutputFileGenerator(const Path &outputDirectory,
                                    const PipeGeometry::Mesh::Model3D &model,
                                    std::string objectNamePrefix, std::optional<std::string> stem,
                                    bool addTimestamp);
    ~WavefrontObjOutputFileGenerator() override;

    void writeToStream(std::ostream &stream) override;
    void writeObject(std::ostream &stream, const PipeGeometry::Mesh::Object3D &object) const;

private:
    std::string m_objectNamePrefix;
};

} // namespace Tavrin::Torvik::Output
