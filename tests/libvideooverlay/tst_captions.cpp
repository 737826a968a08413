/*
 * Checks how overlay captions are found, either in the columns of a catalog template or in a
 * translation dictionary. The template tests hand a hand-built template to a resolver and ask for
 * captions by bound column and table. The dictionary tests use a resolver whose registry and
 * catalog are chosen by the test, so that the caption language can follow the open project. The
 * setup writes a small encrypted translation file and waits until it is loaded, and the dictionary
 * tests depend on its rows. The active project and job live in the AppState singleton, so they are
 * taken out again after each test.
 */
#include "nulldataprovider.h"

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libprojectdb/core/cdummynotificationprocessor.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libsettings/appstate.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "libvideooverlay/dictcaptionresolver.h"
#include "testsupport/queuedsignalcounter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace Tavrin::VideoOverlay;
using Tavrin::CATManagement::CCatalogDescriptor;
using Tavrin::CATManagement::CCatalogTemplateRegistry;
using Tavrin::Database::CDomainObjectPointer;
using Tavrin::Templates::CCatalogTemplate;
using Tavrin::Translation::CTranslator;

namespace {

// The dictionary resolver with the project's catalog and the registry handed in.
class FixtureDictCaptionResolver : public DictCaptionResolver
{
public:
    using DictCaptionResolver::DictCaptionResolver;

    // Borrowed, not owned: the tests point it at m_registry, which outlives a resolver on the
    // stack. Left null, the captions come in the application language.
    CCatalogTemplateRegistry *registry = nullptr;
    // Returned for whatever project is asked about, so a test picks the catalog without giving the
    // project object one.
    QString catalogId;

protected:
    CCatalogTemplateRegistry *catalogRegistry() const override { return registry; }
    QString catalogIdOfProject(const CDomainObjectPointer &) const override { return catalogId; }
};

Tavrin::Templates::CTemplateColumn *captionColumn(const QString &bound, const QString &table,
                                                  const QString &caption)
{
    auto *column = new Tavrin::Templates::CTextColumn();
    column->setBoundColumn(bound);
    column->setTableName(table);
    column->setCaption(caption);
    return column;
}

// The key matters as much as the columns: a view named "detail_job" is expected to be passed over,
// while "grid_so" and "detail_s" are searched.
Tavrin::Templates::CProgramView *captionView(
        const QString &key, const QList<Tavrin::Templates::CTemplateColumn *> &columns)
{
    auto *view = new Tavrin::Templates::CProgramView();
    view->setKey(key);
    view->setColumns(columns);
    return view;
}

// A null argument leaves its key out of the record, while an empty string would still be inserted.
// boundRecord("SPEED") therefore has a bound column and no table entry at all.
ElementParam boundRecord(const QString &bound, const QString &table = QString())
{
    ElementParam param;
    if (!bound.isNull())
        param.insert(QLatin1String(ElementParam::NAME_COLUMNBOUND), bound);
    if (!table.isNull())
        param.insert(QStringLiteral("TDIR_Key"), table);
    return param;
}

} // namespace

class TestOverlayCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutTemplate();
    void templateColumns_data();
    void templateColumns();
    void templateLoadAnnouncements();
    void dictionaryInApplicationLanguage_data();
    void dictionaryInApplicationLanguage();
    void catalogLanguage_data();
    void catalogLanguage();
    void closingProjectRebuildsOnce();

private:
    void setTemplate(TemplateCaptionResolver &resolver, QSharedPointer<CCatalogTemplate> tpl);
    CDomainObjectPointer openProject();

    QTemporaryDir m_dir;
    // The pool and the empty registry are declared before the template manager that receives them,
    // so they are destroyed after it.
    QThreadPool m_pool;
    CCatalogTemplateRegistry m_emptyRegistry;
    std::unique_ptr<Tavrin::CATManagement::CTemplateManager> m_templateManager;
    std::unique_ptr<CCatalogTemplateRegistry> m_registry;
    NullDataProvider m_provider;
    Tavrin::Database::CDummyNotificationProcessor m_processor;
    // Kept here as well as in AppState; cleanup clears AppState first and only then drops these.
    CDomainObjectPointer m_project;
    CDomainObjectPointer m_job;
};

void TestOverlayCaptions::initTestCase()
{
    // The key material has to be set before the coder is constructed, because the cells encrypted
    // here must be readable again when the translator loads the file.
    Tavrin::Translation::CCryptoCoder::setDefaultKeyMaterial("T3ZlcmxheUNhcHRpb25zIQ==",
                                                             "OverlaySalt7");
    const Tavrin::Translation::CCryptoCoder coder;
    QFile file(m_dir.filePath(QStringLiteral("translation.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first column holds the text keys, and each further one is headed by a language and
    // country. The three-letter codes have to match what getLanguageCode yields, so "FRA" with
    // "CH" selects FRA_CH.
    file.write("Keys;ENG_USA;FRA_CH;DEU_CH\n");
    file.write("Tavrin.Merivane.App.OsdSystemTextCaption.Txt.SPEED;" + coder.encrypt("Velocity")
               + ";" + coder.encrypt("Vitesse") + ";" + coder.encrypt("Geschwindigkeit") + "\n");
    // Only the French cell of TIME is filled. The empty English and German cells let the tests see
    // the fallback caption "Time" next to the translated "Heure".
    file.write("Tavrin.Merivane.App.OsdSystemTextCaption.Txt.TIME;;" + coder.encrypt("Heure")
               + ";\n");
    file.close();
    // The counter exists before the file and locale are set, so the announcement cannot be missed.
    // The wait below keeps the event loop running, since the load may finish after the setters
    // have returned.
    QueuedSignalCounter loaded(CTranslator::instance(), &CTranslator::currentLocaleChanged);
    CTranslator::instance()->setTranslationFile(file.fileName());
    CTranslator::instance()->setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);

    CCatalogTemplateRegistry::CatalogHash catalogs;
    // Stores a descriptor under the same id it carries itself, which is the id the fixture
    // resolver hands out as catalogId.
    const auto addCatalog = [&](const QString &id, const QString &language,
                                const QString &country) {
        auto *descriptor = new CCatalogDescriptor();
        descriptor->setId(id);
        descriptor->setLanguageCode(language);
        descriptor->setCountryCode(country);
        catalogs.insert(id, descriptor);
    };
    // The catalog says FRE, the other ISO 639-2 code for French, while the translation file is
    // headed FRA. This makes the resolver prove that it maps one to the other; DEU needs no
    // mapping.
    addCatalog(QStringLiteral("cat-fre"), QStringLiteral("FRE"), QStringLiteral("CH"));
    addCatalog(QStringLiteral("cat-deu"), QStringLiteral("DEU"), QStringLiteral("CH"));
    m_registry = std::make_unique<CCatalogTemplateRegistry>(
            catalogs, CCatalogTemplateRegistry::TemplateHash(),
            CCatalogTemplateRegistry::MappingList());
    // The manager gets the empty registry and not m_registry, so a template reaches a resolver
    // only through setTemplate.
    m_templateManager = std::make_unique<Tavrin::CATManagement::CTemplateManager>(
            m_pool, m_emptyRegistry, m_dir.path());
}

void TestOverlayCaptions::init()
{
    m_project.reset();
    m_job.reset();
}

// AppState outlives the single test. With a project left active, the next row of catalogLanguage
// would find a language before it has opened its own project, and its first check would fail.
void TestOverlayCaptions::cleanup()
{
    Tavrin::AppState *state = Tavrin::AppState::instance();
    state->setActiveProject({});
    state->setActiveJob({});
    m_project.reset();
    m_job.reset();
}

// Callers use this for its effect on AppState and ignore the result. The objects are made with
// null-style providers, so no database is involved.
CDomainObjectPointer TestOverlayCaptions::openProject()
{
    m_project = Tavrin::Database::CDomainObjectFactory::createObject(
            Tavrin::Database::ObjectTypeProject, QStringLiteral("p"), {}, m_provider, m_processor,
            {});
    m_job = Tavrin::Database::CDomainObjectFactory::createObject(
            Tavrin::Database::ObjectTypeJob, QStringLiteral("j"), {}, m_provider, m_processor, {});
    Tavrin::AppState *state = Tavrin::AppState::instance();
    state->setActiveProject(m_project);
    state->setActiveJob(m_job);
    return m_project;
}

// Calls the slot by name through the meta-object system, so the type names in Q_ARG must match its
// signature as text; on a mismatch invokeMethod returns false. The direct connection runs the slot
// before returning, so captions can be asked for at once. A failing QVERIFY leaves just this
// helper, and the calling test goes on.
void TestOverlayCaptions::setTemplate(TemplateCaptionResolver &resolver,
                                      QSharedPointer<CCatalogTemplate> tpl)
{
    QVERIFY(QMetaObject::invokeMethod(
            &resolver, "setTemplate", Qt::DirectConnection,
            Q_ARG(Tavrin::Base::GUID, QStringLiteral("t")),
            Q_ARG(QSharedPointer<Tavrin::Templates::CCatalogTemplate>, tpl)));
}

// A resolver without a template answers null for a full record and for an empty one alike.
void TestOverlayCaptions::withoutTemplate()
{
    TemplateCaptionResolver resolver(*m_templateManager);
    ElementParam bound = boundRecord(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"));
    QVERIFY(resolver.getCaption(bound).isNull());
    ElementParam empty;
    QVERIFY(resolver.getCaption(empty).isNull());
}

void TestOverlayCaptions::templateColumns_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    // OBJ_Key of SECTION stands in all three views. The job view is passed over and "grid_so"
    // comes before "detail_s", which leaves the grid caption.
    QTest::newRow("first allowed view wins") << "OBJ_Key"
                                             << "SECTION"
                                             << "Section key (grid)";
    // Two columns of "grid_so" match, at index 2 and 3, and the one at index 2 gives the caption.
    QTest::newRow("lower column wins") << "INS_Date"
                                       << "SECINSP"
                                       << "Date first";
    QTest::newRow("only in a later view") << "OBJ_Street"
                                          << "SECTION"
                                          << "Street";
    // JOB_Name occurs only in the job view, so nothing is found although the column exists.
    QTest::newRow("job view never") << "JOB_Name"
                                    << "JOB" << QString();
    QTest::newRow("table must match") << "OBJ_Key"
                                      << "NODE" << QString();
    QTest::newRow("case-sensitive") << "obj_key"
                                    << "SECTION" << QString();
    QTest::newRow("no bound column") << QString() << "SECTION" << QString();
}

void TestOverlayCaptions::templateColumns()
{
    QFETCH(QString, bound);
    QFETCH(QString, table);
    QFETCH(QString, caption);
    auto tpl = QSharedPointer<CCatalogTemplate>::create();
    // The order of this list is the search order the data rows count on. The null entry that leads
    // "grid_so" checks that the resolver steps over an absent column before it reaches the real
    // ones.
    tpl->setProgramViews(
            {captionView(QStringLiteral("detail_job"),
                         {captionColumn(QStringLiteral("JOB_Name"), QStringLiteral("JOB"),
                                        QStringLiteral("Job")),
                          captionColumn(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"),
                                        QStringLiteral("Section key (job)"))}),
             captionView(QStringLiteral("grid_so"),
                         {nullptr,
                          captionColumn(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"),
                                        QStringLiteral("Section key (grid)")),
                          captionColumn(QStringLiteral("INS_Date"), QStringLiteral("SECINSP"),
                                        QStringLiteral("Date first")),
                          captionColumn(QStringLiteral("INS_Date"), QStringLiteral("SECINSP"),
                                        QStringLiteral("Date second"))}),
             captionView(QStringLiteral("detail_s"),
                         {captionColumn(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"),
                                        QStringLiteral("Section key (detail)")),
                          captionColumn(QStringLiteral("OBJ_Street"), QStringLiteral("SECTION"),
                                        QStringLiteral("Street"))})});
    TemplateCaptionResolver resolver(*m_templateManager);
    setTemplate(resolver, tpl);
    ElementParam param = boundRecord(bound, table);
    QCOMPARE(resolver.getCaption(param), caption);
    // QCOMPARE takes a null and an empty QString as equal, so the difference between "no caption"
    // and "empty caption" needs a check of its own.
    QCOMPARE(resolver.getCaption(param).isNull(), caption.isNull());
}

void TestOverlayCaptions::templateLoadAnnouncements()
{
    TemplateCaptionResolver resolver(*m_templateManager);
    auto tpl = QSharedPointer<CCatalogTemplate>::create();
    tpl->setProgramViews(
            {captionView(QStringLiteral("detail_s"),
                         {captionColumn(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"),
                                        QStringLiteral("Key"))})});
    setTemplate(resolver, tpl);
    // Both spies start after setTemplate, so anything announced by that call is not counted.
    QSignalSpy ready(&resolver, &TemplateCaptionResolver::resolverReady);
    QSignalSpy templateReady(&resolver, &TemplateCaptionResolver::templateReady);
    // An announcement with an empty id must change nothing: no signal follows and the old template
    // still answers.
    emit Tavrin::AppState::instance()->templateLoadCompleted(QString());
    QCOMPARE(ready.count(), 0);
    ElementParam param = boundRecord(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"));
    QCOMPARE(resolver.getCaption(param), QStringLiteral("Key"));
    // The manager knows no template of this id. The resolver still announces itself once through
    // each signal, but it has let go of the old template, so "Key" is no longer found.
    emit Tavrin::AppState::instance()->templateLoadCompleted(QStringLiteral("not-cached"));
    QCOMPARE(templateReady.count(), 1);
    QCOMPARE(ready.count(), 1);
    QVERIFY(resolver.getCaption(param).isNull());
}

void TestOverlayCaptions::dictionaryInApplicationLanguage_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("caption");
    // The application locale set in initTestCase is English for the United States, which selects
    // the ENG_USA column.
    QTest::newRow("translated") << "SPEED"
                                << "Velocity";
    QTest::newRow("empty translation") << "TIME"
                                       << "Time";
    // Without a dictionary row the caption is made from the key itself: the underscore becomes a
    // blank and each word keeps one capital, so CAMERA_PAN reads "Camera Pan".
    QTest::newRow("no translation") << "CAMERA_PAN"
                                    << "Camera Pan";
    // A name that is not a known system text in this exact spelling gets null and no made-up
    // caption; otherwise "speed" would come out as "Speed".
    QTest::newRow("lower case is no source") << "speed" << QString();
    QTest::newRow("not a system text") << "WIDTH" << QString();
    QTest::newRow("no key") << QString() << QString();
}

void TestOverlayCaptions::dictionaryInApplicationLanguage()
{
    QFETCH(QString, bound);
    QFETCH(QString, caption);
    FixtureDictCaptionResolver resolver(*m_templateManager);
    ElementParam param = boundRecord(bound);
    QCOMPARE(resolver.getCaption(param), caption);
    QCOMPARE(resolver.getCaption(param).isNull(), caption.isNull());
}

void TestOverlayCaptions::catalogLanguage_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("speed");
    QTest::newRow("FRE becomes FRA") << "cat-fre"
                                     << "FRA"
                                     << "CH"
                                     << "Vitesse";
    QTest::newRow("DEU") << "cat-deu"
                         << "DEU"
                         << "CH"
                         << "Geschwindigkeit";
    // An unknown catalog yields no language codes, and the captions stay in the application
    // language.
    QTest::newRow("unknown catalog") << "cat-none" << QString() << QString() << "Velocity";
}

void TestOverlayCaptions::catalogLanguage()
{
    QFETCH(QString, catalog);
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(QString, speed);
    FixtureDictCaptionResolver resolver(*m_templateManager);
    resolver.registry = m_registry.get();
    resolver.catalogId = catalog;
    QString foundLanguage;
    QString foundCountry;
    // Registry and catalog are already set here, so this shows that an active project is needed
    // too. It must run before openProject.
    QVERIFY(!resolver.getLanguageCode(foundLanguage, foundCountry));
    openProject();
    // For "cat-none" the call returns false and must leave both strings empty, as the next two
    // comparisons check.
    QCOMPARE(resolver.getLanguageCode(foundLanguage, foundCountry), !language.isEmpty());
    QCOMPARE(foundLanguage, language);
    QCOMPARE(foundCountry, country);
    // Called by hand because this test announces no template load, which is what switches the
    // language in closingProjectRebuildsOnce.
    resolver.setupTranslation();
    ElementParam param = boundRecord(QStringLiteral("SPEED"));
    QCOMPARE(resolver.getCaption(param), speed);
    ElementParam time = boundRecord(QStringLiteral("TIME"));
    // German has a SPEED cell but an empty TIME cell, so one language can give a translation for
    // the first and the fallback for the second.
    QCOMPARE(resolver.getCaption(time),
             language == QLatin1String("FRA") ? QStringLiteral("Heure") : QStringLiteral("Time"));
}

void TestOverlayCaptions::closingProjectRebuildsOnce()
{
    FixtureDictCaptionResolver resolver(*m_templateManager);
    resolver.registry = m_registry.get();
    resolver.catalogId = QStringLiteral("cat-fre");
    openProject();
    // The end of a template load makes the resolver take up the project's language, hence
    // "Vitesse" without a call to setupTranslation.
    emit Tavrin::AppState::instance()->templateLoadCompleted(QStringLiteral("tpl"));
    ElementParam param = boundRecord(QStringLiteral("SPEED"));
    QCOMPARE(resolver.getCaption(param), QStringLiteral("Vitesse"));

    // Created after the load, so that just the signals of closing are counted.
    QSignalSpy ready(&resolver, &TemplateCaptionResolver::resolverReady);
    // Closing takes two steps, project and then job, yet listeners must be told once and not
    // twice. Afterwards the application language is back.
    Tavrin::AppState::instance()->setActiveProject({});
    Tavrin::AppState::instance()->setActiveJob({});
    QCOMPARE(ready.count(), 1);
    QCOMPARE(resolver.getCaption(param), QStringLiteral("Velocity"));
}

QTEST_MAIN(TestOverlayCaptions)
#include "tst_captions.moc"
