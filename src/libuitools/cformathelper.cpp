#include "libuitools/cformathelper.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "libsharedbase/units/lengthunitsconverter.h"
#include "libvideooverlay/speedunitsconverter.h"

#include <cmath>

namespace Tavrin::UiTools {

using Shared::CLocaleSupport;

namespace {

bool inFeet()
{
    return CLocaleSupport::getDistanceUnit() == Base::Feet;
}

} // namespace

CFormatHelper::CFormatHelper(QObject *parent)
    : QObject(parent),
      m_tempUnits_C(QString::fromUtf8(CLocaleSupport::tempUnits_C)),
      m_tempUnits_F(QString::fromUtf8(CLocaleSupport::tempUnits_F)),
      m_speedUnits_m_per_sec(QString::fromUtf8(CLocaleSupport::speedUnits_m_per_sec)),
      m_speedUnits_ft_per_sec(QString::fromUtf8(CLocaleSupport::speedUnits_ft_per_sec)),
      m_speedUnits_inch_per_sec(QString::fromUtf8(CLocaleSupport::speedUnits_inch_per_sec)),
      m_speedUnits_m_per_min(QString::fromUtf8(CLocaleSupport::speedUnits_m_per_min)),
      m_speedUnits_ft_per_min(QString::fromUtf8(CLocaleSupport::speedUnits_ft_per_min)),
      m_speedUnits_inch_per_min(QString::fromUtf8(CLocaleSupport::speedUnits_inch_per_min)),
      m_speedUnits_cm_per_sec(QString::fromUtf8(CLocaleSupport::speedUnits_cm_per_sec)),
      m_angleUnits_hour(QString::fromUtf8(CLocaleSupport::angleUnits_hour)),
      m_angleUnits_degree(QString::fromUtf8(CLocaleSupport::angleUnits_degree)),
      m_angleUnits_percent(QString::fromUtf8(CLocaleSupport::angleUnits_percent)),
      m_pressureUnits_mbar(QString::fromUtf8(CLocaleSupport::pressureUnits_mbar)),
      m_pressureUnits_atm(QString::fromUtf8(CLocaleSupport::pressureUnits_atm)),
      m_pressureUnits_pa(QString::fromUtf8(CLocaleSupport::pressureUnits_pa)),
      m_distanceUnits_m(QString::fromUtf8(CLocaleSupport::distanceUnits_m)),
      m_distanceUnits_ft(QString::fromUtf8(CLocaleSupport::distanceUnits_ft)),
      m_distanceUnits_inch(QString::fromUtf8(CLocaleSupport::distanceUnits_inch)),
      m_distanceUnits_m_singlePrec(QStringLiteral("m[.x]")),
      m_distanceUnits_ft_singlePrec(QStringLiteral("ft[.x]")),
      m_distanceUnits_inch_singlePrec(QStringLiteral("inch[.x]")),
      m_distanceUnits_m_doublePrec(QStringLiteral("m[.xx]")),
      m_distanceUnits_ft_doublePrec(QStringLiteral("ft[.xx]")),
      m_distanceUnits_inch_doublePrec(QStringLiteral("inch[.xx]"))
{
    connect(Shared::GlobalLocaleData::instance(), &Shared::GlobalLocaleData::localeChanged, this,
            &CFormatHelper::currentLocaleChanged);
}

QLocale CFormatHelper::currentLocale() const
{
    return CLocaleSupport::getCurrentLocale();
}

bool CFormatHelper::APStyle() const
{
    return CLocaleSupport::APStyle();
}

QString CFormatHelper::currentLocaleName() const
{
    return currentLocale().name();
}

QString CFormatHelper::variantToLocalizedString(const QVariant &value, const QString &format) const
{
    return CLocaleSupport::variantToLocalizedString(value, format);
}

QString CFormatHelper::distanceValueToLocalizedString(double distanceValue, bool bIncludeUnit) const
{
    return CLocaleSupport::distanceValueToLocalizedString(distanceValue, bIncludeUnit, true);
}

double CFormatHelper::distanceValueFromLocalizedString(const QString &value) const
{
    return CLocaleSupport::distanceValueFromLocalizedString(value);
}

QString CFormatHelper::distanceUnitString() const
{
    return inFeet() ? m_distanceUnits_ft : m_distanceUnits_m;
}

QString CFormatHelper::distanceUnitStringForOsd() const
{
    return inFeet() ? m_distanceUnits_ft_doublePrec : m_distanceUnits_m_doublePrec;
}

QString CFormatHelper::dateToString(const QDate &date, const QString &format) const
{
    return variantToLocalizedString(date, format);
}

QString CFormatHelper::timeToString(const QTime &time, const QString &format) const
{
    return variantToLocalizedString(time, format);
}

QString CFormatHelper::getDateFormat() const
{
    return CLocaleSupport::getDateFormat();
}

QString CFormatHelper::getTimeFormat() const
{
    return CLocaleSupport::getTimeFormat();
}

QString CFormatHelper::getDateTimeFormat() const
{
    return CLocaleSupport::getDateTimeFormat();
}

QString CFormatHelper::getTempFormat() const
{
    return CLocaleSupport::getTemperatureUnitString();
}

double CFormatHelper::convertLength(const QString &from, const QString &to,
                                    const QVariant &value) const
{
    bool ok = false;
    double number = value.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        number = 0.0;
    return Shared::LengthUnitsConverter::convert(from, to, number);
}

QString CFormatHelper::templateColumnUnit(const QString &columnName) const
{
    const QString unit =
            Shared::GlobalLocaleData::instance()->catalogTemplateColumnUnit(columnName);
    return unit.isEmpty() ? distanceUnitString() : unit;
}

QString CFormatHelper::getSpeedString(const QVariant &value) const
{
    const QString unit = inFeet() ? m_speedUnits_ft_per_min : m_speedUnits_m_per_min;
    bool ok = false;
    const double speed = value.toDouble(&ok);
    if (!ok || !std::isfinite(speed))
        return value.toString() + QLatin1Char(' ') + unit;
    const double converted =
            inFeet() ? VideoOverlay::SpeedUnitsConverter::convertBaseTo__ft_per_min(speed)
                     : VideoOverlay::SpeedUnitsConverter::convertBaseTo__m_per_min(speed);
    return QString::number(converted, 'f', 2) + QLatin1Char(' ') + unit;
}

} // namespace Tavrin::UiTools
