// The operator's project life cycle on the real program under an X server of the test's own, by
// taps from home: MENU, create project, fill the form, OK; close it from the menu; project
// management lists it; continue the last project from the menu and close it again. The project
// folder and its databases are read with the sqlite3 tool. Every step is saved as a picture (in
// the folder of CORVANE_SCREENSHOT_DIR, else the test's working folder).

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"

#include "libapplogic/coreapplication.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmisc/capplicationdirectories.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString projectOpen = QStringLiteral("merivane.appStateData.activeProject.valid");

// The one line sqlite3 prints for the query, or "ERROR".
QString query(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), QStringLiteral("-cmd"),
                                              QStringLiteral(".timeout 10000"), database, sql});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("ERROR");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestProjectMenuWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestProjectMenuWalk(CorvaneApplication &application) : ProgramWalker(application, 300)
    { }

private slots:
    void initTestCase();
    void createFromTheMenu();
    void closeFromTheMenu();
    void projectManagementListsIt();
    void continueTheLastProject();

private:
    // The menu's first page, and a tap on one of its buttons.
    bool tapMenuButton(const QString &name) { return openMenuAtPage(0) && tapNamed(name); }
    QString projectFolder() const
    {
        return Tavrin::AppLogic::CoreApplication::instance()->projectsRootPath()
               + QStringLiteral("MenuWalk/");
    }
};

void TestProjectMenuWalk::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    QVERIFY(answerStartQuestions());
    QVERIFY(!value(projectOpen).toBool());
}

void TestProjectMenuWalk::createFromTheMenu()
{
    QVERIFY(openMenuAtPage(0));
    shot(QStringLiteral("project-menu.png"));
    QVERIFY(tapNamed(QStringLiteral("openProjectCreationButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectCreationScreen")));
    // A name of 250 characters would make "<name>_Meta.db3" longer than a file name may be:
    // refused before anything is made.
    const QString root = Tavrin::AppLogic::CoreApplication::instance()->projectsRootPath();
    const QStringList before =
            QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY(value(QStringLiteral(
                          "(function(){var m=screenManager._stackView.currentItem.propertyModel;"
                          "m.setData(m.index(0,0),'%1',0x0100+3);"
                          "m.setData(m.index(5,0),'PRO',0x0100+3);m.setCountry('D');"
                          "return m.data(m.index(0,0),0x0100+3).length===250})()")
                          .arg(QString(250, QLatin1Char('L'))))
                    .toBool());
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().contains(QLatin1String("too long")), qPrintable(messageText()));
    shot(QStringLiteral("project-name-too-long.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectCreationScreen")));
    QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QVERIFY(!value(projectOpen).toBool());
    // The name and the project type typed in; the country as the projection map hands it over.
    QVERIFY(value(QStringLiteral(
                          "(function(){var m=screenManager._stackView.currentItem.propertyModel;"
                          "m.setData(m.index(0,0),'MenuWalk',0x0100+3);"
                          "m.setData(m.index(5,0),'PRO',0x0100+3);m.setCountry('D');"
                          "return m.data(m.index(0,0),0x0100+3)==='MenuWalk'})()"))
                    .toBool());
    shot(QStringLiteral("project-creation.png"));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(value(projectOpen).toBool(), 20000);
    QCOMPARE(value(QStringLiteral("merivane.appStateData.activeProject.queryProjectPath()"))
                     .toString(),
             projectFolder());
    const QString database = projectFolder() + QStringLiteral("DB/MenuWalk.db3");
    QCOMPARE(query(database, QStringLiteral("SELECT PRJ_Key FROM PROJECT")),
             QStringLiteral("MenuWalk"));
    QCOMPARE(query(database, QStringLiteral("SELECT COUNT(*) FROM JOB")), QStringLiteral("1"));
    QVERIFY(QFileInfo::exists(projectFolder() + QStringLiteral("DB/MenuWalk_Meta.db3")));
    QVERIFY(waitForScreen(homeKey));
    shot(QStringLiteral("project-created.png"));
}

void TestProjectMenuWalk::closeFromTheMenu()
{
    // Offered once the state has announced the project.
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.closeProject.available")).toBool(), 20000);
    QVERIFY(openMenuAtPage(0));
    shot(QStringLiteral("project-menu-open.png"));
    QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(projectOpen).toBool(), 20000);
    QVERIFY(QFileInfo::exists(projectFolder()));
}

void TestProjectMenuWalk::projectManagementListsIt()
{
    QVERIFY(tapMenuButton(QStringLiteral("openProjectManagementButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    const QString listed = QStringLiteral(
            "(function(){var s=screenManager._stackView.currentItem;"
            "for(var i=0;i<s.list.count;++i)if(s.rowValue(i,0x0100)==='MenuWalk')return true;"
            "return false})()");
    QTRY_VERIFY_WITH_TIMEOUT(value(listed).toBool(), 20000);
    shot(QStringLiteral("project-management.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            currentKey() != QLatin1String("ProjectManagment::ProjectManagmentScreen"), 10000);
}

void TestProjectMenuWalk::continueTheLastProject()
{
    QCOMPARE(value(QStringLiteral("merivane.appStateData.lastProjectPath")).toString(),
             projectFolder());
    QVERIFY(tapMenuButton(QStringLiteral("continueLastProjectButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    shot(QStringLiteral("project-continue.png"));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(value(projectOpen).toBool(), 20000);
    QCOMPARE(value(QStringLiteral("merivane.appStateData.activeProject.queryProjectPath()"))
                     .toString(),
             projectFolder());
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.closeProject.available")).toBool(), 20000);
    QVERIFY(tapMenuButton(QStringLiteral("closeProjectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(projectOpen).toBool(), 20000);
}

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_projectmenuwalk"))
        return 1;
    // The catalogs and templates a new project is offered, as the unit ships them.
    const QString forms =
            QStringLiteral(CORVANE_SOURCE_DIR "/tests/libapplogic/data/formregistry/");
    const QString config = CApplicationDirectories::applicationDirectoryFor(
                                   QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath())
                           + QStringLiteral("config/");
    const QString settings =
            QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")) + QStringLiteral("/media/userdata/");
    QDir().mkpath(config);
    QDir().mkpath(settings);
    QFile::remove(config + QStringLiteral("CatalogTemplateRegistry.xml"));
    if (!QFile::copy(forms + QStringLiteral("CatalogTemplateRegistry.xml"),
                     config + QStringLiteral("CatalogTemplateRegistry.xml"))
        || !QFile::copy(forms + QStringLiteral("AllowedCatalogs.json"),
                        settings + QStringLiteral("AllowedCatalogs.json"))) {
        fprintf(stderr, "tst_projectmenuwalk: the catalog registry was not installed\n");
        return 1;
    }
    return runProgramWalk<TestProjectMenuWalk>(argc, argv);
}

#include "tst_projectmenuwalk.moc"
