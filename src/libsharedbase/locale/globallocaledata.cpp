/*
 * Decides which locale and distance unit are in force: the project's if it has them, otherwise the
 * device locale and the unit of the default locale. It also sets QLocale's default, so that plain
 * QLocale() objects created afterwards follow the same choice. Project changes are passed on
 * through this object's own localeChanged, so listeners need only one connection.
 */
#include "libsharedbase/locale/globallocaledata.h"

#include "libsharedbase/locale/cprojectlocaledata.h"

namespace Tavrin::Shared {

using Tavrin::Base::DistanceUnit;

GlobalLocaleData *GlobalLocaleData::m_pInstance = nullptr;

GlobalLocaleData *GlobalLocaleData::instance()
{
    static GlobalLocaleData *const object = [] {
        m_pInstance = new GlobalLocaleData;
        return m_pInstance;
    }();
    return object;
}

// The default locale at first use becomes the device locale, so this object has to exist before a
// project locale is set; the slot hears only later changes.
GlobalLocaleData::GlobalLocaleData() : QObject(nullptr), m_deviceLocale(QLocale())
{
    connect(CProjectLocaleData::instance(), &CProjectLocaleData::localeChanged, this,
            &GlobalLocaleData::projectLocaleChanged);
}

GlobalLocaleData::~GlobalLocaleData() = default;

QLocale GlobalLocaleData::deviceLocale() const
{
    QMutexLocker locker(&m_mutex);
    return m_deviceLocale;
}

QLocale GlobalLocaleData::locale() const
{
    const CProjectLocaleData *project = CProjectLocaleData::instance();
    return project->localeValid() ? project->localeCopy() : deviceLocale();
}

DistanceUnit GlobalLocaleData::distanceUnitType() const
{
    const DistanceUnit unit = CProjectLocaleData::instance()->distanceUnitType();
    if (unit != Tavrin::Base::Unknown)
        return unit;
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? Tavrin::Base::Feet
                                                                      : Tavrin::Base::Meter;
}

QString GlobalLocaleData::catalogTemplateColumnUnit(const QString &boundColumn) const
{
    return CProjectLocaleData::instance()->requestTemplateColumnUnit(boundColumn);
}

void GlobalLocaleData::setDefaultLocale(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
}

void GlobalLocaleData::setDeviceLocale(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    {
        QMutexLocker locker(&m_mutex);
        m_deviceLocale = locale;
    }
    // While a project locale is valid, the new device locale is only stored; projectLocaleChanged
    // picks it up once the project locale is unset.
    if (CProjectLocaleData::instance()->localeValid())
        return;
    setDefaultLocale(locale);
    emit localeChanged();
}

void GlobalLocaleData::projectLocaleChanged()
{
    const CProjectLocaleData *project = CProjectLocaleData::instance();
    // The default is replaced before the signal, so slots that create a QLocale() already get the
    // new one.
    setDefaultLocale(project->localeValid() ? project->localeCopy() : deviceLocale());
    emit localeChanged();
}

} // namespace Tavrin::Shared
