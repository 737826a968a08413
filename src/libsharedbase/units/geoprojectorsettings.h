#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::View3d {

// The fixed coordinate-system texts of the pseudo-Mercator projection.
class LIBSHAREDBASE_EXPORT GeoProjectorSettings
{
public:
    // Taken when a project's text is empty or "WKT:UNKNOWN"; carries the "WKT:" prefix.
    static QString getDefaultPseudoMercatorWKT();
    // Used when the projector is initialised from a map.
    static QString getValidPseudoMercatorWKT();
    // EPSG 3857 in its indented multi-line form.
    static QString getValidPseudoMercatorWKT_2();
};

} // namespace Tavrin::View3d
