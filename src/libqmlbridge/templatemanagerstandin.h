#pragma once

namespace Tavrin::CATManagement {
class CTemplateManager;
}

namespace Tavrin::QmlWrapper {

// The core application's template manager. A loader made before the core exists (or after it
// has gone) is told so on the log and gets a manager that knows no template: every load ends
// in the loader's error status instead of a crash.
CATManagement::CTemplateManager &coreTemplateManager(const char *loaderName);

} // namespace Tavrin::QmlWrapper
