/*
 * Fetches each value from the device library, the backend or the system clock at the moment of the
 * call and keeps no copy, so an answer is as fresh as its source. Each getter is virtual, so a
 * subclass can replace one source and leave the others as they are.
 */
#include "libremoteserver/readsources.h"

#include "libdevicebackend/backend/cvelkbackend.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/interfaces/ivelkreel.h"

namespace Velk::Pelagon {

using Velk::Library::CVelkLibrary;

float ReadSources::distanceCounterSection() const
{
    return CVelkLibrary::getReel()->getDistanceCounterSection();
}

float ReadSources::distanceCounterSat() const
{
    return CVelkLibrary::getReel()->getDistanceCounterSat();
}

float ReadSources::distanceCounterTotal() const
{
    return CVelkLibrary::getReel()->getDistanceCounterTotal();
}

void ReadSources::laserCalibration(double &slope, double &intercept) const
{
    CVelkLibrary::getCamera()->getLocalLaserCalibrationLinearity(slope, intercept);
}

bool ReadSources::latestPosition3D(double &x, double &y, double &z, float &distance) const
{
    auto *sensor = CVelkLibrary::getCameraPositionSensor();
    // Without a sensor the four outputs stay as the caller set them, so the return value has to be
    // tested before they are used.
    if (!sensor)
        return false;
    const auto position = sensor->getLatestPositionZem();
    x = position.x;
    y = position.y;
    z = position.z;
    distance = sensor->getLatestDistanceZem();
    return true;
}

Velk::Measurement::MeasurementTorvik *ReadSources::torvik() const
{
    return Velk::Backend::CVelkBackend::getTorvik();
}

QDateTime ReadSources::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

} // namespace Velk::Pelagon
