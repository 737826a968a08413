#pragma once

#include "libphyregs/libphyregs_export.h"

#include <memory>
#include <string>

namespace Velk {

class MiiRegisterAccess;

// Registers and link diagnostics of the Ethernet PHY behind a network interface. Failures are
// returned: -10 for a failed read, -11 for a failed write or read-back. Only the first failure
// after a success is written to the error output as well, reads and writes each on their own:
// the diagnosis asks several times a second, a poll makes a few hundred requests, and its log
// keeps the rest. A write that the driver refuses while reads work would otherwise print at
// every write. One object is used from one thread at a time.
class LIBPHYREGS_EXPORT MiiRegTool
{
public:
    static constexpr int ReadFailed = -10;
    static constexpr int WriteFailed = -11;

    // The integer is kept and not used; every request addresses PHY 1.
    MiiRegTool(int phy, std::string interfaceName);
    MiiRegTool(int phy, std::string interfaceName, std::unique_ptr<MiiRegisterAccess> access);
    ~MiiRegTool();
    MiiRegTool(const MiiRegTool &) = delete;
    MiiRegTool &operator=(const MiiRegTool &) = delete;

    int readValueFromRegister(int reg);
    // Writes, then returns the value read back.
    int writeValueToRegister(int reg, unsigned short value);

    int getLinkStatus();
    int getReceiveErrorCounter();
    int getFalseCarrierSenseCounter();
    int getIdleErrorCounter();
    int getCRCErrorCounter();
    // 0 (worst) to 5 (best), from 100 samples of the mean square error register.
    int getSQIValue();
    static int calculateSqi(int *samples, int count);
    int resetInterface();
    int setLinkParameters(bool flag, int number);

private:
    int m_phy;
    std::string m_interfaceName;
    std::unique_ptr<MiiRegisterAccess> m_access;
    // Whether the error output already tells of the failing reads, and of the failing writes.
    bool m_readFailureReported = false;
    bool m_writeFailureReported = false;

    void reportFailure(const char *request, bool &reported);
};

} // namespace Velk
