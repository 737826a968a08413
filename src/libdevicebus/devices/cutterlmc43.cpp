/*
 * Adds the LMC43 capability and lookup to Cutter and decodes one more frame, the battery status,
 * before leaving the rest to Cutter.
 */
#include "libdevicebus/devices/cutterlmc43.h"

#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

CutterLMC43::CutterLMC43(const Device &prototype) : Cutter(prototype) { }

QList<Device *> CutterLMC43::findAll(System *system)
{
    return findAllWith(system, Capability_CutterLMC43);
}

CutterLMC43 *CutterLMC43::find(System *system)
{
    const QList<Device *> all = findAll(system);
    return all.isEmpty() ? nullptr : qobject_cast<CutterLMC43 *>(all.first());
}

void CutterLMC43::registerCapabilities()
{
    Cutter::registerCapabilities();
    registerModelCapability(DeviceId::CID_CUTTER_LMC43, Capability_CutterLMC43,
                            DeviceId::CID_CUTTER_LMC43_HD, Capability_CutterLMC43_HD);
}

void CutterLMC43::receiveCanMsg(CanMsgSPtr msg)
{
    // The null test guards getId; a null message falls through to Cutter, which ignores it.
    if (msg && msg->getId() == CanId::CMSG_BATTERY_STATUS_CUTTER) {
        if (hasLength(msg, 8)) {
            // The state is the top bit of byte 7 alone: 0x80 gives 1, 0x7F gives 0.
            emit batteryStatusChanged(msg->getData<unsigned char>(0),
                                      msg->getData<unsigned char>(1),
                                      (msg->getData<unsigned char>(7) >> 7) & 1);
        }
        return;
    }
    Cutter::receiveCanMsg(msg);
}

} // namespace devicelib
} // namespace velk
