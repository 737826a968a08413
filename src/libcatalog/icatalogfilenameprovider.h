#pragma once

#include "libcatalog/libcatalog_export.h"

#include <QString>

// Turns a catalog id into the catalog's file name, so the catalogs library needs no link to the
// registry that implements it. Implementations are called from any thread that loads a catalog.
class LIBCATALOG_EXPORT ICatalogFileNameProvider
{
public:
    // The file name without directory; empty when the id is unknown.
    virtual QString findCatalogFileName(const QString &catalogId) = 0;
    virtual ~ICatalogFileNameProvider();
};
