/*
 * Answers which catalogs and templates exist, which belong together and which may be offered for a
 * country and language. Catalogs, templates and mappings come from the constructor, while
 * setupTables derives two more tables: the allowed set of "country_language_catalog" keys and the
 * joining table, which lists extra catalogs under "country_language". Catalog queries draw
 * candidates from both the catalogs' own codes and the joining table, then filter them by the
 * allowed set. Template queries walk the mappings and resolve ids through the template hash.
 */
#include "libcatmanager/ccatalogtemplateregistry.h"

#include "libcatalog/catalogmanager.h"
#include "libcatmanager/builtinallowedcatalogs.h"
#include "libcatmanager/catalogjoiningreader.h"
#include "libcatmanager/plainfilename.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedjson.h"
#include "libmisc/boundedread.h"
#include "libmisc/capplicationdirectories.h"
#include "libsharedbase/locale/ccountrylanguagecodeconversion.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Tavrin::CATManagement {

const char CCatalogTemplateRegistry::PlumberCatalogId[] = "c401b0a9-b664-45d6-8612-69d536a157ce";

namespace {

// "DEU" and "ENG" give "DEU_ENG". Other methods split such keys at the underscore again, so a code
// must not contain one itself.
QString joinKey(const QString &country, const QString &language)
{
    return country + QLatin1Char('_') + language;
}

} // namespace

CCatalogTemplateRegistry::CCatalogTemplateRegistry()
{
    setupTables();
}

CCatalogTemplateRegistry::CCatalogTemplateRegistry(const CatalogHash &catalogs,
                                                   const TemplateHash &templates,
                                                   const MappingList &mappings)
    : m_catalogs(catalogs), m_templates(templates), m_mappings(mappings)
{
    setupTables();
}

// A pointer may occur only once in its container, or it would be deleted twice. Pointers returned
// by the lookups end with the registry.
CCatalogTemplateRegistry::~CCatalogTemplateRegistry()
{
    qDeleteAll(m_mappings);
    qDeleteAll(m_catalogs);
    qDeleteAll(m_templates);
}

void CCatalogTemplateRegistry::setupTables()
{
    // The built-in keys come first and the settings file is united with them, so the file can add
    // catalogs but not withdraw any.
    m_allowedCatalogs = builtInAllowedCatalogs();
    setupAllowedCatalogs();
    // The result is not needed: without a readable joining file the table simply starts empty and
    // setup goes on.
    CatalogJoiningReader().readXml(CApplicationDirectories::readonlyConfigDirectory()
                                           + QStringLiteral("CatalogJoining.xml"),
                                   m_joining);
    // Last, so it sees every allowed key and its joining entries are the newest.
    setupPlumberCatalogs();
}

// An empty result stands for an unknown id, a catalog without object types or a refused file name.
QString CCatalogTemplateRegistry::findCatalogFileName(const QString &catalogId)
{
    const CCatalogDescriptor *catalog = catalogByUniqueId(catalogId);
    if (!catalog || !catalog->objectType())
        return QString();
    const QString fileName = catalog->fileName();
    // The name is built from the catalog's key, so a key that does not form a plain file name is
    // logged and refused here before it can be used as a path.
    if (!isPlainFileName(fileName)) {
        const QVariant values[] = {catalogId, fileName};
        Logging::CLogger::logMessage(Logging::CLogger::Warning,
                                     QStringLiteral("CATManagementLibrary"),
                                     QStringLiteral("Catalog key refused, not a file name in the "
                                                    "catalog folder:"),
                                     values, 2);
        return QString();
    }
    return fileName;
}

// Null for an unknown id; the registry keeps ownership of what it returns.
CCatalogDescriptor *CCatalogTemplateRegistry::catalogByUniqueId(const QString &catalogId) const
{
    return m_catalogs.value(catalogId, nullptr);
}

CTemplateDescriptor *CCatalogTemplateRegistry::templateByUniqueId(const QString &templateId) const
{
    return m_templates.value(templateId, nullptr);
}

// An exact, case-sensitive match of the whole key, for example "DEU_ENG_" followed by the catalog
// id.
bool CCatalogTemplateRegistry::isCatAllowed(const QString &countryCode, const QString &languageCode,
                                            const QString &catalogId) const
{
    return m_allowedCatalogs.contains(joinKey(countryCode, languageCode) + QLatin1Char('_')
                                      + catalogId);
}

QList<CCatalogDescriptor *> CCatalogTemplateRegistry::getCatalogsFor(
        const QString &countryCode, const QString &languageCode,
        CCatalogDescriptor::ObjectTypes objectTypes, bool only3D) const
{
    QList<CCatalogDescriptor *> result;
    QSet<QString> seen;
    // The hash has no defined order, so neither has this first part of the result.
    for (CCatalogDescriptor *catalog : m_catalogs) {
        if (catalog->countryCode() != countryCode || catalog->languageCode() != languageCode
            || !(catalog->objectType() & objectTypes) || seen.contains(catalog->id()))
            continue;
        // Marked before the 3D and permission tests, so that a catalog rejected by one of them
        // does not come back through a joining entry below.
        seen.insert(catalog->id());
        if (only3D && !Catalogs::CatalogManager::instance()->is3DSupportedCatalog(catalog->id()))
            continue;
        if (isCatAllowed(countryCode, languageCode, catalog->id()))
            result.append(catalog);
    }
    // Joined catalogs follow, newest entry first; they are not put through the 3D test.
    const QList<JoiningCatTpl> joined = m_joining.values(joinKey(countryCode, languageCode));
    for (const JoiningCatTpl &entry : joined) {
        // The joining file may name catalogs that the registry does not hold; those are skipped.
        CCatalogDescriptor *catalog = m_catalogs.value(entry.catalogId, nullptr);
        if (!catalog || seen.contains(entry.catalogId) || !(catalog->objectType() & objectTypes))
            continue;
        seen.insert(entry.catalogId);
        if (isCatAllowed(countryCode, languageCode, entry.catalogId))
            result.append(catalog);
    }
    return result;
}

QStringList CCatalogTemplateRegistry::availableCountries() const
{
    QSet<QString> countries;
    for (const CCatalogDescriptor *catalog : m_catalogs) {
        if (isCatAllowed(catalog->countryCode(), catalog->languageCode(), catalog->id()))
            countries.insert(catalog->countryCode());
    }
    // Joined catalogs can open a country in which no catalog of its own is listed.
    for (const QString &key : m_joining.uniqueKeys()) {
        // "DEU_ENG" splits into "DEU" as part 0 and "ENG" as part 1.
        const QString country = key.section(QLatin1Char('_'), 0, 0);
        const QString language = key.section(QLatin1Char('_'), 1, 1);
        // value() gives the newest entry of a key, which is the plumber catalog for the "_ENG"
        // keys filled by setupPlumberCatalogs.
        const QString catalogId = m_joining.value(key).catalogId;
        if (isCatAllowed(country, language, catalogId) && m_catalogs.contains(catalogId))
            countries.insert(country);
    }
    return countries.values();
}

QStringList CCatalogTemplateRegistry::languagesForCountry(const QString &countryCode) const
{
    QStringList languages;
    for (const CCatalogDescriptor *catalog : m_catalogs) {
        // A language is added at its first allowed catalog; one that is not allowed does not keep
        // a later one from adding it.
        if (catalog->countryCode() == countryCode && !languages.contains(catalog->languageCode())
            && isCatAllowed(countryCode, catalog->languageCode(), catalog->id()))
            languages.append(catalog->languageCode());
    }
    for (const QString &key : m_joining.uniqueKeys()) {
        const QString country = key.section(QLatin1Char('_'), 0, 0);
        const QString language = key.section(QLatin1Char('_'), 1, 1);
        const QString catalogId = m_joining.value(key).catalogId;
        if (country == countryCode && m_catalogs.contains(catalogId)
            && isCatAllowed(country, language, catalogId) && !languages.contains(language))
            languages.append(language);
    }
    return languages;
}

// The result follows the order of the mappings, with each template listed once however many
// mappings name it.
QList<CTemplateDescriptor *> CCatalogTemplateRegistry::templatesForCatalog(
        const QString &catalogId) const
{
    QList<CTemplateDescriptor *> result;
    QSet<QString> met;
    for (const CCatalogTemplateMap *mapping : m_mappings) {
        if (mapping->catalogId() != catalogId || met.contains(mapping->templateId()))
            continue;
        met.insert(mapping->templateId());
        // A mapping to a template the registry does not list is skipped: callers use every
        // entry of the list.
        if (CTemplateDescriptor *descriptor = m_templates.value(mapping->templateId(), nullptr))
            result.append(descriptor);
    }
    return result;
}

// Chooses in two stages: a default named by the joining entries for the key wins over the mappings
// marked as default. An empty joining key skips the first stage.
CTemplateDescriptor *CCatalogTemplateRegistry::defaultTemplateForCatalog(
        const QString &catalogId, const QString &joiningKey) const
{
    QList<const CCatalogTemplateMap *> mappings;
    QSet<QString> templateIds;
    for (const CCatalogTemplateMap *mapping : m_mappings) {
        if (mapping->catalogId() == catalogId) {
            mappings.append(mapping);
            templateIds.insert(mapping->templateId());
        }
    }
    if (!joiningKey.isEmpty()) {
        const QList<JoiningCatTpl> entries = m_joining.values(joiningKey);
        // Newest entry first. Its default counts only if it is also mapped to this catalog;
        // otherwise the next older entry is tried, and finally the marked mappings.
        for (const JoiningCatTpl &entry : entries) {
            if (entry.catalogId == catalogId && templateIds.contains(entry.defaultTpl))
                return m_templates.value(entry.defaultTpl, nullptr);
        }
    }
    // The first marked mapping decides. The result is null if none is marked or if its template is
    // not in the registry.
    for (const CCatalogTemplateMap *mapping : qAsConst(mappings)) {
        if (mapping->isDefault())
            return m_templates.value(mapping->templateId(), nullptr);
    }
    return nullptr;
}

int CCatalogTemplateRegistry::mappingCount() const
{
    return m_mappings.size();
}

// Valid indexes run from 0 to mappingCount() - 1; others give null. The mapping stays owned by the
// registry.
const CCatalogTemplateMap *CCatalogTemplateRegistry::mappingByIndex(int index) const
{
    return index >= 0 && index < m_mappings.size() ? m_mappings.at(index) : nullptr;
}

CCatalogTemplateMap *CCatalogTemplateRegistry::mappingByIndex(int index)
{
    return index >= 0 && index < m_mappings.size() ? m_mappings.at(index) : nullptr;
}

QSet<QString> CCatalogTemplateRegistry::loadAllowedCatalogs(const QString &fileName,
                                                            bool fromResource) const
{
    QFile file(fromResource ? QStringLiteral(":/") + fileName : fileName);
    // A file that cannot be opened gives an empty set, which adds nothing when united with the
    // built-in keys.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The size limit applies while reading, before the parser sees the data.
    const QJsonDocument document = Misc::BoundedJson::parse(
            Misc::readBounded(file, Misc::JsonLimits::DefaultMaximumBytes));
    file.close();
    if (!document.isObject())
        return {};

    QSet<QString> keys;
    const QJsonArray entries = document.object().value(QStringLiteral("allowedCatalogs")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QJsonValue enabled = entry.value(QStringLiteral("enabled"));
        // Accepts the boolean true and the exact string "true"; a missing value, 1 or "True"
        // leaves the entry out.
        if (enabled != QJsonValue(true) && enabled != QJsonValue(QStringLiteral("true")))
            continue;
        // Has to build the same form that isCatAllowed looks up. The three values are put in by
        // one arg() call, so a "%1" inside a value is not replaced in turn.
        keys.insert(QStringLiteral("%1_%2_%3")
                            .arg(entry.value(QStringLiteral("country")).toString(),
                                 entry.value(QStringLiteral("lang")).toString(),
                                 entry.value(QStringLiteral("catalog")).toString()));
    }
    return keys;
}

void CCatalogTemplateRegistry::setupAllowedCatalogs()
{
    m_allowedCatalogs.unite(loadAllowedCatalogs(CApplicationDirectories::settingsDirectory()
                                                        + QStringLiteral("AllowedCatalogs.json"),
                                                false));
}

void CCatalogTemplateRegistry::setupPlumberCatalogs()
{
    // The countries are gathered first because the loop below inserts into the set being read
    // here.
    QSet<QString> countries;
    for (const QString &key : qAsConst(m_allowedCatalogs))
        countries.insert(key.section(QLatin1Char('_'), 0, 0));
    const QString plumber = QLatin1String(PlumberCatalogId);
    const QStringList known = Shared::CCountryLanguageCodeConversion::getCountryList();
    // Only countries from the conversion table are served; a key prefix that is not in it gets no
    // plumber catalog.
    for (const QString &country : known) {
        if (!countries.contains(country))
            continue;
        // If "DEU_GER_x" is allowed, this adds "DEU_ENG_" plus the plumber id. Both inserts are
        // needed: the joining entry makes the catalog a candidate, and the allowed key lets it
        // pass the filter. Calling the method again would add a second joining entry, as a multi
        // hash keeps duplicates.
        m_allowedCatalogs.insert(country + QStringLiteral("_ENG_") + plumber);
        m_joining.insert(country + QStringLiteral("_ENG"), JoiningCatTpl{plumber, QString()});
    }
}

} // namespace Tavrin::CATManagement
