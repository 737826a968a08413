#pragma once

#include "libdevicebus/libdevicebus_export.h"

// The value range a device registered for one capability. Immutable.
class LIBDEVICEBUS_EXPORT SettingRanges
{
public:
    SettingRanges(int min, int max) : m_min(min), m_max(max) { }
    int getMinVal() const { return m_min; }
    int getMaxVal() const { return m_max; }

private:
    int m_min;
    int m_max;
};
