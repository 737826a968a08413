/*
 * Tests which catalogs a country and language may use, which are joined to them from elsewhere,
 * and which template and file name belong to a catalog. Building a registry reads
 * AllowedCatalogs.json and CatalogJoining.xml, so a test writes these files first and builds the
 * registry afterwards. fixtureRegistry() adds catalogs, templates and mappings from an XML
 * fixture, while a default-built registry has just the tables. cleanup() removes both files after
 * each test function and data row. Two tests also hand their registry to the static
 * CatalogConfigData and take it out again before it is destroyed.
 */
#include "testsupport/addressspace.h"
#include "testsupport/logcapture.h"
#include "testsupport/sanitized.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatmanager/catalogjoiningreader.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatregistryreader.h"
#include "libcatmanager/standardprofiles.h"
#include "libmisc/boundedjson.h"
#include "libmisc/capplicationdirectories.h"
#include "libsharedbase/locale/ccountrylanguagecodeconversion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::CATManagement;
using Tavrin::Catalogs::CatalogConfigData;
using Tavrin::Shared::CCountryLanguageCodeConversion;

namespace {

// chSections and dSections have to agree with two sources at once, the built-in allowed keys and
// the rows of the registry fixture. A change made here alone makes the lookups miss.
const QString chSections = QStringLiteral("3d030f70-c4dd-498d-b7ab-10ecddc734e7");
const QString chNodes = QStringLiteral("ff4d6316-264d-4817-8a5a-ff9afdafeaf0");
// Joined to CH DEU in catalogsFor(), yet expected in none of its results.
const QString chUnlisted = QStringLiteral("11111111-2222-3333-4444-555555555555");
// The fixture lists this catalog without an object kind, so it has no file name and no catalog
// query may return it.
const QString chKindless = QStringLiteral("4c99b534-0bf9-429f-b3a0-87075949168c");
const QString chFrench = QStringLiteral("204fbbf1-d68f-4638-aa21-71863e2ebc43");
const QString dSections = QStringLiteral("00b2142d-3a96-4a1d-957f-9e04820b1e42");
const QString plumber = QStringLiteral("c401b0a9-b664-45d6-8612-69d536a157ce");

// The 41 countries of the built-in allowed list and those of them the code table knows.
const QStringList builtInCountries = {
        "AR", "AUS", "A",   "BR",  "B",   "CDN", "CHL", "CH",  "CN",  "COL", "CZ", "DK", "D",  "EC",
        "E",  "PE",  "VE",  "FIN", "F",   "HR",  "H",   "IRL", "I",   "LT",  "MX", "NL", "NZ", "N",
        "PL", "P",   "RUS", "SK",  "SLO", "SRB", "S",   "UK",  "USA", "UA",  "RO", "GR", "J"};

// Gives the countries that get the plumber catalog from the built-in tables: those on the list
// above that the code table also knows. CN, EC, LT and VE drop out, which leaves 37 of the 41. The
// order is that of the code table, so a caller that compares lists has to sort.
QStringList plumberCountries()
{
    QStringList countries;
    for (const QString &country : CCountryLanguageCodeConversion::getCountryList()) {
        if (builtInCountries.contains(country))
            countries.append(country);
    }
    return countries;
}

// Creates the folder first because cleanup() deletes the configuration folder between tests. Empty
// content counts as success, since 0 bytes written equals its size, and the empty-file rows depend
// on that. The file is closed on return, so a registry built next sees all of the content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Keeps the order of the list, so a comparison of ids also checks the order in which the registry
// returned them. The pointers are used without a test and must not be null.
QStringList idsOf(const QList<CCatalogDescriptor *> &catalogs)
{
    QStringList ids;
    for (const CCatalogDescriptor *catalog : catalogs)
        ids.append(catalog->id());
    return ids;
}

QStringList idsOf(const QList<CTemplateDescriptor *> &templates)
{
    QStringList ids;
    for (const CTemplateDescriptor *descriptor : templates)
        ids.append(descriptor->id());
    return ids;
}

// The items go in unescaped, so a caller can pass any markup as a child of the joining element but
// has to keep it well-formed itself.
QString joiningXml(const QString &items)
{
    return "<?xml version=\"1.0\"?><Settings><CatalogJoining>" + items
           + "</CatalogJoining></Settings>";
}

} // namespace

// QtTest runs a test once for each row of the function with the same name and the ending _data.
// initTestCase() runs before all of them, and cleanup() after each row, so rows cannot see each
// other's configuration files.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void builtInTables();
    void emptyRegistryLookups();
    void allowedCatalogsFile_data();
    void allowedCatalogsFile();
    void allowedCatalogsFileTakesWhatItHolds_data();
    void allowedCatalogsFileTakesWhatItHolds();
    void unknownCountryGetsPlumber();
    void joiningFile_data();
    void joiningFile();
    void joiningFileFailures_data();
    void joiningFileFailures();
    void plumberIsNewest();
    void catalogsFor_data();
    void catalogsFor();
    void catalogsFor3D();
    void countriesAndLanguages();
    void templatesForCatalog();
    void defaultTemplate_data();
    void defaultTemplate();
    void fileNames_data();
    void fileNames();
    void keysThatLeaveTheFolder_data();
    void keysThatLeaveTheFolder();
    void standardsByCountry_data();
    void standardsByCountry();
    void standardByKey_data();
    void standardByKey();
    void standardRows();

private:
    std::unique_ptr<CCatalogTemplateRegistry> fixtureRegistry();

    QTemporaryDir m_userDir;
    // Ends with a slash: the tests append the file name to it directly.
    QString m_configDir;
};

void TestRegistry::initTestCase()
{
    QVERIFY(m_userDir.isValid());
    // Has to come before the first use of settingsDirectory(), which the tests call for the place
    // of AllowedCatalogs.json.
    CApplicationDirectories::setUserDir(m_userDir.path());
    m_configDir = CApplicationDirectories::readonlyConfigDirectory();
    // This test runs from a folder of its own, so its configuration files touch nobody else's.
    QVERIFY2(m_configDir.contains("/registry-app/"), qPrintable(m_configDir));
    // A failed check above returns from the function, so nothing is deleted unless the path has
    // passed it. The removal clears what an aborted earlier run may have left, as cleanup() did
    // not get to run then.
    QDir(m_configDir).removeRecursively();
}

// A file left behind would change the next registry: one more allowed key already breaks the exact
// counts in builtInTables(), such as 240 allowed keys.
void TestRegistry::cleanup()
{
    QDir(m_configDir).removeRecursively();
    QFile::remove(CApplicationDirectories::settingsDirectory() + "AllowedCatalogs.json");
}

// Configuration files for the test must be in place before this call, because the registry it
// creates takes them in. The reader hands the registry out through its reference parameter, and
// the caller becomes its owner.
std::unique_ptr<CCatalogTemplateRegistry> TestRegistry::fixtureRegistry()
{
    CCATRegistryReader reader;
    CCatalogTemplateRegistry *registry = nullptr;
    reader.readRegistryFile(CORVANE_TEST_SOURCE_DIR "/fixtures/CatalogTemplateRegistry.xml",
                            registry);
    return std::unique_ptr<CCatalogTemplateRegistry>(registry);
}

void TestRegistry::builtInTables()
{
    // Must exist before the registry, since the message about the absent joining file is logged
    // while the registry is being built. Comparing the whole list also proves that the error is
    // logged once and not again by a later step.
    LogCapture log;
    const CCatalogTemplateRegistry registry;
    QCOMPARE(log.texts("[Log][error  ]", "CatalogJoiningReader"),
             QStringList{"Cannot open catalogs joining xml settings file: " + m_configDir
                         + "CatalogJoining.xml"});

    const QStringList plumbers = plumberCountries();
    QCOMPARE(plumbers.size(), 37);
    // The 203 built-in keys and one plumber key for each of the 37 countries. The joining table
    // has no built-in rows besides the plumber ones, so without a file it holds just 37.
    QCOMPARE(registry.allowedCatalogs().size(), 203 + 37);
    QCOMPARE(registry.joiningTable().size(), 37);
    for (const QString &country : plumbers) {
        QVERIFY(registry.isCatAllowed(country, "ENG", plumber));
        const auto entries = registry.joiningTable().values(country + "_ENG");
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().catalogId, plumber);
        QVERIFY(entries.first().defaultTpl.isEmpty());
    }
    // These four are on the built-in country list but unknown to the code table, so the plumber
    // rule passes them by.
    for (const char *country : {"CN", "EC", "LT", "VE"})
        QVERIFY(!registry.isCatAllowed(country, "ENG", plumber));

    // A sample of the built-in keys, and what is not among them.
    QVERIFY(registry.isCatAllowed("CH", "DEU", chSections));
    QVERIFY(registry.isCatAllowed("IRL", "ENG", "1a4b0f4f-72bd-43d7-bc0f-8b68048d9023"));
    QVERIFY(registry.isCatAllowed("J", "JPN", "37ae8087-134d-4337-97c7-8886aafa9974"));
    QVERIFY(registry.isCatAllowed("VE", "SPA", "ccda674a-0a04-4cce-a4f8-bf345b6c78ae"));
    QVERIFY(registry.isCatAllowed("A", "DEU", dSections));
    QVERIFY(registry.isCatAllowed("D", "DEU", dSections));
    // The D catalog is allowed for A and D but not for CH. Tests that want it under CH have to add
    // it through AllowedCatalogs.json, as catalogsFor() does.
    QVERIFY(!registry.isCatAllowed("CH", "DEU", dSections));
    // Upper and lower case matter in the country as well as in the catalog id.
    QVERIFY(!registry.isCatAllowed("ch", "DEU", chSections));
    QVERIFY(!registry.isCatAllowed("CH", "DEU", chSections.toUpper()));
}

// A default-built registry has its allowed keys and joined plumber entries but no catalog
// descriptors. Those tables alone must not produce a country, a language or a catalog; each lookup
// comes back empty or null.
void TestRegistry::emptyRegistryLookups()
{
    const CCatalogTemplateRegistry registry;
    QVERIFY(!registry.catalogByUniqueId(chSections));
    QVERIFY(!registry.templateByUniqueId("T1"));
    QVERIFY(registry.getCatalogsFor("CH", "DEU", CCatalogDescriptor::ObjectTypeSection, false)
                    .isEmpty());
    QVERIFY(registry.availableCountries().isEmpty());
    QVERIFY(registry.languagesForCountry("CH").isEmpty());
    QVERIFY(registry.templatesForCatalog(chSections).isEmpty());
    QVERIFY(!registry.defaultTemplateForCatalog(chSections, "CH_DEU"));
    QCOMPARE(registry.mappingCount(), 0);
    // With no mappings even index 0 is out of range, and the answer is a null pointer.
    QVERIFY(!registry.mappingByIndex(0));
    CCatalogTemplateRegistry mutableRegistry;
    QVERIFY(mutableRegistry.findCatalogFileName(chSections).isEmpty());
}

void TestRegistry::allowedCatalogsFile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("enabled true and \"true\"") << QByteArray(R"({"allowedCatalogs":[
                 {"country":"CH","lang":"DEU","catalog":"x1","enabled":true},
                 {"country":"CH","lang":"DEU","catalog":"x2","enabled":"true"}]})")
                                               << QStringList{"CH_DEU_x1", "CH_DEU_x2"};
    // Apart from the JSON value true only the exact text "true" enables an entry. The number 1,
    // another spelling and an absent member all leave it out.
    QTest::newRow("not enabled") << QByteArray(R"({"allowedCatalogs":[
                 {"country":"CH","lang":"DEU","catalog":"x1","enabled":"True"},
                 {"country":"CH","lang":"DEU","catalog":"x2","enabled":1},
                 {"country":"CH","lang":"DEU","catalog":"x3","enabled":false},
                 {"country":"CH","lang":"DEU","catalog":"x4"}]})")
                                 << QStringList();
    // The key is country, language and catalog joined by underscores. Here the country is absent
    // and the language is a number, so both become empty and "__x" remains. The unknown member
    // "more" does no harm.
    QTest::newRow("missing or non-text members are empty") << QByteArray(
            R"({"allowedCatalogs":[{"lang":7,"catalog":"x","enabled":true,"more":1}]})")
                                                           << QStringList{"__x"};
    QTest::newRow("no array") << QByteArray(R"({"other":[]})") << QStringList();
    QTest::newRow("array root") << QByteArray(R"([{"country":"CH"}])") << QStringList();
    QTest::newRow("invalid JSON") << QByteArray("{\"allowedCatalogs\": [") << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // Guards the way the key is put together. Filling "%1_%2_%3" by one arg() call after another
    // would replace markers that came in with the data: "%2" gives "%2_%2_%3", and then "%1" gives
    // "%1_%1_%3" instead of "%2_%1_%3".
    QTest::newRow("placeholders in texts stay") << QByteArray(
            R"({"allowedCatalogs":[{"country":"%2","lang":"%1","catalog":"%3","enabled":true}]})")
                                                << QStringList{"%2_%1_%3"};
}

void TestRegistry::allowedCatalogsFile()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, keys);
    const QString path = CApplicationDirectories::settingsDirectory() + "AllowedCatalogs.json";
    QVERIFY(writeFile(path, json));
    // The file takes effect twice: the constructor merges it into the allowed catalogs, and the
    // explicit call below returns its keys alone. The exact comparison is made on the second, as
    // the first also holds the built-in keys.
    const CCatalogTemplateRegistry registry;
    const QSet<QString> loaded = registry.loadAllowedCatalogs(path, false);
    QCOMPARE(loaded, QSet<QString>(keys.begin(), keys.end()));
    for (const QString &key : keys)
        QVERIFY(registry.allowedCatalogs().contains(key));
    QVERIFY(registry.allowedCatalogs().size() >= 240); // it only ever adds
    QVERIFY(registry.loadAllowedCatalogs(path + ".absent", false).isEmpty());
    // With true the bare name finds nothing, although a file of that name lies in the settings
    // folder at this moment. So the flag does not stand for that folder.
    QVERIFY(registry.loadAllowedCatalogs("AllowedCatalogs.json", true).isEmpty());
}

void TestRegistry::allowedCatalogsFileTakesWhatItHolds_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("taken");
    QTest::newRow("small") << 0 << true;
    // Valid JSON all the same: the size alone refuses it.
    QTest::newRow("past the bound") << int(Tavrin::Misc::JsonLimits::DefaultMaximumBytes) << false;
}

// A small file reads in a process that may not grow by 8 MiB: the read takes what the file
// holds, not its bound of 16 MiB. A file past the bound is still refused.
void TestRegistry::allowedCatalogsFileTakesWhatItHolds()
{
    QFETCH(int, padding);
    QFETCH(bool, taken);
    const QString path = CApplicationDirectories::settingsDirectory() + "AllowedCatalogs.json";
    QVERIFY(writeFile(path,
                      QByteArray(R"({"allowedCatalogs":[)"
                                 R"({"country":"CH","lang":"DEU","catalog":"x1","enabled":true})")
                              + QByteArray(padding, ' ') + "]}"));
    const CCatalogTemplateRegistry registry;
    // One check serves both rows: it is true when the key was found and should be, or was not
    // found and should not be.
    const auto work = [&registry, &path, taken] {
        return registry.loadAllowedCatalogs(path, false).contains("CH_DEU_x1") == taken;
    };
    // Only the small file needs the limit. 8 << 20 is 8388608 bytes, half the bound of the read,
    // so a reader that reserved its whole bound in advance would not get the memory. The refusal
    // in the other row depends on size and runs in the process itself.
    if (padding == 0) {
        if (TestSupport::kSanitized)
            QSKIP("The sanitizers' shadow memory needs more address space than the bound.");
        QCOMPARE(TestSupport::runWithinAddressSpace(8 << 20, work),
                 TestSupport::BoundedRun::Passed);
    } else {
        QVERIFY(work());
    }
}

void TestRegistry::unknownCountryGetsPlumber()
{
    QVERIFY(writeFile(CApplicationDirectories::settingsDirectory() + "AllowedCatalogs.json",
                      R"({"allowedCatalogs":[
                         {"country":"BG","lang":"BUL","catalog":"bg1","enabled":true},
                         {"country":"XX","lang":"XXX","catalog":"xx1","enabled":true}]})"));
    // The plumber rule also covers countries that come in through the file, as long as the code
    // table knows them. BG is not on the built-in list and still gets an ENG entry.
    const CCatalogTemplateRegistry registry;
    QVERIFY(registry.isCatAllowed("BG", "BUL", "bg1"));
    QVERIFY(registry.isCatAllowed("BG", "ENG", plumber));
    QVERIFY(registry.isCatAllowed("XX", "XXX", "xx1"));
    QVERIFY(!registry.isCatAllowed("XX", "ENG", plumber)); // the code table does not know XX
    // The 240 built-in keys, the two from the file and the plumber key for BG make 243. The
    // joining table grows by BG alone, from 37 to 38.
    QCOMPARE(registry.allowedCatalogs().size(), 240 + 2 + 1);
    QCOMPARE(registry.joiningTable().size(), 38);
}

void TestRegistry::joiningFile_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("catalogsNewestFirst");
    QTest::addColumn<QStringList>("templatesNewestFirst");
    // Both entries stay in the table, and the later one in the file comes out first. The template
    // column follows the same order, with an empty text for an item that names none.
    QTest::newRow("two entries of one key")
            << "<item key=\"CH_DEU\">a</item><item key=\"CH_DEU\" defaultTpl=\"T\">b</item>"
            << "CH_DEU" << QStringList{"b", "a"} << QStringList{"T", ""};
    // Everything from the first dot on is dropped, so "CH_DEU.1.x" is filed under "CH_DEU" and not
    // under "CH_DEU.1".
    QTest::newRow("key cut at the first dot") << "<item key=\"CH_DEU.1.x\">a</item>"
                                              << "CH_DEU" << QStringList{"a"} << QStringList{""};
    QTest::newRow("blanks kept") << "<item key=\"CH_DEU\"> a </item>"
                                 << "CH_DEU" << QStringList{" a "} << QStringList{""};
    QTest::newRow("all text inside") << "<item key=\"K\">a<x>b</x>c</item>"
                                     << "K" << QStringList{"abc"} << QStringList{""};
    QTest::newRow("no key ignored") << "<item>a</item><item key=\"K\">b</item>"
                                    << "K" << QStringList{"b"} << QStringList{""};
    // An item without text adds no entry at all, whether it is written as a pair of tags or as a
    // single one.
    QTest::newRow("empty text ignored") << "<item key=\"K\"></item><item key=\"K\"/>"
                                        << "K" << QStringList() << QStringList();
    QTest::newRow("other children ignored")
            << "<entry key=\"K\">a</entry><!-- c --><item key=\"K\">b</item>"
            << "K" << QStringList{"b"} << QStringList{""};
    QTest::newRow("nested items not direct children") << "<group><item key=\"K\">a</item></group>"
                                                      << "K" << QStringList() << QStringList();
}

void TestRegistry::joiningFile()
{
    QFETCH(QString, items);
    QFETCH(QString, key);
    QFETCH(QStringList, catalogsNewestFirst);
    QFETCH(QStringList, templatesNewestFirst);
    const QString path = m_userDir.filePath("joining.xml");
    QVERIFY(writeFile(path, joiningXml(items).toUtf8()));
    CCatalogTemplateRegistry::JoiningTable table;
    LogCapture log;
    QVERIFY(CatalogJoiningReader().readXml(path, table));
    // Items that are passed over, such as one without a key, are no error: the read succeeds and
    // logs nothing.
    QVERIFY(log.lines().isEmpty());
    QStringList catalogs;
    QStringList templates;
    // values() returns the entries of a key with the most recently inserted first, which is why
    // the expected columns are newest first.
    for (const auto &entry : table.values(key)) {
        catalogs.append(entry.catalogId);
        templates.append(entry.defaultTpl);
    }
    QCOMPARE(catalogs, catalogsNewestFirst);
    QCOMPARE(templates, templatesNewestFirst);
}

void TestRegistry::joiningFileFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("logged");
    // A second joining element makes the whole file invalid, and even the good entry in the first
    // one is not taken. This case and the absent element fail without a message; only input that
    // does not parse is logged.
    QTest::newRow("two joining elements")
            << QByteArray("<S><CatalogJoining><item key=\"K\">a</item></CatalogJoining>"
                          "<CatalogJoining/></S>")
            << false;
    QTest::newRow("no joining element") << QByteArray("<S><item key=\"K\">a</item></S>") << false;
    QTest::newRow("not well-formed")
            << QByteArray("<CatalogJoining><item key=\"K\">a</CatalogJoining>") << true;
    QTest::newRow("empty file") << QByteArray() << true;
}

void TestRegistry::joiningFileFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, logged);
    const QString path = m_userDir.filePath("joining-bad.xml");
    QVERIFY(writeFile(path, content));
    CCatalogTemplateRegistry::JoiningTable table;
    LogCapture log;
    QVERIFY(!CatalogJoiningReader().readXml(path, table));
    // The table has to stay empty after a failure, although the broken rows contain an entry that
    // could have been read before the error.
    QVERIFY(table.isEmpty());
    QCOMPARE(log.texts("[Log][error  ]", "CatalogJoiningReader").size(), logged ? 1 : 0);

    // The registry is built all the same, plumber rule included.
    QVERIFY(writeFile(m_configDir + "CatalogJoining.xml", content));
    const CCatalogTemplateRegistry registry;
    // Had the entry for K slipped in, there would be 38.
    QCOMPARE(registry.joiningTable().size(), 37);
}

// The plumber entries go in after those from the file, so a single value() lookup for a plumber
// country's ENG key gives the plumber catalog, and the file's entry is found last.
void TestRegistry::plumberIsNewest()
{
    QVERIFY(writeFile(m_configDir + "CatalogJoining.xml",
                      joiningXml("<item key=\"D_ENG\">" + dSections + "</item>").toUtf8()));
    const CCatalogTemplateRegistry registry;
    QCOMPARE(registry.joiningTable().value("D_ENG").catalogId, plumber);
    QCOMPARE(registry.joiningTable().values("D_ENG").size(), 2);
    QCOMPARE(registry.joiningTable().values("D_ENG").last().catalogId, dSections);
}

void TestRegistry::catalogsFor_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QStringList>("expected");
    const int sec = CCatalogDescriptor::ObjectTypeSection;
    const int nod = CCatalogDescriptor::ObjectTypeNode;
    const int lat = CCatalogDescriptor::ObjectTypeLateral;
    // Own allowed catalogs, then joined ones newest first; not allowed and kind-0 ones never.
    QTest::newRow("CH DEU sections") << "CH"
                                     << "DEU" << sec << QStringList{chSections, dSections};
    QTest::newRow("CH DEU nodes") << "CH"
                                  << "DEU" << nod << QStringList{chNodes};
    // The first two are own catalogs, and the test sorts them on both sides, so their order in
    // this row does not matter. The joined catalog has to stay behind them.
    QTest::newRow("CH DEU sections and nodes")
            << "CH"
            << "DEU" << (sec | nod) << QStringList{chNodes, chSections, dSections};
    QTest::newRow("CH DEU laterals") << "CH"
                                     << "DEU" << lat << QStringList();
    // The D catalog is DEU, so for ENG only the joined plumber catalog is left.
    QTest::newRow("D ENG: plumber joined") << "D"
                                           << "ENG" << sec << QStringList{plumber};
    // The plumber catalog is filed under USA ENG and is joined there by the rule as well. It must
    // be listed once.
    QTest::newRow("USA ENG: own plumber once") << "USA"
                                               << "ENG" << sec << QStringList{plumber};
    QTest::newRow("D DEU") << "D"
                           << "DEU" << sec << QStringList{dSections};
    QTest::newRow("case-sensitive country") << "ch"
                                            << "DEU" << sec << QStringList();
    QTest::newRow("CN ENG: no plumber") << "CN"
                                        << "ENG" << sec << QStringList();
}

void TestRegistry::catalogsFor()
{
    QFETCH(QString, country);
    QFETCH(QString, language);
    QFETCH(int, kinds);
    QFETCH(QStringList, expected);
    // The D catalog is joined twice to CH DEU and made allowed there.
    QVERIFY(writeFile(m_configDir + "CatalogJoining.xml",
                      joiningXml("<item key=\"CH_DEU\">" + dSections
                                 + "</item><item key=\"CH_DEU\">" + dSections
                                 + "</item><item key=\"CH_DEU\">" + chUnlisted
                                 + "</item><item key=\"CH_DEU\">unknown-id</item>")
                              .toUtf8()));
    // The built-in keys do not allow the D catalog for CH DEU, so without this file the joined
    // entry would be filtered out.
    QVERIFY(writeFile(CApplicationDirectories::settingsDirectory() + "AllowedCatalogs.json",
                      ("{\"allowedCatalogs\":[{\"country\":\"CH\",\"lang\":\"DEU\",\"catalog\":\""
                       + dSections + "\",\"enabled\":true}]}")
                              .toUtf8()));
    const auto registry = fixtureRegistry();
    QStringList ids = idsOf(registry->getCatalogsFor(
            country, language, CCatalogDescriptor::ObjectTypes(kinds), false));
    // Own catalogs come in no defined order; sort them, keep the joined tail as it is.
    const int own = int(std::count_if(ids.begin(), ids.end(), [&](const QString &id) {
        const auto *catalog = registry->catalogByUniqueId(id);
        return catalog->countryCode() == country && catalog->languageCode() == language;
    }));
    std::sort(ids.begin(), ids.begin() + own);
    QStringList sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.begin() + own);
    QCOMPARE(ids, sortedExpected);
    QVERIFY(!ids.contains(chKindless));
}

void TestRegistry::catalogsFor3D()
{
    // The own CH catalog is not 3D; joined, it is still not listed again. The joined D catalog
    // is listed without the test.
    QTemporaryDir catalogs;
    // The names must match the keys of the two CH catalogs in the fixture. Style 0 drops the
    // section catalog from the 3D query, and 2147483648 keeps the node catalog. No file is written
    // for the D catalog, which is expected all the same.
    QVERIFY(writeFile(catalogs.filePath("ch_sections.xml"),
                      "<KTCAT><CATALOG><CAT_Style>0</CAT_Style></CATALOG></KTCAT>"));
    QVERIFY(writeFile(catalogs.filePath("ch_nodes.xml"),
                      "<KTCAT><CATALOG><CAT_Style>2147483648</CAT_Style></CATALOG></KTCAT>"));
    QVERIFY(writeFile(m_configDir + "CatalogJoining.xml",
                      joiningXml("<item key=\"CH_DEU\">" + chSections
                                 + "</item><item key=\"CH_DEU\">" + dSections + "</item>")
                              .toUtf8()));
    QVERIFY(writeFile(CApplicationDirectories::settingsDirectory() + "AllowedCatalogs.json",
                      ("{\"allowedCatalogs\":[{\"country\":\"CH\",\"lang\":\"DEU\",\"catalog\":\""
                       + dSections + "\",\"enabled\":true}]}")
                              .toUtf8()));
    const auto registry = fixtureRegistry();
    // The style is read from a file whose path is made of the provider's file name and this
    // folder, so both must be set before the query.
    CatalogConfigData::setCatalogFileNameProvider(registry.get());
    CatalogConfigData::setCatalogFolderPath(catalogs.path() + "/");
    const QStringList ids = idsOf(registry->getCatalogsFor(
            "CH", "DEU", CCatalogDescriptor::ObjectTypeSection | CCatalogDescriptor::ObjectTypeNode,
            true));
    // The provider is a plain pointer to a registry that dies with this function. It is cleared
    // before the comparison, because a failing QCOMPARE returns at once and would leave the
    // pointer dangling.
    CatalogConfigData::setCatalogFileNameProvider(nullptr);
    QCOMPARE(ids, (QStringList{chNodes, dSections}));
}

void TestRegistry::countriesAndLanguages()
{
    const auto registry = fixtureRegistry();
    QStringList countries = registry->availableCountries();
    std::sort(countries.begin(), countries.end());
    // Countries come in no defined order, so both lists are sorted before they are compared.
    QStringList expected = plumberCountries(); // every one has the known plumber catalog joined
    std::sort(expected.begin(), expected.end());
    QCOMPARE(countries, expected);

    QStringList ch = registry->languagesForCountry("CH");
    QCOMPARE(ch.size(), 3);
    // The two own languages come in no defined order. So the test fixes the size, the last element
    // and the set, but not which of DEU and FRE is first.
    QCOMPARE(ch.last(), QStringLiteral("ENG")); // joined languages after the own ones
    QCOMPARE(QSet<QString>(ch.begin(), ch.end()), (QSet<QString>{"DEU", "FRE", "ENG"}));
    // A catalog without object kind still counts.
    QCOMPARE(registry->languagesForCountry("I"), (QStringList{"ITA", "ENG"}));
    // ENG comes from the catalog filed there and from the joined entry, and is listed once.
    QCOMPARE(registry->languagesForCountry("USA"), QStringList{"ENG"});
    QVERIFY(registry->languagesForCountry("XX").isEmpty());
}

void TestRegistry::templatesForCatalog()
{
    const auto registry = fixtureRegistry();
    // Mapping order, each once, a mapping to an unlisted template left out.
    QCOMPARE(idsOf(registry->templatesForCatalog(chSections)), (QStringList{"T1", "T2", "T3"}));
    QCOMPARE(idsOf(registry->templatesForCatalog(dSections)), QStringList{"T3"});
    QVERIFY(registry->templatesForCatalog("unknown").isEmpty());
}

void TestRegistry::defaultTemplate_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("joiningKey");
    QTest::addColumn<QString>("expected");
    // T1 precedes T2 in mapping order, but without a joining key it is the default mark that
    // decides, not the position.
    QTest::newRow("no key: first mapping marked default") << chSections << ""
                                                          << "T2";
    QTest::newRow("joining entry names a mapped template") << chSections << "CH_DEU"
                                                           << "T1";
    QTest::newRow("joining entry of another key") << chSections << "A_DEU"
                                                  << "T2";
    QTest::newRow("entry's template not mapped: fallback") << chSections << "B_FRE"
                                                           << "T2";
    // There is a mapping to T3, but it is not marked as default. Being the only one does not make
    // it the default, so the result is null.
    QTest::newRow("no default mapping") << dSections << ""
                                        << "";
    QTest::newRow("unknown catalog") << "unknown"
                                     << "CH_DEU"
                                     << "";
}

void TestRegistry::defaultTemplate()
{
    QFETCH(QString, catalog);
    QFETCH(QString, joiningKey);
    QFETCH(QString, expected);
    // CH_DEU has two entries for the same catalog, and the newest names T9, which is not mapped to
    // it. Expecting T1 there shows that the search goes on to the older entry instead of falling
    // back at the first miss. B_FRE has T9 alone and does fall back, to T2.
    QVERIFY(writeFile(m_configDir + "CatalogJoining.xml",
                      joiningXml("<item key=\"CH_DEU\" defaultTpl=\"T1\">" + chSections
                                 + "</item><item key=\"CH_DEU\" defaultTpl=\"T9\">" + chSections
                                 + "</item><item key=\"B_FRE\" defaultTpl=\"T9\">" + chSections
                                 + "</item>")
                              .toUtf8()));
    const auto registry = fixtureRegistry();
    const CTemplateDescriptor *result = registry->defaultTemplateForCatalog(catalog, joiningKey);
    // A null result becomes an empty text, which is how the rows write "no template".
    QCOMPARE(result ? result->id() : QString(), expected);
}

void TestRegistry::fileNames_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("section catalog") << chSections << "ch_sections.xml";
    QTest::newRow("node catalog") << chNodes << "ch_nodes.xml";
    QTest::newRow("no object kind") << chKindless << "";
    QTest::newRow("unknown") << "nope"
                             << "";
}

void TestRegistry::fileNames()
{
    QFETCH(QString, catalog);
    QFETCH(QString, fileName);
    const auto registry = fixtureRegistry();
    QCOMPARE(registry->findCatalogFileName(catalog), fileName);
    // Repeats the lookup through the interface, the way CatalogConfigData gets at the registry
    // once it is set as provider.
    ICatalogFileNameProvider *provider = registry.get();
    QCOMPARE(provider->findCatalogFileName(catalog), fileName);
}

void TestRegistry::keysThatLeaveTheFolder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "ch_sections"
                           << "ch_sections.xml";
    // Dots alone are harmless to the path; it takes a separator to leave the folder. So this key
    // is accepted and just gets its ending, while both kinds of slash are refused.
    QTest::newRow("dots inside a name") << "..ch..v2"
                                        << "..ch..v2.xml";
    QTest::newRow("parent folder") << "../../etc/passwd"
                                   << "";
    QTest::newRow("sub folder") << "sub/ch"
                                << "";
    QTest::newRow("absolute") << "/tmp/ch"
                              << "";
    QTest::newRow("backslash") << "..\\ch"
                               << "";
    QTest::newRow("line end") << "ch\nx"
                              << "";
}

void TestRegistry::keysThatLeaveTheFolder()
{
    QFETCH(QString, key);
    QFETCH(QString, fileName);
    auto *catalog = new CCatalogDescriptor;
    catalog->setId(chSections);
    catalog->setKey(key);
    // Needed for the test to mean anything: a catalog without an object kind has an empty file
    // name anyway, and the refused rows would pass for the wrong reason.
    catalog->setObjectType(CCatalogDescriptor::ObjectTypeSection);
    CCatalogTemplateRegistry registry({{chSections, catalog}}, {}, {});
    {
        // The inner block ends the capture before findCatalogPath() looks the same key up again,
        // so the count covers a single lookup: one message for a refused key, none for an accepted
        // one.
        LogCapture capture;
        QCOMPARE(registry.findCatalogFileName(chSections), fileName);
        QCOMPARE(capture.lines().filter("Catalog key refused").size(), fileName.isEmpty() ? 1 : 0);
    }
    // Through the catalog configuration no path outside the catalog folder comes out either.
    CatalogConfigData::setCatalogFileNameProvider(&registry);
    CatalogConfigData::setCatalogFolderPath("/catalogs/");
    const QString path = CatalogConfigData::findCatalogPath(chSections);
    // Cleared before the comparison, as in catalogsFor3D(), since the registry is a local object.
    CatalogConfigData::setCatalogFileNameProvider(nullptr);
    QCOMPARE(path, fileName.isEmpty() ? QString() : "/catalogs/" + fileName);
}

void TestRegistry::standardsByCountry_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("keys");
    // The rows are filed from the oldest edition to the newest, and the list comes back in
    // reverse.
    QTest::newRow("AUS ENG, last filed first")
            << "AUS"
            << "ENG" << QStringList{"CUSTOM-WSA05~2020", "CUSTOM-WSA05~2013", "CUSTOM-WSA05~2008"};
    QTest::newRow("FIN FIN") << "FIN"
                             << "FIN" << QStringList{"CUSTOM-RIL~HSY"};
    QTest::newRow("lower case") << "aus"
                                << "ENG" << QStringList();
    QTest::newRow("D DEU") << "D"
                           << "DEU" << QStringList();
}

void TestRegistry::standardsByCountry()
{
    QFETCH(QString, country);
    QFETCH(QString, language);
    QFETCH(QStringList, keys);
    QStringList found;
    for (const StandardInfo &info :
         StandardProfiles::getStandardInfoListByCountryAndLang(country, language)) {
        QVERIFY(info.isCustom);
        found.append(info.key);
    }
    QCOMPARE(found, keys);
}

void TestRegistry::standardByKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("isCustom");
    QTest::newRow("custom") << "CUSTOM-RIL~HSY" << true << true;
    // The character after CUSTOM makes the difference: a hyphen marks a custom standard, a tilde
    // one of the other list. Both kinds are found through the same lookup.
    QTest::newRow("other") << "CUSTOM~MUNICIPAL-NODES" << true << false;
    QTest::newRow("custom prefix in lower case") << "custom-RIL~HSY" << false << false;
    QTest::newRow("unknown custom") << "CUSTOM-NONE" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestRegistry::standardByKey()
{
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(bool, isCustom);
    const std::optional<StandardInfo> info = StandardProfiles::getStandard(key);
    QCOMPARE(info.has_value(), found);
    // The optional may be read only when it holds a value. In rows that expect nothing, the
    // isCustom column has no effect.
    if (found) {
        QCOMPARE(info->key, key);
        QCOMPARE(info->isCustom, isCustom);
    }
}

// The built-in rows keep their shape, and their catalogs are allowed where they are filed.
void TestRegistry::standardRows()
{
    // A plain registry will do, because the catalogs of the standards must be among the built-in
    // allowed keys without any file.
    const CCatalogTemplateRegistry registry;
    const QList<StandardInfo> custom = StandardProfiles::getCustomStandardInfoList();
    QCOMPARE(custom.size(), 4);
    for (const StandardInfo &info : custom) {
        QVERIFY(info.isCustom);
        QVERIFY(info.key.startsWith("CUSTOM-"));
        QVERIFY(!info.name.isEmpty());
        // The country is derived from the key: one containing RIL belongs to FIN, the rest to AUS.
        // A custom row for another country needs a case of its own here, or its catalogs are
        // looked up under AUS ENG.
        const QString place = info.key.contains("RIL") ? "FIN" : "AUS";
        const QString language = place == "FIN" ? "FIN" : "ENG";
        for (const QString &id : {info.sectionCatalogId, info.lateralCatalogId, info.nodeCatalogId})
            QVERIFY2(registry.isCatAllowed(place, language, id), qPrintable(id));
        QVERIFY(!info.sectionTemplateId.isEmpty() && !info.nodeTemplateId.isEmpty());
    }
    const QList<StandardInfo> other = StandardProfiles::getStandardInfoList();
    QCOMPARE(other.size(), 1);
    QVERIFY(!other.first().isCustom);
    QVERIFY(other.first().key.startsWith("CUSTOM~"));
    // The name in this row is empty because the text to show comes from displayName(), which has
    // to know the key.
    QVERIFY(other.first().name.isEmpty());
    QVERIFY(other.first().sectionCatalogId.isEmpty() && other.first().lateralTemplateId.isEmpty());
    QVERIFY(!other.first().nodeCatalogId.isEmpty() && !other.first().nodeTemplateId.isEmpty());
    QCOMPARE(StandardProfiles::displayName(other.first().key, "x"),
             QStringLiteral("Municipal node survey"));
    // A custom key gets the fallback even though its row has a name, so a caller has to pass the
    // text it wants to see. An unknown key is treated the same way.
    QCOMPARE(StandardProfiles::displayName("CUSTOM-RIL~HSY", "fallback"),
             QStringLiteral("fallback"));
    QCOMPARE(StandardProfiles::displayName("none", QString()), QString());
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
