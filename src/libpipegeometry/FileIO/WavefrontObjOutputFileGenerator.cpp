/*
 * Writes a 3D model as Wavefront OBJ text, the main object first and the additional ones after it
 * in their stored order. Each object becomes a name line followed by its vertices, faces and
 * lines. Nothing is checked during writing; the inherited writeToFile learns of a failure when it
 * closes the file.
 */
#include "WavefrontObjOutputFileGenerator.h"

#include "StreamNumbers.h"

#include "libpipegeometry/core/EnumLabels.h"

namespace Tavrin::Torvik::Output {

// The model is kept by reference and read only when written, so it must outlive this writer. No
// label is passed, so the name has no label part.
WavefrontObjOutputFileGenerator::WavefrontObjOutputFileGenerator(
        const Path &outputDirectory, const PipeGeometry::Mesh::Model3D &model,
        std::string objectNamePrefix, std::optional<std::string> stem, bool addTimestamp)
    : SequentialDataOutputFileGenerator(
            outputDirectory, model, std::move(stem), std::nullopt, addTimestamp,
            std::string(Presets::FileIO::fileTypeExtensions.at(Presets::FileIO::FileType::Obj))),
      m_objectNamePrefix(std::move(objectNamePrefix))
{ }

WavefrontObjOutputFileGenerator::~WavefrontObjOutputFileGenerator() = default;

void WavefrontObjOutputFileGenerator::writeToStream(std::ostream &stream)
{
    stream << "# Tavrin Torvik Wavefront OBJ output file\n";
    writeObject(stream, m_data.mainObject);
    for (const PipeGeometry::Mesh::Object3D &object : m_data.additionalObjects)
        writeObject(stream, object);
}

void WavefrontObjOutputFileGenerator::writeObject(std::ostream &stream,
                                                  const PipeGeometry::Mesh::Object3D &object) const
{
    stream << "o " << m_objectNamePrefix << '/' << object.name << '\n';
    // The stream's format is examined once here, so it must not change while `numbers` is in use.
    StreamNumbers numbers(stream);
    for (const Vector3 &vertex : object.vertices) {
        stream << "v ";
        // The stream's precision sets the digits: at the default of 6, 1234.5678 is written as
        // 1234.57.
        numbers.write(static_cast<double>(vertex.x));
        stream << ' ';
        numbers.write(static_cast<double>(vertex.y));
        stream << ' ';
        numbers.write(static_cast<double>(vertex.z));
        stream << '\n';
    }
    for (const PipeGeometry::Mesh::TriangularFace &face : object.faces)
        stream << "f " << face << '\n';
    for (const std::vector<std::uint64_t> &line : object.lines) {
        stream << 'l';
        // Indices go out as stored. OBJ counts vertices from 1 through the whole file, so after a
        // first object with 4 vertices the next object's first vertex must already be 5.
        for (const std::uint64_t index : line)
            stream << ' ' << index;
        stream << '\n';
    }
}

} // namespace Tavrin::Torvik::Output
