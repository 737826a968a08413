/*
 * Checks how a CProjectPropertyLogic turns a country choice into a language, a standard, section,
 * lateral and node catalogs, and their templates. One registry is read from fixture files in
 * initTestCase and shared by the tests, while each test builds its own logic over it, so choices
 * made in one logic do not carry over to the next. Tests drive the chain through its setters and
 * compare the resulting ids, the lists offered and, where order matters, the exact signals. Setter
 * return values are checked apart from the signals, because a setter can return false and still
 * emit.
 */
#include "libapplogic/cprojectpropertylogic.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatregistryreader.h"
#include "libmisc/capplicationdirectories.h"
#include "libsharedbase/types/projecttypeglobal.h"

#include <QMetaMethod>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::AppLogic;
using Tavrin::CATManagement::CCatalogTemplateRegistry;

namespace {

// Every signal of the logic, by name, in the order emitted.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Connects through the meta-object, so a signal added to the source class is recorded without
    // touching the tests. The exact signal lists compared below then have to name it too.
    explicit SignalRecorder(QObject *source)
    {
        // This is the meta-object of the object's dynamic type, so its methodOffset() skips
        // inherited signals such as QObject's destroyed().
        const QMetaObject *meta = source->metaObject();
        // The QMetaMethod overload of connect needs the slot as a method object. Because record()
        // takes no arguments, it can be connected to signals of any signature.
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(source, meta->method(i), this, record);
        }
    }

    // Grows until a test clears it. Tests clear it between steps so that a comparison covers one
    // setter call only.
    QStringList names;

public slots:
    void record()
    {
        // sender() and senderSignalIndex() are valid only while a slot runs from a direct signal
        // call. Recorder and source must therefore live in the same thread, and record() cannot be
        // called by hand.
        names.append(
                QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()));
    }
};

// The stored keys of the items in list order, so comparisons also check the sorting.
QStringList values(const QVector<CPropertyListItem> &items)
{
    QStringList result;
    for (const CPropertyListItem &item : items)
        result.append(item.value().toString());
    return result;
}

// The display texts in list order, the counterpart of values().
QStringList texts(const QVector<CPropertyListItem> &items)
{
    QStringList result;
    for (const CPropertyListItem &item : items)
        result.append(item.text());
    return result;
}

} // namespace

// The chained choice of the project form over a registry read from small fixture files.
class TestProjectSelection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase before the other slots and skips them all if it fails, so they can
    // rely on m_registry being set. A slot ending in _data fills the table for the slot of the
    // same name and is not a test itself.
    void initTestCase();
    void countryChangeSignalSequence();
    void sameCountryAndSameLanguage();
    void countryList();
    void defaultStandard_data();
    void defaultStandard();
    void nasscoCatalogRules();
    void profileStandards();
    void standardOutsideTheList();
    void standardNames();
    void templateSetters();
    void projectTypes();
    void projectTypeList_data();
    void projectTypeList();

private:
    // Passes the registry as a raw pointer while the fixture keeps ownership, so the returned
    // logic must not outlive m_registry.
    std::unique_ptr<CProjectPropertyLogic> newLogic()
    {
        return std::make_unique<CProjectPropertyLogic>(m_registry.get(), nullptr);
    }

    // Declared before m_registry, so it is destroyed after it and the directory still exists while
    // the registry is torn down.
    QTemporaryDir m_userDir;
    std::unique_ptr<CCatalogTemplateRegistry> m_registry;
};

void TestProjectSelection::initTestCase()
{
    QVERIFY(m_userDir.isValid());
    // Has to come before settingsDirectory() is asked for, so that the copy below lands in the
    // temporary directory and not in the real user settings.
    CApplicationDirectories::setUserDir(m_userDir.path());
    // The registry takes the allowed catalogs from the settings folder when it is made.
    QVERIFY(QFile::copy(
            QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/registry/AllowedCatalogs.json"),
            CApplicationDirectories::settingsDirectory() + QStringLiteral("AllowedCatalogs.json")));
    // readRegistryFile hands the registry back through this pointer, and m_registry takes
    // ownership of it afterwards.
    CCatalogTemplateRegistry *registry = nullptr;
    Tavrin::CATManagement::CCATRegistryReader().readRegistryFile(
            QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/registry/CatalogTemplateRegistry.xml"),
            registry);
    m_registry.reset(registry);
    // Probes for one known catalog, so a fixture that was not read or not allowed stops the run
    // here instead of in every later test.
    QVERIFY(m_registry->catalogByUniqueId(QStringLiteral("cat-d-sec")));
}

void TestProjectSelection::countryChangeSignalSequence()
{
    auto logic = newLogic();
    SignalRecorder recorder(logic.get());
    QVERIFY(logic->setCountryCode(QStringLiteral("D")));
    // The order runs from the country downwards: lists are announced before the id chosen from
    // them. standardListChanged comes twice, once for the country and once more after the language
    // has changed.
    QCOMPARE(recorder.names,
             QStringList({"countryCodeChanged", "languageListChanged", "standardListChanged",
                          "languageCodeChanged", "standardListChanged", "standardChanged",
                          "sectionCatalogListChanged", "lateralCatalogListChanged",
                          "nodeCatalogListChanged", "sectionCatalogIdChanged",
                          "sectionTemplateListChanged", "sectionTemplateIdChanged",
                          "lateralCatalogIdChanged", "lateralTemplateListChanged",
                          "lateralTemplateIdChanged", "nodeCatalogIdChanged",
                          "nodeTemplateListChanged", "nodeTemplateIdChanged"}));
    // Only the country was set; everything checked from here on was chosen by the chain itself.
    QCOMPARE(logic->languageCode(), QStringLiteral("DEU"));
    QCOMPARE(texts(logic->languageList()), QStringList{"German"});
    QCOMPARE(logic->standard(), QStringLiteral("DWA~M149"));
    QCOMPARE(values(logic->standardList()), QStringList({"DWA~M149", "EN~13508"}));
    QCOMPARE(logic->sectionCatalogId(), QStringLiteral("cat-d-sec"));
    QCOMPARE(logic->lateralCatalogId(), QStringLiteral("cat-d-lat"));
    QCOMPARE(logic->nodeCatalogId(), QStringLiteral("cat-d-nod"));
    // Pipe catalogs sorted by key, sections and laterals together.
    QCOMPARE(texts(logic->sectionCatalogList()),
             QStringList({"Anschluss DWA", "EN Kanal", "Kanal DWA"}));
    QCOMPARE(logic->lateralCatalogList().size(), 3);
    QCOMPARE(values(logic->nodeCatalogList()), QStringList{"cat-d-nod"});
    // The registry's default template; a mapping without descriptor is left out.
    QCOMPARE(texts(logic->sectionTemplateList()), QStringList({"tpl a", "tpl b"}));
    QCOMPARE(logic->sectionTemplateId(), QStringLiteral("T-d-a"));
    QCOMPARE(logic->lateralTemplateId(), QStringLiteral("T-d-lat"));
    QCOMPARE(logic->nodeTemplateId(), QStringLiteral("T-d-nod"));

    // A standard without node catalogs: the section catalog serves the nodes too, and the
    // section default the laterals.
    recorder.names.clear();
    QVERIFY(logic->setCountryCode(QStringLiteral("UK")));
    // Differs from the first sequence by one entry: a second nodeCatalogListChanged just before
    // nodeCatalogIdChanged, 19 signals instead of 18. It belongs to the fallback that puts the
    // section catalog into the node list.
    QCOMPARE(recorder.names,
             QStringList({"countryCodeChanged", "languageListChanged", "standardListChanged",
                          "languageCodeChanged", "standardListChanged", "standardChanged",
                          "sectionCatalogListChanged", "lateralCatalogListChanged",
                          "nodeCatalogListChanged", "sectionCatalogIdChanged",
                          "sectionTemplateListChanged", "sectionTemplateIdChanged",
                          "lateralCatalogIdChanged", "lateralTemplateListChanged",
                          "lateralTemplateIdChanged", "nodeCatalogListChanged",
                          "nodeCatalogIdChanged", "nodeTemplateListChanged",
                          "nodeTemplateIdChanged"}));
    QCOMPARE(logic->lateralCatalogId(), QStringLiteral("cat-uk-sec"));
    QCOMPARE(logic->nodeCatalogId(), QStringLiteral("cat-uk-sec"));
    QCOMPARE(values(logic->nodeCatalogList()), QStringList{"cat-uk-sec"});
    QCOMPARE(logic->nodeTemplateId(), QStringLiteral("T-uk"));

    // A country the registry does not hold empties the chain.
    QVERIFY(logic->setCountryCode(QStringLiteral("XX")));
    // The setter returns true even for the unknown country, since the code did change; the failure
    // shows only in the empty values.
    QVERIFY(logic->languageCode().isEmpty() && logic->standard().isEmpty());
    QVERIFY(logic->sectionCatalogId().isEmpty() && logic->nodeTemplateId().isEmpty());
    QVERIFY(!logic->isStandardListAvailable() && !logic->isSectionCatalogListAvailable());
}

void TestProjectSelection::sameCountryAndSameLanguage()
{
    auto logic = newLogic();
    logic->setCountryCode(QStringLiteral("D"));
    // Created after the first setCountryCode, so the signals of that call are not recorded.
    SignalRecorder recorder(logic.get());
    QVERIFY(!logic->setCountryCode(QStringLiteral("D")));
    QVERIFY(recorder.names.isEmpty());
    // Unlike the country setter, setting the same language runs the chain again below the
    // language. The return value and the missing languageCodeChanged say "unchanged", yet signals
    // down to sectionTemplateIdChanged are emitted.
    QVERIFY(!logic->setLanguageCode(QStringLiteral("DEU")));
    QCOMPARE(recorder.names.count(QStringLiteral("standardListChanged")), 2);
    QVERIFY(!recorder.names.contains(QStringLiteral("languageCodeChanged")));
    QVERIFY(recorder.names.contains(QStringLiteral("sectionTemplateIdChanged")));
}

void TestProjectSelection::countryList()
{
    auto logic = newLogic();
    const QVector<CPropertyListItem> countries = logic->countryList();
    // A code without a name sorts first, with an empty text.
    QCOMPARE(countries.first().value().toString(), QStringLiteral("QQ"));
    QVERIFY(countries.first().text().isEmpty());
    // mid(1) skips the nameless QQ entry; the remaining countries are sorted by display text.
    QCOMPARE(texts(countries).mid(1),
             QStringList({"Argentina", "Czech Republic", "Denmark", "Finland", "Germany", "Norway",
                          "United Kingdom"}));
}

void TestProjectSelection::defaultStandard_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("standard");
    // DK and N both end on a DAS key but on different ones, lite and full, so the preferred
    // standard depends on the country and language and not on the key prefix alone.
    QTest::newRow("DK DAN prefers DANDAS lite") << "DK"
                                                << "DAS~DANDAS-lite";
    QTest::newRow("N NOR takes the first") << "N"
                                           << "DAS~DANDAS-full";
    QTest::newRow("AR SPA prefers PACP 4") << "AR"
                                           << "NASSCO~PACP-4";
    QTest::newRow("CZ CES takes the first") << "CZ"
                                            << "PLAIN~OTHER";
}

void TestProjectSelection::defaultStandard()
{
    QFETCH(QString, country);
    QFETCH(QString, standard);
    auto logic = newLogic();
    // The language is not set here; the country selects it, and the standard follows from both.
    logic->setCountryCode(country);
    QCOMPARE(logic->standard(), standard);
}

void TestProjectSelection::nasscoCatalogRules()
{
    auto logic = newLogic();
    logic->setCountryCode(QStringLiteral("AR"));
    // MACP and LACP catalogs give no standard.
    QCOMPARE(values(logic->standardList()), QStringList({"NASSCO~PACP-4", "NASSCO~PACP-7"}));
    QCOMPARE(logic->sectionCatalogId(), QStringLiteral("cat-ar-p4"));
    QCOMPARE(logic->lateralCatalogId(), QStringLiteral("cat-ar-l4"));
    QCOMPARE(logic->nodeCatalogId(), QStringLiteral("cat-ar-m4"));
    // Changing only the standard must move all three catalogs together, here from p4, l4 and m4 to
    // p7, l7 and m7.
    logic->setStandard(QStringLiteral("NASSCO~PACP-7"));
    QCOMPARE(logic->sectionCatalogId(), QStringLiteral("cat-ar-p7"));
    QCOMPARE(logic->lateralCatalogId(), QStringLiteral("cat-ar-l7"));
    QCOMPARE(logic->nodeCatalogId(), QStringLiteral("cat-ar-m7"));
}

void TestProjectSelection::profileStandards()
{
    auto logic = newLogic();
    logic->setCountryCode(QStringLiteral("FIN"));
    // The catalog's own standard equals the profile's key: listed once, under the profile.
    QCOMPARE(values(logic->standardList()), QStringList{"CUSTOM-RIL~HSY"});
    QCOMPARE(texts(logic->standardList()), QStringList{"RIL 2014 (HSY)"});
    QCOMPARE(logic->sectionCatalogId(), QStringLiteral("ff91fa8d-1aed-433d-b45e-6fad61b4a16c"));
    // The profile's template, although the registry maps none to the catalog.
    QCOMPARE(logic->sectionTemplateId(), QStringLiteral("5e0c2f4a-41d7-4c11-9a63-0b9d4a2c7e10"));
    // The selected template id is not in the offered list, so code that checks the id against
    // sectionTemplateList() would drop a valid profile template.
    QVERIFY(logic->sectionTemplateList().isEmpty());
}

void TestProjectSelection::standardOutsideTheList()
{
    auto logic = newLogic();
    logic->setCountryCode(QStringLiteral("D"));
    // Moves away from the default DWA~M149 first. Otherwise the fallback below could not be told
    // apart from a return to the default.
    logic->setStandard(QStringLiteral("EN~13508"));
    QCOMPARE(logic->sectionCatalogId(), QStringLiteral("cat-d-en"));
    // Not listed: the standard of the selected section catalog instead.
    QVERIFY(logic->setStandard(QStringLiteral("NOPE~1")));
    QCOMPARE(logic->standard(), QStringLiteral("EN~13508"));
    // An empty key is treated like an unlisted one. Both calls return true although the standard
    // ends up as it was before.
    QVERIFY(logic->setStandard(QString()));
    QCOMPARE(logic->standard(), QStringLiteral("EN~13508"));
    // With no standards at all any key is kept.
    auto empty = newLogic();
    // No country has been set on this logic, so its standard list is empty and there is nothing to
    // check the key against.
    QVERIFY(empty->setStandard(QStringLiteral("ANY~KEY")));
    QCOMPARE(empty->standard(), QStringLiteral("ANY~KEY"));
}

// The name shown for a standard key: the list's text, else the text the country's catalogs give it
// without the 3D restriction, a built-in profile's name, or the key itself.
void TestProjectSelection::standardNames()
{
    auto logic = newLogic();
    logic->setCountryCode(QStringLiteral("D"));
    QCOMPARE(logic->standardName(QStringLiteral("EN~13508")), QStringLiteral("EN 13508"));
    // Empties the standard list, so the names below can no longer come from it and each lookup
    // must use one of the later sources.
    logic->setProjectType(QStringLiteral("PRO3D"));
    QVERIFY(logic->standardList().isEmpty());
    QCOMPARE(logic->standardName(QStringLiteral("DWA~M149")), QStringLiteral("DWA-M 149"));
    QCOMPARE(logic->standardName(QStringLiteral("CUSTOM-RIL~HSY")),
             QStringLiteral("RIL 2014 (HSY)"));
    QCOMPARE(logic->standardName(QStringLiteral("NOPE~1")), QStringLiteral("NOPE~1"));
    QCOMPARE(logic->standardName(QString()), QString());
}

void TestProjectSelection::templateSetters()
{
    auto logic = newLogic();
    logic->setCountryCode(QStringLiteral("D"));
    SignalRecorder recorder(logic.get());
    // Setting the current template again returns true and emits for sections, but returns false
    // and stays silent for laterals and nodes.
    QVERIFY(logic->setSectionTemplateId(logic->sectionTemplateId()));
    QVERIFY(!logic->setLateralTemplateId(logic->lateralTemplateId()));
    QVERIFY(!logic->setNodeTemplateId(logic->nodeTemplateId()));
    QCOMPARE(recorder.names, QStringList{"sectionTemplateIdChanged"});
    recorder.names.clear();
    // Returns false, yet emits the id and template list signals. nodeTemplateIdChanged is absent
    // because the template stays the same.
    QVERIFY(!logic->setNodeCatalogId(logic->nodeCatalogId()));
    QCOMPARE(recorder.names, QStringList({"nodeCatalogIdChanged", "nodeTemplateListChanged"}));
}

void TestProjectSelection::projectTypes()
{
    auto logic = newLogic();
    logic->setCountryCode(QStringLiteral("D"));
    SignalRecorder recorder(logic.get());
    QVERIFY(logic->setProjectType(QStringLiteral("TVI")));
    QVERIFY(logic->setProjectType(QStringLiteral("PRO")));
    // Switching between TVI and PRO leaves the catalog chain alone: each call emits just the one
    // signal.
    QCOMPARE(recorder.names, QStringList({"projectTypeChanged", "projectTypeChanged"}));
    QVERIFY(!logic->setProjectType(QStringLiteral("PRO")));
    // Into the 3D type: the registry offers only catalogs made for the 3D view (none here).
    recorder.names.clear();
    QVERIFY(logic->setProjectType(QStringLiteral("PRO3D")));
    // The 3D state is read from a shared instance outside the logic, so setProjectType has an
    // effect beyond the object it is called on.
    QVERIFY(Tavrin::ProjectTypeGlobal::instance()->is3d());
    QCOMPARE(recorder.names.first(), QStringLiteral("projectTypeChanged"));
    QVERIFY(recorder.names.contains(QStringLiteral("standardChanged")));
    QVERIFY(logic->standardList().isEmpty());
    QVERIFY(logic->sectionCatalogId().isEmpty());
    QVERIFY(logic->setProjectType(QStringLiteral("TVI")));
    // The country was kept while the type was PRO3D, so leaving 3D fills the chain again without
    // another setCountryCode.
    QCOMPARE(logic->sectionCatalogId(), QStringLiteral("cat-d-sec"));
    QVERIFY(!Tavrin::ProjectTypeGlobal::instance()->is3d());
}

void TestProjectSelection::projectTypeList_data()
{
    QTest::addColumn<bool>("simpleOnly");
    QTest::addColumn<bool>("with3d");
    QTest::addColumn<bool>("withSimple");
    QTest::addColumn<QStringList>("types");
    // simpleOnly wins over the other two flags: both are true here and still only PRO is listed.
    QTest::newRow("simple only") << true << true << true << QStringList{"PRO"};
    QTest::newRow("catalogue") << false << false << false << QStringList{"TVI"};
    QTest::newRow("catalogue, simple") << false << false << true << QStringList{"TVI", "PRO"};
    QTest::newRow("catalogue, 3D") << false << true << false << QStringList{"TVI", "PRO3D"};
    // The place of PRO depends on with3d: with 3D it comes first, as here, and without it follows
    // TVI, as in the "catalogue, simple" row.
    QTest::newRow("all") << false << true << true << QStringList{"PRO", "TVI", "PRO3D"};
}

void TestProjectSelection::projectTypeList()
{
    QFETCH(bool, simpleOnly);
    QFETCH(bool, with3d);
    QFETCH(bool, withSimple);
    QFETCH(QStringList, types);
    auto logic = newLogic();
    const QVector<CPropertyListItem> list = logic->projectTypeList(simpleOnly, with3d, withSimple);
    // Compares the order as well as the content, and makes sure the loop below has items to check.
    QCOMPARE(values(list), types);
    const QHash<QString, QString> names{{"PRO", "Simple project"},
                                        {"TVI", "Catalogue project"},
                                        {"PRO3D", "Catalogue project + 3D"}};
    for (const CPropertyListItem &item : list)
        QCOMPARE(item.text(), names.value(item.value().toString()));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because classes with Q_OBJECT are defined in this .cpp file.
QTEST_GUILESS_MAIN(TestProjectSelection)
#include "tst_projectselection.moc"
