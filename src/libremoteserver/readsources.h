#pragma once

#include "libremoteserver/libremoteserver_export.h"

#include <QDateTime>

namespace Velk::Measurement {
class MeasurementTorvik;
}

namespace Velk::Pelagon {

// Where the read responder finds what the data manager does not hold: the reel's counters, the
// camera's laser calibration, the position sensor, the helical scan and the clock. The default
// reads the device system and the backend; tests put their own values behind it.
class LIBREMOTESERVER_EXPORT ReadSources
{
public:
    virtual ~ReadSources() = default;

    virtual float distanceCounterSection() const;
    virtual float distanceCounterSat() const;
    virtual float distanceCounterTotal() const;
    // Leaves both untouched without a valid calibration.
    virtual void laserCalibration(double &slope, double &intercept) const;
    // False without a position sensor; otherwise its latest position and distance.
    virtual bool latestPosition3D(double &x, double &y, double &z, float &distance) const;
    virtual Velk::Measurement::MeasurementTorvik *torvik() const;
    virtual QDateTime currentDateTime() const;
};

} // namespace Velk::Pelagon
