/*
 * Follows two settings, inspector and vehicle, on their way from the CApplicationSettings
 * singleton through the value map of UserSettingsBackupHelper into userdata/UserSettings.dat
 * beside the test program, and back again. The file is a plain QDataStream sequence of a QString
 * key and a QVariant value per record. Before each test init() removes the folder and empties the
 * map, but the singleton keeps its values, so tests that compare them set them first. The
 * remaining tests cover a missing file, repeated keys, a folder that cannot be created and a file
 * over the size limit.
 */
#include "liblogging/cloggerprivate.h"
#include "libsettings/capplicationsettings.h"
#include "libsettings/usersettingsbackuphelper.h"
#include "testsupport/logcapture.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void exportWritesOnlySetValues();
    void importWithoutFileClearsValues();
    void duplicateKeysKeepTheLast();
    void loadNewSettingsIsQueued();
    void unwritableFolderIsLogged();
    void oversizedFileIsNotRead();

private:
    QList<QPair<QString, QVariant>> readRecords();
    QTemporaryDir m_dir;
};

void TestSettingsBackup::initTestCase()
{
    // Redirected before the first test asks for the singleton, so that the persistent settings
    // land in the temporary folder.
    CApplicationSettings::setPersistentSettingsFilePath(m_dir.filePath("persistent.ini"));
}

void TestSettingsBackup::init()
{
    QDir(QCoreApplication::applicationDirPath() + "/userdata").removeRecursively();
    // unwritableFolderIsLogged leaves a regular file under this name, which removeRecursively()
    // does not delete. If it stayed, the mkpath() calls of later tests would fail.
    QFile::remove(QCoreApplication::applicationDirPath() + "/userdata");
    // The map is reached through a static function and outlives a test, so old values would
    // otherwise show up in the next one.
    UserSettingsBackupHelper::valuesMap().clear();
}

void TestSettingsBackup::cleanupTestCase()
{
    // init() runs before a test, not after it, so the last test's files would stay beside the
    // program without this call.
    init();
}

// Reads the file without the helper's own loader, so a test sees the raw records in file order,
// repeated keys included. A file that cannot be opened gives an empty list.
QList<QPair<QString, QVariant>> TestSettingsBackup::readRecords()
{
    QList<QPair<QString, QVariant>> records;
    QFile file(UserSettingsBackupHelper::backupFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return records;
    QDataStream stream(&file);
    while (!stream.atEnd()) {
        QString key;
        QVariant value;
        stream >> key >> value;
        records.append({key, value});
    }
    return records;
}

void TestSettingsBackup::exportWritesOnlySetValues()
{
    auto *store = CApplicationSettings::instance();
    store->setCurrentInspector(QStringLiteral("Inspector Nils"));
    // A null text counts as not set: the save must leave out the vehicle and write a single
    // record.
    store->setCurrentVehicle(QString());
    store->saveCurrentSettings();
    QCOMPARE(UserSettingsBackupHelper::backupFilePath(),
             QCoreApplication::applicationDirPath() + "/userdata/UserSettings.dat");
    const auto records = readRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().first, QStringLiteral("CurrentInspector"));
    QCOMPARE(records.first().second.toString(), QStringLiteral("Inspector Nils"));

    store->setCurrentInspector(QStringLiteral("someone else"));
    store->setCurrentVehicle(QStringLiteral("van"));
    // Created after the setters, so the change to "van" is not counted. The one signal expected
    // comes from the import, which resets the vehicle because its key is missing in the file.
    QSignalSpy vehicleSpy(store, &CApplicationSettings::currentVehicleChanged);
    store->importUserSettingsFromBackup();
    QCOMPARE(store->currentInspector().toString(), QStringLiteral("Inspector Nils"));
    QCOMPARE(store->currentVehicle().toString(), QString());
    QCOMPARE(vehicleSpy.count(), 1);
}

void TestSettingsBackup::importWithoutFileClearsValues()
{
    auto *store = CApplicationSettings::instance();
    store->setCurrentInspector(QStringLiteral("A"));
    store->setCurrentVehicle(QStringLiteral("B"));
    QSignalSpy inspectorSpy(store, &CApplicationSettings::currentInspectorChanged);
    QSignalSpy vehicleSpy(store, &CApplicationSettings::currentVehicleChanged);
    // init() has removed the folder, so both keys are missing: "A" and "B" each become empty, with
    // one signal apiece.
    store->importUserSettingsFromBackup();
    QCOMPARE(store->currentInspector().toString(), QString());
    QCOMPARE(store->currentVehicle().toString(), QString());
    QCOMPARE(inspectorSpy.count(), 1);
    QCOMPARE(vehicleSpy.count(), 1);
}

void TestSettingsBackup::duplicateKeysKeepTheLast()
{
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + "/userdata"));
    QFile file(UserSettingsBackupHelper::backupFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream stream(&file);
    stream << QStringLiteral("CurrentVehicle") << QVariant(QStringLiteral("first"))
           << QStringLiteral("CurrentVehicle") << QVariant(QStringLiteral("second"));
    // Closing flushes the buffered records to disk before the helper opens the file by its path.
    file.close();
    UserSettingsBackupHelper::loadUserSettingsBackup();
    QCOMPARE(UserSettingsBackupHelper::getBackupValueFromKey("CurrentVehicle").toString(),
             QStringLiteral("second"));
    // A key without a record gives an invalid QVariant, which differs from a stored empty text.
    QVERIFY(!UserSettingsBackupHelper::getBackupValueFromKey("CurrentInspector").isValid());
}

void TestSettingsBackup::loadNewSettingsIsQueued()
{
    auto *store = CApplicationSettings::instance();
    UserSettingsBackupHelper::setBackupValue("CurrentInspector", QStringLiteral("Queued"));
    UserSettingsBackupHelper::saveUserSettingsBackup();
    store->setCurrentInspector(QStringLiteral("Before"));
    store->loadNewSettings();
    // The call must return before anything is imported; the new value appears only once
    // QTRY_COMPARE lets the event loop run.
    QCOMPARE(store->currentInspector().toString(), QStringLiteral("Before"));
    QTRY_COMPARE(store->currentInspector().toString(), QStringLiteral("Queued"));
}

void TestSettingsBackup::unwritableFolderIsLogged()
{
    // A regular file where the folder should be: creating it fails, also for root.
    QFile blocker(QCoreApplication::applicationDirPath() + "/userdata");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FILE *capture = tmpfile();
    Tavrin::Logging::CLoggerPrivate::instance()->setOutput(capture);
    UserSettingsBackupHelper::setBackupValue("CurrentInspector", QStringLiteral("x"));
    UserSettingsBackupHelper::saveUserSettingsBackup();
    // Put back before the checks: a failed QVERIFY2 leaves the method at once, and the logger
    // would go on writing to the capture file.
    Tavrin::Logging::CLoggerPrivate::instance()->setOutput(stdout);
    // The stream stands at its end after the logging, so without rewinding fread would find
    // nothing.
    rewind(capture);
    char buffer[512] = {};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, capture);
    fclose(capture);
    const QString logged = QString::fromUtf8(buffer, int(n));
    QVERIFY2(logged.startsWith("[Log][error  ]"), qPrintable(logged));
    QVERIFY2(logged.contains("[UserSettingsHelper]Cannot create /media/userdata folder!"),
             qPrintable(logged));
}

// The file returns from a USB drive: one far past two short texts is refused whole.
void TestSettingsBackup::oversizedFileIsNotRead()
{
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + "/userdata"));
    QFile file(UserSettingsBackupHelper::backupFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream stream(&file);
    stream << QStringLiteral("CurrentInspector") << QVariant(QStringLiteral("Kept out"))
           << QStringLiteral("Padding") << QVariant(QByteArray(70 * 1024, 'x'));
    file.close();
    {
        LogCapture log;
        // Put in the map so that the check after this block can tell a load that clears the map
        // from one that merely returns early.
        UserSettingsBackupHelper::setBackupValue("CurrentVehicle", QStringLiteral("old"));
        UserSettingsBackupHelper::loadUserSettingsBackup();
        QCOMPARE(log.texts("[Log][error  ]", "UserSettingsHelper"),
                 QStringList{"UserSettings.dat is larger than 65536 bytes; not read"});
    }
    QVERIFY(UserSettingsBackupHelper::valuesMap().isEmpty());

    // A save puts a whole file in its place.
    UserSettingsBackupHelper::setBackupValue("CurrentInspector", QStringLiteral("New"));
    UserSettingsBackupHelper::saveUserSettingsBackup();
    // One record shows that the save neither appended to the large file nor kept its padding.
    const auto records = readRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().second.toString(), QStringLiteral("New"));
}

QTEST_GUILESS_MAIN(TestSettingsBackup)
#include "tst_backup.moc"
