#pragma once

#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

class System;

// Holder of the process-wide device registry, set once by the device system at start-up.
class LIBDEVICEBUS_EXPORT VelkDeviceLib
{
public:
    static System *getSystem();
    static void setSystem(System *system);

private:
    static System *m_system;
};

} // namespace devicelib
} // namespace velk
