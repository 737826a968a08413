#include "libphyregs/miiregisteraccess.h"

#include <linux/mii.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Velk {

MiiRegisterAccess::~MiiRegisterAccess() = default;

namespace {

mii_ioctl_data *miiDataOf(ifreq &request)
{
    return reinterpret_cast<mii_ioctl_data *>(&request.ifr_ifru);
}

} // namespace

MiiIoctlRegisterAccess::MiiIoctlRegisterAccess(const std::string &interfaceName)
    : m_interfaceName(interfaceName)
{
    std::memset(&m_request, 0, sizeof m_request);
    m_socket = socket(AF_INET, SOCK_DGRAM, 0);
    if (m_socket < 0)
        perror("mii-reg socket could not be opened");
}

MiiIoctlRegisterAccess::~MiiIoctlRegisterAccess()
{
    if (m_socket >= 0)
        close(m_socket);
}

void MiiIoctlRegisterAccess::prepareRequest(ifreq &request, const std::string &interfaceName,
                                            int reg, uint16_t value)
{
    std::memset(&request, 0, sizeof request);
    std::memcpy(request.ifr_name, interfaceName.data(),
                std::min(interfaceName.size(), sizeof request.ifr_name));
    mii_ioctl_data *data = miiDataOf(request);
    data->phy_id = 1;
    data->reg_num = uint16_t(reg);
    data->val_in = value;
}

bool MiiIoctlRegisterAccess::readRegister(int reg, uint16_t &value)
{
    prepareRequest(m_request, m_interfaceName, reg, 0);
    if (ioctl(m_socket, SIOCGMIIREG, &m_request) < 0)
        return false;
    value = miiDataOf(m_request)->val_out;
    return true;
}

bool MiiIoctlRegisterAccess::writeRegister(int reg, uint16_t value)
{
    prepareRequest(m_request, m_interfaceName, reg, value);
    return ioctl(m_socket, SIOCSMIIREG, &m_request) == 0;
}

} // namespace Velk
