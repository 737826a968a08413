/*
 * Holds the locale and distance unit of the open project and signals their changes. A loaded
 * template enters through onNewTemplateLoaded and is handed to takeLoadedTemplate, which stores
 * template and unit first and then sets the locale from the country and language codes. Fields are
 * written under m_mutex, but signals go out after its release, since slots read back through
 * functions that lock it again. GlobalLocaleData listens to localeChanged and uses the device
 * locale while localeValid is false.
 */
#include "libsharedbase/locale/cprojectlocaledata.h"

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"

#include "libsharedbase/locale/ccountrylanguagecodeconversion.h"

#include "liblogging/clogger.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Shared {

using Tavrin::Base::DistanceUnit;
using Tavrin::Logging::CLogger;

CProjectLocaleData *CProjectLocaleData::m_pInstance = nullptr;

CProjectLocaleData *CProjectLocaleData::instance()
{
    // The static makes first use thread-safe. The object is not deleted here, so the pointer
    // outlives other static objects.
    static CProjectLocaleData *const object = [] {
        m_pInstance = new CProjectLocaleData;
        return m_pInstance;
    }();
    return object;
}

CProjectLocaleData::CProjectLocaleData() : QObject(nullptr) { }

CProjectLocaleData::~CProjectLocaleData() = default;

void CProjectLocaleData::setUnitType(DistanceUnit unitType)
{
    QMutexLocker locker(&m_mutex);
    m_unitType = unitType;
}

// An explicit unit wins over the locale. Without one, country "USA" gives Feet and "D" gives
// Meter; without a valid locale the answer is Unknown, and GlobalLocaleData decides by the default
// locale.
DistanceUnit CProjectLocaleData::distanceUnitType() const
{
    QMutexLocker locker(&m_mutex);
    if (m_unitType != Tavrin::Base::Unknown)
        return m_unitType;
    if (!m_localeValid)
        return Tavrin::Base::Unknown;
    return m_locale.measurementSystem() == QLocale::ImperialUSSystem ? Tavrin::Base::Feet
                                                                     : Tavrin::Base::Meter;
}

QLocale CProjectLocaleData::localeCopy() const
{
    QMutexLocker locker(&m_mutex);
    return m_locale;
}

bool CProjectLocaleData::localeValid() const
{
    QMutexLocker locker(&m_mutex);
    return m_localeValid;
}

void CProjectLocaleData::setLocale(const QString &countryCode, const QString &languageCode)
{
    QLocale locale(CCountryLanguageCodeConversion::languageFromLanguageCode(languageCode),
                   CCountryLanguageCodeConversion::countryFromCountryCode(countryCode));
    // Without this, 1234.5 could be written as "1,234.5", which distanceValueFromLocalizedString
    // turns into "1.234.5" and reads as 0.0.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    {
        QMutexLocker locker(&m_mutex);
        m_locale = locale;
        m_localeValid = true;
    }
    // The lock must be gone by now: GlobalLocaleData::projectLocaleChanged runs as a direct slot
    // and calls localeValid, and locking the non-recursive mutex twice would deadlock.
    emit localeChanged();
    logLocale();
}

void CProjectLocaleData::unsetLocale()
{
    {
        QMutexLocker locker(&m_mutex);
        // m_locale and m_unitType keep their values; only this flag says that the locale no longer
        // counts, so test localeValid before using localeCopy.
        m_localeValid = false;
    }
    logLocale();
    emit localeChanged();
}

void CProjectLocaleData::logLocale()
{
    const QLocale locale = localeCopy();
    CLogger::logMessage(CLogger::Info, QStringLiteral("Locale"),
                        QStringLiteral("Locale set to project ") + locale.name()
                                + QStringLiteral(" ms: ")
                                + QString::number(int(locale.measurementSystem()))
                                + QStringLiteral(" decimal: ") + locale.decimalPoint());
}

QString CProjectLocaleData::requestTemplateColumnUnit(const QString &boundColumn) const
{
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> catalogTemplate;
    {
        QMutexLocker locker(&m_mutex);
        // The copied shared pointer keeps the template alive during the search even if
        // takeLoadedTemplate replaces it meanwhile, so the loops run without the lock.
        catalogTemplate = m_template;
    }
    if (!catalogTemplate)
        return QString();
    for (int v = 0; v < catalogTemplate->programViewCount(); ++v) {
        const Tavrin::Templates::CProgramView *view = catalogTemplate->programView(v);
        // The first matching column of a view with this key decides, even if its unit is empty.
        if (!view || view->key() != QLatin1String("detail_s"))
            continue;
        for (int c = 0; c < view->columnCount(); ++c) {
            const Tavrin::Templates::CTemplateColumn *column = view->column(c);
            if (column && column->boundColumn() == boundColumn)
                return column->unit();
        }
    }
    return QString();
}

DistanceUnit CProjectLocaleData::unitFromText(const QString &unit)
{
    if (unit == QLatin1String("m"))
        return Tavrin::Base::Meter;
    if (unit == QLatin1String("ft"))
        return Tavrin::Base::Feet;
    if (unit == QLatin1String("inch"))
        return Tavrin::Base::Inch;
    // Unknown makes distanceUnitType fall back to the locale.
    return Tavrin::Base::Unknown;
}

void CProjectLocaleData::takeLoadedTemplate(
        const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate,
        bool catalogDescriptorFound, const QString &catalogId, const QString &countryCode,
        const QString &langCode)
{
    bool unitChanged = false;
    {
        QMutexLocker locker(&m_mutex);
        m_template = catalogTemplate;
        // A null template replaces the old one but leaves the unit as it was.
        if (m_template) {
            const DistanceUnit unit = unitFromText(m_template->unit());
            // Stored units are compared, not effective ones: Unknown to Meter is a change even
            // where the locale already gave Meter.
            unitChanged = unit != m_unitType;
            m_unitType = unit;
        }
    }
    if (unitChanged)
        emit projectDistanceUnitChanged();
    // Without a descriptor the former locale stays in force and localeChanged is not emitted.
    if (catalogDescriptorFound) {
        setLocale(countryCode, langCode);
    } else {
        CLogger::logMessage(CLogger::Warning, QStringLiteral("Locale"),
                            QStringLiteral("Cannot find catalog descriptor for id: <") + catalogId
                                    + QStringLiteral("> "));
    }
}

void CProjectLocaleData::onNewTemplateLoaded(
        Tavrin::Base::GUID templateId, Tavrin::CATManagement::CTemplateManager &templateManager,
        const Tavrin::CATManagement::CCatalogTemplateRegistry &catTplRegistry,
        const QString &catalogId, const QString &countryCode, const QString &langCode)
{
    const QSharedPointer<Tavrin::Templates::CCatalogTemplate> loaded =
            templateManager.getTemplateFromCache(templateId);
    // The descriptor is only tested for existence; the country and language codes come from the
    // caller.
    const bool descriptorFound = catTplRegistry.catalogByUniqueId(catalogId) != nullptr;
    takeLoadedTemplate(loaded, descriptorFound, catalogId, countryCode, langCode);
}

} // namespace Tavrin::Shared
