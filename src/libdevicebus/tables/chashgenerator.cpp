#include "libdevicebus/tables/chashgenerator.h"

namespace velk {
namespace devicelib {

quint64 CHashGenerator::generateHash(const char *text)
{
    quint64 hash = 5381;
    if (!text)
        return hash;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        hash = hash * 33 + *p;
    return hash;
}

} // namespace devicelib
} // namespace velk
