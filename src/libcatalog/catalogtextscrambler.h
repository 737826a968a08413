#pragma once

#include "libcatalog/libcatalog_export.h"

#include <QString>
#include <QStringRef>

namespace Tavrin::Catalogs {

// The text columns of catalog files hold their UTF-8 bytes as hexadecimal pairs, each byte
// rotated by an amount fixed by its position. Both directions are stateless.
LIBCATALOG_EXPORT QString unscrambleCatalogText(const QStringRef &value);
// The inverse, for whoever writes catalog files.
LIBCATALOG_EXPORT QString scrambleCatalogText(const QString &text);

} // namespace Tavrin::Catalogs
