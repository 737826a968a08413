/*
 * Defines the destructor outside the header, so this library holds it.
 */
#include "libcatalog/icatalogfilenameprovider.h"

ICatalogFileNameProvider::~ICatalogFileNameProvider() = default;
