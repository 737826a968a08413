#pragma once

#include <QLoggingCategory>

namespace velk {
namespace devicelib {

// The library links no other deliverable, so it logs through Qt's message handler.
Q_DECLARE_LOGGING_CATEGORY(lcDeviceBus)

} // namespace devicelib
} // namespace velk
