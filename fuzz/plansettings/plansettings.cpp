// A project's plan settings (plan.xml from the office software, the cloud or a USB stick), as
// the 3D view loads them with a project, with and without the geo projector's frame.
#include "libscene3d/plans/plansettings.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace Tavrin::View3d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString project = Fuzz::folder().filePath(QStringLiteral("project/"));
    const QString path = PlanSettingsIO::planFilePath(project);
    Fuzz::inputFile(data, size, QDir(Fuzz::folder().path()).relativeFilePath(path));
    ProjectorFrame frame;
    frame.initialized = size % 2 == 1;
    frame.scale = 0.5;
    frame.origin = Vector3D<double>(512340.0, 5712890.0, 40.0);
    PlanSettingsIO settings;
    settings.tryToLoadPlanSettings(project, frame);
    return 0;
}
