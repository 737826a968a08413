#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Mesh/Model3D.h"

#include <optional>

namespace Tavrin::Torvik::PipeGeometry {

// Base of the mesh generators: checks the input, then builds and keeps the
// model. Used from the thread of one exported call.
class LIBPIPEGEOMETRY_EXPORT AbstractMeshGenerator
{
public:
    virtual ~AbstractMeshGenerator();

    // Exceptions of the input check and of the building pass through.
    void generateModel();
    // The whole model with its additional objects; generates it when missing
    // (code 2 instead under ThrowOnError).
    virtual Mesh::Model3D &getDebugModel();
    // The main object only.
    Mesh::Model3D getModel();

protected:
    virtual void assertInputIsCorrect() = 0;
    virtual void generateModelInternal() = 0;

    std::optional<Mesh::Model3D> m_model;
};

} // namespace Tavrin::Torvik::PipeGeometry
