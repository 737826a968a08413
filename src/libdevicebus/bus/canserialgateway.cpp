#include "libdevicebus/bus/canserialgateway.h"

#include "libdevicebus/bus/devicebuslog.h"
#include "libdevicebus/bus/serialmsg.h"

namespace velk {
namespace devicelib {

CanSerialGateway::CanSerialGateway(QObject *parent) : CanGateway(parent), m_serial(this)
{
    setupConnections();
}

CanSerialGateway::~CanSerialGateway()
{
    m_serial.close();
}

void CanSerialGateway::setupConnections()
{
    connect(&m_serial, &Serial::received, this, &CanSerialGateway::receiveMessage);
    connect(&m_serial, &Serial::opened, this, &CanSerialGateway::requestGatewayVersionInfo);
    connect(&m_serial, &Serial::opened, this, &CanGateway::opened);
    connect(&m_serial, &Serial::closed, this, &CanGateway::closed);
    connect(&m_serial, &Serial::error, this, &CanGateway::error);
}

bool CanSerialGateway::isConnected()
{
    return m_serial.isOpen();
}

QString CanSerialGateway::getGatewayVersion() const
{
    return QStringLiteral("%1.%2.%3").arg(m_versionMajor).arg(m_versionMinor).arg(m_versionBugfix);
}

void CanSerialGateway::setPortname(const QString &portname)
{
    m_portname = portname;
}

void CanSerialGateway::setBaudrate(int baudrate)
{
    m_baudrate = baudrate;
}

void CanSerialGateway::open(const QString &portname, int baudrate)
{
    setPortname(portname);
    setBaudrate(baudrate);
    open();
}

void CanSerialGateway::open()
{
    m_serial.open(m_portname, m_baudrate);
}

void CanSerialGateway::close()
{
    m_serial.close();
}

void CanSerialGateway::requestGatewayVersionInfo()
{
    m_serial.sendLine(SerialMsg(SerialMsg::CMD_GetVersion).getText());
}

void CanSerialGateway::startCanRouting()
{
    m_serial.sendLine(SerialMsg(SerialMsg::CMD_ClearRoutingFilter).getText());
    m_serial.sendLine(SerialMsg(SerialMsg::CMD_StartCanRouting).getText());
}

void CanSerialGateway::setGatewayInfo(SerialMsg &msg)
{
    const QList<QByteArray> pieces = msg.getText().simplified().split(' ');
    m_gatewayName = QString::fromLatin1(pieces.value(0));
    QByteArray version = pieces.value(1);
    if (version.startsWith('V'))
        version.remove(0, 1);
    const QList<QByteArray> numbers = version.split('.');
    if (numbers.size() == 3) {
        m_versionMajor = numbers.at(0).toInt();
        m_versionMinor = numbers.at(1).toInt();
        m_versionBugfix = numbers.at(2).toInt();
    }
    startCanRouting();
}

void CanSerialGateway::receiveMessage(const QByteArray &cmd)
{
    SerialMsg msg(cmd);
    switch (msg.getCommand()) {
    case SerialMsg::CMD_CAC:
        // A garbled line would reach the devices as a frame without its bytes or of node 0:
        // only whole frame lines go on.
        if (!msg.isWellFormedCanLine()) {
            qCWarning(lcDeviceBus) << "dropped malformed gateway line" << cmd.left(64);
            return;
        }
        emit messageReceived(msg.toCanMsg());
        break;
    case SerialMsg::CMD_GatewayInfo:
        setGatewayInfo(msg);
        break;
    default:
        break;
    }
}

void CanSerialGateway::sendMessage(CanMsgSPtr msg)
{
    if (!msg)
        return;
    m_serial.sendLine(SerialMsg::fromCanMsg(msg)->getText());
}

} // namespace devicelib
} // namespace velk
