/*
 * Adds the LMA41 capability and lookup to Cutter, which does the sending and the decoding of
 * frames.
 */
#include "libdevicebus/devices/cutterlma41.h"

#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

CutterLMA41::CutterLMA41(const Device &prototype) : Cutter(prototype) { }

QList<Device *> CutterLMA41::findAll(System *system)
{
    return findAllWith(system, Capability_CutterLMA41);
}

CutterLMA41 *CutterLMA41::find(System *system)
{
    const QList<Device *> all = findAll(system);
    return all.isEmpty() ? nullptr : qobject_cast<CutterLMA41 *>(all.first());
}

void CutterLMA41::registerCapabilities()
{
    // The base call registers the general cutter capability, so Cutter::findAll lists this device
    // too.
    Cutter::registerCapabilities();
    registerModelCapability(DeviceId::CID_CUTTER_LMA41, Capability_CutterLMA41,
                            DeviceId::CID_CUTTER_LMA41_HD, Capability_CutterLMA41_HD);
}

void CutterLMA41::receiveCanMsg(CanMsgSPtr msg)
{
    Cutter::receiveCanMsg(msg);
}

} // namespace devicelib
} // namespace velk
