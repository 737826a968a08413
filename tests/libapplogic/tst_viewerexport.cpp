/*
 * Exports small fixture projects through SildraDistributor to a folder that stands for a drive,
 * then inspects the resulting files, databases and signals. initTestCase prepares what the tests
 * share: the temporary folder, the viewer and launcher files, the database library and the report
 * template. A typical test creates a project under a name of its own, sets paths and destination,
 * calls distribute() and waits for finished() in the event loop before it looks at the drive.
 * Other tests interrupt the run, destroy the distributor or kill a child process, and check that
 * no half-made export stays behind. The kill test starts this same program again with childExport
 * as its argument.
 */
#include "libapplogic/sildradistributionworker.h"
#include "libapplogic/sildradistributor.h"
#include "libapplogic/sildratopdir.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libreporting/creportinglibrary.h"

#include "../libreporting/reportfixture.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace Tavrin::AppLogic;

namespace {

// The fixture rows refer to the template by this id and initTestCase registers the template under
// it, so both must agree. The exported USRTPL row is expected to carry it too.
const char TemplateId[] = "5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f";
// The fixture's document rows carry this reference, and the rows the export writes for its new
// reports are expected to carry the same one.
const char PipeInspectionTableDir[] = "9A02C9D3-D23D-4335-B0C9-745115B73D09";

// A section "A/B:1" with two inspections (two observations on the first), a lateral "X->Y/Z"
// with one; three PDF documents in the database, one of them outside the documents by name.
QString exportRows(const QString &name)
{
    // %1 is the project's name, %2 the template id and %3 the table reference. One arg() call with
    // three values replaces them in a single pass, so a percent sign within a value is not taken
    // for a placeholder. Document d3 already has the name that the first inspection's report will
    // get, S-AB1-0-0.pdf, so the export has to replace an existing file and row. Document d4 is a
    // picture and has to survive.
    return QStringLiteral(
                   "UPDATE PROJECT SET PRJ_DefTemplate_REF = '%2';"
                   "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, "
                   "JOB_DefSectionTpl_REF, JOB_DefLateralTpl_REF) VALUES "
                   "('j1','Job 1','TVI',1,'%2','%2');"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "VALUES ('n1','prj-%1','NOD','N1',1),('n2','prj-%1','NOD','N2',2);"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_FlowDir, "
                   "OBJ_Unit, OBJ_SortOrder) VALUES "
                   "('s1','prj-%1','SEC','A/B:1','n1','n2',300,10.5,1,'mm',1),"
                   "('l1','prj-%1','LAT','X->Y/Z','n1','n2',150,4,1,'mm',2);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                   "INS_InspectionDir, INS_Template_REF, INS_InspectedLength, INS_Control, "
                   "INS_SortOrder) VALUES ('i1','s1','SEC','I1',1,'%2',10.5,0,1),"
                   "('i2','s1','SEC','I2',2,'%2',10.5,0,2),('il','l1','LAT','IL',1,'%2',4,0,3);"
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
                   "OBS_Distance, OBS_SortOrder) VALUES ('o1','i1','BAB','Crack',1.5,1),"
                   "('o2','i1','BDC','Root',8.25,2);"
                   "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath, "
                   "DOC_SortOrder, DOC_TableDir_REF, DOC_Record_REF) VALUES "
                   "('d1','PDF','old.pdf','Misc/Docu/',1,'%3','i1'),"
                   "('d2','PDF','../keep.pdf','Misc/Docu/',2,'%3','i1'),"
                   "('d3','PDF','S-AB1-0-0.pdf','Misc/Docu/',3,'%3','i1'),"
                   "('d4','PIC','site.jpg','Misc/Docu/',4,'%3','prj-%1');")
            .arg(name, QLatin1String(TemplateId), QLatin1String(PipeInspectionTableDir));
}

// Stands for the screen that owns a distributor: notes whether one of its queued calls runs
// after its destruction has begun.
class OwnerScreen : public QObject
{
public:
    // The flag belongs to the test, not to the screen, so the test can still read it after the
    // screen is deleted.
    explicit OwnerScreen(bool *calledWhileDestroyed) : m_calledWhileDestroyed(calledWhileDestroyed)
    { }
    // This body runs before QObject's destructor deletes the children, so the mark is already set
    // while a distributor parented to this screen is being destroyed.
    ~OwnerScreen() override { m_destroying = true; }
    // Posts a call that runs when this thread next handles events. If the screen is destroyed
    // first, Qt drops the pending call and the flag stays false. The flag turns true when
    // something handles events while the destructor is at work, and a later call cannot reset it,
    // because the old value is kept by the "or".
    void queueCall()
    {
        bool *called = m_calledWhileDestroyed;
        const bool *destroying = &m_destroying;
        QMetaObject::invokeMethod(
                this, [called, destroying] { *called = *called || *destroying; },
                Qt::QueuedConnection);
    }

private:
    bool *m_calledWhileDestroyed;
    bool m_destroying = false;
};

// Creates missing parent folders and replaces an existing file. The result of mkpath is not
// checked here, because a missing folder makes open() fail. Empty content counts as success: zero
// bytes written equals a size of zero. A short write returns false.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(content) == content.size();
}

// Returns paths relative to the folder, sorted, because the iterator promises no order. Hidden
// files are included, so a forgotten one shows up in a comparison. Empty folders do not appear,
// and a folder that does not exist gives an empty list.
QStringList listing(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A failed call returns a text that no expected value matches, so it cannot pass for a query
// without rows. A statement that prints nothing, such as an UPDATE, gives an empty string when it
// worked. Trimming removes the line end after the last row.
QString sqlite(const QString &database, const QString &sql)
{
    bool ok = false;
    const QString result = runSqlite3(database, sql, &ok);
    return ok ? result.trimmed() : QStringLiteral("<sqlite3 failed>");
}

// The rename's error, or -1 when it never answered.
int renameProject(const QString &folder, const QString &name, const QString &newName)
{
    // The spy is created before the request, and its count is looked at before waiting: wait()
    // notices new emissions only, so an answer given within renameProject() itself would otherwise
    // be missed and end as -1 after ten seconds.
    auto *access = Tavrin::Database::CDatabaseLibrary::dbAccessManager();
    QSignalSpy renamed(access, &Tavrin::Database::CProjectDBAccessManager::projectRenamed);
    access->renameProject(folder, name, newName);
    if (renamed.isEmpty() && !renamed.wait(10000))
        return -1;
    return int(renamed.first().at(1).value<Tavrin::Database::Error>());
}

// Uses the external program pdfinfo, which has to be installed. If it cannot be started or takes
// longer than 30 seconds, the file counts as not accepted. The exit code has a meaning only after
// a normal exit, so that is checked first.
bool pdfinfoAccepts(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// The viewer and its launcher as the application folder holds them, and the layouts.
bool writeViewerAndLayouts()
{
    // Both folders are emptied first, because a file left by an earlier run would be copied along
    // and break the exact file lists the tests compare.
    const QString viewer = CApplicationDirectories::sildraDirectory();
    const QString launcher = CApplicationDirectories::sildraLauncherDirectory();
    QDir(viewer).removeRecursively();
    QDir(launcher).removeRecursively();
    const QString layouts = CApplicationDirectories::defaultReportLayoutDirectory();
    // The directory strings end with a separator, which is cut off so that the path names the link
    // itself and not the folder behind it. An existing link has to go, since QFile::link does not
    // overwrite. The result of remove() is ignored because on a first run there is nothing to
    // remove.
    QFile::remove(layouts.chopped(1));
    return writeFile(viewer + QStringLiteral("OSTREL.Tavrin.ZD.Sildra.Desktop.exe"), {})
           && writeFile(viewer + QStringLiteral("lib/viewer.dll"), "dll")
           && writeFile(launcher + QStringLiteral("Start.exe"), "start")
           && writeFile(launcher + QStringLiteral("readme.txt"), "read me")
           && QFile::link(QStringLiteral(REPORT_LAYOUT_DIR), layouts.chopped(1));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and they share one projects
// folder and one drive. Each test therefore uses project names that no other test uses; otherwise
// an export left by one would be mistaken for the result of another.
class TestViewerExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reportFileNames_data();
    void reportFileNames();
    void exportsTwoProjectsWithTheirReportsAndDatabases();
    void aFailingProjectLeavesTheNextOnesExport();
    void anInterruptDuringACopyLeavesNoExport();
    void anEmptyRunEndsAtOnce();
    void aProjectWithoutPipesIsExported();
    void aMissingViewerLeavesNoExport_data();
    void aMissingViewerLeavesNoExport();
    void aDistributorGoneDuringARunLeavesNoExport_data();
    void aDistributorGoneDuringARunLeavesNoExport();
    void aKilledExportLeavesTheEarlierOrTheNewOne();
    // Run as a child by the kill test only.
    void childExport();
    void topFolderTest();

private:
    bool makeProject(const QString &name, TestSupport::FixtureProject &project);
    QStringList temporaryLeftovers() const;
    QStringList hiddenOnTheDrive() const;

    // Holds the projects, the drive and the temporary files, and removes them with the test
    // object.
    QTemporaryDir m_dir;
    // Folder in which makeProject creates the source projects.
    QString m_projects;
    // Destination of the exports. Finished exports stay here from one test to the next.
    QString m_drive;
    // The reporting library is given a pointer to this object, so it has to exist until
    // cleanupTestCase has taken the pointer back.
    TemplateProviderDouble m_templates;
};

void TestViewerExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Every temporary folder of the export lies here, where the test can see what is left.
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("tmp"))));
    // m_dir itself was created before this and is not affected. A child started by the kill test
    // inherits the value, so the child's own m_dir lies inside this folder and is removed with it
    // even when the child was killed before it could clean up.
    qputenv("TMPDIR", QFile::encodeName(m_dir.filePath(QStringLiteral("tmp"))));
    m_projects = m_dir.filePath(QStringLiteral("projects"));
    m_drive = m_dir.filePath(QStringLiteral("usb"));
    QVERIFY(QDir().mkpath(m_projects));
    QVERIFY(QDir().mkpath(m_drive));

    // The kill test's child shares the application folder: it must not rewrite it, or a child
    // killed half-way leaves the next child a viewer without files.
    if (!qEnvironmentVariableIsSet("VIEWER_EXPORT_PROJECT"))
        QVERIFY(writeViewerAndLayouts());
    // The library has to be initialized before the first project is created or exported;
    // cleanupTestCase finalizes it.
    Tavrin::Database::CDatabaseLibrary::initialize();
    const auto viewerTemplate = readTestTemplate(QStringLiteral("viewertemplate.xml"));
    QVERIFY(viewerTemplate);
    m_templates.templates.insert(QLatin1String(TemplateId), viewerTemplate);
    Tavrin::Reporting::CReportingLibrary::setCatalogTemplateProvider(&m_templates);
}

void TestViewerExport::cleanupTestCase()
{
    // The provider is withdrawn while m_templates still exists, so the reporting library does not
    // keep a pointer to a destroyed object.
    Tavrin::Reporting::CReportingLibrary::setCatalogTemplateProvider(nullptr);
    Tavrin::Database::CDatabaseLibrary::finalize();
}

// Creates the project with its database and then the files that the document rows and the export
// need. project.folder ends with a separator, so the paths are simply appended. The content "old
// report" is no PDF on purpose of the check that follows an export: if that file were copied
// unchanged, pdfinfo would reject it.
bool TestViewerExport::makeProject(const QString &name, TestSupport::FixtureProject &project)
{
    if (!TestSupport::createFixtureProject(m_projects, name, exportRows(name), QString(), project))
        return false;
    return writeFile(project.folder + QStringLiteral("Misc/Docu/old.pdf"), "old")
           && writeFile(project.folder + QStringLiteral("Misc/Docu/S-AB1-0-0.pdf"), "old report")
           && writeFile(project.folder + QStringLiteral("Misc/Docu/site.jpg"), "jpg")
           && writeFile(project.folder + QStringLiteral("keep.pdf"), "kept")
           && writeFile(project.folder + QStringLiteral("Picture/Sec/x.jpg"), "photo");
}

// Looks for the export's temporary folders, and for files of such a name, directly below the
// redirected temporary folder. The name pattern already excludes "." and "..". An empty list means
// that the run has cleaned up.
QStringList TestViewerExport::temporaryLeftovers() const
{
    return QDir(m_dir.filePath(QStringLiteral("tmp")))
            .entryList({QStringLiteral("sildra-export-*")}, QDir::AllEntries | QDir::Hidden);
}

// Entries whose name starts with a dot are hidden on Unix, so the Hidden filter is needed for them
// to be found at all. A run that has ended, whether by success, failure or interrupt, must leave
// none.
QStringList TestViewerExport::hiddenOnTheDrive() const
{
    return QDir(m_drive).entryList({QStringLiteral(".Sildra_*")},
                                   QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The first part is S for sections and L for laterals, followed by the cleaned name, the pipe
// index and the inspection index. For example "A/B:1" with 0 and 1 loses the slash and the colon
// and becomes "S-AB1-0-1.pdf". The indexes keep names apart that become equal once characters are
// removed.
void TestViewerExport::reportFileNames_data()
{
    QTest::addColumn<bool>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pipeIndex");
    QTest::addColumn<int>("inspectionIndex");
    QTest::addColumn<QString>("expected");
    // The nine characters of the next row all vanish, which leaves an empty name between two
    // hyphens: "S-", nothing, "-3-0.pdf".
    QTest::newRow("section separators") << true << "A/B:1" << 0 << 1 << "S-AB1-0-1.pdf";
    QTest::newRow("section of removed characters")
            << true << "*:\"/<>?|\\" << 3 << 0 << "S--3-0.pdf";
    // If the name were inserted first and the numbers by later arg() calls, the "%1" within the
    // name would be replaced by a number. It has to come out unchanged.
    QTest::newRow("percent is no placeholder") << true << "50%1" << 2 << 0 << "S-50%1-2-0.pdf";
    QTest::newRow("lateral arrow") << false << "X->Y" << 0 << 0 << "L-XY-0-0.pdf";
    QTest::newRow("lateral keeps a colon") << false << "a:b" << 1 << 2 << "L-a:b-1-2.pdf";
    // The slashes go and the dots stay: "../../x" becomes "....x", which is a single file name and
    // no longer a path upwards.
    QTest::newRow("lateral never leaves the folder")
            << false << "../../x" << 0 << 0 << "L-....x-0-0.pdf";
    QTest::newRow("lateral backslash") << false << "a\\b" << 0 << 0 << "L-ab-0-0.pdf";
}

void TestViewerExport::reportFileNames()
{
    QFETCH(bool, section);
    QFETCH(QString, name);
    QFETCH(int, pipeIndex);
    QFETCH(int, inspectionIndex);
    QFETCH(QString, expected);
    // Both functions are static, so the names can be checked without a worker or a project.
    const QString fileName = section ? SildraDistributionWorker::sectionReportFileName(
                                     name, pipeIndex, inspectionIndex)
                                     : SildraDistributionWorker::lateralReportFileName(
                                             name, pipeIndex, inspectionIndex);
    QCOMPARE(fileName, expected);
}

void TestViewerExport::exportsTwoProjectsWithTheirReportsAndDatabases()
{
    TestSupport::FixtureProject a;
    TestSupport::FixtureProject b;
    QVERIFY(makeProject(QStringLiteral("A"), a));
    // The blank at the end of the name is intended. The export folder and the project folder in it
    // are expected without the blank, while the database files and the starting() signal keep it.
    QVERIFY(makeProject(QStringLiteral("B "), b));
    // Dumps taken before the run are compared with dumps taken after it, to show that the export
    // changes its copy of the database and not the source.
    const QString dumpA = sqlite(a.database, QStringLiteral(".dump"));
    const QString dumpB = sqlite(b.database, QStringLiteral(".dump"));
    // An older export of that name goes; a reports folder some other run left is not used.
    QVERIFY(writeFile(m_drive + QStringLiteral("/Sildra_A/stale.txt"), "stale"));
    // QDir::temp() follows the redirected TMPDIR, so this lands in the test's own folder. The file
    // must not turn up in the lists of the exports.
    QVERIFY(writeFile(QDir::temp().filePath(QStringLiteral("TmpReports/junk.pdf")), "junk"));

    SildraDistributor distributor;
    distributor.setProjectsPaths({a.folder, b.folder});
    distributor.setDestination(m_drive);
    QSignalSpy finished(&distributor, &SildraDistributor::finished);
    QSignalSpy progress(&distributor, &SildraDistributor::progressChanged);
    QSignalSpy starting(&distributor, &SildraDistributor::starting);
    distributor.distribute();
    // distribute() returns before the work is done, and wait() runs the event loop meanwhile. The
    // two minutes are an upper limit, not a pause.
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    // An interrupted run and one without its viewer are expected to deliver this same code, so
    // success has to be read from the first argument and not from the code.
    QCOMPARE(finished.first().at(1).value<Tavrin::Base::CErrorCode>().errorCode(), 0x1030Au);
    QCOMPARE(starting.size(), 2);
    QCOMPARE(starting.at(1).at(0).toString(), QStringLiteral("B "));
    QVERIFY(progress.size() >= 2);
    // The last two values are 92 and then 77, so the reported value may fall. A listener must not
    // take the highest value for the last one, nor wait for 100 to learn that the run is over.
    QCOMPARE(progress.at(progress.size() - 2).at(0).toInt(), 92);
    QCOMPARE(progress.last().at(0).toInt(), 77);
    // The bar runs from 0 to 100 also while a single file is copied, whatever the last copy of
    // a folder was.
    QStringList beyond;
    for (const QList<QVariant> &value : qAsConst(progress)) {
        if (value.at(0).toInt() < 0 || value.at(0).toInt() > 100)
            beyond << value.at(0).toString();
    }
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1Char(' '))));
    QVERIFY(!distributor.interrupted());

    // These are the names as the folders carry them, so the second one is without its blank.
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
        const QString top = m_drive + QStringLiteral("/Sildra_") + name;
        const QString p = QStringLiteral("Projects/") + name + QLatin1Char('/');
        // The second project's database keeps the blank of its name.
        const QString db = name == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("B ");
        // old.pdf, stale.txt and junk.pdf are missing here on purpose: the first is replaced by
        // the new reports, the second belonged to the earlier export and the third to another run.
        // The lateral's report has pipe index 0 although its row follows that of the section, so
        // sections and laterals are counted separately.
        QStringList expected{p + QStringLiteral("DB/") + db + QStringLiteral(".db3"),
                             p + QStringLiteral("DB/") + db + QStringLiteral("_Meta.db3"),
                             p + QStringLiteral("Misc/Docu/L-XYZ-0-0.pdf"),
                             p + QStringLiteral("Misc/Docu/S-AB1-0-0.pdf"),
                             p + QStringLiteral("Misc/Docu/S-AB1-0-1.pdf"),
                             p + QStringLiteral("Misc/Docu/site.jpg"),
                             p + QStringLiteral("Picture/Sec/x.jpg"),
                             p + QStringLiteral("keep.pdf"),
                             p + QStringLiteral("project.zd"),
                             QStringLiteral("Start.exe"),
                             QStringLiteral("System/OSTREL.Tavrin.ZD.Sildra.Desktop.exe"),
                             QStringLiteral("System/lib/viewer.dll"),
                             QStringLiteral("readme.txt")};
        // listing() returns sorted paths, and the comparison goes element by element.
        expected.sort();
        QCOMPARE(listing(top), expected);
        QVERIFY(Tavrin::Sildra::isSildraTopDir(top));
        for (const QString &report :
             {QStringLiteral("L-XYZ-0-0.pdf"), QStringLiteral("S-AB1-0-0.pdf"),
              QStringLiteral("S-AB1-0-1.pdf")})
            QVERIFY2(pdfinfoAccepts(top + QLatin1Char('/') + p + QStringLiteral("Misc/Docu/")
                                    + report),
                     qPrintable(report));

        const QString exported =
                top + QLatin1Char('/') + p + QStringLiteral("DB/") + db + QStringLiteral(".db3");
        // The three old PDF rows are gone, and there is one row for each inspection, which refers
        // to that inspection: il for the lateral, i1 and i2 for the section.
        QCOMPARE(sqlite(exported, QStringLiteral("SELECT DOC_Record_REF || ' ' || DOC_FileName || "
                                                 "' ' || DOC_TableDir_REF FROM DOCU WHERE "
                                                 "DOC_Type = 'PDF' ORDER BY DOC_FileName;")),
                 QStringLiteral("il L-XYZ-0-0.pdf %1\ni1 S-AB1-0-0.pdf %1\ni2 S-AB1-0-1.pdf %1")
                         .arg(QLatin1String(PipeInspectionTableDir)));
        // Rows of another type are not touched, so the picture's row remains.
        QCOMPARE(sqlite(exported, QStringLiteral("SELECT DOC_FileName FROM DOCU WHERE "
                                                 "DOC_Type <> 'PDF';")),
                 QStringLiteral("site.jpg"));
        // The project, the job and the three inspections all refer to the template, yet a single
        // row is expected for it.
        QCOMPARE(sqlite(exported, QStringLiteral("SELECT TPL_PK || ' ' || TPL_Description FROM "
                                                 "USRTPL;")),
                 QStringLiteral("%1 Viewer export test template").arg(QLatin1String(TemplateId)));
        // The third number is 1 when the column belongs to the template. Ordering by rowid checks
        // the order in which the columns were inserted, and v_lower shows that a column that is
        // not visible is exported as well, with 0 in COL_Visible.
        QCOMPARE(sqlite(exported,
                        QStringLiteral("SELECT COL_Bound_Column || ' ' || COL_Visible || ' ' || "
                                       "(COL_Template_FK = '%1') FROM USRCOL ORDER BY rowid;")
                                .arg(QLatin1String(TemplateId))),
                 QStringLiteral("OBJ_Size1 1 1\nv_lower 0 1\nOBJ_Key 1 1\nOBS_OpCode 1 1"));
    }
    QVERIFY(hiddenOnTheDrive().isEmpty());
    QCOMPARE(sqlite(a.database, QStringLiteral(".dump")), dumpA);
    QCOMPARE(sqlite(b.database, QStringLiteral(".dump")), dumpB);
    QVERIFY(temporaryLeftovers().isEmpty());
}

void TestViewerExport::aFailingProjectLeavesTheNextOnesExport()
{
    TestSupport::FixtureProject broken;
    TestSupport::FixtureProject good;
    TestSupport::FixtureProject unknown;
    QVERIFY(makeProject(QStringLiteral("Broken"), broken));
    QVERIFY(makeProject(QStringLiteral("Good"), good));
    QVERIFY(makeProject(QStringLiteral("Unknown"), unknown));
    // A project file that does not parse: the load fails.
    QVERIFY(writeFile(broken.folder + QStringLiteral("project.zd"), "<ktfile"));
    // A template the unit does not have: the viewer's template tables cannot be filled.
    QCOMPARE(sqlite(unknown.database,
                    QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = 'not-installed';")),
             QString());

    SildraDistributor distributor;
    // The good project comes last, so its export exists only if neither of the two failures before
    // it has ended the run.
    distributor.setProjectsPaths({broken.folder, unknown.folder, good.folder});
    distributor.setDestination(m_drive);
    QSignalSpy finished(&distributor, &SildraDistributor::finished);
    distributor.distribute();
    QVERIFY(finished.wait(120000));
    // A single failed project makes the result of the whole run false, even though another one was
    // exported. interrupted() stays false, which tells a failure from a stop.
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(!distributor.interrupted());
    QVERIFY(!QFileInfo::exists(m_drive + QStringLiteral("/Sildra_Broken")));
    QVERIFY(!QFileInfo::exists(m_drive + QStringLiteral("/Sildra_Unknown")));
    QVERIFY(Tavrin::Sildra::isSildraTopDir(m_drive + QStringLiteral("/Sildra_Good")));
    QVERIFY(QFileInfo::exists(
            m_drive + QStringLiteral("/Sildra_Good/Projects/Good/Misc/Docu/S-AB1-0-1.pdf")));
    QVERIFY(temporaryLeftovers().isEmpty());
}

void TestViewerExport::anInterruptDuringACopyLeavesNoExport()
{
    TestSupport::FixtureProject big;
    TestSupport::FixtureProject next;
    QVERIFY(makeProject(QStringLiteral("Big"), big));
    QVERIFY(makeProject(QStringLiteral("Next"), next));
    // Enough to copy for a while, in many chunks.
    QByteArray chunk(1 << 20, 'v');
    QFile video(big.folder + QStringLiteral("Video/Sec/long.mp4"));
    QVERIFY(QDir().mkpath(QFileInfo(video).path()));
    QVERIFY(video.open(QIODevice::WriteOnly));
    // Writes 400 chunks of 1 MiB each. The first byte changes from chunk to chunk, so neighbouring
    // chunks are not identical.
    for (int i = 0; i < 400; ++i) {
        chunk[0] = char(i);
        QCOMPARE(video.write(chunk), qint64(chunk.size()));
    }
    // Closing writes out what is still buffered, so the export sees the file in its full size.
    video.close();

    SildraDistributor distributor;
    distributor.setProjectsPaths({big.folder, next.folder});
    distributor.setDestination(m_drive);
    QSignalSpy finished(&distributor, &SildraDistributor::finished);
    // Inside the project copy (from 23 towards 31), before it is done.
    bool asked = false;
    // Calls interrupt() from within the progress signal, at the first value strictly between 23
    // and 31. The connection is still there for the second run below, and asked, which is never
    // reset, keeps that run from being interrupted too.
    connect(&distributor, &SildraDistributor::progressChanged, this, [&](int value) {
        if (!asked && value > 23 && value < 31) {
            asked = true;
            distributor.interrupt();
        }
    });
    distributor.distribute();
    QVERIFY(finished.wait(120000));
    // Without this check the test could pass without having interrupted inside the copy, for
    // example if no value between the limits was reported.
    QVERIFY(asked);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(distributor.interrupted());
    QCOMPARE(finished.first().at(1).value<Tavrin::Base::CErrorCode>().errorCode(), 0x1030Au);
    // Ended after that project's clean-up: nothing of it, and the next one never started.
    QVERIFY(!QFileInfo::exists(m_drive + QStringLiteral("/Sildra_Big")));
    QVERIFY(!QFileInfo::exists(m_drive + QStringLiteral("/Sildra_Next")));
    QVERIFY(temporaryLeftovers().isEmpty());
    QVERIFY(hiddenOnTheDrive().isEmpty());
    // The run ends with its project unloaded: a loaded project could not be renamed.
    QCOMPARE(renameProject(big.folder, QStringLiteral("Big"), QStringLiteral("Big2")),
             int(Tavrin::Database::ErrorNone));
    // The project is renamed back because big.folder, which the next run uses, refers to the old
    // name.
    QCOMPARE(renameProject(m_projects + QStringLiteral("/Big2/"), QStringLiteral("Big2"),
                           QStringLiteral("Big")),
             int(Tavrin::Database::ErrorNone));

    // The next run loads and exports it.
    distributor.setProjectsPaths({big.folder});
    // The first spy still holds the result of the interrupted run, so the second run gets a spy of
    // its own.
    QSignalSpy again(&distributor, &SildraDistributor::finished);
    distributor.distribute();
    // distribute() has to clear the earlier interrupt before it returns, or the new run would stop
    // as soon as it looked at it.
    QVERIFY(!distributor.interrupted());
    QVERIFY(again.wait(120000));
    QCOMPARE(again.first().at(0).toBool(), true);
    // 400 << 20 is 419430400 bytes, the size written above, so the video was copied in full this
    // time.
    QVERIFY(QFileInfo(m_drive + QStringLiteral("/Sildra_Big/Projects/Big/Video/Sec/long.mp4"))
                    .size()
            == 400 << 20);
}

void TestViewerExport::aDistributorGoneDuringARunLeavesNoExport_data()
{
    // After the screen is gone, a run can end in two ways: by itself in the event loop, or through
    // a call that finishes it when no event loop will run any more.
    QTest::addColumn<bool>("atProgramEnd");
    QTest::newRow("left to the event loop") << false;
    QTest::newRow("finished at the program's end") << true;
}

// The screen that owns the distributor may go while the export runs: no event is handled while
// the screen is destroyed, the run stops, and nothing of it stays on the drive.
void TestViewerExport::aDistributorGoneDuringARunLeavesNoExport()
{
    QFETCH(bool, atProgramEnd);
    const QString name = atProgramEnd ? QStringLiteral("GoneAtEnd") : QStringLiteral("Gone");
    TestSupport::FixtureProject project;
    QVERIFY(makeProject(name, project));
    // 64 MiB give the copy enough to do that the run is still going when the screen is deleted.
    QVERIFY(writeFile(project.folder + QStringLiteral("Video/Sec/clip.mp4"),
                      QByteArray(64 << 20, 'g')));
    bool calledWhileDestroyed = false;
    auto *screen = new OwnerScreen(&calledWhileDestroyed);
    auto *distributor = new SildraDistributor;
    // As a child of the screen, the distributor is deleted by the screen's destructor and must not
    // be deleted here.
    distributor->setParent(screen);
    distributor->setProjectsPaths({project.folder});
    distributor->setDestination(m_drive);
    QSignalSpy progress(distributor, &SildraDistributor::progressChanged);
    distributor->distribute();
    // Waits until the progress has passed 8, so that the deletion meets a run that is under way
    // and not one that has yet to begin.
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() > 8, 30000);
    // The call is queued directly before the deletion, with no event handling in between. It can
    // therefore run only if the destruction itself handles events, and that is what the flag
    // reveals.
    screen->queueCall();
    delete screen;
    QVERIFY(!calledWhileDestroyed);
    if (atProgramEnd) {
        // The checks that follow do not wait, so this call may return only after the abandoned run
        // has ended and its files are removed.
        SildraDistributor::finishAbandonedRuns();
        QVERIFY(!QFileInfo::exists(m_drive + QStringLiteral("/Sildra_") + name));
        QVERIFY(hiddenOnTheDrive().isEmpty());
        QVERIFY(temporaryLeftovers().isEmpty());
    } else {
        // The run ends on its own once this thread handles events again.
        QTRY_VERIFY_WITH_TIMEOUT(hiddenOnTheDrive().isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(temporaryLeftovers().isEmpty(), 30000);
        QVERIFY(!QFileInfo::exists(m_drive + QStringLiteral("/Sildra_") + name));
    }
    // The project is unloaded (its unload may still be on its way when the distributor is gone):
    // a loaded project could not be renamed.
    auto *access = Tavrin::Database::CDatabaseLibrary::dbAccessManager();
    QSignalSpy renamed(access, &Tavrin::Database::CProjectDBAccessManager::projectRenamed);
    int error = -1;
    QDeadlineTimer unloaded(20000);
    // Tries the rename until the project is free or 20 seconds are over. The spy is cleared each
    // time so that first() is the answer to the latest attempt, and qWait() handles events, which
    // lets a pending unload proceed. The loop ends at the first success, because after it the old
    // name no longer exists.
    while (error != int(Tavrin::Database::ErrorNone) && !unloaded.hasExpired()) {
        renamed.clear();
        access->renameProject(project.folder, name, name + QLatin1Char('2'));
        QVERIFY(renamed.wait(10000));
        error = int(renamed.first().at(1).value<Tavrin::Database::Error>());
        if (error != int(Tavrin::Database::ErrorNone))
            QTest::qWait(200);
    }
    QCOMPARE(error, int(Tavrin::Database::ErrorNone));
}

void TestViewerExport::anEmptyRunEndsAtOnce()
{
    SildraDistributor distributor;
    // The interrupt is set before there is a run, to show that distribute() resets it and does not
    // treat it as a stop of the new run.
    distributor.interrupt();
    QVERIFY(distributor.interrupted());
    QSignalSpy finished(&distributor, &SildraDistributor::finished);
    QSignalSpy progress(&distributor, &SildraDistributor::progressChanged);
    distributor.distribute();
    QVERIFY(!distributor.interrupted());
    // wait() notices only emissions that come after it was called. The test therefore also
    // requires that finished() is delivered by the event loop and not from within distribute(),
    // even when there is nothing to do.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    // A run without projects succeeds with a code that differs from the one the runs with projects
    // deliver, and it reports no progress at all.
    QCOMPARE(finished.first().at(1).value<Tavrin::Base::CErrorCode>().errorCode(), 0x10300u);
    QCOMPARE(progress.size(), 0);
}

// Nothing to print: no report and no report row, an old PDF document still goes, and the
// template tables are filled all the same.
void TestViewerExport::aProjectWithoutPipesIsExported()
{
    TestSupport::FixtureProject project;
    // There are no sections, jobs or inspections here. The project's default template is the only
    // reference to a template, so the template tables must be filled from that alone. The
    // document's record 'x' does not exist.
    const QString rows =
            QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = '%1';"
                           "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath, "
                           "DOC_SortOrder, DOC_TableDir_REF, DOC_Record_REF) VALUES "
                           "('d1','PDF','old.pdf','Misc/Docu/',1,'%2','x');")
                    .arg(QLatin1String(TemplateId), QLatin1String(PipeInspectionTableDir));
    QVERIFY(TestSupport::createFixtureProject(m_projects, QStringLiteral("Empty"), rows, QString(),
                                              project));
    QVERIFY(writeFile(project.folder + QStringLiteral("Misc/Docu/old.pdf"), "old"));

    SildraDistributor distributor;
    distributor.setProjectsPaths({project.folder});
    distributor.setDestination(m_drive);
    QSignalSpy finished(&distributor, &SildraDistributor::finished);
    distributor.distribute();
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    const QString copy = m_drive + QStringLiteral("/Sildra_Empty/Projects/Empty/");
    QVERIFY(Tavrin::Sildra::isSildraTopDir(m_drive + QStringLiteral("/Sildra_Empty")));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("Misc/Docu/old.pdf")));
    const QString exported = copy + QStringLiteral("DB/Empty.db3");
    // No new report row takes the place of the removed one, so the table is empty.
    QCOMPARE(sqlite(exported, QStringLiteral("SELECT COUNT(*) FROM DOCU;")), QStringLiteral("0"));
    QCOMPARE(sqlite(exported, QStringLiteral("SELECT TPL_PK FROM USRTPL;")),
             QLatin1String(TemplateId));
    QCOMPARE(sqlite(exported, QStringLiteral("SELECT COUNT(*) > 0 FROM USRCOL;")),
             QStringLiteral("1"));
}

void TestViewerExport::aMissingViewerLeavesNoExport_data()
{
    QTest::addColumn<bool>("launcher");
    QTest::newRow("viewer") << false;
    QTest::newRow("launcher") << true;
}

// The project's own steps succeed, but without the viewer or its launcher the export is of no
// use: the run reports the failure and the drive keeps no folder of it.
void TestViewerExport::aMissingViewerLeavesNoExport()
{
    QFETCH(bool, launcher);
    const QString name = launcher ? QStringLiteral("NoLauncher") : QStringLiteral("NoViewer");
    TestSupport::FixtureProject project;
    QVERIFY(makeProject(name, project));
    QString folder = launcher ? CApplicationDirectories::sildraLauncherDirectory()
                              : CApplicationDirectories::sildraDirectory();
    // Without its final separator the path can be extended to a sibling's name. Otherwise ".aside"
    // would name an entry inside the folder that is to be moved.
    folder.chop(1);
    const QString aside = folder + QStringLiteral(".aside");
    QVERIFY(QDir().rename(folder, aside));
    // QVERIFY and QCOMPARE leave the function when they fail, so the folder is moved back by a
    // guard. Later tests need the viewer and the launcher. The distributor is declared after the
    // guard and is therefore destroyed before the folder returns.
    const auto restore = qScopeGuard([&] { QDir().rename(aside, folder); });

    SildraDistributor distributor;
    distributor.setProjectsPaths({project.folder});
    distributor.setDestination(m_drive);
    QSignalSpy finished(&distributor, &SildraDistributor::finished);
    QSignalSpy progress(&distributor, &SildraDistributor::progressChanged);
    distributor.distribute();
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(!distributor.interrupted());
    QCOMPARE(finished.first().at(1).value<Tavrin::Base::CErrorCode>().errorCode(), 0x1030Au);
    // The project's steps all ran: its updated database was copied (62) and it was unloaded.
    QStringList values;
    for (const QList<QVariant> &value : qAsConst(progress))
        values << value.at(0).toString();
    // Both values must have been reported. This shows that the run failed at the viewer or
    // launcher and not earlier, in the project's own steps.
    QVERIFY2(values.contains(QStringLiteral("62")) && values.contains(QStringLiteral("69")),
             qPrintable(values.join(QLatin1Char(' '))));
    QVERIFY(!QFileInfo::exists(m_drive + QStringLiteral("/Sildra_") + name));
    QVERIFY(hiddenOnTheDrive().isEmpty());
    QVERIFY(temporaryLeftovers().isEmpty());
}

// The export is killed at random points of a second run: the drive then holds the first run's
// export whole, or the second's whole, never a half one under the name.
void TestViewerExport::aKilledExportLeavesTheEarlierOrTheNewOne()
{
    TestSupport::FixtureProject project;
    QVERIFY(makeProject(QStringLiteral("Killed"), project));
    QVERIFY(writeFile(project.folder + QStringLiteral("Video/Sec/clip.mp4"),
                      QByteArray(48 << 20, 'k')));
    const QString top = m_drive + QStringLiteral("/Sildra_Killed");
    // Starts this program again to run childExport alone. A negative time lets the child finish
    // and returns whether its export succeeded; otherwise the child is killed after that many
    // milliseconds and the result is true, whatever the child had reached. The project variable
    // also keeps the child's initTestCase from rewriting the shared viewer folder.
    const auto runChild = [&](int killAfterMs) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VIEWER_EXPORT_PROJECT"), project.folder);
        environment.insert(QStringLiteral("VIEWER_EXPORT_DRIVE"), m_drive);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childExport")});
        if (!child.waitForStarted(10000))
            return false;
        if (killAfterMs < 0) {
            const bool exported = child.waitForFinished(120000) && child.exitCode() == 0;
            if (!exported)
                qWarning().noquote() << "the export's output:" << child.readAll().right(6000);
            return exported;
        }
        QThread::msleep(ulong(killAfterMs));
        // kill() ends the child without giving it a chance to clean up. Waiting for its end
        // afterwards makes sure that it no longer writes while the drive is inspected or the next
        // child starts.
        child.kill();
        child.waitForFinished(10000);
        return true;
    };
    QVERIFY(runChild(-1));
    QVERIFY(Tavrin::Sildra::isSildraTopDir(top));
    // The project does not change between the runs, so the earlier and the new export contain the
    // same file names, and one list fits both permitted outcomes.
    const QStringList whole = listing(top);
    QVERIFY(whole.contains(QStringLiteral("Projects/Killed/Misc/Docu/S-AB1-0-1.pdf")));
    QVERIFY(whole.contains(QStringLiteral("Start.exe")));
    // The fixed seed gives the same sequence of delays each time the test runs. bounded(1200)
    // yields 0 to 1199, so the children are killed after 50 to 1249 milliseconds.
    QRandomGenerator random(78);
    for (int round = 0; round < 8; ++round) {
        const int after = 50 + int(random.bounded(1200));
        QVERIFY(runChild(after));
        QVERIFY2(QFileInfo::exists(top), qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(listing(top), whole);
    }
}

void TestViewerExport::childExport()
{
    // As a slot this is also reached in a normal pass, where the variable is not set and the test
    // is skipped. In the child both paths come from the parent, so the export goes to the parent's
    // drive and not to the child's own m_drive.
    const QString project = qEnvironmentVariable("VIEWER_EXPORT_PROJECT");
    if (project.isEmpty())
        QSKIP("run by aKilledExportLeavesTheEarlierOrTheNewOne only");
    SildraDistributor distributor;
    distributor.setProjectsPaths({project});
    distributor.setDestination(qEnvironmentVariable("VIEWER_EXPORT_DRIVE"));
    QSignalSpy finished(&distributor, &SildraDistributor::finished);
    distributor.distribute();
    QVERIFY(finished.wait(120000));
    // A failed check makes the child's exit code differ from 0, which is how runChild learns that
    // the export did not succeed.
    QVERIFY(finished.first().at(0).toBool());
}

void TestViewerExport::topFolderTest()
{
    const QString top = m_dir.filePath(QStringLiteral("top"));
    QVERIFY(QDir().mkpath(top));
    // Goes step by step from an empty folder to an accepted one: a System folder with some other
    // program is not enough, nor is a folder that has the program's name.
    QVERIFY(!Tavrin::Sildra::isSildraTopDir(top));
    QVERIFY(QDir().mkpath(top + QStringLiteral("/System")));
    QVERIFY(writeFile(top + QStringLiteral("/System/other.exe"), {}));
    QVERIFY(!Tavrin::Sildra::isSildraTopDir(top));
    QVERIFY(QDir().mkpath(top + QStringLiteral("/System/OSTREL.Tavrin.ZD.Sildra.Desktop.exe")));
    QVERIFY(!Tavrin::Sildra::isSildraTopDir(top)); // a folder of that name is no program
    // The folder has to go first, because a file cannot be created where a folder of the same name
    // exists.
    QDir(top + QStringLiteral("/System/OSTREL.Tavrin.ZD.Sildra.Desktop.exe")).removeRecursively();
    // An empty file is enough, so the check depends on the program's name and place and not on its
    // content.
    QVERIFY(writeFile(top + QStringLiteral("/System/OSTREL.Tavrin.ZD.Sildra.Desktop.exe"), {}));
    QVERIFY(Tavrin::Sildra::isSildraTopDir(top));
}

// The generated main() passes the command line on to Qt Test, which is how the child process is
// told to run childExport only.
QTEST_MAIN(TestViewerExport)
#include "tst_viewerexport.moc"
