#pragma once

#include "libphyregs/libphyregs_export.h"

#include <memory>
#include <string>

namespace Velk {

class MiiRegisterAccess;

// Registers and link diagnostics of the Ethernet PHY behind a network interface. Failures are
// returned: -10 for a failed read, -11 for a failed write or read-back. The first failure after a
// success is written to the error output as well: the diagnosis asks several times a second, and
// its log keeps the rest. One object is used from one thread at a time.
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
    bool m_failureReported = false;

    void reportFailure(const char *request);
};

} // namespace Velk
