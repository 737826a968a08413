/*
 * Builds throwaway folder trees in temporary directories and lets QML tests change and inspect
 * them through invokable methods. publish() has to run first: it creates the unit tree, installs
 * the recording system actions process-wide and only then builds the settings and logging objects
 * that work on that tree. makeDrive() is independent of this and can be called again whenever a
 * test wants a fresh drive. The remaining invokables are thin file helpers, so a test can compare
 * what an export wrote with what the unit held.
 */
#pragma once

#include "loggingcontroller.h"

#include "libdevicesystem/fronts/cvelksetting.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/rootedosactions.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojecttokenizer.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libuimessenger/uimessenger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QQmlContext>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <memory>

// A USB drive as a folder tree for the file dialog's screens: project folders, the system's
// "System Volume Information" folder, files of several sizes (sparse) and images up to one too
// large to preview. Published to QML as "driveFixture"; every makeDrive() starts a new tree.
// Beside it the program's logging controller ("logMsgController") over a database in an SD card
// folder of its own, and the device settings front ("unitSettings") over a unit tree of its own
// whose programs (sync, reboot) are recorded, not run: the exports that write to the drive.
class UnitOsActions : public Velk::Library::RootedOsActions
{
public:
    using RootedOsActions::RootedOsActions;
    // Returns 0 without starting anything, so the caller sees a command that succeeded. The entry
    // is joined with blanks: program "sync" with no arguments is kept as "sync", and an argument
    // that itself contains a blank can't be told from two.
    int run(const QString &program, const QStringList &arguments) override
    {
        runs.append((QStringList{program} + arguments).join(QLatin1Char(' ')));
        return 0;
    }
    QStringList runs;
};

class DriveFixture : public QObject
{
    Q_OBJECT

public:
    ~DriveFixture() override
    {
        // The global pointer is borrowed from m_os, so it is cleared here, before the members are
        // destroyed. Without a publish() there is nothing of ours to clear.
        if (m_os)
            Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    }

    // The context keeps plain pointers to this object and to m_setting, so the fixture must
    // outlive the QML that uses them.
    void publish(QQmlContext *context)
    {
        Tavrin::Database::CProjectTokenizer::initialize();
        context->setContextProperty(QStringLiteral("driveFixture"), this);
        // The program's file dialog and value input screens in place of the tests' stand-ins.
        const QString screens =
                QUrl::fromLocalFile(QStringLiteral(CORVANE_SOURCE_DIR
                                                   "/src/corvane2/qml/screens/inputscreensbase/"))
                        .toString();
        // Maps a screen's key to the URL of its QML file; the folder's trailing slash matters, as
        // the file name is simply appended.
        context->setContextProperty(
                QStringLiteral("shellRealScreens"),
                QVariantMap{{QStringLiteral("Input::FileDialogScreen"),
                             screens + QStringLiteral("FileDialogScreen.qml")},
                            {QStringLiteral("Input::ValueInputScreen"),
                             screens + QStringLiteral("ValueInputScreen.qml")}});
        // This folder lies beside the "unit" tree, not in it, so the log database stays out of the
        // unit's own /media/sdcard.
        QDir().mkpath(m_unit.filePath(QStringLiteral("sdcard")));
        makeUnit();
        m_logging = std::make_unique<Velk::LoggingController>(
                m_unit.filePath(QStringLiteral("sdcard")), context->engine(),
                Tavrin::UiMessenger::UiMessenger::instance());
        context->setContextProperty(QStringLiteral("unitSettings"), m_setting.get());
#ifdef CORVANE_SCREENSHOT_DIR
        QDir().mkpath(QStringLiteral(CORVANE_SCREENSHOT_DIR));
        context->setContextProperty(QStringLiteral("screenshotDir"),
                                    QStringLiteral(CORVANE_SCREENSHOT_DIR));
#endif
    }

    // Returns the drive's path, or an empty string once a step fails, as the && chain skips the
    // rest. Replacing m_dir deletes the previous tree, so paths from an earlier call no longer
    // exist.
    Q_INVOKABLE QString makeDrive()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString drive = m_dir->path() + QStringLiteral("/usbdrive");
        const QDir root;
        // Two names that differ only in case: they are separate folders only on a case-sensitive
        // file system.
        bool made = root.mkpath(drive + "/System Volume Information")
                    && root.mkpath(drive + "/system volume information")
                    && root.mkpath(drive + "/exports") && root.mkpath(drive + "/photos/holiday");
        made = made && project(drive + "/projects/Street12", QDate(2023, 6, 13))
               && project(drive + "/projects/Bridge", QDate(2021, 2, 3))
               && root.mkpath(drive + "/projects/notes");
        // The cast comes before the shift because 3 << 30 is 3221225472, more than a 32-bit int
        // holds.
        made = made && sparse(drive + "/files/one.bin", qint64(1) << 30)
               && sparse(drive + "/files/three.bin", qint64(3) << 30)
               && sparse(drive + "/files/small.txt", 120);
        // The huge picture is 12001 pixels wide but 4 high, so it takes only 12001 * 4 * 4 =
        // 192016 bytes in memory. The upper-case suffix and the text file are cases for filtering
        // by file type.
        made = made && image(drive + "/photos/pipe.jpg", 640, 480, Qt::darkCyan)
               && image(drive + "/photos/joint.PNG", 320, 240, Qt::darkYellow)
               && image(drive + "/photos/huge.png", 12001, 4, Qt::darkRed)
               && image(drive + "/photos/old.bmp", 64, 64, Qt::gray)
               && sparse(drive + "/photos/readme.txt", 10);
        return made ? drive : QString();
    }

    // A path of the unit as this process reaches it.
    Q_INVOKABLE QString unitPath(const QString &path) const
    {
        return m_os->hostPath(path);
    }
    Q_INVOKABLE QString projectsPath(const QString &name) const
    {
        // Plain concatenation: the separator has to come from the directory string.
        return CApplicationDirectories::projectDirectory() + name;
    }
    Q_INVOKABLE QStringList unitRuns() const
    {
        // Nothing here empties the list, so it holds the commands since publish(), in call order.
        return m_os->runs;
    }
    Q_INVOKABLE bool loggingReady() const
    {
        return m_logging && m_logging->isReady();
    }
    Q_INVOKABLE bool exists(const QString &path) const
    {
        return QFileInfo::exists(path);
    }
    Q_INVOKABLE bool isDir(const QString &path) const
    {
        return QFileInfo(path).isDir();
    }
    Q_INVOKABLE QStringList list(const QString &path) const
    {
        return QDir(path).entryList(
                QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    Q_INVOKABLE QString read(const QString &path) const
    {
        QFile file(path);
        // An unreadable file and an empty one both give an empty string; exists() tells a missing
        // file apart.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    Q_INVOKABLE bool write(const QString &path, const QString &text) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // The count is compared in bytes, since a character outside ASCII takes more than one in
        // UTF-8.
        const QByteArray bytes = text.toUtf8();
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private:
    // The unit's settings as an export takes them: the SD card's configuration, the user data,
    // the logos and the contact book of the projects folder.
    void makeUnit()
    {
        // Must come first, as unitPath() below resolves through m_os.
        m_os = std::make_unique<UnitOsActions>(m_unit.filePath(QStringLiteral("unit")));
        Velk::Library::CVelkOsDefinitions::setOsActions(m_os.get());
        write(unitPath(QStringLiteral("/media/sdcard/.config/viewer.conf")), "zoom=2\n");
        write(unitPath(QStringLiteral("/media/userdata/notes.txt")), "unit notes");
        write(projectsPath(QStringLiteral("Logos/client.png")), "PNG client");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("fixture-contacts"));
            // SQLite creates the file but not its folder, which exists because writing the logo
            // above made it.
            db.setDatabaseName(projectsPath(QStringLiteral("Meta.db3")));
            if (db.open())
                QSqlQuery(db).exec(QStringLiteral(
                        "CREATE TABLE IF NOT EXISTS PARTICIPANT (P_PK TEXT, P_Name1 TEXT)"));
            db.close();
        }
        // Done outside the block, once the connection's handle is gone; Qt warns of a connection
        // still in use otherwise.
        QSqlDatabase::removeDatabase(QStringLiteral("fixture-contacts"));
        m_setting = std::make_unique<Velk::Library::CVelkSetting>(nullptr);
    }

    // Takes the folder without a trailing slash: the project's name is its last part, "Street12"
    // for ".../projects/Street12", and would be empty with one. Only the XML file is written, not
    // the database it names.
    static bool project(const QString &folder, const QDate &created)
    {
        Tavrin::Database::CProjectXMLData data;
        data.setApplicationName(QStringLiteral("corvane2"));
        data.setFileType(QStringLiteral("TavrinZDProjectfile"));
        data.setProjectVersion(QStringLiteral("3"));
        data.setProjectName(QFileInfo(folder).fileName());
        data.setDataFilePath(QStringLiteral("DB\\project.db3"));
        data.setProjectCreationDate(QDateTime(created, QTime(9, 30)));
        return QDir().mkpath(folder)
               && Tavrin::Database::CProjectXMLWriter().writeFile(
                       Tavrin::Database::CDBFileSystemUtils::projectXMLFileNameFromProjectPath(
                               folder + '/'),
                       data);
    }
    static bool sparse(const QString &path, qint64 size)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Sets the length without writing data, so gigabyte files cost hardly any space where the
        // file system supports sparse files.
        return file.open(QIODevice::WriteOnly) && file.resize(size);
    }
    static bool image(const QString &path, int width, int height, Qt::GlobalColor colour)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        return picture.save(path);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared before the objects that work in it, so it is destroyed, and its folder removed,
    // after them.
    QTemporaryDir m_unit;
    std::unique_ptr<UnitOsActions> m_os;
    std::unique_ptr<Velk::Library::CVelkSetting> m_setting;
    std::unique_ptr<Velk::LoggingController> m_logging;
};
