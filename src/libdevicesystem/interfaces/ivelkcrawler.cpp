/*
 * Supplies the one destructor body that every IVelkCrawler implementation ends in.
 */
#include "libdevicesystem/interfaces/ivelkcrawler.h"

namespace Velk::Library {

IVelkCrawler::~IVelkCrawler() = default;

} // namespace Velk::Library
