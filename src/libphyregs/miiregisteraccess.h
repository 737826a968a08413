#pragma once

#include "libphyregs/libphyregs_export.h"

#include <net/if.h>

#include <cstdint>
#include <string>

namespace Velk {

// One PHY's registers. A failed access returns false with errno set.
class LIBPHYREGS_EXPORT MiiRegisterAccess
{
public:
    virtual ~MiiRegisterAccess();
    virtual bool readRegister(int reg, uint16_t &value) = 0;
    virtual bool writeRegister(int reg, uint16_t value) = 0;
};

// The real access: SIOCGMIIREG and SIOCSMIIREG on PHY address 1 of a network interface, over
// one datagram socket. Not thread-safe: every request reuses the one request record.
class LIBPHYREGS_EXPORT MiiIoctlRegisterAccess : public MiiRegisterAccess
{
public:
    explicit MiiIoctlRegisterAccess(const std::string &interfaceName);
    ~MiiIoctlRegisterAccess() override;
    MiiIoctlRegisterAccess(const MiiIoctlRegisterAccess &) = delete;
    MiiIoctlRegisterAccess &operator=(const MiiIoctlRegisterAccess &) = delete;

    bool readRegister(int reg, uint16_t &value) override;
    bool writeRegister(int reg, uint16_t value) override;

    // Clears the record and fills it: at most the first 16 bytes of the name (without a
    // terminating zero when it is that long), PHY address 1, the register and the value.
    static void prepareRequest(ifreq &request, const std::string &interfaceName, int reg,
                               uint16_t value);

private:
    int m_socket = -1;
    ifreq m_request;
    std::string m_interfaceName;
};

} // namespace Velk
