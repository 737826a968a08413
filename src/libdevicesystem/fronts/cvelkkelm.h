#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/libdevicesystem_export.h"

namespace velk::devicelib {
class Kelm;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

// Passes the first temperature sensor's readings on; later sensors are only logged.
class LIBDEVICESYSTEM_EXPORT CVelkKelm : public IVelkKelm
{
    Q_OBJECT

public:
    explicit CVelkKelm(velk::devicelib::System *system);
    ~CVelkKelm() override;

public slots:
    void onKelmTemperatureChanged(float tempVal);
    void initKelmTemperature();

private slots:
    void onAddedRealDeviceKelm(velk::devicelib::CanId::NodeId deviceNodeId);

private:
    velk::devicelib::System *m_system;
    velk::devicelib::Kelm *m_kelm = nullptr;
};

} // namespace Velk::Library
