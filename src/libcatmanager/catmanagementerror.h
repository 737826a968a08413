#pragma once

#include <QMetaType>

namespace Tavrin::CATManagement {

// Why a template could not be loaded.
enum Error : int { ErrorUnknownTemplate = 1, ErrorReadFailed = 2 };

} // namespace Tavrin::CATManagement

Q_DECLARE_METATYPE(Tavrin::CATManagement::Error)
