/*
 * Checks the loader that brings a catalog and a template together and applies the profile the
 * template names. initTestCase writes small XML files into a temporary folder and sets up one
 * registry, thread pool and template manager, which all slots share. Each slot creates its own
 * loader on that manager, sets the ids and waits in the event loop until the template status
 * settles. Catalogs come from a program-wide manager, so a profile applied in one slot remains
 * visible later; this is why the slots use different catalog ids where a fresh state matters.
 */
#include "../libcatalog/catalogfixture.h"

#include "libcatalog/catalog.h"
#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogmanager.h"
#include "libcatmanager/ccatalogandtemplateloader.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatedescriptor.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libtemplates/ccatalogtemplate.h"

#include "testsupport/logcapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace Tavrin::CATManagement;
using Tavrin::Catalogs::CatalogConfigData;
using Tavrin::Catalogs::CatalogManager;

namespace {

// Writes the smallest template the tests need: an id, the profile it refers to and one view. An
// empty profile still writes the reference element, only without text. Returns true only if the
// file could be opened and bytes were written.
bool writeProfileTemplate(const QString &path, const QString &id, const QString &profile)
{
    QFile file(path);
    const QString xml = "<TavrinTemplate><SYSTPL><TPL_PK>" + id + "</TPL_PK><TPL_BasedOn_REF>"
                        + profile
                        + "</TPL_BasedOn_REF></SYSTPL><PROGVIEW><PV_PK>V</PV_PK></PROGVIEW>"
                          "</TavrinTemplate>";
    return file.open(QIODevice::WriteOnly) && file.write(xml.toUtf8()) > 0;
}

} // namespace

// The loader applies a template's catalog profile only when the catalog loaded and has it.
class TestCatalogAndTemplateLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void profileStatus_data();
    void profileStatus();
    void sameTemplateIdTwiceLoadsOnce();
    void templateWithoutProfile();
    void emptyTemplateIdReleasesTheTemplate();
    void newCatalogIdKeepsItsProfile();
    void answerAfterAFailedLoadIsIgnored();

private:
    QTemporaryDir m_dir;
    // Registered by address in the static catalog configuration, so it must be taken out there
    // before this object goes away.
    TestFileNameProvider m_files;
    // Registry and pool are handed to the manager by reference. Members are destroyed in reverse
    // order, so declaring the manager last lets it go first even when cleanup did not run.
    std::unique_ptr<CCatalogTemplateRegistry> m_registry;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<CTemplateManager> m_manager;
};

void TestCatalogAndTemplateLoader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Two profiles; "other" sorts first and is the one chosen while loading.
    const QString catalog = "<KTCAT><CATPRO><PRO_PK>prof</PRO_PK><PRO_SortOrder>2</PRO_SortOrder>"
                            "</CATPRO><CATPRO><PRO_PK>other</PRO_PK><PRO_SortOrder>1"
                            "</PRO_SortOrder></CATPRO></KTCAT>";
    QVERIFY(writeCatalogFile(m_dir.filePath("catalog.xml"), catalog));
    // mid(7) cuts the opening "<KTCAT>" off the good catalog, so a new one can be put behind a
    // document type with an entity. Apart from that the content equals the good file, so the
    // refusal can only come from the entity part.
    QVERIFY(writeCatalogFile(m_dir.filePath("hostile.xml"),
                             "<!DOCTYPE K [<!ENTITY a \"x\">]><KTCAT>&a;" + catalog.mid(7)));
    // Three ids share one file but stand for separate catalogs, each with its own active profile.
    // "fresh" is used by a single slot, which relies on finding it untouched.
    for (const char *id : {"fits", "lacks", "fresh"})
        m_files.add(id, "catalog.xml");
    m_files.add("hostile", "hostile.xml");
    CatalogConfigData::setCatalogFolderPath(m_dir.path() + '/');
    CatalogConfigData::setCatalogFileNameProvider(&m_files);

    CCatalogTemplateRegistry::TemplateHash templates;
    // "N" names no profile; the file of "late" is written by answerAfterAFailedLoadIsIgnored.
    const QList<QPair<QString, QString>> profiles = {
            {"P", "prof"}, {"Q", "absent"}, {"N", ""}, {"late", "prof"}};
    for (const auto &[id, profile] : profiles) {
        auto *descriptor = new CTemplateDescriptor;
        // The id is what loaders ask for, while the key gives the file name: template "P" is read
        // from tpl_P.xml in the folder passed to the manager.
        descriptor->setId(id);
        descriptor->setKey("tpl_" + id);
        templates.insert(id, descriptor);
        if (id != "late")
            QVERIFY(writeProfileTemplate(m_dir.filePath("tpl_" + id + ".xml"), id, profile));
    }
    m_registry = std::make_unique<CCatalogTemplateRegistry>(
            CCatalogTemplateRegistry::CatalogHash(), templates, QList<CCatalogTemplateMap *>());
    m_pool = std::make_unique<QThreadPool>();
    m_manager = std::make_unique<CTemplateManager>(*m_pool, *m_registry, m_dir.path());
}

void TestCatalogAndTemplateLoader::cleanupTestCase()
{
    // The manager goes before the pool it was built on.
    m_manager.reset();
    m_pool.reset();
    // Clears the static pointer to m_files, which would otherwise dangle once the test object is
    // gone.
    CatalogConfigData::setCatalogFileNameProvider(nullptr);
}

void TestCatalogAndTemplateLoader::profileStatus_data()
{
    QTest::addColumn<QString>("catalogId");
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<int>("catalogStatus");
    QTest::addColumn<int>("profileStatus");
    QTest::addColumn<QString>("activeProfile");

    QTest::newRow("catalog has the profile")
            << "fits"
            << "P" << int(CCatalogAndTemplateLoader::CatalogStatusReady)
            << int(CCatalogAndTemplateLoader::CatalogProfileStatusValid) << "prof";
    // A ready catalog is not enough: the named profile is missing, so the status is invalid and
    // the catalog stays on "other", its own choice by sort order.
    QTest::newRow("catalog lacks the profile")
            << "lacks"
            << "Q" << int(CCatalogAndTemplateLoader::CatalogStatusReady)
            << int(CCatalogAndTemplateLoader::CatalogProfileStatusInvalid) << "other";
    // The template becomes ready even without a catalog. Its profile then cannot be applied, so it
    // counts as invalid and not as none.
    QTest::newRow("catalog missing")
            << "nowhere"
            << "P" << int(CCatalogAndTemplateLoader::CatalogStatusError)
            << int(CCatalogAndTemplateLoader::CatalogProfileStatusInvalid) << "";
    QTest::newRow("catalog refused")
            << "hostile"
            << "P" << int(CCatalogAndTemplateLoader::CatalogStatusError)
            << int(CCatalogAndTemplateLoader::CatalogProfileStatusInvalid) << "";
}

void TestCatalogAndTemplateLoader::profileStatus()
{
    QFETCH(QString, catalogId);
    QFETCH(QString, templateId);
    QFETCH(int, catalogStatus);
    QFETCH(int, profileStatus);
    QFETCH(QString, activeProfile);

    LogCapture quiet;
    CCatalogAndTemplateLoader loader(*m_manager);
    // Connected before any id is set, so that a change made while setting the ids is counted as
    // well.
    QSignalSpy profileChanges(&loader, &CCatalogAndTemplateLoader::catalogProfileStatusChanged);
    loader.setCatalogId(catalogId);
    loader.setTemplateId(templateId);
    // The template is loaded through the pool, so this runs the event loop until the answer
    // arrives. The checks below do not wait, which means catalog and profile status must be final
    // by the time the template is reported ready.
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    QCOMPARE(int(loader.catalogStatus()), catalogStatus);
    QCOMPARE(int(loader.catalogProfileStatus()), profileStatus);
    // One step from none to valid or invalid; passing through an intermediate status would count
    // twice.
    QCOMPARE(profileChanges.count(), 1);

    // Also asked for catalogs that failed to load. An invalid catalog object is expected then, not
    // a null pointer, since it is used without a check.
    const Tavrin::Catalogs::CatalogSptr catalog = CatalogManager::instance()->getCatalog(catalogId);
    if (catalog->IsValid()) {
        QVERIFY(catalog->hasProfile(QStringLiteral("prof")));
        QVERIFY(catalog->hasProfile(QStringLiteral("other")));
        QVERIFY(!catalog->hasProfile(QStringLiteral("absent")));
        // An empty id must not match a profile, or a template that names none would seem to fit.
        QVERIFY(!catalog->hasProfile(QString()));
    }
    // Stands outside the check above so that the failed catalogs are covered too: their active
    // profile is empty.
    QCOMPARE(catalog->profile(), activeProfile);
}

// A repeated id is no new request: one change of the id, one load, one way to ready.
void TestCatalogAndTemplateLoader::sameTemplateIdTwiceLoadsOnce()
{
    LogCapture reads;
    CCatalogAndTemplateLoader loader(*m_manager);
    QSignalSpy idChanges(&loader, &CCatalogAndTemplateLoader::templateIdChanged);
    QList<int> statuses;
    // Reads the status inside the handler, which also shows that the new value is in place before
    // the signal goes out.
    connect(&loader, &CCatalogAndTemplateLoader::templateStatusChanged, this,
            [&]() { statuses.append(loader.templateStatus()); });
    loader.setTemplateId("N");
    // Repeats the id while the first load is still under way; the third call below repeats it
    // after the template is ready. Neither may start another load.
    loader.setTemplateId("N");
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    loader.setTemplateId("N");
    QCOMPARE(idChanges.count(), 1);
    QCOMPARE(statuses, QList<int>({CCatalogAndTemplateLoader::TemplateStatusLoading,
                                   CCatalogAndTemplateLoader::TemplateStatusReady}));
    // Counts the reader's log lines: one line stands for one file read, so a hidden second load
    // would show here even if the status did not change.
    QCOMPARE(reads.lines().filter("[TemplateReader]").size(), 1);
}

void TestCatalogAndTemplateLoader::templateWithoutProfile()
{
    CCatalogAndTemplateLoader loader(*m_manager);
    QSignalSpy profileChanges(&loader, &CCatalogAndTemplateLoader::catalogProfileStatusChanged);
    loader.setCatalogId("fits");
    loader.setTemplateId("N");
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    QVERIFY(loader.catalogTemplate());
    // A template that names no profile is a normal case: the template is there, the status remains
    // none rather than invalid, and no change is signalled.
    QVERIFY(loader.catalogProfileId().isEmpty());
    QCOMPARE(loader.catalogProfileStatus(), CCatalogAndTemplateLoader::CatalogProfileStatusNone);
    QCOMPARE(profileChanges.count(), 0);
}

void TestCatalogAndTemplateLoader::emptyTemplateIdReleasesTheTemplate()
{
    CCatalogAndTemplateLoader loader(*m_manager);
    loader.setCatalogId("fits");
    loader.setTemplateId("P");
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    QWeakPointer<Tavrin::Templates::CCatalogTemplate> held = loader.catalogTemplate();
    QVERIFY(held);
    // Created only after the template is ready, so the change that came with loading is not
    // counted.
    QSignalSpy profileChanges(&loader, &CCatalogAndTemplateLoader::catalogProfileStatusChanged);

    // Clearing the id takes effect at once, without a round through the pool, so the checks follow
    // without waiting.
    loader.setTemplateId(QString());
    QVERIFY(!loader.catalogTemplate());
    QCOMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusNone);
    // The profile found last stays, and so does what was said of it.
    QCOMPARE(loader.catalogProfileId(), QStringLiteral("prof"));
    QCOMPARE(loader.catalogProfileStatus(), CCatalogAndTemplateLoader::CatalogProfileStatusValid);
    QCOMPARE(profileChanges.count(), 0);
}

void TestCatalogAndTemplateLoader::newCatalogIdKeepsItsProfile()
{
    CCatalogAndTemplateLoader loader(*m_manager);
    loader.setCatalogId("fits");
    loader.setTemplateId("P");
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    // Makes sure the template's profile really replaced "other" on the first catalog. Without this
    // the last check of the slot would prove little.
    QCOMPARE(CatalogManager::instance()->getCatalog("fits")->profile(), QStringLiteral("prof"));
    QSignalSpy idChanges(&loader, &CCatalogAndTemplateLoader::catalogIdChanged);
    QSignalSpy profileChanges(&loader, &CCatalogAndTemplateLoader::catalogProfileStatusChanged);

    // The second call repeats the id and must not signal again. The template stays loaded during
    // the switch, yet its profile is not applied to the new catalog.
    loader.setCatalogId("fresh");
    loader.setCatalogId("fresh");
    QCOMPARE(idChanges.count(), 1);
    QCOMPARE(loader.catalogId(), QStringLiteral("fresh"));
    QCOMPARE(profileChanges.count(), 0);
    // The new catalog keeps the profile it chose while loading.
    QCOMPARE(CatalogManager::instance()->getCatalog("fresh")->profile(), QStringLiteral("other"));
}

void TestCatalogAndTemplateLoader::answerAfterAFailedLoadIsIgnored()
{
    LogCapture quiet;
    CCatalogAndTemplateLoader failed(*m_manager);
    failed.setCatalogId("fits");
    failed.setTemplateId("late");
    // The file tpl_late.xml does not exist yet. It is written further down, so this failure can be
    // provoked only once per run.
    QTRY_COMPARE(failed.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusError);
    QVERIFY(!failed.catalogTemplate());
    QVERIFY(failed.catalogProfileId().isEmpty());
    QCOMPARE(failed.catalogProfileStatus(), CCatalogAndTemplateLoader::CatalogProfileStatusNone);

    // Another loader of the same manager gets the template once its file is there; the
    // manager's answer reaches both, and the one that failed takes no notice of it.
    QVERIFY(writeProfileTemplate(m_dir.filePath("tpl_late.xml"), "late", "prof"));
    QSignalSpy failedStatus(&failed, &CCatalogAndTemplateLoader::templateStatusChanged);
    QSignalSpy answers(m_manager.get(), &CTemplateManager::templateReady);
    CCatalogAndTemplateLoader other(*m_manager);
    // The manager has to try the file again here; a remembered failure from the first request
    // would keep this loader from getting ready.
    other.setTemplateId("late");
    QTRY_COMPARE(other.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    // Proves that the manager did send its answer. Without it, the unchanged state of the failed
    // loader could just mean that nothing had arrived.
    QCOMPARE(answers.count(), 1);
    QCOMPARE(failed.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusError);
    QVERIFY(!failed.catalogTemplate());
    QVERIFY(failed.catalogProfileId().isEmpty());
    QCOMPARE(failed.catalogProfileStatus(), CCatalogAndTemplateLoader::CatalogProfileStatusNone);
    // The spy was created after the error, so zero means that not even a brief change took place.
    QCOMPARE(failedStatus.count(), 0);
}

QTEST_GUILESS_MAIN(TestCatalogAndTemplateLoader)
#include "tst_catalogandtemplateloader.moc"
