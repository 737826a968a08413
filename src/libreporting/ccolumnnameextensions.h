#pragma once

#include "libreporting/libreporting_export.h"

#include <QString>

namespace Tavrin::Reporting {

// The fixed parts of report column names: caption suffixes, the level separator, the pseudo
// columns of photo and 3D data sources and the metadata keys of 3D plan pictures.
class LIBREPORTING_EXPORT CColumnNameExtensions
{
public:
    CColumnNameExtensions() = delete;

    static QString columnCaptionIdentifier();
    static QString columnCaptionAlwaysIdentifier();
    static QString columnLevelSeparator();
    static QString photoFileName();
    static QString fullPhotoFileName();
    static QString photo3DFileName();
    static QString photo3DLegendManhole();
    static QString photo3DLegendPipe();
    static QString photo3DLegendCrawler();
    static QString photo3DCity();
    static QString photo3DStreet();
    static QString photo3DScale();
    static QString photo3DHouseNr();
    static QString photo3DPlotNr();
    static QString photo3DOperator();
    static QString planFileName();
};

} // namespace Tavrin::Reporting
