#include "libdevicebus/firmware/hexstring.h"

#include <cstring>
#include <stdexcept>

namespace velk {
namespace devicelib {

unsigned int HexStrToInt(const char *text, int count)
{
    // Only -1 reads to the terminator; any other negative count is "0 or less".
    if (count == -1)
        count = text ? int(std::strlen(text)) : 0;
    if (count <= 0)
        return 0;
    if (count > 8)
        throw std::invalid_argument("more than 8 hexadecimal digits");
    unsigned int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        unsigned int digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else
            throw std::invalid_argument("not a hexadecimal digit");
        value = (value << 4) | digit;
    }
    return value;
}

unsigned char UIntToStrHex(unsigned int value, unsigned char *out)
{
    static const char digits[] = "0123456789ABCDEF";
    unsigned char count = 1;
    for (unsigned int rest = value >> 4; rest; rest >>= 4)
        ++count;
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(digits[value & 0xF]);
        value >>= 4;
    }
    return count;
}

void FillStr(char *text, unsigned int width, char fill)
{
    const size_t length = std::strlen(text);
    if (length >= width)
        return;
    const size_t shift = width - length;
    std::memmove(text + shift, text, length);
    std::memset(text, fill, shift);
}

} // namespace devicelib
} // namespace velk
