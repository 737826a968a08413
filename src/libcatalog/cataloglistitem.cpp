/*
 * Passes key, text and value to the base entry, keeps the placeholder itself and logs the
 * creation.
 */
#include "libcatalog/cataloglistitem.h"

#include "liblogging/clogger.h"

namespace Tavrin::Catalogs {

using Tavrin::Logging::CLogger;

CatalogListItem::CatalogListItem(const QString &key, const QString &text, const QString &value,
                                 const QString &placeHolder)
    : ListItem(QVariant(key), text, value), m_placeHolder(placeHolder)
{
    static const QString source = QStringLiteral("CatalogListItem");
    // Tested here so that the message is not put together for every entry when debug logging is
    // off.
    if (CLogger::logLevel() >= CLogger::Debug) {
        CLogger::logMessage(CLogger::Debug, source,
                            QStringLiteral("Catalog item created key:") + key
                                    + QStringLiteral(" value:") + value);
    }
    // A blank key is only reported; the entry is still built.
    if (key.trimmed().isEmpty())
        CLogger::logMessage(CLogger::Error, source,
                            QStringLiteral("Catalog item created with empty key!"));
}

} // namespace Tavrin::Catalogs
