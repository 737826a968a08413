/*
 * Turns 16-bit PHY register accesses into link diagnostics and link setup, all through the one
 * access object that the tool owns. Reads yield 0 to 65535 or a negative error code, so a caller
 * tests the sign before it uses any bits. Writes are followed by a read-back and count as done
 * only when both succeed. The two methods that touch the hardware share two flags, which keep a
 * lasting failure from being printed again and again.
 */
#include "libphyregs/miiregtool.h"

#include "libphyregs/miiregisteraccess.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Velk {

// The name is copied for both arguments: their evaluation order is unspecified, so a move in one
// could empty it before the other reads it.
MiiRegTool::MiiRegTool(int phy, std::string interfaceName)
    : MiiRegTool(phy, interfaceName, std::make_unique<MiiIoctlRegisterAccess>(interfaceName))
{ }

MiiRegTool::MiiRegTool(int phy, std::string interfaceName,
                       std::unique_ptr<MiiRegisterAccess> access)
    : m_phy(phy), m_interfaceName(std::move(interfaceName)), m_access(std::move(access))
{ }

// Defined here because the header only forward-declares MiiRegisterAccess, and the unique_ptr
// needs the complete type to delete it.
MiiRegTool::~MiiRegTool() = default;

// The diagnosis polls several times a second: a lasting failure is written once, not at each
// of the poll's requests.
void MiiRegTool::reportFailure(const char *request, bool &reported)
{
    if (reported)
        return;
    reported = true;
    // perror prints the current errno, so nothing that may change errno can come between the
    // failed access and this call.
    perror(request);
}

int MiiRegTool::readValueFromRegister(int reg)
{
    uint16_t value = 0;
    if (!m_access->readRegister(reg, value)) {
        reportFailure("SIOCGMIIREG", m_readFailureReported);
        return ReadFailed;
    }
    m_readFailureReported = false;
    return value;
}

int MiiRegTool::writeValueToRegister(int reg, unsigned short value)
{
    if (!m_access->writeRegister(reg, value)) {
        reportFailure("SIOCSMIIREG", m_writeFailureReported);
        return WriteFailed;
    }
    // Cleared before the read-back, because the write itself worked; a failing read-back is
    // tracked by the read flag, though the caller still gets WriteFailed.
    m_writeFailureReported = false;
    uint16_t readBack = 0;
    if (!m_access->readRegister(reg, readBack)) {
        reportFailure("SIOCGMIIREG", m_readFailureReported);
        return WriteFailed;
    }
    m_readFailureReported = false;
    return readBack;
}

// A failed read is reported as such, never as a link state or a count derived from -10.
int MiiRegTool::getLinkStatus()
{
    const int status = readValueFromRegister(1);
    // The sign is tested first: shifting and masking -10 would give 1, a link that is up. A status
    // of 4 gives 1.
    return status < 0 ? status : (status >> 2) & 1;
}

int MiiRegTool::getReceiveErrorCounter()
{
    return readValueFromRegister(18);
}

int MiiRegTool::getFalseCarrierSenseCounter()
{
    return readValueFromRegister(19);
}

int MiiRegTool::getIdleErrorCounter()
{
    const int value = readValueFromRegister(15);
    // Only the low byte is the count. Masking -10 would give 246, hence the test before it.
    return value < 0 ? value : value & 0xFF;
}

int MiiRegTool::getCRCErrorCounter()
{
    writeValueToRegister(30, 0x8000);
    return readValueFromRegister(20);
}

int MiiRegTool::getSQIValue()
{
    constexpr int sampleCount = 100;
    int samples[sampleCount];
    for (int &sample : samples) {
        writeValueToRegister(24, 0x0C00);
        writeValueToRegister(23, 0x0002);
        sample = readValueFromRegister(21);
        if (sample == ReadFailed)
            return ReadFailed;
    }
    return calculateSqi(samples, sampleCount);
}

// Averages the samples in decibels relative to 32768 and grades how far the mean lies below -20
// dB. If every sample is 104, the mean is about -25, d is about 5 and the grade is 3.
int MiiRegTool::calculateSqi(int *samples, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += 10.0f * std::log10(float(samples[i]) / 32768.0f);
    const float d = -20.0f - sum / float(count);
    // A negative sample or a count of 0 makes d NaN, which fails every comparison below and would
    // end as 5.
    if (std::isnan(d) || d < 0.0f)
        return 0;
    if (d < 2.0f)
        return 1;
    if (d < 4.0f)
        return 2;
    if (d < 7.0f)
        return 3;
    if (d <= 10.0f)
        return 4;
    return 5;
}

int MiiRegTool::resetInterface()
{
    return writeValueToRegister(0, 0x8000);
}

// Stops at the first failed step: earlier writes stay in place and register 0 is not touched. On
// success the result is register 0 as read back.
int MiiRegTool::setLinkParameters(bool flag, int number)
{
    // Order matters: each write to register 23 is directly followed by its partner write to
    // register 21, so the pairs must stay together.
    static const struct
    {
        int reg;
        unsigned short value;
    } sequence[] = {
            {24, 0x0C00}, {23, 0x0001}, {21, 0x0027}, {23, 0x0F92}, {21, 0x9225},
            {14, 0xAC00}, {23, 0x0FFD}, {21, 0x1C3F}, {23, 0x0FFE}, {21, 0x1C3F},
            {23, 0x0F99}, {21, 0x7180}, {23, 0x0F9A}, {21, 0x34C0},
    };
    for (const auto &step : sequence) {
        if (writeValueToRegister(step.reg, step.value) == WriteFailed)
            return WriteFailed;
    }
    // Built from zero, so bits not set here are cleared: true with 100 writes 0x0208, false with
    // any other number writes 0.
    unsigned short control = 0;
    if (number == 100)
        control |= 0x0200;
    if (flag)
        control |= 0x0008;
    return writeValueToRegister(0, control);
}

} // namespace Velk
