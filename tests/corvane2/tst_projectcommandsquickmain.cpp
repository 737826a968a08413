/*
 * Runs Qt Quick tests of the project commands against real folders, databases and a temporary
 * folder that plays the USB drive. The Qt Quick runner calls the setup's slots by name:
 * applicationAvailable() once to prepare the disk and the bridge, qmlEngineAvailable() for the
 * engine of each test file, cleanupTestCase() at the end. Tests prepare and inspect the disk
 * through the one "files" object, whose state lasts from one test file to the next. With
 * CORVANE_PROJECT_SCREENS defined, the same setup also installs a catalog registry and generated
 * form templates, loads the screens from the resources and runs under another test name.
 */
#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"
#include "libqmlbridge/projectfolders.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libqmlbridge/cexporthelper.h"
#include "libqmlbridge/contactmanagementcontroller.h"
#include "libscene3d/scene/sceneroot.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

using Tavrin::AppLogic::CoreApplication;
using Tavrin::QmlWrapper::CExportHelper;
using Tavrin::QmlWrapper::UsbMount;

namespace {

// What the tests look at on disk: files and folders, and the databases through the sqlite3
// tool; also export checks over a drive of a declared file system and room.
class ProjectFiles : public QObject
{
    Q_OBJECT

public:
    // The path serves as the mount point of the drive that exportHelper() declares.
    explicit ProjectFiles(const QString &usb) : m_usb(usb) { }

    Q_INVOKABLE bool exists(const QString &path) const { return QFileInfo::exists(path); }
    // A project folder with its project file, as the project list finds it.
    Q_INVOKABLE bool writeProject(const QString &folder, const QString &name) const
    {
        return ProjectFolders::writeProject(folder, name);
    }
    // Makes missing parents too, and is also true when the folder is already there.
    Q_INVOKABLE bool makeFolder(const QString &path) const { return QDir().mkpath(path); }
    // Takes the folder with all its contents; true as well when there is no such folder.
    Q_INVOKABLE bool remove(const QString &path) const { return QDir(path).removeRecursively(); }
    Q_INVOKABLE bool writeFile(const QString &path, const QString &text) const
    {
        return ProjectFolders::writeFile(path, text.toUtf8());
    }
    Q_INVOKABLE bool sparseFile(const QString &path, qint64 size) const
    {
        return ProjectFolders::sparseFile(path, size);
    }
    // Replaces the permissions as a whole, so group and others lose theirs: true gives rwx------,
    // false r-x------. Execute stays set because a folder without it cannot be entered. A folder
    // made read-only has to be made writable again before its entries can be removed.
    Q_INVOKABLE bool setWritable(const QString &path, bool writable) const
    {
        QFile::Permissions permissions = QFile::ReadOwner | QFile::ExeOwner;
        if (writable)
            permissions |= QFile::WriteOwner;
        return QFile::setPermissions(path, permissions);
    }
    // Sorted by name so that a test can compare the whole list. Hidden entries are left out, and a
    // missing folder gives an empty list.
    Q_INVOKABLE QStringList entries(const QString &path) const
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The one line of output of a query, or "ERROR" when sqlite3 failed.
    Q_INVOKABLE QString query(const QString &database, const QString &sql) const
    {
        QProcess process;
        // Opened read-only, so a query cannot change what it checks. The .timeout lets sqlite3
        // wait for a lock the program holds instead of failing at once.
        process.start(QStringLiteral("sqlite3"),
                      {QStringLiteral("-readonly"), QStringLiteral("-cmd"),
                       QStringLiteral(".timeout 10000"), database, sql});
        // A tool that cannot be started, runs longer than ten seconds or reports an SQL error ends
        // here. A query without rows gives an empty string, so the tests can tell it from a
        // failure.
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            return QStringLiteral("ERROR");
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // A change the program never makes itself, such as a Glenmar catalog on a job.
    Q_INVOKABLE bool exec(const QString &database, const QString &sql) const
    {
        // Opened for writing and, unlike query(), without a busy timeout: false can also mean that
        // the database was locked.
        QProcess process;
        process.start(QStringLiteral("sqlite3"), {database, sql});
        return process.waitForFinished(10000) && process.exitCode() == 0;
    }
    // A form's change set as an object content model hands it over: column to value.
    Q_INVOKABLE Tavrin::Database::CDomainObjectChangeSet changeSet(int objectType,
                                                                   const QVariantMap &values) const
    {
        // All values go under the one object type, in the order of the column names, since a
        // QVariantMap is sorted by key. The number is cast unchecked, so the caller must pass a
        // real ObjectType value; an empty map gives an empty change set.
        Tavrin::Database::CDomainObjectChangeSet changes;
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            changes.writeValue(Tavrin::Database::ObjectType(objectType), value.key(),
                               value.value());
        return changes;
    }
    // The export checks over the test's drive with the file system and room given.
    Q_INVOKABLE QObject *exportHelper(const QString &fileSystem, qint64 freeBytes, QObject *parent)
    {
        // Replaces the drive list with a single drive. The helper gets pointers to these two
        // members, not copies, so another call changes them under an earlier helper too, and no
        // helper may be used after this object is gone.
        m_drives.drives = {{UsbMount{QStringLiteral("/dev/sdz1"), m_usb, fileSystem}}};
        m_space.bytes = freeBytes;
        // The parent owns the helper. Without one, the QML engine takes ownership of an object
        // returned to it and may collect it once no script refers to it.
        return new CExportHelper(&m_drives, &m_space, parent);
    }

private:
    QString m_usb;
    ProjectFolders::Drives m_drives;
    ProjectFolders::FreeSpace m_space;
};

#ifdef CORVANE_PROJECT_SCREENS
// Builds one SYSCOL element; the bound column's name serves as its caption too. For example "S",
// "OBJ_Size1", "SECTION", "INT", 3, false, "300" gives an optional INT column in third place with
// 300 as its default. Nothing is escaped, so the arguments must not contain XML markup characters.
QString templateColumn(const char *view, const char *bound, const char *table, const char *type,
                       int order, bool mandatory, const char *defaultValue)
{
    // The first arg() fills %1 to %5 in one pass, which leaves %6 as the lowest marker for the
    // order.
    QString column = QStringLiteral("<SYSCOL><COL_ProgView_FK>%1</COL_ProgView_FK>"
                                    "<COL_Bound_Column>%2</COL_Bound_Column><TDIR_Key>%3</TDIR_Key>"
                                    "<COL_Caption>%2</COL_Caption><COL_DataType>%4</COL_DataType>"
                                    "<COL_Visible>true</COL_Visible><COL_Mandatory>%5"
                                    "</COL_Mandatory><COL_SortOrder>%6</COL_SortOrder>")
                             .arg(QLatin1String(view), QLatin1String(bound), QLatin1String(table),
                                  QLatin1String(type), mandatory ? "true" : "false")
                             .arg(order);
    // A null default writes no COL_Default element at all; an empty string would write an empty
    // one.
    if (defaultValue)
        column += QStringLiteral("<COL_Default>%1</COL_Default>").arg(QLatin1String(defaultValue));
    // The closing tag stays at the very end, where writeFormTemplates() splices further elements
    // in before it.
    return column + QStringLiteral("</SYSCOL>");
}

// The registry's data templates: a section's with defaults in its structure and inspection
// views, a node's with its key and part views whose type column lists two part types.
bool writeFormTemplates()
{
    // The file name is appended directly further down, so this path has to end in a slash.
    const QString folder = CApplicationDirectories::templateDirectory();
    QDir().mkpath(folder);
    // Writes one template file: key becomes the file name, id the TPL_PK, and node picks which of
    // the two forms goes in. "tpl nod" with "T-d-nod" gives "tpl nod.xml".
    const auto write = [&folder](const QString &key, const QString &id, bool node) {
        QString text = QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK><TPL_Unit>m"
                                      "</TPL_Unit></SYSTPL>")
                               .arg(id);
        if (node) {
            text += QStringLiteral("<PROGVIEW><PV_PK>N</PV_PK><PV_Key>detail_n</PV_Key></PROGVIEW>")
                    + templateColumn("N", "OBJ_Key", "NODE", "TXT", 1, false, nullptr);
            // The part view and one view per part type, each with the type, key and order.
            for (const char *view : {"", "_cover", "_shaft"}) {
                // The suffix makes both names: "" gives P and detail_n_part, "_cover" gives
                // P_cover and detail_n_part_cover. The array is a named local because the calls
                // below use pointers into it.
                const QByteArray pk = QByteArray("P") + view;
                // The replace() applies to the NOP_Type column alone, as it is called on that
                // string before the parts are joined. It puts the data source inside the element,
                // so only the type column draws on the PartTypes list.
                text += QStringLiteral("<PROGVIEW><PV_PK>%1</PV_PK><PV_Key>detail_n_part%2"
                                       "</PV_Key></PROGVIEW>")
                                .arg(QLatin1String(pk), QLatin1String(view))
                        + templateColumn(pk.constData(), "NOP_Type", "NODPART", "TXT", 1, false,
                                         nullptr)
                                  .replace(QLatin1String("</SYSCOL>"),
                                           QLatin1String("<COL_DataSource>PartTypes"
                                                         "</COL_DataSource><COL_DataSourceType>0"
                                                         "</COL_DataSourceType></SYSCOL>"))
                        + templateColumn(pk.constData(), "NOP_Key", "NODPART", "TXT", 2, false,
                                         nullptr)
                        + templateColumn(pk.constData(), "NOP_SortOrder", "NODPART", "INT", 3,
                                         false, nullptr);
            }
            // LIST_Name has to match the COL_DataSource written above, or the type column would
            // name a list that is not there.
            text += QStringLiteral("<SYSLIST><LIST_Name>PartTypes</LIST_Name><LIST_Item>COVER"
                                   "</LIST_Item><LIST_Caption>Cover plate</LIST_Caption>"
                                   "<LIST_SortOrder>1</LIST_SortOrder></SYSLIST>"
                                   "<SYSLIST><LIST_Name>PartTypes</LIST_Name><LIST_Item>SHAFT"
                                   "</LIST_Item><LIST_Caption>Shaft</LIST_Caption>"
                                   "<LIST_SortOrder>2</LIST_SortOrder></SYSLIST>");
        } else {
            // OBJ_Key and INS_StartTime are mandatory and have no default. Street, size, length
            // and INS_Control carry defaults, one for each of the types TXT, INT, DEC and BOL.
            text += QStringLiteral("<PROGVIEW><PV_PK>S</PV_PK><PV_Key>detail_s</PV_Key></PROGVIEW>"
                                   "<PROGVIEW><PV_PK>I</PV_PK><PV_Key>detail_s_inspection"
                                   "</PV_Key></PROGVIEW>")
                    + templateColumn("S", "OBJ_Key", "SECTION", "TXT", 1, true, nullptr)
                    + templateColumn("S", "OBJ_Street", "SECTION", "TXT", 2, false, "Harbour Road")
                    + templateColumn("S", "OBJ_Size1", "SECTION", "INT", 3, false, "300")
                    + templateColumn("S", "OBJ_Length", "SECTION", "DEC", 4, false, "12.5")
                    + templateColumn("I", "INS_Key", "SECINSP", "TXT", 1, false, nullptr)
                    + templateColumn("I", "INS_StartTime", "SECINSP", "TIM", 2, true, nullptr)
                    + templateColumn("I", "INS_EndTime", "SECINSP", "TIM", 3, false, nullptr)
                    + templateColumn("I", "INS_Control", "SECINSP", "BOL", 4, false, "true");
        }
        return ProjectFolders::writeFile(folder + key + QStringLiteral(".xml"),
                                         (text + QStringLiteral("</TavrinTemplate>")).toUtf8());
    };
    // Four section forms and one node form; the first file that cannot be written ends the row and
    // gives false.
    return write(QStringLiteral("tpl sec"), QStringLiteral("T-d-sec"), false)
           && write(QStringLiteral("tpl lat"), QStringLiteral("T-d-lat"), false)
           && write(QStringLiteral("tpl nod"), QStringLiteral("T-d-nod"), true)
           && write(QStringLiteral("tpl a"), QStringLiteral("T-a"), false)
           && write(QStringLiteral("tpl nl"), QStringLiteral("T-nl"), false);
}
#endif

} // namespace

// The project commands over the QML bridge as the program sets it up, the real database manager
// on the test's projects root, and a temporary folder as the USB drive; the screen stack, the
// drive lock and the message bus are the test's.
class ProjectCommandsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
#ifdef CORVANE_PROJECT_SCREENS
        // The catalogs and templates a new project is offered, as the unit ships them.
        CApplicationDirectories::setUserDir(m_bridge.home());
        // User and project directory share the bridge's temporary home. Both are set before the
        // paths below are asked for and before the bridge starts.
        CApplicationDirectories::setProjectDir(m_bridge.home());
        const QString forms =
                QStringLiteral(CORVANE_SOURCE_DIR "/tests/libapplogic/data/formregistry/");
        // QFile::copy() does not overwrite, so a file left from an earlier run would make the copy
        // below fail. The result is ignored because the file is usually absent.
        QFile::remove(CApplicationDirectories::readonlyConfigDirectory()
                      + QStringLiteral("CatalogTemplateRegistry.xml"));
        QFile::remove(CApplicationDirectories::settingsDirectory()
                      + QStringLiteral("AllowedCatalogs.json"));
        // QFile::copy() does not create folders either.
        QDir().mkpath(CApplicationDirectories::readonlyConfigDirectory());
        QDir().mkpath(CApplicationDirectories::settingsDirectory());
        if (!QFile::copy(forms + QStringLiteral("CatalogTemplateRegistry.xml"),
                         CApplicationDirectories::readonlyConfigDirectory()
                                 + QStringLiteral("CatalogTemplateRegistry.xml"))
            || !QFile::copy(forms + QStringLiteral("AllowedCatalogs.json"),
                            CApplicationDirectories::settingsDirectory()
                                    + QStringLiteral("AllowedCatalogs.json")))
            qFatal("cannot install the catalog registry");
        if (!writeFormTemplates())
            qFatal("cannot write the data templates");
#endif
        // The bridge comes up after the registry and templates are on disk, and before
        // CoreApplication is asked for the projects root below.
        m_bridge.initialize();
        // The address book the participant models read, as the program sets it up.
        if (!Tavrin::Database::ProjectPrototypeCreator::create()
            || !ContactManagementController::initialize())
            qFatal("no project prototype or address book");
        ProjectFolders::initializeProjectFiles();
        QDir().mkpath(CoreApplication::instance()->projectsRootPath());
        // Made once, without a parent, and shared by the engines of all test files.
        m_files = new ProjectFiles(m_usb.path());
    }

    // Runs again for each test file, before its QML is loaded, so whatever the tests name has to
    // be published here each time.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
#ifdef CORVANE_PROJECT_SCREENS
        // The screens come from the program's resources, as the screen registry names them.
        engine->addImportPath(QStringLiteral("qrc:/qml"));
#else
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
#endif
        m_bridge.setupEngine(engine);
        QQmlContext *context = engine->rootContext();
#ifdef CORVANE_PROJECT_SCREENS
        // The home screen's 3D page imports the scene's types.
        Tavrin::View3d::SceneRoot::registerMetaTypes();
        publishQmlObject(engine, "screenManager",
                         "import screens.screens 1.0\nScreenManager { }\n");
        publishShellObjects(engine);
        // A FontLoader without a source: the name resolves in the screens, but no font file is
        // loaded.
        publishQmlObject(engine, "font_SemiBold", "import QtQuick 2.15\nFontLoader { }\n");
        const QString screenshots = QStringLiteral(CORVANE_BINARY_DIR "/projectwalk-screenshots");
        QDir().mkpath(screenshots);
        context->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
        context->setContextProperty(QStringLiteral("standInDir"),
                                    QStringLiteral(CORVANE_TEST_SOURCE_DIR "/projectwalk"));
#endif
        // The context does not take ownership, so the object outlives each engine and is deleted
        // in cleanupTestCase().
        context->setContextProperty(QStringLiteral("files"), m_files);
        context->setContextProperty(QStringLiteral("usbDrive"), m_usb.path());
        context->setContextProperty(QStringLiteral("projectsRoot"),
                                    CoreApplication::instance()->projectsRootPath());
    }

    void cleanupTestCase()
    {
        // Called after the last test file, so no test can still reach "files" when it is deleted.
        m_bridge.finalize();
        delete m_files;
    }

private:
    BridgeContext m_bridge;
    QTemporaryDir m_usb;
    // Null until applicationAvailable() has run.
    ProjectFiles *m_files = nullptr;
};

#ifdef CORVANE_PROJECT_SCREENS
// The define that chooses the screens also chooses the test name, which keeps the two builds'
// results apart.
CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2_projectwalk, ProjectCommandsSetup)
#else
CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2_projectcommands, ProjectCommandsSetup)
#endif

#include "tst_projectcommandsquickmain.moc"
