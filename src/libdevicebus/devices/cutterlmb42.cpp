/*
 * Adds the LMB42 capability and lookup to Cutter, which does the sending and the decoding of
 * frames.
 */
#include "libdevicebus/devices/cutterlmb42.h"

#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

CutterLMB42::CutterLMB42(const Device &prototype) : Cutter(prototype) { }

QList<Device *> CutterLMB42::findAll(System *system)
{
    return findAllWith(system, Capability_CutterLMB42);
}

CutterLMB42 *CutterLMB42::find(System *system)
{
    const QList<Device *> all = findAll(system);
    return all.isEmpty() ? nullptr : qobject_cast<CutterLMB42 *>(all.first());
}

void CutterLMB42::registerCapabilities()
{
    // Keeps the device visible to Cutter::findAll, which asks for the general capability only.
    Cutter::registerCapabilities();
    registerModelCapability(DeviceId::CID_CUTTER_LMB42, Capability_CutterLMB42,
                            DeviceId::CID_CUTTER_LMB42_HD, Capability_CutterLMB42_HD);
}

void CutterLMB42::receiveCanMsg(CanMsgSPtr msg)
{
    Cutter::receiveCanMsg(msg);
}

} // namespace devicelib
} // namespace velk
