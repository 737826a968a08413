#include "liblogdb/dbresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initDbResources()
{
    Q_INIT_RESOURCE(DbResources);
}

namespace Velk::LoggingDatabase {

void initResources()
{
    initDbResources();
}

} // namespace Velk::LoggingDatabase
