/*
 * Checks how CApplicationSettings finds the section and node key formats of the current project,
 * and how a newly chosen format gets into project.zd. The file holds one format number for both
 * kinds and two custom texts, which count only under number 99; without a number the default of
 * the project's template applies. One fixture project is created and loaded for the whole run.
 * Before each test init() takes the project away from the settings and restores the file, so a
 * test first prepares the file and then calls activate() to have it read. The last test lets two
 * threads rewrite the file at the same time.
 */
#include "../libprojectdb/projectfixture.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libsettings/capplicationsettings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace Tavrin::Database;
using Tavrin::Shared::AutoNamingKeyFormats;

namespace {

// This template has format 1 as its default for sections, which is the text in dashFormat, and no
// default for nodes.
const char dashTemplate[] = "93e627e3-b91e-48bf-a44b-af40d27a7453";
const QString dashFormat = QStringLiteral("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}");

} // namespace

class TestKeyFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void noProject();
    void templateFormatIsStoredOnceWhenTheProjectLoads();
    void gettersNeverWrite();
    void storedFormats_data();
    void storedFormats();
    void settingACustomFormat();
    void customFormatAfterAPredefinedOne_data();
    void customFormatAfterAPredefinedOne();
    void unreadableFileIsNeverReplaced();
    void aRewriteBesideAProjectChangeKeepsBoth();

private:
    // The name is appended directly, so the folder must end with a separator.
    QString fileName() const { return m_fixture.folder + QStringLiteral("project.zd"); }
    void writeFormats(const QString &number, const QString &section, const QString &node);
    QString storedNumber();
    void activate();

    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    // Content of project.zd from before the first activation, while it holds no format number yet.
    QByteArray m_pristineFile;
};

void TestKeyFormats::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // The SQL makes the template above the project's default, because a project without a stored
    // number takes its format from there.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("K"),
            QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = '%1';")
                    .arg(QLatin1String(dashTemplate)),
            QString(), m_fixture));
    // Must be read before a test activates the project, since activation stores a format number in
    // the file.
    QFile file(fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_pristineFile = file.readAll();
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
}

void TestKeyFormats::cleanupTestCase()
{
    // The settings and then this class give up the project before the database library is
    // finalized.
    CApplicationSettings::instance()->currentProjectChanged({});
    m_project.reset();
    CDatabaseLibrary::finalize();
}

// Each test starts without a current project and without a stored number; noProject() and the
// template tests depend on this.
void TestKeyFormats::init()
{
    CApplicationSettings::instance()->currentProjectChanged({});
    QVERIFY(TestSupport::writeTextFile(fileName(), QString::fromUtf8(m_pristineFile)));
}

// Reads the file, changes three fields and writes it back, so the other project data is kept. A
// failed QVERIFY marks the test as failed but returns only from this helper, and the calling test
// runs on.
void TestKeyFormats::writeFormats(const QString &number, const QString &section,
                                  const QString &node)
{
    CProjectXMLData data;
    QVERIFY(CProjectXMLReader().readFile(fileName(), data));
    data.setAutoNamingFormat(number);
    data.setAutonamingCustomSectionFormat(section);
    data.setAutonamingCustomNodeFormat(node);
    QVERIFY(CProjectXMLWriter().writeFile(fileName(), data));
}

// Looks at the file and not at the settings. An empty result means that no number is stored, while
// a file that cannot be parsed gives "unreadable", so the two cannot be confused.
QString TestKeyFormats::storedNumber()
{
    CProjectXMLData data;
    if (!CProjectXMLReader().readFile(fileName(), data))
        return QStringLiteral("unreadable");
    return data.autoNamingFormat();
}

void TestKeyFormats::activate()
{
    CApplicationSettings::instance()->currentProjectChanged(m_project);
}

void TestKeyFormats::noProject()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    QVERIFY(settings->autoNamingFormat().isEmpty());
    QVERIFY(settings->nodeDefaultKeyFormat().isEmpty());
    QVERIFY(settings->sectionDefaultKeyFormat().isEmpty());
    // Without a project a set format holds only until a project is read again.
    settings->setSectionDefaultKeyFormat(QStringLiteral("{OBJ_Group}"));
    QCOMPARE(settings->sectionDefaultKeyFormat(), QStringLiteral("{OBJ_Group}"));
    writeFormats(QStringLiteral("3"), QString(), QString());
    // Reading the project replaces the format set above with number 3 from the file.
    activate();
    QCOMPARE(settings->sectionDefaultKeyFormat(), QStringLiteral("{OBJ_FromNode_REF}"));
}

void TestKeyFormats::templateFormatIsStoredOnceWhenTheProjectLoads()
{
    QCOMPARE(storedNumber(), QString());
    activate();
    QCOMPARE(storedNumber(), QStringLiteral("1"));
    QCOMPARE(CApplicationSettings::instance()->sectionDefaultKeyFormat(), dashFormat);
    QCOMPARE(CApplicationSettings::instance()->autoNamingFormat(), QStringLiteral("1"));
}

void TestKeyFormats::gettersNeverWrite()
{
    activate();
    // Takes the number out again after activation stored it. A getter that stored the template's
    // format on demand would now change the file.
    writeFormats(QString(), QString(), QString());
    QFile file(fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The section format must still be the template's, although the file no longer names one.
    const AutoNamingKeyFormats formats = CApplicationSettings::instance()->keyFormats();
    QCOMPARE(formats.sectionFormat, dashFormat);
    QVERIFY(formats.nodeFormat.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestKeyFormats::storedFormats_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("node");
    // The test writes the same two custom texts for each row, and only 99 uses them. The section
    // text equals predefined format 5, so the node column is what tells this row from the next.
    QTest::newRow("custom") << "99"
                            << "{OBJ_Group}__{OBJ_AssetNumber}"
                            << "{OBJ_Group}";
    // A predefined number covers nodes too: the stored node text {OBJ_Group} is ignored.
    QTest::newRow("strang") << "5"
                            << "{OBJ_Group}__{OBJ_AssetNumber}"
                            << "{OBJ_Group}__{OBJ_AssetNumber}";
    // A stored 0 is a choice of no format and not a missing number, so the template's format 1
    // must not step in.
    QTest::newRow("none") << "0" << QString() << QString();
    QTest::newRow("outside the table") << "7" << QString() << QString();
}

void TestKeyFormats::storedFormats()
{
    QFETCH(QString, number);
    QFETCH(QString, section);
    QFETCH(QString, node);
    writeFormats(number, QStringLiteral("{OBJ_Group}__{OBJ_AssetNumber}"),
                 QStringLiteral("{OBJ_Group}"));
    activate();
    const AutoNamingKeyFormats formats = CApplicationSettings::instance()->keyFormats();
    QCOMPARE(formats.sectionFormat, section);
    QCOMPARE(formats.nodeFormat, node);
    // Activation fills in a number only where none is stored; even the unknown 7 stays as it is.
    QCOMPARE(storedNumber(), number);
}

void TestKeyFormats::settingACustomFormat()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    writeFormats(QStringLiteral("1"), QString(), QString());
    activate();
    QSignalSpy sectionChanged(settings, &CApplicationSettings::sectionDefaultKeyFormatChanged);
    QSignalSpy nodeChanged(settings, &CApplicationSettings::nodeDefaultKeyFormatChanged);
    // Setting the format already in force must change nothing. If it were stored as a custom text,
    // the number would go from 1 to 99.
    settings->setSectionDefaultKeyFormat(settings->sectionDefaultKeyFormat());
    QCOMPARE(sectionChanged.size(), 0);
    QCOMPARE(storedNumber(), QStringLiteral("1"));
    settings->setNodeDefaultKeyFormat(QStringLiteral("MH{OBJ_GroupNo}"));
    QCOMPARE(nodeChanged.size(), 1);
    QCOMPARE(storedNumber(), QStringLiteral("99"));
    // One shared number: a custom node format switches sections to their custom format too.
    QVERIFY(settings->sectionDefaultKeyFormat().isEmpty());
    QCOMPARE(settings->nodeDefaultKeyFormat(), QStringLiteral("MH{OBJ_GroupNo}"));
    CProjectXMLData data;
    QVERIFY(CProjectXMLReader().readFile(fileName(), data));
    QCOMPARE(data.autonamingCustomNodeFormat(), QStringLiteral("MH{OBJ_GroupNo}"));
    // The setter rewrites the file, and the project name shows that the other data came through.
    QVERIFY(!data.projectName().isEmpty());
}

void TestKeyFormats::customFormatAfterAPredefinedOne_data()
{
    QTest::addColumn<bool>("forNodes");
    QTest::newRow("sections") << false;
    QTest::newRow("nodes") << true;
}

// The operator picks a predefined format and then, without anything read in between, the custom
// format that was in force before: the project must be switched back to it.
void TestKeyFormats::customFormatAfterAPredefinedOne()
{
    QFETCH(bool, forNodes);
    CApplicationSettings *settings = CApplicationSettings::instance();
    const QString custom = QStringLiteral("X{OBJ_Group}");
    // Both custom texts are the same, so the test can run for sections and for nodes with one
    // expected value.
    writeFormats(QStringLiteral("99"), custom, custom);
    activate();
    QCOMPARE(forNodes ? settings->nodeDefaultKeyFormat() : settings->sectionDefaultKeyFormat(),
             custom);
    // Switches the number from 99 to 3. A setter that compared the new text with the custom text
    // read earlier would see no difference below and leave 3 in the file.
    settings->setAutoNamingFormat(3);
    // Connected after the switch to 3, so that only the signal of the custom setter is counted.
    QSignalSpy changed(settings, forNodes ? &CApplicationSettings::nodeDefaultKeyFormatChanged
                                          : &CApplicationSettings::sectionDefaultKeyFormatChanged);
    if (forNodes)
        settings->setNodeDefaultKeyFormat(custom);
    else
        settings->setSectionDefaultKeyFormat(custom);
    QCOMPARE(storedNumber(), QStringLiteral("99"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(forNodes ? settings->nodeDefaultKeyFormat() : settings->sectionDefaultKeyFormat(),
             custom);
}

void TestKeyFormats::unreadableFileIsNeverReplaced()
{
    // The ktproject and ktfile elements are never closed, so reading the file as XML fails.
    const QString broken = QStringLiteral("<ktfile><ktproject><name>K</name>");
    QVERIFY(TestSupport::writeTextFile(fileName(), broken));
    CApplicationSettings *settings = CApplicationSettings::instance();
    QSignalSpy sectionChanged(settings, &CApplicationSettings::sectionDefaultKeyFormatChanged);
    activate();
    // Neither setter may write: the data to write back would come from a failed read, and the rest
    // of the file would be lost.
    settings->setAutoNamingFormat(4);
    settings->setSectionDefaultKeyFormat(QStringLiteral("{OBJ_Group}-x"));
    // A format that was not stored must not be announced as changed.
    QCOMPARE(sectionChanged.size(), 0);
    QFile file(fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), broken);
    // The template's format still applies, only it is not stored.
    QCOMPARE(settings->sectionDefaultKeyFormat(), dashFormat);
}

void TestKeyFormats::aRewriteBesideAProjectChangeKeepsBoth()
{
    // A project change carries its description into the file on the executor thread while the
    // operator picks a naming format on the GUI thread: neither may write back what it read
    // before the other wrote.
    CApplicationSettings *settings = CApplicationSettings::instance();
    activate();
    for (int round = 0; round < 60; ++round) {
        const QString description = QStringLiteral("description %1").arg(round);
        // Even rounds use 4 and odd rounds 3, so a number left over from the round before cannot
        // pass, and neither can its description.
        const int format = round % 2 ? 3 : 4;
        // Meeting point of the two threads: each adds one and spins until the count is 2, so both
        // rewrites begin almost together. Without it the time needed to start the thread would
        // mostly keep them apart.
        std::atomic<int> ready{0};
        // A plain bool is enough, as it is read only after join(). It is checked there because a
        // failed QVERIFY inside the lambda would not end the test.
        bool carried = false;
        std::thread executor([&] {
            // Built before the meeting point, so that only the rewrite itself is left to do
            // afterwards.
            CDomainObjectChangeSet changes;
            changes.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Description"), description);
            ++ready;
            while (ready.load() < 2) { }
            carried = CProjectXMLWriter::updateProjectZDFile(
                    DBTableTypeProject, *CDomainObjectChangeSetPrivate::fromChangeSet(changes),
                    m_fixture.folder);
        });
        ++ready;
        while (ready.load() < 2) { }
        settings->setAutoNamingFormat(format);
        executor.join();
        QVERIFY(carried);
        CProjectXMLData data;
        QVERIFY(CProjectXMLReader().readFile(fileName(), data));
        // Both values must be there: if one side wrote back what it had read too early, the other
        // side's value would be the old one.
        QCOMPARE(data.description(), description);
        QCOMPARE(data.autoNamingFormat(), QString::number(format));
    }
}

QTEST_MAIN(TestKeyFormats)
#include "tst_keyformats.moc"
