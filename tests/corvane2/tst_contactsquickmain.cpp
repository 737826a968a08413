/*
 * Runs the QML tests in QUICK_TEST_SOURCE_DIR against folders, databases and logo files made on
 * disk beforehand. main hands a setup object to Qt Quick Test, which finds its slots by name:
 * applicationAvailable sets the directories and the bridge library, qmlEngineAvailable fills the
 * folders and publishes C++ objects and paths to QML, and cleanupTestCase finalizes the library.
 * The QML tests then check results through the published helper, which partly asks separate
 * sqlite3 and diff processes. The setup's temporary folders and the paths in
 * CApplicationDirectories are the state shared by these steps. A failed preparation ends the
 * process through qFatal.
 */
#include "corvane2/participantsfixture.h"
#include "corvane2/qmlfakes.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/contactlogoimporter.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libqmlbridge/contactmanagementcontroller.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <cerrno>
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::QmlWrapperLibrary;

namespace {

// Replaces an existing file; true only when every byte was accepted. The file is closed on return,
// so a following step can read it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Adds up the files of the whole tree, hidden ones included; a missing or empty folder gives 0.
qint64 folderSize(const QString &path)
{
    qint64 size = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // fileInfo() describes the entry that next() has just stepped to, so the step comes first.
        it.next();
        size += it.fileInfo().size();
    }
    return size;
}

// The device settings' export check: the room on the drive against the contact database and
// the logos; a test may pretend the drive has less room.
class ContactsDeviceSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 pretendedRoom MEMBER m_pretendedRoom)
    Q_PROPERTY(QString lastMessage MEMBER m_lastMessage)

public:
    // QML calls this by its exact name, so the spelling must match the caller's. A refusal leaves
    // its reason in lastMessage; a success does not clear an older one. The numbers are whole
    // mebibytes, rounded down: room 5242880 against needed 7340032 gives "[5/7]MB.".
    Q_INVOKABLE bool exportUserContactBookCheckPrecondiction(const QString &destination)
    {
        // The file name is appended without a separator, so projectDirectory() must end in a
        // slash. A missing database counts as 0 bytes.
        const qint64 needed =
                QFileInfo(CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3"))
                        .size()
                + folderSize(CApplicationDirectories::globalLogosDirectory());
        // Zero is a valid pretence, a full drive; only a negative value asks the real one. For a
        // destination on no valid volume Qt reports -1, which is below any need and so refuses the
        // export.
        const qint64 room =
                m_pretendedRoom >= 0 ? m_pretendedRoom : QStorageInfo(destination).bytesAvailable();
        if (room >= needed)
            return true;
        m_lastMessage = QStringLiteral("[%1/%2]MB.").arg(room / 1048576).arg(needed / 1048576);
        return false;
    }

private:
    // Negative: no pretence, the real drive's room counts.
    qint64 m_pretendedRoom = -1;
    QString m_lastMessage;
};

// What the screens' tests check on disk, through tools of their own.
class ContactsTestHelper : public QObject
{
    Q_OBJECT

public:
    // Runs as another process on the database file, so it sees only what the program has
    // committed. The timeout lets it wait up to ten seconds for a lock the program holds. Only
    // standard output is returned, so an SQL error shows as missing text, not as a message.
    Q_INVOKABLE QString sql(const QString &statement) const
    {
        return run(QStringLiteral("sqlite3"),
                   {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                    QStringLiteral(".timeout 10000"),
                    CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3"),
                    statement});
    }
    // The exit code of "diff -r"; 0 when both trees are equal.
    Q_INVOKABLE int diff(const QString &a, const QString &b) const
    {
        QProcess process;
        process.start(QStringLiteral("diff"), {QStringLiteral("-r"), a, b});
        process.waitForFinished(30000);
        // A crashed diff gives -1, which no exit code of its own can be; 1 means the trees differ.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Follows links: a link whose target is gone does not exist here.
    Q_INVOKABLE bool exists(const QString &path) const { return QFileInfo::exists(path); }
    Q_INVOKABLE QString read(const QString &path) const
    {
        QFile file(path);
        // An unreadable file and an empty one both give an empty string; exists() tells a missing
        // file from an empty one.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    Q_INVOKABLE bool makeFolder(const QString &path) const { return QDir().mkpath(path); }
    // A named pipe: a copy reading it waits until the test writes it.
    Q_INVOKABLE bool makePipe(const QString &path) const
    {
        // Fails when something already stands at the path; a pipe is not replaced.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    Q_INVOKABLE bool write(const QString &path, const QString &text) const
    {
        return writeFile(path, text.toUtf8());
    }
    // Fills the named pipe; a copy that saw its cancel may have closed its end already, which
    // is no failure here (and must not end the test with SIGPIPE).
    Q_INVOKABLE bool feedPipe(const QString &path, const QString &text) const
    {
        ::signal(SIGPIPE, SIG_IGN);
        // Opening a pipe for writing blocks until a reader has opened its end, so the copy must
        // already be under way or still to come from another thread.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        if (fd < 0)
            return false;
        const QByteArray data = text.toUtf8();
        const ssize_t written = ::write(fd, data.constData(), size_t(data.size()));
        // Kept before close(), which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return written == data.size() || (written < 0 && error == EPIPE);
    }
    Q_INVOKABLE bool remove(const QString &path) const
    {
        // QFile::remove cannot delete a folder, so folders go with all their content.
        return QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    }

private:
    // The arguments go to the program as a list, without a shell, so quotes and spaces in an SQL
    // statement need no escaping. Trimming drops the final line break, so tests can compare the
    // bare value.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
};

// Builds one numbered record in the layout QSettings uses for arrays in INI files, counted from 1.
// entityRecord(1, "Tiefbau Ost", 9, "contractor") starts with 1\property\1\code=c,
// 1\property\1\id=1 and 1\property\1\value=Tiefbau Ost; properties 2 to 9 have empty values, then
// come 1\property\size=9 and 1\type=contractor.
QByteArray entityRecord(int number, const char *name, int properties, const char *type)
{
    QByteArray text;
    const QByteArray n = QByteArray::number(number);
    for (int p = 1; p <= properties; ++p) {
        const QByteArray i = QByteArray::number(p);
        const QByteArray prefix = n + "\\property\\" + i + "\\";
        text += prefix + "code=c\n" + prefix + "id=" + i + "\n" + prefix
                + "value=" + (p == 1 ? QByteArray(name) : QByteArray()) + "\n";
    }
    return text + n + "\\property\\size=" + QByteArray::number(properties) + "\n" + n
           + "\\type=" + type + "\n";
}

} // namespace

// The contact screens over the real participant models and a global "Meta.db3" in a temporary
// projects folder; a temporary folder is the USB drive; the edit form's rows come from the
// participant form of a data template. The QML bridge's types and context object as in the
// program; stand-ins for the shell and the device settings.
class ContactsQuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The backend can only be chosen before the first Quick window exists; software rendering
        // needs no graphics hardware.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        // Set before the later steps ask for paths, so that they get the temporary folder.
        CApplicationDirectories::setUserDir(m_home.path());
        CApplicationDirectories::setProjectDir(m_home.path());
        // The default template of the contact screens' language (en_GB).
        if (!ParticipantsFixture::installTemplate(
                    QStringLiteral("59d6c57c-fa22-4ed4-865d-7afb520d6f95"),
                    {"P_Name1", "P_Responsible", "P_Phone", "P_City", "P_LogoFile", "P_Type"}))
            qFatal("cannot install the data template");
        QmlWrapperLibrary::initialize();
    }

    void cleanupTestCase() { QmlWrapperLibrary::finalize(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        // addImportPath puts the new path first, so a module in the fakes folder is found before
        // one of the same name in the program's folder.
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        makeFiles();
        QQmlContext *context = engine->rootContext();
        QmlWrapperLibrary::setupQmlEngine(*engine);
        // The engine does not own context objects; these members live in the setup object, which
        // main keeps until the tests have ended.
        context->setContextProperty(QStringLiteral("ContactLogoImporter"), &m_logoImporter);
        context->setContextProperty(QStringLiteral("contactsDeviceSetting"), &m_setting);
        context->setContextProperty(QStringLiteral("contactsTest"), &m_helper);
        context->setContextProperty(QStringLiteral("usbDrive"), m_usb.path());
        context->setContextProperty(QStringLiteral("outsideFolder"), m_outside.path());
        context->setContextProperty(QStringLiteral("globalLogos"),
                                    CApplicationDirectories::globalLogosDirectory());
        const QString screenshots = QStringLiteral(CORVANE_BINARY_DIR "/contacts-screenshots");
        QDir().mkpath(screenshots);
        context->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
        publishFakes(engine,
                     {{"screenManager", "FakeScreenManager.qml"}, {"Velk", "FakeVelk.qml"}});
        publishShellObjects(engine);
    }

private:
    // Needs a fresh USB folder, as QFile::link does not replace an existing link. The chain stops
    // at its first failure, and its order matters: the database is created before rows go in, and
    // the logo folder before its files. The data holds the awkward cases: city.png exists on both
    // sides with different content, linked.png points out of the drive, and the second record of
    // broken.dat claims four properties but lists none.
    void makeFiles()
    {
        const QString logos = CApplicationDirectories::globalLogosDirectory();
        const QString usbLogos = m_usb.filePath(QStringLiteral("Logos"));
        const QString usbDatabase = m_usb.filePath(QStringLiteral("contacts.db3"));
        // As at start-up: the contact database comes from the project prototype.
        bool ok = ProjectPrototypeCreator::create() && ContactManagementController::initialize()
                  && writeFile(logos + QStringLiteral("city.png"), "city logo")
                  && CDatabaseFileCreator::createMetaDatabase(usbDatabase)
                  && QDir().mkpath(usbLogos + QStringLiteral("/folder"))
                  && writeFile(usbLogos + QStringLiteral("/ahr.png"), "ahr logo")
                  && writeFile(usbLogos + QStringLiteral("/city.png"), "another city logo")
                  && writeFile(m_outside.filePath(QStringLiteral("secret.png")), "outside")
                  && QFile::link(m_outside.filePath(QStringLiteral("secret.png")),
                                 usbLogos + QStringLiteral("/linked.png"))
                  && writeFile(m_usb.filePath(QStringLiteral("contacts.dat")),
                               "[Corvane.entityfile]\n"
                                       + entityRecord(1, "Tiefbau Ost", 9, "contractor"))
                  && writeFile(m_usb.filePath(QStringLiteral("broken.dat")),
                               "[Corvane.entityfile]\n" + entityRecord(1, "Gut", 10, "client")
                                       + "2\\property\\size=4\n2\\type=client\n");
        // This block ends the life of the database handle and the query before removeDatabase,
        // which otherwise warns that the connection is still in use.
        if (ok) {
            // A named connection of its own leaves the default connection alone.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("usb-setup"));
            db.setDatabaseName(usbDatabase);
            ok = db.open()
                 && QSqlQuery(db).exec(QStringLiteral(
                         "INSERT INTO PARTICIPANT (P_PK, P_Key, P_Type, P_Name1, P_Phone, "
                         "P_LogoFile) VALUES ('u1','k','CLI','Stadt Ahrweiler','02641',"
                         "'ahr.png'),('u2','k','CON','Bau Kessler','0228',NULL),"
                         "('u3','k','MAN','Amt Nord','040',NULL)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("usb-setup"));
        if (!ok)
            qFatal("cannot make the contact files");
    }

    // Each folder is deleted with its member. Members are destroyed in reverse order, so the
    // folders outlast the three objects below them.
    QTemporaryDir m_home;
    QTemporaryDir m_usb;
    QTemporaryDir m_outside;
    ContactLogoImporter m_logoImporter;
    ContactsDeviceSetting m_setting;
    ContactsTestHelper m_helper;
};

// The application is made first and so outlives the setup object; the test result becomes the exit
// code.
int main(int argc, char **argv)
{
    TestApplication application(argc, argv);
    ContactsQuickSetup setup;
    return quick_test_main_with_setup(argc, argv, "corvane2_contacts", QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "tst_contactsquickmain.moc"
