#pragma once

#include <QSet>
#include <QString>

namespace Tavrin::CATManagement {

// The catalogs allowed on every unit, as country_language_catalogId keys.
QSet<QString> builtInAllowedCatalogs();

} // namespace Tavrin::CATManagement
