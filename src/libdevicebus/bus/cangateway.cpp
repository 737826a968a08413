/*
 * Derives connectedChanged from the opened and closed signals and keeps the switch for printing
 * messages.
 */
#include "libdevicebus/bus/cangateway.h"

namespace velk {
namespace devicelib {

CanGateway::CanGateway(QObject *parent) : QObject(parent)
{
    // Emitting opened or closed is enough; connectedChanged follows from these connections.
    connect(this, &CanGateway::opened, this, &CanGateway::connectedChanged);
    connect(this, &CanGateway::closed, this, &CanGateway::connectedChanged);
}

void CanGateway::enablePrintMsgs(bool enable)
{
    m_printMsgs = enable;
}

void CanGateway::enablePrintMsgs()
{
    enablePrintMsgs(true);
}

} // namespace devicelib
} // namespace velk
