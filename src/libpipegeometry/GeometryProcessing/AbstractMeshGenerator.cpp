/*
 * Runs a fixed sequence of input check and model building, and hands out the kept model, building
 * it on demand.
 */
#include "AbstractMeshGenerator.h"

#include "libpipegeometry/core/ErrorSite.h"

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik::PipeGeometry {

AbstractMeshGenerator::~AbstractMeshGenerator() = default;

void AbstractMeshGenerator::generateModel()
{
    SPDLOG_INFO("Checking if the input is correct...");
    assertInputIsCorrect();
    SPDLOG_INFO("Input is correct.");
    generateModelInternal();
}

Mesh::Model3D &AbstractMeshGenerator::getDebugModel()
{
    if (m_model)
        return *m_model;
    const std::string message = "The model was not yet generated.";
    SPDLOG_WARN(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} Forcing model generation...", "[FB]");
    generateModel();
    // value() throws std::bad_optional_access if generateModelInternal() returned without filling
    // m_model.
    return m_model.value();
}

Mesh::Model3D AbstractMeshGenerator::getModel()
{
    // Goes through getDebugModel(), so a missing model is generated, or refused with code 2, here
    // too.
    return Mesh::Model3D(getDebugModel().mainObject);
}

} // namespace Tavrin::Torvik::PipeGeometry
