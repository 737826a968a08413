#include "libvideooverlay/distanceunitsconverter.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/units/lengthunitsconverter.h"
#include "libvideooverlay/overlaylog.h"

namespace Tavrin::VideoOverlay {

using Shared::CLocaleSupport;

const char DistanceUnitsConverter::osdPrecisionIndicator[] = "[";

QString DistanceUnitsConverter::convert(QVariant value, QString from, QString to)
{
    if (from.isEmpty())
        from = QString::fromUtf8(CLocaleSupport::distanceUnits_m);
    bool isNumber = false;
    double number = value.toDouble(&isNumber);
    if (!isNumber) {
        overlayLog(Logging::CLogger::Debug,
                   QStringLiteral("DistanceUnitsConverter - Units converter not found"));
        return value.toString();
    }
    if (to.isEmpty())
        to = CLocaleSupport::getDistanceUnitString();
    bool twoDecimals = true;
    if (to.contains(QLatin1String(osdPrecisionIndicator))) {
        const QStringList parts = to.split(QLatin1String(osdPrecisionIndicator));
        to = parts.at(0);
        twoDecimals = parts.at(1) != QLatin1String(".x]");
    }
    if (from != to)
        number = Shared::LengthUnitsConverter::convert(from, to, number);
    return CLocaleSupport::distanceValueToLocalizedString(number, false, twoDecimals);
}

QString DistanceUnitsConverter::getSuffix(QString unit)
{
    if (unit.isEmpty())
        return CLocaleSupport::getDistanceUnitString();
    return unit.section(QLatin1String(osdPrecisionIndicator), 0, 0);
}

} // namespace Tavrin::VideoOverlay
