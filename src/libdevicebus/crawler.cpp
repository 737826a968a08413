#include "libdevicebus/crawler.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

Crawler::Crawler(const Device &prototype) : Device(prototype) { }

void Crawler::registerNodes()
{
    Device::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceCrawler(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
