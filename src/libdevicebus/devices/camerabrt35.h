#pragma once

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>
#include <QQuaternion>

namespace velk {
namespace devicelib {

// The pan-tilt-push camera: starts and stops the head's 3D measurement, assembles its sensor
// packages (orientation and distance, three frames each) and switches its laser measurement
// mode. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT CameraBRT35 : public Camera
{
    Q_OBJECT
    Q_PROPERTY(bool laserMeasurementMode READ getLaserMeasurementMode WRITE setLaserMeasurementMode
                       NOTIFY laserMeasurementModeChanged)
public:
    // One sensor package while its parts arrive.
    class LIBDEVICEBUS_EXPORT Received3DSensorData
    {
    public:
        void setStoredDataWX(float w, float x);
        void setStoredDataYZ(float y, float z);
        void setDistance(float distance);
        void update(ushort type, float a, float b, float distance);
        bool checkAllDataReceived() const
        {
            return m_wxReceived && m_yzReceived && m_distanceReceived;
        }
        void clearDataReceivedFlags();

        int packageNumber = 0;
        bool m_wxReceived = false;
        bool m_yzReceived = false;
        bool m_distanceReceived = false;
        float w = 1.0f;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float distance = 0.0f;
    };

    static constexpr uchar LaserMeasurementOn = 1;
    static constexpr uchar LaserMeasurementOff = 2;

    explicit CameraBRT35(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static CameraBRT35 *find(System *system);

    bool getLaserMeasurementMode() const { return m_laserMeasurementMode == LaserMeasurementOn; }

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    void startMeasurement3dMainPipe();
    void startMeasurement3dLateral();
    void stopMeasurement3d();
    void setLaserMeasurementMode(bool enabled);

signals:
    void sensorPackageDecoded(QQuaternion position, float distance);
    void laserMeasurementModeChanged(bool enabled);

private:
    void send3dControl(uchar command);
    void handleSensorPart(const CanMsgSPtr &msg);

    Received3DSensorData m_package;
    uchar m_laserMeasurementMode = LaserMeasurementOff;
};

} // namespace devicelib
} // namespace velk
