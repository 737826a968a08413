/*
 * Keeps the form's chain of choices consistent: the country decides the languages; country,
 * language and project type decide the standards; the standard picks default catalogs, and these
 * their templates. A setter of the chain typically stores its value, signals through q_ptr,
 * rebuilds the list below it and, with updateDependants true, passes a default to the next setter.
 * With false the values further down stay as they are, so a caller restoring stored values has to
 * set them from the country downwards. The remaining code cleans name parts, compares participant
 * records and supplies the translated names.
 */
#include "libapplogic/cprojectpropertylogicprivate.h"

#include "libapplogic/cprojectpropertylogic.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/standardprofiles.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libsettings/appstate.h"
#include "libsharedbase/types/projecttypeglobal.h"
#include "libtranslation/ctranslator.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Tavrin::AppLogic {

using CATManagement::CCatalogDescriptor;
using CATManagement::StandardProfiles;

const QString CProjectPropertyLogicPrivate::typeSimpleProjectStr = QStringLiteral("PRO");
const QString CProjectPropertyLogicPrivate::typeStandardProjectStr = QStringLiteral("TVI");
const QString CProjectPropertyLogicPrivate::type3dprojectStr = QStringLiteral("PRO3D");
const QString CProjectPropertyLogicPrivate::typeZDprojectStr = QStringLiteral("PUB");
// Type codes are compared as whole strings. The 3D restriction in this file tests for PRO3D, so
// the code 3D does not switch it on, and neither 3D nor PUB belongs to getProjectTypes().
const QString CProjectPropertyLogicPrivate::typeLegacy3dprojectStr = QStringLiteral("3D");

namespace {

const QString translationContext =
        QStringLiteral("Tavrin.Merivane.AppLogic.ProjectPropertyLogicPrivate");

// One translatable name. The tables of these rows are read again at each change of locale, so they
// hold the lookup data and not the finished text.
struct NameRow
{
    // The key of the hash that updateTranslations() fills, so for countries and languages it has
    // to equal the code the registry hands out.
    const char *code;
    // Passed to the translator as it stands: a spelling such as CountryNetherland is part of the
    // lookup and not something the user reads.
    const char *key;
    // The text handed to the translator along with the key; it is read as UTF-8.
    const char *text;
};

// The order of the rows has no effect, because the names go into a hash and the visible list is
// sorted by text when it is built. A country the registry offers without a row here would appear
// with an empty text.
const NameRow countryRows[] = {
        {"A", "CountryAustria", "Austria"},
        {"AUS", "CountryAustralia", "Australia"},
        {"B", "CountryBelgium", "Belgium"},
        {"BG", "CountryBulgaria", "Bulgaria"},
        {"CDN", "CountryCanada", "Canada"},
        {"CH", "CountrySwitzerland", "Switzerland"},
        {"CN", "CountryChina", "China"},
        {"COL", "CountryColumbia", "Colombia"},
        {"CZ", "CountryCzechRepublic", "Czech Republic"},
        {"D", "CountryGermany", "Germany"},
        {"DK", "CountryDenmark", "Denmark"},
        {"E", "CountrySpain", "Spain"},
        {"EST", "CountryEstonia", "Estonia"},
        {"ET", "CountryEgypt", "Egypt"},
        {"F", "CountryFrance", "France"},
        {"FIN", "CountryFinland", "Finland"},
        {"GR", "CountryGreece", "Greece"},
        {"H", "CountryHungary", "Hungary"},
        {"HR", "CountryCroatia", "Croatia"},
        {"I", "CountryItaly", "Italy"},
        {"IL", "CountryIsrael", "Israel"},
        {"J", "CountryJapan", "Japan"},
        {"LT", "CountryLithuania", "Lithuania"},
        {"LV", "CountryLatvia", "Latvia"},
        {"N", "CountryNorway", "Norway"},
        {"NL", "CountryNetherland", "Netherlands"},
        {"NZ", "CountryNewZealand", "New Zealand"},
        {"P", "CountryPortugal", "Portugal"},
        {"PL", "CountryPoland", "Poland"},
        {"RO", "CountryRomania", "Romania"},
        {"RUS", "CountryRussia", "Russia"},
        {"S", "CountrySweden", "Sweden"},
        {"SGP", "CountrySingapore", "Singapore"},
        {"SK", "CountrySlovakia", "Slovakia"},
        {"SLO", "CountrySlovenia", "Slovenia"},
        {"SRB", "CountrySerbia", "Serbia"},
        {"TR", "CountryTurkey", "Turkey"},
        {"UK", "CountryUnitedKingdom", "United Kingdom"},
        {"USA", "CountryUnitedStates", "United States"},
        {"CHL", "CountryChile", "Chile"},
        {"AR", "CountryArgentina", "Argentina"},
        {"MX", "CountryMexico", "Mexico"},
        {"PE", "CountryPeru", "Peru"},
        {"BR", "CountryBrazil", "Brazil"},
        {"ZA", "CountrySouthAfrica", "South Africa"},
        {"VE", "CountryVenezuela", "Venezuela"},
        {"EC", "CountryEcuador", "Ecuador"},
        {"IRL", "CountryIreland", "Ireland"},
        {"IND", "CountryIndia", "India"},
        {"UA", "CountryUkraine", "Ukraine"},
};

// Codes such as EST, FIN and RUS occur here and among the countries, so the two tables must stay
// in separate hashes; in a shared one the later insert would replace the earlier name.
const NameRow languageRows[] = {
        {"ARA", "LanguageArabic", "Arabic"},         {"BUL", "LanguageBulgarian", "Bulgarian"},
        {"CES", "LanguageCzech", "Czech"},           {"DAN", "LanguageDanish", "Danish"},
        {"DEU", "LanguageGerman", "German"},         {"ENG", "LanguageEnglish", "English"},
        {"EST", "LanguageEstonian", "Estonian"},     {"FIN", "LanguageFinnish", "Finnish"},
        {"FRE", "LanguageFrench", "French"},         {"HEB", "LanguageHebrew", "Hebrew"},
        {"HRV", "LanguageCroatian", "Croatian"},     {"HUN", "LanguageHungarian", "Hungarian"},
        {"ITA", "LanguageItaly", "Italy"},           {"JPN", "LanguageJapan", "Japan"},
        {"LAV", "LanguageLatvian", "Latvian"},       {"LIT", "LanguageLithuanian", "Lithuanian"},
        {"NOR", "LanguageNorwegian", "Norwegian"},   {"POL", "LanguagePolish", "Polish"},
        {"POR", "LanguagePortuguese", "Portuguese"}, {"RON", "LanguageRomanian", "Romanian"},
        {"RUS", "LanguageRussian", "Russian"},       {"SLK", "LanguageSlovak", "Slovak"},
        {"SLV", "LanguageSlovenian", "Slovenian"},   {"SPA", "LanguageSpanish", "Spanish"},
        {"SRP", "LanguageSerbian", "Serbian"},       {"SWE", "LanguageSwedish", "Swedish"},
        {"TUR", "LanguageTurkish", "Turkish"},       {"ZHO", "LanguageChinese", "Chinese"},
        {"NLD", "LanguageDutch", "Dutch"},           {"UKR", "LanguageUkrainian", "Ukrainian"},
        {"ELL", "LanguageGreek", "Greek"},
};

// Code and key are the same here: these names are found by the translation key, not by a project
// type code such as PRO. projectTypeItem() brings the two together.
const NameRow projectTypeRows[] = {
        {"ProjectTypesStandard", "ProjectTypesStandard", "Catalogue project"},
        {"ProjectTypesSimple", "ProjectTypesSimple", "Simple project"},
        {"ProjectTypes3D", "ProjectTypes3D", "Catalogue project + 3D"},
};

// Sections and laterals choose from one common list of catalogs, and only these two kinds give
// rise to a standard. A node catalog is offered under a standard but adds none to the list.
constexpr int pipeTypes =
        CCatalogDescriptor::ObjectTypeSection | CCatalogDescriptor::ObjectTypeLateral;
constexpr int allTypes = pipeTypes | CCatalogDescriptor::ObjectTypeNode;

// A NASSCO catalog counts as a standard only in its PACP form.
bool offersNoStandard(const CCatalogDescriptor *catalog)
{
    return catalog->baseType() == QLatin1String("NASSCO")
           && !catalog->customType().contains(QLatin1String("PACP"));
}

// Gives the version part of a custom type: "PACP-4" yields "4" and "DANDAS-lite" yields "lite".
// Only the first dash counts, so "A-B-C" yields "B-C"; without a dash the result is empty.
QString afterFirstDash(const QString &text)
{
    const int dash = text.indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : text.mid(dash + 1);
}

// A new participant of the job as the address book of its kind makes one: every column empty
// but the type, stored in no meta database yet (no primary key).
Database::Record newParticipant(const Database::MetaParticipantModel *model,
                                Database::MetaEnums::MetaEntryType type)
{
    // Without a model for this kind of participant the job starts with a default-constructed
    // record instead.
    return model ? Database::Record(model->newRecord(int(type)).toMap()) : Database::Record();
}

} // namespace

const QSet<QString> &CProjectPropertyLogicPrivate::getProjectTypes()
{
    // Built on the first call and then shared, so callers get a reference that stays valid and
    // must not expect later changes to the set.
    static const QSet<QString> types{typeSimpleProjectStr, typeStandardProjectStr,
                                     type3dprojectStr};
    return types;
}

// No QObject parent is passed because the public object holds this one in a scoped pointer; a
// parent would be a second owner. The registry may be null: the code below checks it before each
// use and then works with empty catalog, template, country and language lists.
CProjectPropertyLogicPrivate::CProjectPropertyLogicPrivate(
        CProjectPropertyLogic &q, CATManagement::CCatalogTemplateRegistry *registry)
    : QObject(nullptr),
      m_clientRecord(newParticipant(AppState::instance()->getGlobalClientsModel(),
                                    Database::MetaEnums::CLIENT)),
      m_contractorRecord(newParticipant(AppState::instance()->getGlobalContractorsModel(),
                                        Database::MetaEnums::CONTRACTOR)),
      m_managerRecord(newParticipant(AppState::instance()->getGlobalManagersModel(),
                                     Database::MetaEnums::MANAGER)),
      q_ptr(&q),
      m_registry(registry)
{
    // With this object as the context, Qt drops the connection when the object is destroyed, so
    // the translator, which is reached as a singleton, cannot call into a deleted form.
    connect(Tavrin::Translation::CTranslator::instance(),
            &Tavrin::Translation::CTranslator::currentLocaleChanged, this,
            &CProjectPropertyLogicPrivate::onTranslationChanged);
    // The signal reports only later changes of locale, so the first fill of the names and the
    // country list has to be started by hand.
    onTranslationChanged();
}

// The order matters: buildCountryList() copies the names out of m_countryNames, so building first
// would give empty texts at the start and those of the previous locale later on.
void CProjectPropertyLogicPrivate::onTranslationChanged()
{
    updateTranslations();
    buildCountryList();
}

void CProjectPropertyLogicPrivate::updateTranslations()
{
    const auto *translator = Tavrin::Translation::CTranslator::instance();
    // Generic over the row type because the three tables are arrays of different length. Inserting
    // under an existing code replaces the old name, so a change of locale needs no clearing first.
    const auto fill = [translator](QHash<QString, QString> &table, const auto &rows) {
        for (const NameRow &row : rows) {
            table.insert(QLatin1String(row.code),
                         translator->txt(translationContext, QLatin1String(row.key),
                                         QString::fromUtf8(row.text), QVariantList()));
        }
    };
    fill(m_countryNames, countryRows);
    fill(m_languageNames, languageRows);
    fill(m_projectTypeNames, projectTypeRows);
}

// Finds the place by binary search, so the list must already be in the order of lessThanByText. An
// item whose text equals an existing one goes in front of it; nothing is dropped as a duplicate.
void CProjectPropertyLogicPrivate::insertSortedByText(QVector<CPropertyListItem> &list,
                                                      const CPropertyListItem &item)
{
    list.insert(
            std::lower_bound(list.begin(), list.end(), item, &CPropertyListItem::lessThanByText),
            item);
}

void CProjectPropertyLogicPrivate::buildCountryList()
{
    const QStringList codes = m_registry ? m_registry->availableCountries() : QStringList();
    // The list is emptied before it is refilled, since this runs again on each change of locale
    // and would otherwise show the countries twice.
    m_countryList.clear();
    m_countryList.reserve(codes.size());
    for (const QString &code : codes)
        insertSortedByText(m_countryList, CPropertyListItem(code, m_countryNames.value(code)));
    emit q_ptr->countryListChanged();
}

// A copy of the nine chosen keys in a fixed order, country first and node template last. Two
// copies taken before and after a chain of setters can be compared to see whether any choice
// moved; the project type is not among them.
QStringList CProjectPropertyLogicPrivate::selection() const
{
    return {m_countryCode,       m_languageCode,      m_standard,
            m_sectionCatalogId,  m_lateralCatalogId,  m_nodeCatalogId,
            m_sectionTemplateId, m_lateralTemplateId, m_nodeTemplateId};
}

// The same code returns at once and rebuilds nothing. For a new one the language list is ready
// before the language is chosen, because the default is its first entry, or an empty code if the
// list is empty. With updateDependants false the old language and the old standard list remain
// until setLanguageCode() is called.
bool CProjectPropertyLogicPrivate::setCountryCode(const QString &code, bool updateDependants)
{
    if (code == m_countryCode)
        return false;
    m_countryCode = code;
    emit q_ptr->countryCodeChanged();
    QVector<CPropertyListItem> languages;
    const QStringList codes = m_registry ? m_registry->languagesForCountry(code) : QStringList();
    for (const QString &language : codes)
        insertSortedByText(languages, CPropertyListItem(language, m_languageNames.value(language)));
    m_languageList = languages;
    emit q_ptr->languageListChanged();
    if (updateDependants) {
        setLanguageCode(m_languageList.isEmpty() ? QString()
                                                 : m_languageList.first().value().toString(),
                        true);
    }
    return true;
}

// There is deliberately no early return for an unchanged code: going from D to A can leave the
// language at DEU, yet the standards belong to the new country and have to be rebuilt. The return
// value still speaks of the language code alone.
bool CProjectPropertyLogicPrivate::setLanguageCode(const QString &code, bool updateDependants)
{
    // Emptied and announced first, so that listeners to languageCodeChanged() find no standards of
    // the previous country or language; the new list follows in updateStandardsAndCatalogs().
    m_standardList.clear();
    emit q_ptr->standardListChanged();
    const bool changed = code != m_languageCode;
    if (changed) {
        m_languageCode = code;
        emit q_ptr->languageCodeChanged();
    }
    updateStandardsAndCatalogs(updateDependants);
    return changed;
}

// Reads the country, language and project type from the members, so these must be set before the
// call. The list has to be stored before the default is asked for, because getDefaultStandard()
// searches m_standardList. With updateDependants false only the list changes, and the chosen
// standard and catalogs stay.
void CProjectPropertyLogicPrivate::updateStandardsAndCatalogs(bool updateDependants)
{
    m_standardList = getStandardsFor(m_countryCode, m_languageCode, pipeTypes,
                                     m_projectType == type3dprojectStr);
    emit q_ptr->standardListChanged();
    if (updateDependants)
        setStandardAndUpdateCatalogs(getDefaultStandard(m_countryCode, m_languageCode), true);
}

// Merges two sources: the standard profiles of the country and language, and the standards found
// in the registry's catalogs. The only3d flag narrows the catalogs alone, so a profile is listed
// with or without it, and also when there is no registry.
QVector<CPropertyListItem> CProjectPropertyLogicPrivate::getStandardsFor(
        const QString &countryCode, const QString &languageCode, int objectTypes, bool only3d) const
{
    const QList<CCatalogDescriptor *> catalogs =
            m_registry ? m_registry->getCatalogsFor(
                    countryCode, languageCode, CCatalogDescriptor::ObjectTypes(objectTypes), only3d)
                       : QList<CCatalogDescriptor *>();
    QVector<CPropertyListItem> list;
    list.reserve(catalogs.size());
    // Holds the keys already listed. A section and a lateral catalog that both have base DAS and
    // custom type DANDAS-lite give one entry, "DAS~DANDAS-lite", and a profile with that key takes
    // precedence over both.
    QSet<QString> seen;
    for (const auto &profile :
         StandardProfiles::getStandardInfoListByCountryAndLang(countryCode, languageCode)) {
        seen.insert(profile.key);
        list.append(CPropertyListItem(profile.key, profile.name));
    }
    for (const CCatalogDescriptor *catalog : catalogs) {
        if (offersNoStandard(catalog))
            continue;
        const QString key = catalog->baseType() + QLatin1Char('~') + catalog->customType();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        insertSortedByText(list, CPropertyListItem(key, StandardProfiles::displayName(
                                                                key, catalog->description())));
    }
    return list;
}

// Tries the sources from the most specific to the most general: the current list, the same country
// without the 3D restriction, the profile of that key, and last a display name made from the key
// itself. An entry with an empty text counts as not found, so the search goes on.
QString CProjectPropertyLogicPrivate::standardName(const QString &key) const
{
    const auto nameIn = [&key](const QVector<CPropertyListItem> &list) {
        for (const CPropertyListItem &item : list) {
            if (item.value().toString() == key)
                return item.text();
        }
        return QString();
    };
    QString name = nameIn(m_standardList);
    // A stored standard that the list no longer offers (the 3D restriction leaves out catalogs
    // without 3D support) is named as the country's catalogs name it.
    if (name.isEmpty())
        name = nameIn(getStandardsFor(m_countryCode, m_languageCode, pipeTypes, false));
    if (name.isEmpty()) {
        if (const auto profile = StandardProfiles::getStandard(key))
            name = profile->name;
    }
    return name.isEmpty() ? StandardProfiles::displayName(key, key) : name;
}

// Works back from stored catalogs to the standard they belong to. The first match in the
// registry's order decides, whether it is the section or the lateral catalog. No 3D restriction is
// applied, so catalogs without 3D support are found too. The result is empty if neither id matches
// a catalog that offers a standard.
QString CProjectPropertyLogicPrivate::getStandardFor(const QString &sectionCatalogId,
                                                     const QString &lateralCatalogId,
                                                     const QString &countryCode,
                                                     const QString &languageCode) const
{
    if (!m_registry)
        return QString();
    for (const CCatalogDescriptor *catalog : m_registry->getCatalogsFor(
                 countryCode, languageCode, CCatalogDescriptor::ObjectTypes(pipeTypes), false)) {
        if (offersNoStandard(catalog))
            continue;
        // The id is compared together with the kind, so a lateral catalog cannot match through the
        // section id, nor the other way round.
        const int type = int(catalog->objectType());
        if ((catalog->id() == sectionCatalogId && type == CCatalogDescriptor::ObjectTypeSection)
            || (catalog->id() == lateralCatalogId && type == CCatalogDescriptor::ObjectTypeLateral))
            return catalog->baseType() + QLatin1Char('~') + catalog->customType();
    }
    return QString();
}

// Searches m_standardList, so the arguments must be the country and language that list was built
// for. An empty list gives an empty key.
QString CProjectPropertyLogicPrivate::getDefaultStandard(const QString &countryCode,
                                                         const QString &languageCode) const
{
    if (m_standardList.isEmpty())
        return QString();
    // The lookup key is country and language joined without a separator: DK and DAN give "DKDAN".
    static const QHash<QString, QString> preferred{
            {QStringLiteral("DKDAN"), QStringLiteral("DAS~DANDAS-lite")},
            {QStringLiteral("ARSPA"), QStringLiteral("NASSCO~PACP-4")},
            {QStringLiteral("CHLSPA"), QStringLiteral("NASSCO~PACP-4")},
            {QStringLiteral("COLSPA"), QStringLiteral("NASSCO~PACP-4")},
            {QStringLiteral("ECSPA"), QStringLiteral("NASSCO~PACP-4")},
            {QStringLiteral("PESPA"), QStringLiteral("NASSCO~PACP-4")},
            {QStringLiteral("VESPA"), QStringLiteral("NASSCO~PACP-4")}};
    const auto found = preferred.constFind(countryCode + languageCode);
    // The preferred standard counts only if it is on offer. If the 3D restriction has removed it,
    // the first entry of the list is used, as for a country without a preference.
    if (found != preferred.constEnd()) {
        for (const CPropertyListItem &item : m_standardList) {
            if (item.value().toString() == *found)
                return *found;
        }
    }
    return m_standardList.first().value().toString();
}

// Derives the key from the section catalog chosen at this moment, unlike getDefaultStandard(),
// which goes by country and language. It is empty when the registry does not know that catalog.
QString CProjectPropertyLogicPrivate::defaultStandard() const
{
    const CCatalogDescriptor *catalog =
            m_registry ? m_registry->catalogByUniqueId(m_sectionCatalogId) : nullptr;
    return catalog ? catalog->baseType() + QLatin1Char('~') + catalog->customType() : QString();
}

// With an empty standard list the key is taken as given. Otherwise an empty or unlisted key is
// replaced by the standard of the current section catalog: base DAS and custom type DANDAS-lite
// give "DAS~DANDAS-lite". This has to happen before the catalogs are updated, while
// m_sectionCatalogId still holds the earlier choice.
bool CProjectPropertyLogicPrivate::setStandardAndUpdateCatalogs(const QString &key,
                                                                bool updateDependants)
{
    QString chosen = key;
    if (!m_standardList.isEmpty()) {
        if (chosen.isEmpty())
            chosen = defaultStandard();
        const bool listed = std::any_of(m_standardList.cbegin(), m_standardList.cend(),
                                        [&chosen](const CPropertyListItem &item) {
                                            return item.value().toString() == chosen;
                                        });
        if (!listed)
            chosen = defaultStandard();
    }
    m_standard = chosen;
    emit q_ptr->standardChanged();
    // The catalog lists and their defaults are refreshed even with updateDependants false; the
    // flag only decides whether the chosen catalogs follow them.
    setCatalogs();
    if (updateDependants)
        updateDependentProperties(m_sectionCatalogList);
    return true;
}

// Rebuilds the catalog lists for the current country, language and project type and works out one
// default catalog per kind. The lists are not narrowed to the standard: catalogs of another base
// are offered too and are merely never picked by the matching loop. The chosen ids are left alone;
// updateDependentProperties() moves them.
void CProjectPropertyLogicPrivate::setCatalogs()
{
    QVector<CPropertyListItem> pipeList;
    QVector<CPropertyListItem> nodeList;
    m_defaultSectionCatalogId.clear();
    m_defaultLateralCatalogId.clear();
    m_defaultNodeCatalogId.clear();

    // "NASSCO~PACP-4" splits into base "NASSCO", custom "PACP-4" and version "4". A key without a
    // tilde serves as both base and custom. For a NASSCO key without a dash the version is empty
    // and then matches custom types that have no dash either.
    const int tilde = m_standard.indexOf(QLatin1Char('~'));
    const QString base = tilde < 0 ? m_standard : m_standard.left(tilde);
    const QString custom = tilde < 0 ? m_standard : m_standard.mid(tilde + 1);
    const bool isNassco = base == QLatin1String("NASSCO");
    const QString version =
            isNassco && custom.contains(QLatin1Char('-')) ? afterFirstDash(custom) : QString();

    const QList<CCatalogDescriptor *> catalogs =
            m_registry ? m_registry->getCatalogsFor(m_countryCode, m_languageCode,
                                                    CCatalogDescriptor::ObjectTypes(allTypes),
                                                    m_projectType == type3dprojectStr)
                       : QList<CCatalogDescriptor *>();
    pipeList.reserve(catalogs.size() / 2);
    nodeList.reserve(catalogs.size() / 2);
    for (const CCatalogDescriptor *catalog : catalogs) {
        const CPropertyListItem item(catalog->id(), catalog->key());
        const bool sameBase = catalog->baseType() == base;
        switch (int(catalog->objectType())) {
        case CCatalogDescriptor::ObjectTypeSection:
            insertSortedByText(pipeList, item);
            // The first catalog of the same base is kept as a stopgap, and one with the exact
            // custom type replaces it. After that, catalogs of the same base with another custom
            // type no longer get in, because the default is not empty.
            if (sameBase
                && (catalog->customType() == custom || m_defaultSectionCatalogId.isEmpty()))
                m_defaultSectionCatalogId = catalog->id();
            break;
        case CCatalogDescriptor::ObjectTypeLateral:
            insertSortedByText(pipeList, item);
            if (sameBase) {
                // For NASSCO the version alone is enough, since the part before the dash may
                // differ between kinds: under "PACP-4" a lateral catalog of custom type "LACP-4"
                // matches through "4". There is no stopgap here; without a match the section
                // default steps in after the loop.
                if ((isNassco && afterFirstDash(catalog->customType()) == version)
                    || catalog->customType() == custom)
                    m_defaultLateralCatalogId = catalog->id();
            }
            break;
        case CCatalogDescriptor::ObjectTypeNode:
            insertSortedByText(nodeList, item);
            if (sameBase) {
                // Combines both rules: a version or exact match wins, and failing that the first
                // node catalog of the same base stays. If several match, the last one in the
                // registry's order is kept.
                if ((isNassco && afterFirstDash(catalog->customType()) == version)
                    || catalog->customType() == custom || m_defaultNodeCatalogId.isEmpty())
                    m_defaultNodeCatalogId = catalog->id();
            }
            break;
        default:
            break;
        }
    }
    // Done before the profile is consulted, so a profile that names a section catalog but no known
    // lateral one leaves the lateral default at the registry's choice.
    if (m_defaultLateralCatalogId.isEmpty())
        m_defaultLateralCatalogId = m_defaultSectionCatalogId;

    // A standard profile names its own catalogs, where the registry knows them.
    if (const auto profile = StandardProfiles::getStandard(m_standard)) {
        // An id the registry cannot resolve is ignored, and the default found by the loop remains.
        const auto known = [this](const QString &id) {
            return !id.isEmpty() && m_registry && m_registry->catalogByUniqueId(id);
        };
        if (known(profile->sectionCatalogId))
            m_defaultSectionCatalogId = profile->sectionCatalogId;
        if (known(profile->lateralCatalogId))
            m_defaultLateralCatalogId = profile->lateralCatalogId;
        if (known(profile->nodeCatalogId))
            m_defaultNodeCatalogId = profile->nodeCatalogId;
    }

    // All defaults are final before the first signal goes out, so a listener that asks for one
    // gets the new value. Sections and laterals receive the same list.
    m_sectionCatalogList = pipeList;
    emit q_ptr->sectionCatalogListChanged();
    m_lateralCatalogList = pipeList;
    emit q_ptr->lateralCatalogListChanged();
    m_nodeCatalogList = nodeList;
    emit q_ptr->nodeCatalogListChanged();
}

// Moves the chosen catalogs to the defaults of the new standard. It must run after setCatalogs(),
// which supplies both the defaults and the lists they fall back on; each setter then picks the
// matching template.
void CProjectPropertyLogicPrivate::updateDependentProperties(
        const QVector<CPropertyListItem> &pipeCatalogList)
{
    const QString section = getDefaultSectionCatalog();
    setSectionCatalogId(section, true);
    setLateralCatalogId(getDefaultLateralCatalog(), true);
    QString node = getDefaultNodeCatalog();
    if (node.isEmpty()) {
        // No node catalog at all: the section catalog serves the nodes as well.
        node = section;
        // The borrowed section catalog is also added to the node list, so that the chosen id has
        // an entry there. The list was empty until now, as getDefaultNodeCatalog() would otherwise
        // have returned its first entry.
        for (const CPropertyListItem &item : pipeCatalogList) {
            if (item.value().toString() == node) {
                m_nodeCatalogList.append(item);
                emit q_ptr->nodeCatalogListChanged();
                break;
            }
        }
    }
    setNodeCatalogId(node, true);
}

// The id and the template list must both be in place before the default template is asked for,
// because getDefaultSectionTemplate() reads them. With updateDependants false the old template id
// stays, even if the new list lacks it, and the caller sets the template next.
bool CProjectPropertyLogicPrivate::setSectionCatalogId(const QString &id, bool updateDependants)
{
    m_sectionCatalogId = id;
    emit q_ptr->sectionCatalogIdChanged();
    m_sectionTemplateList = templatesForCatalog(id);
    emit q_ptr->sectionTemplateListChanged();
    if (updateDependants)
        setSectionTemplateId(getDefaultSectionTemplate());
    return true;
}

bool CProjectPropertyLogicPrivate::setLateralCatalogId(const QString &id, bool updateDependants)
{
    m_lateralCatalogId = id;
    emit q_ptr->lateralCatalogIdChanged();
    m_lateralTemplateList = templatesForCatalog(id);
    emit q_ptr->lateralTemplateListChanged();
    if (updateDependants)
        setLateralTemplateId(getDefaultLateralTemplate());
    return true;
}

// The list and the default template are refreshed for an unchanged id too: the template can come
// from the standard's profile, so it may change while the catalog stays. Only the return value
// tells whether the id is new.
bool CProjectPropertyLogicPrivate::setNodeCatalogId(const QString &id, bool updateDependants)
{
    const bool changed = id != m_nodeCatalogId;
    m_nodeCatalogId = id;
    emit q_ptr->nodeCatalogIdChanged();
    m_nodeTemplateList = templatesForCatalog(id);
    emit q_ptr->nodeTemplateListChanged();
    if (updateDependants)
        setNodeTemplateId(getDefaultNodeTemplate());
    return changed;
}

bool CProjectPropertyLogicPrivate::setSectionTemplateId(const QString &id)
{
    m_sectionTemplateId = id;
    emit q_ptr->sectionTemplateIdChanged();
    return true;
}

bool CProjectPropertyLogicPrivate::setLateralTemplateId(const QString &id)
{
    if (id == m_lateralTemplateId)
        return false;
    m_lateralTemplateId = id;
    emit q_ptr->lateralTemplateIdChanged();
    return true;
}

bool CProjectPropertyLogicPrivate::setNodeTemplateId(const QString &id)
{
    if (id == m_nodeTemplateId)
        return false;
    m_nodeTemplateId = id;
    emit q_ptr->nodeTemplateIdChanged();
    return true;
}

// Switching to or from PRO3D picks standard, catalogs and templates afresh from the defaults,
// which replaces choices made by hand. A switch between PRO and TVI leaves them alone.
bool CProjectPropertyLogicPrivate::setProjectType(const QString &code)
{
    if (code == m_projectType)
        return false;
    // Has to be worked out before m_projectType is overwritten, or leaving the 3D type would go
    // unnoticed.
    const bool involves3d = m_projectType == type3dprojectStr || code == type3dprojectStr;
    m_projectType = code;
    Tavrin::ProjectTypeGlobal *global = Tavrin::ProjectTypeGlobal::instance();
    // The member is already set here, so a call that came back with the same code would end at the
    // check at the top.
    if (global->projectType() != code)
        global->setProjectType(code);
    emit q_ptr->projectTypeChanged();
    // The registry offers other catalogs with the 3D view.
    if (involves3d)
        updateStandardsAndCatalogs(true);
    return true;
}

// The default from setCatalogs() comes first, then the first entry of the list, and an empty id if
// there is no catalog.
QString CProjectPropertyLogicPrivate::getDefaultSectionCatalog() const
{
    if (!m_defaultSectionCatalogId.isEmpty())
        return m_defaultSectionCatalogId;
    return m_sectionCatalogList.isEmpty() ? QString()
                                          : m_sectionCatalogList.first().value().toString();
}

// When no lateral catalog matched, setCatalogs() has already put the section default here, so the
// list is consulted only if that was empty as well.
QString CProjectPropertyLogicPrivate::getDefaultLateralCatalog() const
{
    if (!m_defaultLateralCatalogId.isEmpty())
        return m_defaultLateralCatalogId;
    return m_lateralCatalogList.isEmpty() ? QString()
                                          : m_lateralCatalogList.first().value().toString();
}

// An empty result means that there is neither a default nor any listed node catalog;
// updateDependentProperties() takes it as the sign to use the section catalog.
QString CProjectPropertyLogicPrivate::getDefaultNodeCatalog() const
{
    if (!m_defaultNodeCatalogId.isEmpty())
        return m_defaultNodeCatalogId;
    return m_nodeCatalogList.isEmpty() ? QString() : m_nodeCatalogList.first().value().toString();
}

QVector<CPropertyListItem> CProjectPropertyLogicPrivate::templatesForCatalog(
        const QString &catalogId) const
{
    QVector<CPropertyListItem> list;
    if (!m_registry)
        return list;
    // Null entries are skipped. The item carries the id as its value and the key as its text, and
    // the text decides the order.
    for (const auto *descriptor : m_registry->templatesForCatalog(catalogId)) {
        if (descriptor)
            insertSortedByText(list, CPropertyListItem(descriptor->id(), descriptor->key()));
    }
    return list;
}

// The registry is asked with country and language joined by an underscore, such as "DK_DAN",
// unlike the lookup key in getDefaultStandard(), which has no separator.
QString CProjectPropertyLogicPrivate::getDefaultTemplateForCatalog(const QString &catalogId) const
{
    const auto *descriptor = m_registry ? m_registry->defaultTemplateForCatalog(
                                     catalogId, m_countryCode + QLatin1Char('_') + m_languageCode)
                                        : nullptr;
    return descriptor ? descriptor->id() : QString();
}

// Asks three sources in turn: the profile of the current standard, the registry's default for the
// chosen catalog, and the first listed template. It relies on m_standard, m_sectionCatalogId and
// m_sectionTemplateList being up to date, which is why the catalog setter calls it last.
QString CProjectPropertyLogicPrivate::getDefaultSectionTemplate() const
{
    const auto profile = StandardProfiles::getStandard(m_standard);
    if (profile && !profile->sectionTemplateId.isEmpty())
        return profile->sectionTemplateId;
    const QString fromRegistry = getDefaultTemplateForCatalog(m_sectionCatalogId);
    if (!fromRegistry.isEmpty())
        return fromRegistry;
    return m_sectionTemplateList.isEmpty() ? QString()
                                           : m_sectionTemplateList.first().value().toString();
}

// Follows the section's order of sources with the lateral catalog and list, so
// setLateralCatalogId() must have stored both before.
QString CProjectPropertyLogicPrivate::getDefaultLateralTemplate() const
{
    const auto profile = StandardProfiles::getStandard(m_standard);
    if (profile && !profile->lateralTemplateId.isEmpty())
        return profile->lateralTemplateId;
    const QString fromRegistry = getDefaultTemplateForCatalog(m_lateralCatalogId);
    if (!fromRegistry.isEmpty())
        return fromRegistry;
    return m_lateralTemplateList.isEmpty() ? QString()
                                           : m_lateralTemplateList.first().value().toString();
}

// Also serves the case in which the nodes use the section catalog: m_nodeCatalogId then holds that
// catalog's id, and the registry's default and the list come from it.
QString CProjectPropertyLogicPrivate::getDefaultNodeTemplate() const
{
    const auto profile = StandardProfiles::getStandard(m_standard);
    if (profile && !profile->nodeTemplateId.isEmpty())
        return profile->nodeTemplateId;
    const QString fromRegistry = getDefaultTemplateForCatalog(m_nodeCatalogId);
    if (!fromRegistry.isEmpty())
        return fromRegistry;
    return m_nodeTemplateList.isEmpty() ? QString() : m_nodeTemplateList.first().value().toString();
}

// The value is the stored type code, the text the name found by its translation key. An unknown
// key gives an item with an empty text.
CPropertyListItem CProjectPropertyLogicPrivate::projectTypeItem(const QString &code,
                                                                const QString &key) const
{
    return CPropertyListItem(code, m_projectTypeNames.value(key));
}

// Shared by the name setters: field refers to the member to change, and changed is the signal that
// belongs to it. The characters removed include those that Windows does not allow in file names.
bool CProjectPropertyLogicPrivate::setName(QString &field, const QString &text,
                                           void (CProjectPropertyLogic::*changed)(),
                                           bool partOfFullName)
{
    if (text == field)
        return false;
    static const QRegularExpression forbidden(QStringLiteral("[*:/&<>?|\"\\\\]"));
    static const QRegularExpression leadingBlanks(QStringLiteral("^ +"));
    QString cleaned = text;
    // Forbidden characters go first, because removing one can expose a blank: ": Main" becomes "
    // Main" and then "Main". In the opposite order the blank would remain. Blanks inside or at the
    // end are kept.
    cleaned.remove(forbidden);
    cleaned.remove(leadingBlanks);
    field = cleaned;
    emit(q_ptr->*changed)();
    // The full name is computed from its parts and never stored, so its signal has to be sent
    // along with that of the part.
    if (partOfFullName)
        emit q_ptr->glenmarFullNameChanged();
    return true;
}

// The counterpart of setName() for free text: nothing is removed, and the text is stored as
// entered.
bool CProjectPropertyLogicPrivate::setText(QString &field, const QString &text,
                                           void (CProjectPropertyLogic::*changed)())
{
    if (text == field)
        return false;
    field = text;
    emit(q_ptr->*changed)();
    return true;
}

// Empty only when both prefix and suffix are missing; a middle part alone does not make a name.
// Prefix "K" with nothing else gives "K_Glenmar_", so there are two separators even around empty
// parts.
QString CProjectPropertyLogicPrivate::glenmarFullName() const
{
    if (m_glenmarPrefix.isEmpty() && m_glenmarSuffix.isEmpty())
        return QString();
    // All three values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls a prefix containing "%2" would itself be filled in, and the name rules do
    // allow a percent sign.
    return QStringLiteral("%1_%2_%3")
            .arg(m_glenmarPrefix,
                 m_glenmarMiddle.isEmpty() ? QStringLiteral("Glenmar") : m_glenmarMiddle,
                 m_glenmarSuffix);
}

// Replaces the record and signals only if a column that counts differs, and returns false
// otherwise, with the old record untouched.
bool CProjectPropertyLogicPrivate::setParticipant(const QVariant &values, Database::Record &record,
                                                  void (CProjectPropertyLogic::*changed)())
{
    const Database::Record incoming(values.toMap());
    // Only the stored record's columns count: a column that only the new record holds changes
    // nothing by itself.
    QVariantMap differences = record.diff(incoming).toSqlValues();
    // A difference in these three columns alone is no change. The map is addressed by placeholder
    // keys, so the column names are converted before the removal.
    for (const char *column : {"P_PK", "P_TimeStamp", "P_SortOrder"})
        differences.remove(
                Database::MetaBaseModel::sqlColumnToPlaceholderKey(QLatin1String(column)));
    if (differences.isEmpty())
        return false;
    // The incoming record is taken over whole, including the three columns left out of the
    // comparison.
    record = incoming;
    emit(q_ptr->*changed)();
    return true;
}

// A date of today gets the present time of day, so a value that carried only the date does not
// stay at midnight. Any other date, also an invalid one, is returned unchanged.
QDateTime CProjectPropertyLogicPrivate::normalizeDateTime(const QDateTime &dateTime) const
{
    if (dateTime.date() == QDate::currentDate())
        return QDateTime::currentDateTime();
    return dateTime;
}

// Splits the file name back into the three parts that glenmarFullName() joins. After the extension
// and the meta part are cut off, "K_Glenmar_2" gives "K", "Glenmar" and "2".
void CProjectPropertyLogicPrivate::parseGlenmarFieldsFromMetaDatabase(const QString &metaDatabase)
{
    // An empty path keeps the present parts, whereas a name that does not split into three clears
    // them.
    if (metaDatabase.isEmpty())
        return;
    // Only the last extension is cut, so dots inside the name survive.
    QString base = QFileInfo(metaDatabase).completeBaseName();
    const QString metaPart = Database::CFileSystemNames::metaDatabasePart();
    if (base.endsWith(metaPart))
        base.chop(metaPart.size());
    // Empty parts are kept, so "K_Glenmar_" still counts as three with an empty suffix. A part
    // that itself contains an underscore yields four or more, and all three fields are then
    // emptied.
    const QStringList parts = base.split(QLatin1Char('_'));
    const bool three = parts.size() == 3;
    setName(m_glenmarPrefix, three ? parts.at(0) : QString(),
            &CProjectPropertyLogic::glenmarPrefixChanged, true);
    setName(m_glenmarMiddle, three ? parts.at(1) : QString(),
            &CProjectPropertyLogic::glenmarMiddleChanged, true);
    setName(m_glenmarSuffix, three ? parts.at(2) : QString(),
            &CProjectPropertyLogic::glenmarSuffixChanged, true);
}

} // namespace Tavrin::AppLogic
