#pragma once

#include "libuitools/libuitools_export.h"

namespace Tavrin::UiTools {

// Registers the helpers under "Tavrin.UiTools" 1.0 (FormatHelper, UrlHelper, FileSystemHelper,
// QmlObject) and the models under "Tavrin.UiTools.Models" 1.0 (SortFilterProxyModel,
// ModelDataAccessor).
LIBUITOOLS_EXPORT void registerQmlTypes();

} // namespace Tavrin::UiTools
