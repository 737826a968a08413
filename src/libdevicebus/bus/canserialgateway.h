#pragma once

#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/bus/serial.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QString>

namespace velk {
namespace devicelib {

class SerialMsg;

// The CAN transport through a serial gateway box: asks the box for its identification,
// starts the routing and converts frames to and from "CAC" lines. Lives in the gateway thread
// together with its serial line; sendMessage and isConnected may be called from any thread.
class LIBDEVICEBUS_EXPORT CanSerialGateway : public CanGateway
{
    Q_OBJECT
    Q_PROPERTY(QString portname READ getPortname WRITE setPortname)
    Q_PROPERTY(int baudrate READ getBaudrate WRITE setBaudrate)
public:
    explicit CanSerialGateway(QObject *parent = nullptr);
    ~CanSerialGateway() override;

    bool isConnected() override;
    QString getPortname() const { return m_portname; }
    int getBaudrate() const { return m_baudrate; }
    QString getGatewayName() const { return m_gatewayName; }
    // Major, minor and bugfix of the box's firmware; 0.0.0 until known.
    QString getGatewayVersion() const;

    void setGatewayInfo(SerialMsg &msg);
    void startCanRouting();

public slots:
    void open(const QString &portname, int baudrate = 115200);
    void receiveMessage(const QByteArray &cmd);
    void setPortname(const QString &portname);
    void setBaudrate(int baudrate);
    void sendMessage(velk::devicelib::CanMsgSPtr msg) override;
    void open() override;
    void close() override;

private slots:
    void requestGatewayVersionInfo();

private:
    void setupConnections();

    Serial m_serial;
    QString m_portname;
    int m_baudrate = 115200;
    QString m_gatewayName;
    int m_versionMajor = 0;
    int m_versionMinor = 0;
    int m_versionBugfix = 0;
};

} // namespace devicelib
} // namespace velk
