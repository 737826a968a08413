/*
 * Exercises the settings front, the file handler and the list transfer on real files in two
 * temporary folders, one taking the place of the unit's root and one that of a USB drive.
 * RecordingOsActions keeps device writes inside the first folder and notes writes and program
 * runs, so a reboot shows up as a record to compare. init() fills the unit, hooks up the
 * process-wide pointers and builds the front last; cleanup() unhooks them before their targets go.
 * Export, import and reset tests then compare whole trees, and several failure cases check that a
 * refused step left the unit unchanged.
 */
#include "interfacefakes.h"
#include "velkmessages.h"

#include "libdevicesystem/cvelkfilehandler.h"
#include "libdevicesystem/fronts/cvelksetting.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/ifreespaceprovider.h"
#include "libqmlbridge/iusbmounttable.h"
#include "libuimessenger/ifiletransfermessage.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Velk::Library;
using Tavrin::UiMessenger::IFileTransferMessage;
using Tavrin::UiMessenger::UiMessenger;

namespace {

// Creates the folders on the way and replaces the contents of an existing file. A failed QVERIFY
// here leaves this helper and not the calling test, which carries on although it is already marked
// as failed.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString readText(const QString &path)
{
    QFile file(path);
    // The text "(none)" tells a file that cannot be opened from an empty one. Contents are decoded
    // as UTF-8, so this suits text files; binary contents need a comparison of raw bytes.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(none)");
}

// A contact book as the unit keeps it: SQLite with the participants' table, padded to a size.
void writeContactBook(const QString &path, int padding = 0)
{
    // The path must not hold a contact book yet, or CREATE TABLE fails; a test that wants a larger
    // one removes the old file first.
    QDir().mkpath(QFileInfo(path).path());
    {
        // The inner block ends the query and the connection handle before removeDatabase() is
        // called, as Qt demands; otherwise it warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "contactbook");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE PARTICIPANT (ID INTEGER PRIMARY KEY, NAME TEXT, PAD BLOB)"));
        QVERIFY(q.prepare("INSERT INTO PARTICIPANT (NAME, PAD) VALUES ('Tessa', ?)"));
        // The blob sets a lower bound for the file's size while the file stays a valid database:
        // 256 KiB of padding is enough to exceed the 128 KiB limit in
        // importFailingAnywhereChangesNothing().
        q.addBindValue(QByteArray(padding, 'p'));
        QVERIFY(q.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase("contactbook");
}

// diff -r: empty when the two trees are alike.
QString differences(const QString &a, const QString &b)
{
    QProcess diff;
    diff.start("diff", {"-r", a, b});
    // waitForFinished() also returns false when the program could not be started. The text
    // returned then counts as a difference, so a failed run cannot pass for equal trees.
    if (!diff.waitForFinished(30000))
        return "diff did not finish";
    // Error output is included, so that a path that does not exist is a difference too.
    return QString::fromUtf8(diff.readAllStandardOutput() + diff.readAllStandardError());
}

QList<int> shownTransferCodes()
{
    QList<int> codes;
    for (auto *m : UiMessenger::instance()->history()) {
        // The upper 16 bits must be 0x0017 for a file transfer message, and the low byte is the
        // code that the tests compare with the enum. 0x00170005 yields 5; a message with another
        // upper half is skipped.
        if ((m->getErrorCode() & 0xFFFF0000u) == 0x170000u)
            codes << int(m->getErrorCode() & 0xFFu);
    }
    return codes;
}

class FixedFreeSpace : public Tavrin::QmlWrapper::IFreeSpaceProvider
{
public:
    qint64 bytes = 0;
    // The path is ignored: a test sets the figure and gets it back for whatever folder is asked
    // about.
    qint64 freeBytes(const QString &) const override { return bytes; }
};

class OneDrive : public Tavrin::QmlWrapper::IUsbMountTable
{
public:
    QString mountPoint;
    QString type = "vfat";
    QList<QList<Tavrin::QmlWrapper::UsbMount>> mountedUsbDrives() const override
    {
        // The outer list holds the drives and the inner one the mounts of a drive, so this is one
        // drive with one mount.
        return {{{"/dev/sdb1", mountPoint, type}}};
    }
};

} // namespace

class TestSettingFront : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backlightWritesTheLevel_data();
    void backlightWritesTheLevel();
    void backlightThatCannotBeWrittenKeepsTheValue();
    void orientationRunsTheCloneProgram();
    void hdmiModeWarnsWithoutScreen();
    void exportEqualsItsSources();
    void exportReportsAFailedCopy();
    void importReplacesEverythingThenReboots();
    void importFailingAnywhereChangesNothing_data();
    void importFailingAnywhereChangesNothing();
    void importRefusesForeignFolders_data();
    void exportWithoutContactBookImportsBack();
    void exportWithoutSdCardPartsImportsBack();
    void importRefusesForeignFolders();
    void factoryResetKeepsLogoAndPersistentSettings();
    void factoryResetStopsWhenKeepingFails();
    void factoryResetRemovesLinksNotTheirTargets();
    void incompleteFactoryResetLeavesNoMarker();
    void contactBookNeedsRoomAndAFreeName();
    void fileHandlerCopiesAndClears();
    void copyLeavesFolderLinksOut();
    void listsTravelByKnownNames();
    void listThatFailsDoesNotStopTheOthers_data();
    void listThatFailsDoesNotStopTheOthers();
    void failedReplacementKeepsTheOldFile_data();
    void failedReplacementKeepsTheOldFile();

private:
    // Takes a path as the device knows it, with its leading slash, and places it below the
    // temporary root.
    QString unit(const QString &path) const { return m_root->path() + path; }
    QString makeExport();

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QTemporaryDir> m_usb;
    std::unique_ptr<RecordingOsActions> m_os;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    std::unique_ptr<FakeIVelkSystem> m_system;
    std::unique_ptr<CVelkSetting> m_setting;
};

void TestSettingFront::init()
{
    UiMessenger::instance()->clearHistory();
    m_root.reset(new QTemporaryDir);
    m_usb.reset(new QTemporaryDir);
    QVERIFY(m_root->isValid() && m_usb->isValid());
    m_os.reset(new RecordingOsActions(m_root->path()));
    // This pointer and the two directories are process-wide. They have to lead into the temporary
    // root before CVelkSetting is built, so that the front works on the files prepared here.
    CVelkOsDefinitions::setOsActions(m_os.get());
    CApplicationDirectories::setProjectDir(unit("/media/sdcard/"));
    CApplicationDirectories::setUserDir(unit("/media/userdata/settings/"));

    writeFile(unit("/media/sdcard/.config/viewer.conf"), "zoom=2\n");
    writeFile(unit("/media/sdcard/.config/keys/map.txt"), "F1=photo\n");
    writeFile(unit("/media/sdcard/Tavrin-Projects/Logos/client.png"), "PNG client");
    writeContactBook(unit("/media/sdcard/Tavrin-Projects/Meta.db3"));
    writeFile(unit("/media/sdcard/Tavrin-Projects/Project1/project.db3"), "a project");
    writeFile(unit("/media/userdata/camera/Night.xml"), "<PROFILE/>");
    writeFile(unit("/media/userdata/notes.txt"), "unit notes");
    // The logo and the persistent ini are the two files of this folder that a factory reset keeps;
    // the others are there to be cleared.
    writeFile(unit("/media/userdata/logo_velk.png"), "PNG logo");
    writeFile(unit("/media/userdata/settingsUpdateFactoryResetPersistent.ini"), "[keep]\n");
    writeFile(unit("/media/userdata/settings/lists/a.mdb"), "list a");
    writeFile(unit("/media/userdata/settings/lists/b.mdb"), "list b");
    writeFile(unit("/sys/class/backlight/backlight/brightness"), "16\n");
    writeFile(unit("/home/root/.cache/qml/cache.bin"), "cache");
    // The two logs lie beside the program, whose name is the beginning of theirs. The reset has to
    // take corvane2.log and corvane2.log.1 and leave corvane2.
    writeFile(unit("/usr/local/corvane2/corvane2.log"), "log");
    writeFile(unit("/usr/local/corvane2/corvane2.log.1"), "old log");
    writeFile(unit("/usr/local/corvane2/corvane2"), "the program");
    writeFile(unit("/var/lib/connman/settings"), "[global]");
    writeFile(unit("/var/lib/connman/wifi_abc/settings"), "psk");
    // The reset writes its marker into this folder, so it exists from the start.
    QDir().mkpath(unit("/usr/local/corvane2/settings"));

    m_panel.reset(new FakeIVelkControlPanel);
    m_system.reset(new FakeIVelkSystem);
    FrontPeers::placeSystem(m_system.get());
    m_setting.reset(new CVelkSetting(m_panel.get()));
    // Drops whatever was recorded up to here, so that tests can compare the record from their own
    // first call on.
    m_os->clearRecords();
}

void TestSettingFront::cleanup()
{
    // The setting holds a raw pointer to the panel and therefore goes first. Panel and system stay
    // until the next init() replaces them, when no front is left to use them.
    m_setting.reset();
    FrontPeers::clear();
    // These seams point to locals of contactBookNeedsRoomAndAFreeName(), which have ended by now.
    // cleanup() runs after a failed test as well, so the pointers do not reach the next one.
    CVelkSetting::setExportSeams(nullptr, nullptr);
    CVelkOsDefinitions::setOsActions(nullptr);
    m_os.reset();
    m_root.reset();
    m_usb.reset();
}

QString TestSettingFront::makeExport()
{
    // An empty string stands for a failure in either step, so callers check for it before they
    // build paths on the result.
    const QString folder = m_setting->exportPrepareDirectory(m_usb->path());
    if (folder.isEmpty() || !m_setting->exportUserSettings(folder))
        return QString();
    return folder;
}

void TestSettingFront::backlightWritesTheLevel_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QString>("level");
    // The expected levels fit brightness times 16 divided by 100, cut to a whole number and at
    // least 1: 12 gives 1.92 and so 1, 13 gives 2.08 and so 2, 99 gives 15.84 and so 15.
    // Brightness 0 is raised to 1.
    QTest::newRow("0") << 0 << "1\n";
    QTest::newRow("12") << 12 << "1\n";
    QTest::newRow("13") << 13 << "2\n";
    QTest::newRow("50") << 50 << "8\n";
    QTest::newRow("100") << 99 << "15\n";
}

void TestSettingFront::backlightWritesTheLevel()
{
    QFETCH(int, brightness);
    QFETCH(QString, level);
    QSignalSpy changed(m_setting.get(), &IVelkSetting::displayBrightnessChanged);
    // The rows must differ from the brightness a new front starts with, or this first call would
    // emit nothing. The repeat below neither emits nor writes, hence one signal and one record.
    m_setting->setDisplayBrightness(static_cast<signed char>(brightness));
    QCOMPARE(readText(unit("/sys/class/backlight/backlight/brightness")), level);
    QCOMPARE(changed.size(), 1);
    m_setting->setDisplayBrightness(static_cast<signed char>(brightness));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_os->records().size(), 1);
    m_setting->setDisplayBrightness(100);
    QCOMPARE(readText(unit("/sys/class/backlight/backlight/brightness")), QString("16\n"));
    // No shell: a file written, nothing run.
    QVERIFY(m_os->records().filter(QRegularExpression("^run ")).isEmpty());
}

// A panel that cannot take the level now does not lose the operator's choice.
void TestSettingFront::backlightThatCannotBeWrittenKeepsTheValue()
{
    // Where the backlight's folder belongs lies a file: nothing can be written below it.
    QVERIFY(QDir(unit("/sys/class/backlight")).removeRecursively());
    writeFile(unit("/sys/class/backlight"), "in the way");
    QSignalSpy changed(m_setting.get(), &IVelkSetting::displayBrightnessChanged);
    m_setting->setDisplayBrightness(40);
    // The attempt is recorded although it fails: 40 times 16 divided by 100 is 6.4, cut to 6, and
    // the newline appears escaped in the record. The value is still stored and published once.
    QCOMPARE(m_os->records(), QStringList{"write /sys/class/backlight/backlight/brightness 6\\n"});
    QCOMPARE(int(m_setting->getDisplayBrightness()), 40);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(int(changed.first().first().value<signed char>()), 40);
    m_setting->setDisplayBrightness(40);
    QCOMPARE(changed.size(), 1);
}

void TestSettingFront::orientationRunsTheCloneProgram()
{
    // QSignalSpy can record the enum argument once its type is known to the meta-type system.
    qRegisterMetaType<IVelkSetting::OrientationMode>();
    QSignalSpy changed(m_setting.get(), &IVelkSetting::displayOrientationChanged);
    m_setting->setDisplayOrientation(IVelkSetting::OrientationMode::Down);
    // The repeated request has no effect, so two calls give one program run, one signal and one
    // notice to the panel.
    m_setting->setDisplayOrientation(IVelkSetting::OrientationMode::Down);
    QCOMPARE(m_os->records(), QStringList{"run lvds-hdmi-clone-cmd 6"});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_panel->callNames().filter("onDisplayOrientationChanged").size(), 1);
    emit m_panel->panelOrientationChanged(true); // stored only
    // The panel's report alone ran nothing. Switching to Auto afterwards runs the program with 4,
    // where Down had used 6.
    m_setting->setDisplayOrientation(IVelkSetting::OrientationMode::Auto);
    QCOMPARE(m_os->records().last(), QString("run lvds-hdmi-clone-cmd 4"));
}

void TestSettingFront::hdmiModeWarnsWithoutScreen()
{
    m_setting->setHdmiState(IVelkSetting::HdmiState::Off); // unchanged
    QVERIFY(shownVelkCodes().isEmpty());
    // MirroringOrLive is not read back as such: it sets the enabled flag and the state becomes
    // LiveStreaming. The restart warning comes with switching on; going back to Off adds none.
    m_setting->setHdmiState(IVelkSetting::HdmiState::MirroringOrLive);
    QVERIFY(m_setting->getMirroringOrLiveEnabled());
    QCOMPARE(m_setting->getHdmiState(), IVelkSetting::HdmiState::LiveStreaming);
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::WarningHdmiNeedsRestart});
    m_setting->setHdmiState(IVelkSetting::HdmiState::Off);
    QCOMPARE(shownVelkCodes().size(), 1);
}

void TestSettingFront::exportEqualsItsSources()
{
    const QString folder = makeExport();
    // The folder name is fixed and put directly below the chosen path. The import depends on it,
    // as the "rename" row of importRefusesForeignFolders() shows.
    QCOMPARE(folder, m_usb->path() + "/RT850_settings");
    QCOMPARE(differences(unit("/media/sdcard/.config"), folder + "/sdcard/.config"), QString());
    // Logos and contact book lie under Tavrin-Projects on the unit but directly under sdcard in
    // the export. The projects beside them are left out.
    QCOMPARE(differences(unit("/media/sdcard/Tavrin-Projects/Logos"), folder + "/sdcard/Logos"),
             QString());
    QCOMPARE(differences(unit("/media/userdata"), folder + "/userdata"), QString());
    QCOMPARE(differences(unit("/media/sdcard/Tavrin-Projects/Meta.db3"),
                         folder + "/sdcard/Meta.db3"),
             QString());
    QVERIFY(!QFileInfo::exists(folder + "/sdcard/Project1"));
    QCOMPARE(shownTransferCodes(), QList<int>{IFileTransferMessage::InfoUsbExportSuccess});
    QVERIFY(m_os->records().contains("run sync"));

    // A second export replaces the first, it does not mix with it.
    QFile::remove(unit("/media/userdata/notes.txt"));
    // Had the second export been merged into the first, notes.txt would still be on the stick and
    // diff would report it.
    QCOMPARE(makeExport(), folder);
    QCOMPARE(differences(unit("/media/userdata"), folder + "/userdata"), QString());
}

void TestSettingFront::exportReportsAFailedCopy()
{
    // A drive that takes no folder: the chosen place lies below a file.
    writeFile(m_usb->path() + "/full", "x");
    // The failure already shows when the folder is prepared: the answer is an empty path and the
    // write error is reported once.
    QCOMPARE(m_setting->exportPrepareDirectory(m_usb->path() + "/full"), QString());
    QCOMPARE(shownTransferCodes(), QList<int>{IFileTransferMessage::ErrorNotAbleToWriteToUSB});

    // The folder is there, but one part cannot be written.
    const QString folder = m_setting->exportPrepareDirectory(m_usb->path());
    writeFile(folder + "/userdata", "in the way");
    // The file named userdata stands where a folder has to be made, so this part fails. The
    // success message must not appear at all, not even ahead of the error.
    QVERIFY(!m_setting->exportUserSettings(folder));
    QCOMPARE(shownTransferCodes().last(), int(IFileTransferMessage::ErrorNotAbleToWriteToUSB));
    QVERIFY(!shownTransferCodes().contains(IFileTransferMessage::InfoUsbExportSuccess));
}

void TestSettingFront::importReplacesEverythingThenReboots()
{
    const QString folder = makeExport();
    QVERIFY(!folder.isEmpty());
    // The export as another unit (or an earlier day) had it.
    writeFile(folder + "/userdata/notes.txt", "imported notes");
    // One file is changed, one added and one deleted. Copying over the unit's folder would leave
    // Night.xml behind, so the trees become equal just when the old contents are replaced.
    writeFile(folder + "/userdata/camera/Day.xml", "<PROFILE day/>");
    QFile::remove(folder + "/userdata/camera/Night.xml");
    writeFile(folder + "/sdcard/.config/viewer.conf", "zoom=4\n");
    writeFile(folder + "/sdcard/Logos/other.png", "PNG other");
    // Hidden entries at the top of the user data are not exchanged. This one has to survive the
    // import and is the single expected difference.
    writeFile(unit("/media/userdata/.hidden-state"), "kept");
    // The export has run sync itself. Clearing the record makes the later check for sync speak of
    // the import.
    m_os->clearRecords();

    QVERIFY(m_setting->importUserSettings(folder));
    QCOMPARE(differences(folder + "/userdata", unit("/media/userdata")),
             QString("Only in %1: .hidden-state\n").arg(unit("/media/userdata")));
    QCOMPARE(differences(folder + "/sdcard/.config", unit("/media/sdcard/.config")), QString());
    QCOMPARE(differences(folder + "/sdcard/Logos", unit("/media/sdcard/Tavrin-Projects/Logos")),
             QString());
    QCOMPARE(differences(folder + "/sdcard/Meta.db3",
                         unit("/media/sdcard/Tavrin-Projects/Meta.db3")),
             QString());
    QCOMPARE(readText(unit("/media/sdcard/Tavrin-Projects/Project1/project.db3")),
             QString("a project"));
    // Nothing of the staging is left behind.
    QCOMPARE(QDir(unit("/media/sdcard"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({".config", "Tavrin-Projects"}));
    QCOMPARE(QDir(unit("/media/sdcard/Tavrin-Projects"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Logos", "Meta.db3", "Project1"}));
    // The whole list cannot be compared here because of the hidden file kept above, so the test
    // looks for leftovers by their .import prefix; they are hidden and need the Hidden filter.
    QCOMPARE(QDir(unit("/media/userdata")).entryList({".import*"}, QDir::AllEntries | QDir::Hidden),
             QStringList());
    const QStringList records = m_os->records();
    QVERIFY(records.contains("run sync"));
    // Sync is in the record and the power-off is its last entry, so the data is flushed before the
    // unit goes down.
    QCOMPARE(records.last(), QString("run reboot --poweroff"));
}

void TestSettingFront::importFailingAnywhereChangesNothing_data()
{
    QTest::addColumn<QString>("bigFile");
    // Each row puts the oversized file into another part of the export, so the import breaks at a
    // different place and has different parts to take back.
    QTest::newRow("configuration") << "sdcard/.config/huge.conf";
    QTest::newRow("logos") << "sdcard/Logos/huge.png";
    QTest::newRow("user data, deep") << "userdata/camera/huge.xml";
    QTest::newRow("contact book") << "sdcard/Meta.db3";
}

void TestSettingFront::importFailingAnywhereChangesNothing()
{
    QFETCH(QString, bigFile);
    const QString folder = makeExport();
    QVERIFY(!folder.isEmpty());
    // The contact book must remain a valid database. Plain filler bytes would be refused by the
    // check of its contents, and the copy under test would not be reached.
    if (bigFile.endsWith("Meta.db3")) {
        QFile::remove(folder + "/" + bigFile);
        writeContactBook(folder + "/" + bigFile, 256 * 1024);
    } else {
        writeFile(folder + "/" + bigFile, QByteArray(256 * 1024, 'x'));
    }
    // Freshly exported, the folder equals the unit, and a half-done import could go unnoticed. The
    // changed notes make a partial replacement of the user data show up in the comparison.
    writeFile(folder + "/userdata/notes.txt", "imported notes");
    QTemporaryDir before;
    // The snapshot is taken before the limit is set, because a child process inherits it. With -a,
    // hidden entries and attributes are kept.
    QVERIFY(QProcess::execute("cp", {"-a", unit("/media"), before.path()}) == 0);
    m_os->clearRecords();

    // Files larger than the limit cannot be written: a copy fails part way, as with a stick
    // pulled in the middle.
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. When it is ignored, the write fails with an error
    // instead, which the copy can handle like a full or pulled stick.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Just the soft limit is lowered, so it can be raised again without privileges. 128 KiB is
    // less than the 256 KiB file and well above the small files of the unit.
    small.rlim_cur = 128 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later: a failing QVERIFY at this point would return with the
    // file size limit and the signal still changed for the tests that follow.
    const bool imported = m_setting->importUserSettings(folder);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!imported);
    QCOMPARE(differences(before.path() + "/media", unit("/media")), QString());
    QVERIFY(m_os->records().filter("reboot").isEmpty());
    // A failed copy reports the same code as a folder with the wrong name; the contents checks in
    // importRefusesForeignFolders() use another one.
    QCOMPARE(shownTransferCodes().last(), int(IFileTransferMessage::ErrorUnableToOpenDirectory));
}

void TestSettingFront::importRefusesForeignFolders_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("no marker in the path") << "rename";
    QTest::newRow("contact book is no database") << "spoil Meta.db3";
    QTest::newRow("nothing in it") << "empty";
}

void TestSettingFront::importRefusesForeignFolders()
{
    QFETCH(QString, damage);
    QString folder = makeExport();
    QVERIFY(!folder.isEmpty());
    if (damage == "rename") {
        // The contents stay whole, so the refusal rests on the path alone.
        QVERIFY(QDir().rename(folder, m_usb->path() + "/settings"));
        folder = m_usb->path() + "/settings";
    } else if (damage == "spoil Meta.db3") {
        // The text begins like the header of an SQLite file, so a look at the first few letters is
        // not enough to tell that it is no database.
        writeFile(folder + "/sdcard/Meta.db3", "SQLite format 3 but not really");
    } else {
        // The folder keeps its accepted name but loses both parts, so there is nothing left to
        // import.
        QVERIFY(QDir(folder + "/userdata").removeRecursively());
        QVERIFY(QDir(folder + "/sdcard").removeRecursively());
    }
    QTemporaryDir before;
    QVERIFY(QProcess::execute("cp", {"-a", unit("/media"), before.path()}) == 0);
    m_os->clearRecords();
    QVERIFY(!m_setting->importUserSettings(folder));
    QCOMPARE(differences(before.path() + "/media", unit("/media")), QString());
    // The refusal comes before the first action on the system: not even a sync is recorded.
    QVERIFY(m_os->records().isEmpty());
    // A wrong name and wrong contents are told apart by their codes.
    QCOMPARE(shownTransferCodes().last(),
             damage == "rename" ? int(IFileTransferMessage::ErrorUnableToOpenDirectory)
                                : int(IFileTransferMessage::ErrorWrongDirectoryPathDefinition));
}

// Before, the export skipped the missing contact book and said it succeeded, and the import then
// refused that very folder.
void TestSettingFront::exportWithoutContactBookImportsBack()
{
    QVERIFY(QFile::remove(unit("/media/sdcard/Tavrin-Projects/Meta.db3")));
    const QString folder = makeExport();
    QVERIFY(!folder.isEmpty());
    // A part that the unit does not have is no failure, so the export reports success and leaves
    // the file out.
    QCOMPARE(shownTransferCodes().last(), int(IFileTransferMessage::InfoUsbExportSuccess));
    QVERIFY(!QFileInfo::exists(folder + "/sdcard/Meta.db3"));
    writeFile(folder + "/userdata/notes.txt", "imported notes");
    // The unit has a contact book again by the time it takes the export back: it stays.
    writeContactBook(unit("/media/sdcard/Tavrin-Projects/Meta.db3"));
    // Raw bytes are compared because a database is binary, and decoding it as UTF-8 in readText()
    // could make different contents look alike.
    const auto bytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray contacts = bytes(unit("/media/sdcard/Tavrin-Projects/Meta.db3"));
    QVERIFY(!contacts.isEmpty());
    m_os->clearRecords();
    QVERIFY(m_setting->importUserSettings(folder));
    QCOMPARE(readText(unit("/media/userdata/notes.txt")), QString("imported notes"));
    // An export without a contact book says nothing about the unit's own, so it must remain byte
    // for byte while the user data is replaced.
    QCOMPARE(bytes(unit("/media/sdcard/Tavrin-Projects/Meta.db3")), contacts);
    QCOMPARE(m_os->records().last(), QString("run reboot --poweroff"));
}

// A unit without configuration, logos and contact book exports its user data alone, and that
// export comes back: what it holds is taken, the rest of the unit stays as it is.
void TestSettingFront::exportWithoutSdCardPartsImportsBack()
{
    QVERIFY(QDir(unit("/media/sdcard/.config")).removeRecursively());
    QVERIFY(QDir(unit("/media/sdcard/Tavrin-Projects/Logos")).removeRecursively());
    QVERIFY(QFile::remove(unit("/media/sdcard/Tavrin-Projects/Meta.db3")));
    const QString folder = makeExport();
    QVERIFY(!folder.isEmpty());
    QCOMPARE(shownTransferCodes().last(), int(IFileTransferMessage::InfoUsbExportSuccess));
    // No sdcard folder is made at all, not even an empty one. The import leaves those parts alone:
    // the unit's own zoom=3 stays, and neither Logos nor Meta.db3 is created.
    QVERIFY(!QFileInfo::exists(folder + "/sdcard"));
    writeFile(folder + "/userdata/notes.txt", "imported notes");
    // The unit has a configuration of its own by the time it takes the export back.
    writeFile(unit("/media/sdcard/.config/viewer.conf"), "zoom=3\n");
    m_os->clearRecords();
    QVERIFY(m_setting->importUserSettings(folder));
    QCOMPARE(readText(unit("/media/userdata/notes.txt")), QString("imported notes"));
    QCOMPARE(readText(unit("/media/sdcard/.config/viewer.conf")), QString("zoom=3\n"));
    QVERIFY(!QFileInfo::exists(unit("/media/sdcard/Tavrin-Projects/Logos")));
    QVERIFY(!QFileInfo::exists(unit("/media/sdcard/Tavrin-Projects/Meta.db3")));
    QCOMPARE(m_os->records().last(), QString("run reboot --poweroff"));
}

void TestSettingFront::factoryResetKeepsLogoAndPersistentSettings()
{
    QList<int> published;
    // The list shows the whole course of a reset: the requested type is published at the start and
    // ResetNone at the end, after which the getter answers ResetNone too.
    connect(m_setting.get(), &IVelkSetting::factoryResetChanged, this,
            [&](IVelkSetting::ResetType type) { published << int(type); });
    QVERIFY(m_setting->startFactoryReset(IVelkSetting::ResetLocale));
    QCOMPARE(published, QList<int>({IVelkSetting::ResetLocale, IVelkSetting::ResetNone}));
    QCOMPARE(m_setting->getActiveFactoryReset(), IVelkSetting::ResetNone);
    // Hidden entries are listed as well, so this also shows that the place where the two files
    // were kept during the reset is gone.
    QCOMPARE(QDir(unit("/media/userdata"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"logo_velk.png", "settingsUpdateFactoryResetPersistent.ini"}));
    QCOMPARE(readText(unit("/media/userdata/logo_velk.png")), QString("PNG logo"));
    QVERIFY(!QFileInfo::exists(unit("/home/root/.cache")));
    // Both logs are removed, while the program and the settings folder with the new marker remain.
    QCOMPARE(QDir(unit("/usr/local/corvane2")).entryList(QDir::Files), QStringList{"corvane2"});
    QVERIFY(QDir(unit("/var/lib/connman")).isEmpty());
    QCOMPARE(readText(unit("/usr/local/corvane2/settings/factoryresetstatus")), QString("1\n"));
    // A completed reset makes exactly one call to the system, which turns core dumps off.
    QCOMPARE(m_system->calls.size(), 1);
    QCOMPARE(m_system->calls.first().name, QString("setCoreDumpEnabled"));
    QCOMPARE(m_system->calls.first().args.value(0).toBool(), false);
    // The clearing works without starting a program, and the reset does not reboot the unit by
    // itself.
    QVERIFY(m_os->records().filter(QRegularExpression("^run ")).isEmpty());
}

void TestSettingFront::factoryResetStopsWhenKeepingFails()
{
    // Where the reset keeps the logo is taken by a file: nothing may be cleared.
    writeFile(unit("/media/userdata/.factoryreset-keep"), "in the way");
    // Taken with the obstacle already in place, so that the obstacle is part of both sides of the
    // comparison.
    QTemporaryDir before;
    QVERIFY(QProcess::execute("cp", {"-a", unit("/media"), before.path()}) == 0);
    QVERIFY(!m_setting->startFactoryReset(IVelkSetting::ResetAll));
    QCOMPARE(differences(before.path() + "/media", unit("/media")), QString());
    // This cache lies outside the compared tree. It is checked separately to show that keeping the
    // files comes before the first deletion anywhere.
    QVERIFY(QFileInfo::exists(unit("/home/root/.cache/qml/cache.bin")));
    // A failed reset has to end the active state as well, or the front would go on reporting a
    // reset that is not running.
    QCOMPARE(m_setting->getActiveFactoryReset(), IVelkSetting::ResetNone);
}

// Links inside the cleared folders lead out of them: the reset removes the links and leaves
// what they point to.
void TestSettingFront::factoryResetRemovesLinksNotTheirTargets()
{
    const QString outside = m_usb->path() + "/outside";
    writeFile(outside + "/precious.txt", "keep me");
    // Three cases: a link in the user data, one in the network folder, and one whose target does
    // not exist.
    const QStringList links{unit("/media/userdata/linked"), unit("/var/lib/connman/linked"),
                            unit("/media/userdata/dangling")};
    QVERIFY(QFile::link(outside, links.at(0)));
    QVERIFY(QFile::link(outside, links.at(1)));
    QVERIFY(QFile::link(unit("/nowhere"), links.at(2)));
    QVERIFY(m_setting->startFactoryReset(IVelkSetting::ResetAll));
    QCOMPARE(readText(outside + "/precious.txt"), QString("keep me"));
    // isSymLink() looks at the link itself. exists() follows it and would call the dangling link
    // absent even if it were still there.
    for (const QString &link : links)
        QVERIFY2(!QFileInfo(link).isSymLink(), qPrintable(link));
    // Qt lists a broken link just when QDir::System is given, so the filter is needed to notice
    // one that was left behind.
    QCOMPARE(QDir(unit("/media/userdata"))
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"logo_velk.png", "settingsUpdateFactoryResetPersistent.ini"}));
    QCOMPARE(readText(unit("/usr/local/corvane2/settings/factoryresetstatus")), QString("1\n"));
}

// A reset that leaves something behind says so and does not mark the unit as reset.
void TestSettingFront::incompleteFactoryResetLeavesNoMarker()
{
    const QString stuck = unit("/usr/local/corvane2/corvane2.log.1");
    // A file nobody removes: immutable for root, below a read-only folder for anyone else.
    const bool root = ::geteuid() == 0;
    // Removing a file needs write permission on its folder, which is what the lock takes away.
    // Permission bits do not stop root, so the immutable flag is used there; the file system must
    // support it, or the test ends at the first pin.
    const auto pin = [&](bool on) {
        if (root)
            return QProcess::execute("chattr", {on ? "+i" : "-i", stuck}) == 0;
        return QFile::setPermissions(QFileInfo(stuck).path(),
                                     QFile::ReadOwner | QFile::ExeOwner
                                             | (on ? QFile::Permissions() : QFile::WriteOwner));
    };
    QVERIFY(pin(true));
    // The answer is kept until the lock is lifted, since a failing check before that would leave a
    // file that the temporary folder cannot remove.
    const bool done = m_setting->startFactoryReset(IVelkSetting::ResetAll);
    QVERIFY(pin(false));
    QVERIFY(!done);
    QVERIFY(QFileInfo::exists(stuck));
    // The settings folder has its own permissions and stays writable, so the marker is absent
    // because the reset withholds it and not because of the lock.
    QVERIFY(!QFileInfo::exists(unit("/usr/local/corvane2/settings/factoryresetstatus")));
    // The core dump call belongs to a completed reset and is not made here.
    QVERIFY(m_system->calls.isEmpty());
    // Even when the clearing is incomplete, the kept logo is put back in its place.
    QCOMPARE(readText(unit("/media/userdata/logo_velk.png")), QString("PNG logo"));
    QCOMPARE(m_setting->getActiveFactoryReset(), IVelkSetting::ResetNone);
}

void TestSettingFront::contactBookNeedsRoomAndAFreeName()
{
    FixedFreeSpace space;
    OneDrive drive;
    drive.mountPoint = m_usb->path();
    CVelkSetting::setExportSeams(&drive, &space);
    // The size is all that counts for this check. Growing the file by resize fills it with zeros,
    // so it is no longer a usable database from here on.
    QVERIFY(QFile::resize(unit("/media/sdcard/Tavrin-Projects/Meta.db3"), 60ll * 1024 * 1024));
    QFile logo(unit("/media/sdcard/Tavrin-Projects/Logos/client.png"));
    QVERIFY(logo.resize(50ll * 1024 * 1024));
    CApplicationDirectories::setProjectDir(unit("/media/sdcard/"));
    space.bytes = 100ll * 1024 * 1024;
    // The contact book and the logos count together: 60 and 50 MB do not fit into 100 MB, although
    // either of them would.
    QVERIFY(!m_setting->exportUserContactBookCheckPrecondiction(m_usb->path()));
    QCOMPARE(shownTransferCodes(),
             QList<int>{IFileTransferMessage::ErrorNotEnoughSpaceToExportDabatase});
    // The two figures shown are the free space and the contact book's size, not the sum that the
    // decision rests on.
    QVERIFY(UiMessenger::instance()->history().last()->getBody().contains("[100/60]MB."));

    // Parts of megabytes count: 5.9 and 4.9 MB do not fit into 10 MB, and the shown figures
    // are whole megabytes.
    QVERIFY(QFile::resize(unit("/media/sdcard/Tavrin-Projects/Meta.db3"),
                          qint64(5.9 * 1024 * 1024)));
    QVERIFY(logo.resize(qint64(4.9 * 1024 * 1024)));
    space.bytes = 10ll * 1024 * 1024;
    // Cut to whole megabytes the sizes would be 5 and 4 and would fit into 10, so the sum of 10.8
    // has to be formed from bytes. The message still shows 5 for 5.9.
    QVERIFY(!m_setting->exportUserContactBookCheckPrecondiction(m_usb->path()));
    QVERIFY(UiMessenger::instance()->history().last()->getBody().contains("[10/5]MB."));
    // Exactly the room needed is enough.
    space.bytes = qint64(5.9 * 1024 * 1024) + qint64(4.9 * 1024 * 1024);
    QVERIFY(m_setting->exportUserContactBookCheckPrecondiction(m_usb->path()));
    space.bytes -= 1;
    QVERIFY(!m_setting->exportUserContactBookCheckPrecondiction(m_usb->path()));

    // With plenty of room the space check passes, and the refusals that follow come from names
    // already taken on the drive.
    space.bytes = 200ll * 1024 * 1024;
    writeFile(m_usb->path() + "/Meta.db3", "old");
    QVERIFY(!m_setting->exportUserContactBookCheckPrecondiction(m_usb->path()));
    QCOMPARE(shownTransferCodes().last(), int(IFileTransferMessage::ErrorFileAlreadyExists));
    QFile::remove(m_usb->path() + "/Meta.db3");
    QDir().mkpath(m_usb->path() + "/Logos");
    // An existing Logos folder is refused as well, even though it is empty. Its code is of the
    // other message family, hence shownVelkCodes() here.
    QVERIFY(!m_setting->exportUserContactBookCheckPrecondiction(m_usb->path()));
    QCOMPARE(shownVelkCodes().last(), int(IVelkMessage::ErrorLogosAlreadyExists));
    QDir(m_usb->path() + "/Logos").removeRecursively();
    QVERIFY(m_setting->exportUserContactBookCheckPrecondiction(m_usb->path()));
}

void TestSettingFront::fileHandlerCopiesAndClears()
{
    const QString from = unit("/media/sdcard/.config");
    const QString to = m_usb->path() + "/copy";
    writeFile(from + "/.hidden", "hidden");
    writeFile(to + "/stale.txt", "stale");
    QVERIFY(CVelkFileHandler::copyDirRecursively(from, to, true));
    // The stale file is gone because the last argument clears the target first. The hidden file is
    // left out, although the source folder itself has a hidden name.
    QCOMPARE(differences(from, to), QString("Only in %1: .hidden\n").arg(from));
    // Without clearing, a file already there keeps its contents and the copy says so.
    writeFile(to + "/viewer.conf", "mine");
    // Without clearing, a name already taken makes the copy answer false, and the file in the
    // target is not overwritten.
    QVERIFY(!CVelkFileHandler::copyDirRecursively(from, to, false));
    QCOMPARE(readText(to + "/viewer.conf"), QString("mine"));

    // Sets up a hidden folder with contents; clearDir() below empties the rest and keeps both this
    // folder and the target itself.
    writeFile(to + "/.config/keep", "k");
    CVelkFileHandler::clearDir(to);
    QCOMPARE(QDir(to).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{".config"});

    // The target folder has no viewer.conf yet, so the copy succeeds without permission to
    // overwrite. The same call fails once the file exists.
    QVERIFY(CVelkFileHandler::copyFile("viewer.conf", from, to + "/.config", false));
    writeFile(to + "/.config/viewer.conf", "mine");
    QVERIFY(!CVelkFileHandler::copyFile("viewer.conf", from, to + "/.config", false));
    QCOMPARE(readText(to + "/.config/viewer.conf"), QString("mine"));
    // The last argument allows an existing file to be replaced. It does not help when the source
    // does not exist, as the final check shows.
    QVERIFY(CVelkFileHandler::copyFile("viewer.conf", from, to + "/.config", true));
    QCOMPARE(readText(to + "/.config/viewer.conf"), QString("zoom=2\n"));
    QVERIFY(!CVelkFileHandler::copyFile("viewer.conf", unit("/nowhere"), to, true));
}

// A link back into the copied folder would copy it into itself until the paths grow too long,
// and a link out of it would carry a foreign folder onto the stick: neither is followed, and a
// link where the cleared target belongs goes without emptying what it points to.
void TestSettingFront::copyLeavesFolderLinksOut()
{
    const QString from = unit("/media/userdata");
    const QString outside = m_usb->path() + "/outside";
    writeFile(outside + "/precious.txt", "keep me");
    QVERIFY(QFile::link(from, from + "/loop"));
    QVERIFY(QFile::link(outside, from + "/elsewhere"));
    const QString to = m_usb->path() + "/copy";
    // The target path is itself a link into the outside folder. Clearing through it would delete
    // precious.txt, so the link has to be removed and a real folder put in its place.
    QVERIFY(QFile::link(outside, to));
    QVERIFY(CVelkFileHandler::copyDirRecursively(from, to, true));
    QVERIFY(!QFileInfo(to).isSymLink());
    QCOMPARE(readText(outside + "/precious.txt"), QString("keep me"));
    // Leaving the links out is no failure: the copy answers true and the ordinary files of the
    // folder arrive.
    QCOMPARE(readText(to + "/camera/Night.xml"), QString("<PROFILE/>"));
    QVERIFY(!QFileInfo::exists(to + "/loop"));
    QVERIFY(!QFileInfo::exists(to + "/elsewhere"));
}

void TestSettingFront::listsTravelByKnownNames()
{
    // Without a chosen drive there is no folder to prepare, and the empty answer says so.
    QCOMPARE(CExternalListsTransferHelper::prepareExportDirectory(QString()), QString());
    const QString lists = CExternalListsTransferHelper::prepareExportDirectory(m_usb->path());
    QCOMPARE(lists, m_usb->path() + "/RT850_mdb_lists");
    QVERIFY(QFileInfo(lists).isDir());
    // A path that already ends in the list folder is returned as it is, so preparing twice does
    // not nest a second folder in the first.
    QCOMPARE(CExternalListsTransferHelper::prepareExportDirectory(lists), lists);

    QVERIFY(m_setting->exportExternalLists(lists));
    QCOMPARE(QDir(lists).entryList(QDir::Files), QStringList({"a.mdb", "b.mdb"}));

    const QString offered = m_usb->path() + "/offered";
    writeFile(offered + "/a.mdb", "new list a");
    writeFile(offered + "/x.mdb", "unknown list");
    // The unit's own file names decide what is taken: a.mdb is replaced, while x.mdb is passed
    // over and does not count as a failure.
    QVERIFY(m_setting->importExternalLists(offered));
    QCOMPARE(readText(unit("/media/userdata/settings/lists/a.mdb")), QString("new list a"));
    QVERIFY(!QFileInfo::exists(unit("/media/userdata/settings/lists/x.mdb")));
    QFile::remove(offered + "/a.mdb");
    // With a.mdb removed, the offered folder holds no list that the unit knows, and an import that
    // takes nothing answers false.
    QVERIFY(!m_setting->importExternalLists(offered));
}

void TestSettingFront::listThatFailsDoesNotStopTheOthers_data()
{
    QTest::addColumn<bool>("import");
    QTest::newRow("import") << true;
    QTest::newRow("export") << false;
}

// The first list by name cannot be read, as from a stick pulled mid-copy: the second travels
// all the same, and the transfer answers that it is not whole.
void TestSettingFront::listThatFailsDoesNotStopTheOthers()
{
    QFETCH(bool, import);
    const QString stick = m_usb->path() + "/RT850_mdb_lists";
    const QString lists = unit("/media/userdata/settings/lists");
    // One body serves both directions: the stick is the source for an import and the target for an
    // export.
    const QString from = import ? stick : lists;
    const QString to = import ? lists : stick;
    QVERIFY(QDir().mkpath(stick));
    // A link cannot be created where a file exists, and in the export case the unit's own a.mdb is
    // in the way. For an import there is nothing to remove, so the result is not checked.
    QFile::remove(from + "/a.mdb");
    QVERIFY(QFile::link("/proc/self/mem", from + "/a.mdb"));
    writeFile(from + "/b.mdb", "list b, newer");
    if (import) {
        QVERIFY(!m_setting->importExternalLists(stick));
        // The list that could not be read must leave the unit's old one as it was.
        QCOMPARE(readText(to + "/a.mdb"), QString("list a"));
    } else {
        QVERIFY(!m_setting->exportExternalLists(stick));
        // On the stick there was no earlier file, and no empty or partial one may be left behind
        // under its name.
        QVERIFY(!QFileInfo::exists(to + "/a.mdb"));
    }
    QCOMPARE(readText(to + "/b.mdb"), QString("list b, newer"));
}

void TestSettingFront::failedReplacementKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("listImport");
    // Chooses how the source fails: it either does not exist or it opens and cannot be read. The
    // second gets further into the copy, where a target that was already removed or emptied would
    // be lost.
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("file, source missing") << false << false;
    QTest::newRow("file, source unreadable") << false << true;
    QTest::newRow("list import, stick file unreadable") << true << true;
}

void TestSettingFront::failedReplacementKeepsTheOldFile()
{
    QFETCH(bool, listImport);
    QFETCH(bool, unreadable);
    const QString offered = m_usb->path() + "/offered";
    QVERIFY(QDir().mkpath(offered));
    // Its open succeeds and its first read fails, as a stick pulled mid-copy does.
    if (unreadable)
        QVERIFY(QFile::link("/proc/self/mem", offered + "/a.mdb"));
    const QString kept = unit("/media/userdata/settings/lists/a.mdb");
    // Both ways of replacing a file have to hold the same promise: the list import through the
    // front, and copyFile() with overwriting allowed.
    if (listImport)
        QVERIFY(!m_setting->importExternalLists(offered));
    else
        QVERIFY(!CVelkFileHandler::copyFile("a.mdb", offered, QFileInfo(kept).path(), true));
    QCOMPARE(readText(kept), QString("list a"));
    // Hidden files are listed too, so a temporary file left beside the kept one would show.
    QCOMPARE(QDir(QFileInfo(kept).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"a.mdb", "b.mdb"}));
}

// No display is needed for these tests. As the Q_OBJECT class is defined in this .cpp, its moc
// output is included after it.
QTEST_GUILESS_MAIN(TestSettingFront)
#include "tst_settingfront.moc"
