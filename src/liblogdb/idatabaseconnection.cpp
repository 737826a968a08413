/*
 * Defines the interface's virtual destructor out of line, inside the library.
 */
#include "liblogdb/idatabaseconnection.h"

namespace Velk::LoggingDatabase {

IDatabaseConnection::~IDatabaseConnection() = default;

} // namespace Velk::LoggingDatabase
