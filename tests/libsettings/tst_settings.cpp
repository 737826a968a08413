/*
 * Checks the settings store against the files it writes. Each test drives the one store from
 * CApplicationSettings::instance() and then looks at the INI files through separate QSettings
 * objects, so memory and disk are compared on their own. restart() makes the store load its files
 * again, which shows what would outlast the process. Qt Test runs the slots in the order they are
 * declared, and they share the store, the user's settings file and the persistent file in m_dir,
 * so values set by one test are still there for the next. The later tests cover SettingsSecret
 * with its key file, the log line for a failed write, and the choice of report layouts.
 */
#include "liblogging/cloggerprivate.h"
#include "libmisc/capplicationdirectories.h"
#include "libsettings/capplicationsettings.h"
#include "libsettings/settingssecret.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Reporting;

class TestApplicationSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Has to stay the first test after initTestCase(): it compares the whole user file with the
    // defaults, and a key stored by another test would make that comparison fail.
    void freshFileHoldsDefaults();
    void customSetting();
    void customIntegerOfLetters();
    void customArray();
    void persistentKeys();
    void sameValueWritesNothing();
    void diagnosticFlagAndWebUserName();
    void labelLineHeight();
    void easyModeReading_data();
    void easyModeReading();
    void passwordNotInClearText();
    void copyOfSettingsFolderRevealsNothing();
    void keyBesideSettingsMoves();
    void writeFailureIsLogged();
    void reportLayouts();
    void reportTemplateVariants_data();
    void reportTemplateVariants();

private:
    QString userFile() const;
    QString readUserValue(const QString &key) const;
    void writeUserValueBehindStore(const QString &key, const QString &value) const;
    // Loads the files again into the same object, so store pointers and signal spies taken before
    // the call stay usable.
    void restart() { CApplicationSettings::instance()->load(); }

    // Holds the persistent settings file and the blocker file of writeFailureIsLogged(). It is
    // removed with the test object, so the path set in initTestCase() stays usable through all
    // tests.
    QTemporaryDir m_dir;
};

void TestApplicationSettings::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The test's home comes from CTest; never the real user's settings.
    QVERIFY(!QFile::exists(userFile()));
    // Set before the first test asks for the store, because loading takes values from this file
    // too: persistentKeys() finds the logo state there after a restart.
    CApplicationSettings::setPersistentSettingsFilePath(m_dir.filePath("persistent.ini"));
}

// The QSettings object is built only to ask for its file name; no key is set, so nothing is
// written. The path is worked out anew at each call and therefore follows QSettings::setPath(),
// which copyOfSettingsFolderRevealsNothing() changes for a while.
QString TestApplicationSettings::userFile() const
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
            .fileName();
}

// A missing key gives a null string, which compares equal to an empty one. A comparison with
// QString() therefore can't tell "not stored" from "stored empty".
QString TestApplicationSettings::readUserValue(const QString &key) const
{
    QSettings settings(userFile(), QSettings::IniFormat);
    return settings.value("SETTINGS_CUSTOM/" + key).toString();
}

void TestApplicationSettings::writeUserValueBehindStore(const QString &key,
                                                        const QString &value) const
{
    // The value reaches the file when this local object is destroyed at the end of the function.
    // The store isn't told, so it keeps its old value in memory until restart().
    QSettings settings(userFile(), QSettings::IniFormat);
    settings.setValue("SETTINGS_CUSTOM/" + key, value);
}

void TestApplicationSettings::freshFileHoldsDefaults()
{
    CApplicationSettings *store = CApplicationSettings::instance();
    QVERIFY(userFile().startsWith(QDir::homePath()));
    // initTestCase() saw no such file, so the defaults are written out by the time instance()
    // returns, without any setter being called.
    QVERIFY(QFile::exists(userFile()));

    // Read the INI independently of Qt.
    QProcess python;
    // The script gets the file path as sys.argv[1] and prints all sections as JSON. Setting
    // optionxform to str matters because configparser turns key names into lower case by default,
    // and then no key would match the expected map.
    python.start("python3", {"-c", R"(
import configparser, json, sys
parser = configparser.RawConfigParser()
parser.optionxform = str
parser.read(sys.argv[1])
print(json.dumps({s: dict(parser[s]) for s in parser.sections()}))
)",
                             userFile()});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonObject sections = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // Exactly one section is allowed. A key stored without a group would show up here, since
    // QSettings puts such keys under a section of their own.
    QCOMPARE(sections.keys(), QStringList{"SETTINGS_CUSTOM"});
    const QVariantMap expected{
            {"UiExtensionPluginName", ""},
            {"LocaleName", "de_DE"},
            {"LanguageName", "en_GB"},
            {"TavrinWebUserName", ""},
            {"TavrinWebUserPass", ""},
            {"CurrentInspector", ""},
            {"CurrentVehicle", ""},
            {"DefaultManholeColorString", "#131313"},
            {"DefaultPipeColorString", "#00F200"},
            {"TextButtonSwitchState", "inactive"},
            {"ShowExtraInfoDashboard", "active"},
            {"ReelUnwindDelay", "200"},
            {"AutoSwitchLightAngle", "0"},
            {"ColorMode", "OFF"},
            {"EasyMode", "0"},
            {"StartProjectInfoShown", "0"},
            {"DefaultLabelLineHeight", "10"},
            {"CrawlerAntiroll", "0"},
            {"DiagnosticDataEnabled", "0"},
    };
    // The maps are compared as a whole, so a missing key, an extra key or a changed default fails.
    // A new setting that is written at start needs its entry in the map above. All values are text
    // here: flags as "0", numbers as "200".
    QCOMPARE(sections.value("SETTINGS_CUSTOM").toObject().toVariantMap(), expected);

    QCOMPARE(store->localeCode(), QStringLiteral("de_DE"));
    QCOMPARE(store->languageCode(), QStringLiteral("en_GB"));
    QCOMPARE(store->getDefaultPipeColor(), QStringLiteral("#00F200"));
    // This default has no entry in the map above, because its key goes to the persistent file and
    // not to the user's.
    QCOMPARE(store->logoQuorrel(), QStringLiteral("inactive"));
    QCOMPARE(store->easyProjectMode(), false);
    QCOMPARE(store->videoIndexingEnabled(), true);
    QCOMPARE(store->getDefaultLabelLineHeight(), 10.0f);
}

void TestApplicationSettings::customSetting()
{
    auto *store = CApplicationSettings::instance();
    // Asking for an unknown key stores the given default. The first call writes "first", so the
    // later call with "second" as its default still gets "first".
    QCOMPARE(store->getCustomSetting("FreeKey", QStringLiteral("first")), QStringLiteral("first"));
    QCOMPARE(readUserValue("FreeKey"), QStringLiteral("first"));
    QCOMPARE(store->getCustomSetting("FreeKey", QStringLiteral("second")), QStringLiteral("first"));
    QCOMPARE(store->getCustomSetting("FreeNumber", 42), 42);
    QCOMPARE(readUserValue("FreeNumber"), QStringLiteral("42"));
    store->setCustomSetting("FreeNumber", 7);
    QCOMPARE(store->getCustomSetting("FreeNumber", 1), 7);
}

void TestApplicationSettings::customIntegerOfLetters()
{
    auto *store = CApplicationSettings::instance();
    store->setCustomSetting("Letters", QStringLiteral("abc"));
    // The default 5 counts only when the key is missing. Here the key exists but its text is no
    // number, so the result is 0.
    QCOMPARE(store->getCustomSetting("Letters", 5), 0);
}

void TestApplicationSettings::customArray()
{
    auto *store = CApplicationSettings::instance();
    // Unlike getCustomSetting(), reading an array that doesn't exist leaves no trace in the file,
    // not even a size entry.
    QCOMPARE(store->getCustomArraySetting("Missing", "v"), QStringList());
    QCOMPARE(readUserValue("Missing/size"), QString());
    store->setCustomArraySetting("List", "v", {"a", "b", "c", "d", "e"});
    QCOMPARE(store->getCustomArraySetting("List", "v"), (QStringList{"a", "b", "c", "d", "e"}));
    // A shorter list over a longer one: five entries become three. The size entry must drop to 3,
    // or the old "d" and "e" would be read back behind "x", "y" and "z".
    store->setCustomArraySetting("List", "v", {"x", "y", "z"});
    QCOMPARE(store->getCustomArraySetting("List", "v"), (QStringList{"x", "y", "z"}));
    QCOMPARE(readUserValue("List/size"), QStringLiteral("3"));
    // QSettings numbers array entries from 1 in the file, so the first element is found under
    // List/1.
    QCOMPARE(readUserValue("List/1/v"), QStringLiteral("x"));
}

void TestApplicationSettings::persistentKeys()
{
    auto *store = CApplicationSettings::instance();
    const QString path = CApplicationSettings::persistentSettingsFilePath();
    // Only the value returned for a missing key is checked here. The set call that follows must
    // then win over the same default "dflt".
    QCOMPARE(store->getCustomSettingUpdateAndFactoryResetPersistent("P", "dflt"),
             QStringLiteral("dflt"));
    store->setCustomSettingUpdateAndFactoryResetPersistent("P", "kept");
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("SETTINGS_CUSTOM/P").toString(),
             QStringLiteral("kept"));
    QCOMPARE(store->getCustomSettingUpdateAndFactoryResetPersistent("P", "dflt"),
             QStringLiteral("kept"));

    QSignalSpy spy(store, &CApplicationSettings::logoQuorrelChanged);
    store->setLogoQuorrel("active");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(QSettings(path, QSettings::IniFormat)
                     .value("SETTINGS_CUSTOM/LogoQuorrelState")
                     .toString(),
             QStringLiteral("active"));
    // The state must be in the persistent file alone. A second copy in the user's file would leave
    // two places that can disagree.
    QCOMPARE(readUserValue("LogoQuorrelState"), QString());
    restart();
    QCOMPARE(store->logoQuorrel(), QStringLiteral("active"));
}

void TestApplicationSettings::sameValueWritesNothing()
{
    auto *store = CApplicationSettings::instance();
    // Puts the store into a known state, so that the second "ON" below really is the value it
    // already holds.
    store->setButtonsColorMode("ON");
    // Change the file behind the store's back: a setter with the current value must not touch it.
    writeUserValueBehindStore("ColorMode", "external");
    QSignalSpy spy(store, &CApplicationSettings::buttonsColorModeChanged);
    store->setButtonsColorMode("ON");
    QCOMPARE(spy.count(), 0);
    QCOMPARE(readUserValue("ColorMode"), QStringLiteral("external"));
    // A real change does write, and it replaces the foreign "external" with "OFF". The comparison
    // is thus made with the value in memory, not with the one in the file.
    store->setButtonsColorMode("OFF");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(readUserValue("ColorMode"), QStringLiteral("OFF"));

    QSignalSpy inspectorSpy(store, &CApplicationSettings::currentInspectorChanged);
    store->setCurrentInspector(QStringLiteral("Eva"));
    // The same name, once as a string and once wrapped in a QVariant, counts as the same value, so
    // only the first call signals.
    store->setCurrentInspector(QVariant(QStringLiteral("Eva")));
    QCOMPARE(inspectorSpy.count(), 1);
    QCOMPARE(readUserValue("CurrentInspector"), QStringLiteral("Eva"));
}

// The diagnostic-data switch decides whether logs leave the unit: what the store says must be
// what the file holds after a restart.
void TestApplicationSettings::diagnosticFlagAndWebUserName()
{
    auto *store = CApplicationSettings::instance();
    QSignalSpy flagSpy(store, &CApplicationSettings::diagnosticDataEnabledChanged);
    store->setDiagnosticDataEnabled(true);
    QCOMPARE(flagSpy.count(), 1);
    QVERIFY(store->getDiagnosticDataEnabled());
    QCOMPARE(readUserValue("DiagnosticDataEnabled"), QStringLiteral("1"));
    // "7" serves as a marker: a write of the flag would turn it into "1" or "0". It is still there
    // after setting true again, so that call wrote nothing.
    writeUserValueBehindStore("DiagnosticDataEnabled", "7");
    store->setDiagnosticDataEnabled(true);
    QCOMPARE(flagSpy.count(), 1);
    QCOMPARE(readUserValue("DiagnosticDataEnabled"), QStringLiteral("7"));
    store->setDiagnosticDataEnabled(false);
    QCOMPARE(flagSpy.count(), 2);
    QCOMPARE(readUserValue("DiagnosticDataEnabled"), QStringLiteral("0"));
    // The flag was just stored as "0", so finding it true after the restart proves that this call
    // reached the file.
    store->setDiagnosticDataEnabled(true);
    restart();
    QVERIFY(store->getDiagnosticDataEnabled());

    QSignalSpy userSpy(store, &CApplicationSettings::tavrinWebUserNameChanged);
    store->setTavrinWebUserName(QStringLiteral("eva@example.org"));
    QCOMPARE(userSpy.count(), 1);
    QCOMPARE(readUserValue("TavrinWebUserName"), QStringLiteral("eva@example.org"));
    store->setTavrinWebUserName(QStringLiteral("eva@example.org"));
    QCOMPARE(userSpy.count(), 1);
    restart();
    QCOMPARE(store->tavrinWebUserName(), QStringLiteral("eva@example.org"));
    // Switches the flag off again, because the store and its file are shared with the tests that
    // follow.
    store->setDiagnosticDataEnabled(false);
}

void TestApplicationSettings::labelLineHeight()
{
    auto *store = CApplicationSettings::instance();
    // The fraction lives only in memory. 12.7 is returned as it was set, but the file gets the
    // whole number "12", so after a restart the height is 12.0.
    store->setDefaultLabelLineHeight(12.7f);
    QCOMPARE(store->getDefaultLabelLineHeight(), 12.7f);
    QCOMPARE(readUserValue("DefaultLabelLineHeight"), QStringLiteral("12"));
    restart();
    QCOMPARE(store->getDefaultLabelLineHeight(), 12.0f);
}

// Only the text "0" means off. Anything else in these rows means on, even the word "false" and an
// empty value, so the reading isn't the usual conversion of text to bool.
void TestApplicationSettings::easyModeReading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("easy");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("word false") << "false" << true;
    QTest::newRow("empty") << "" << true;
}

void TestApplicationSettings::easyModeReading()
{
    QFETCH(QString, stored);
    QFETCH(bool, easy);
    writeUserValueBehindStore("EasyMode", stored);
    // The store still holds the mode from before; only loading again makes it look at the text
    // just written.
    restart();
    QCOMPARE(CApplicationSettings::instance()->easyProjectMode(), easy);
}

void TestApplicationSettings::passwordNotInClearText()
{
    auto *store = CApplicationSettings::instance();
    QSignalSpy spy(store, &CApplicationSettings::tavrinWebUserPassChanged);
    // The password has a character outside ASCII and a semicolon, which have a special role in INI
    // files. Both must come back unchanged after the restart below.
    store->setTavrinWebUserPass("s3cr€t;pass");
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.first().isEmpty()); // the signal carries no value
    const QString stored = readUserValue("TavrinWebUserPass");
    QVERIFY(!stored.isEmpty());
    // Searches for the ASCII start of the password only. QSettings may write other characters as
    // escapes, so a search for the full text could miss a password stored in the clear.
    QVERIFY(!stored.contains("s3cr"));
    QFile file(userFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("s3cr"));
    file.close();
    // Masks out the two read bits and expects none to be left: mode 0600 passes, 0640 doesn't.
    QCOMPARE(QFile(SettingsSecret::keyFilePath()).permissions()
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());

    restart();
    QCOMPARE(store->tavrinWebUserPass(), QStringLiteral("s3cr€t;pass"));

    // A value stored in clear text by an earlier version is still read.
    writeUserValueBehindStore("TavrinWebUserPass", "plainOld");
    restart();
    QCOMPARE(store->tavrinWebUserPass(), QStringLiteral("plainOld"));
    // ... and the clear text leaves the file at that start.
    QVERIFY(SettingsSecret::isProtected(readUserValue("TavrinWebUserPass")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("plainOld"));
    file.close();
    restart();
    QCOMPARE(store->tavrinWebUserPass(), QStringLiteral("plainOld"));

    // A tampered value is not taken: one bit flipped in the cipher text.
    QByteArray raw = QByteArray::fromBase64(stored.mid(5).toLatin1());
    raw[20] = char(raw.at(20) ^ 0x01);
    const QString tampered = "enc1:" + QString::fromLatin1(raw.toBase64());
    QCOMPARE(SettingsSecret::reveal(tampered), QString());
}

void TestApplicationSettings::copyOfSettingsFolderRevealsNothing()
{
    auto *store = CApplicationSettings::instance();
    store->setCustomSetting("LastWebPass", SettingsSecret::protect("Copy-Me-Not-77"));
    const QString stored = readUserValue("LastWebPass");
    QVERIFY(SettingsSecret::isProtected(stored));
    QCOMPARE(SettingsSecret::reveal(stored), QStringLiteral("Copy-Me-Not-77"));
    const QString settingsFolder = QFileInfo(userFile()).absolutePath();
    QFile keyFile(SettingsSecret::keyFilePath());
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    const QByteArray key = keyFile.readAll();
    QCOMPARE(key.size(), 32);
    // The slash at the end keeps a neighbouring folder whose name merely starts with the same text
    // from counting as inside.
    QVERIFY(!QFileInfo(keyFile).absoluteFilePath().startsWith(settingsFolder + '/'));

    // Everything in the settings folder, copied to a stick: the key is in no file of it.
    QTemporaryDir stick;
    // The copy keeps the last folder name, because QSettings looks for organisation folder and
    // file below the path given to setPath(). With another name it would find nothing, and the
    // copied value would be empty.
    const QString copyFolder = stick.filePath(QFileInfo(settingsFolder).fileName());
    QDirIterator it(settingsFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int copied = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Looks for the key as raw bytes and in the two text forms it could plausibly be written
        // in, Base64 and lower-case hex.
        QVERIFY(!bytes.contains(key));
        QVERIFY(!bytes.contains(key.toBase64()));
        QVERIFY(!bytes.contains(key.toHex()));
        // What remains of the path after the folder's own length starts with a slash, so it can be
        // appended directly. The parent folder is made first because QFile::copy() doesn't create
        // one.
        const QString target = copyFolder + path.mid(settingsFolder.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QVERIFY(QFile::copy(path, target));
        ++copied;
    }
    // Without this, an empty or wrong folder would skip the loop and pass all its checks.
    QVERIFY(copied > 0);

    // Another unit that has only the copy as its settings folder, and a key of its own.
    QTemporaryDir otherUnit;
    // Affects QSettings objects created from now on, such as the one that reads copiedValue.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, stick.path());
    SettingsSecret::setKeyFilePath(otherUnit.filePath("keys/settings.key"));
    const QString copiedValue =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
                    .value("SETTINGS_CUSTOM/LastWebPass")
                    .toString();
    const QString revealed = SettingsSecret::reveal(copiedValue);
    // Both paths are put back before anything is compared. QCOMPARE leaves the function when it
    // fails, and the tests after this one would then work with the stick's settings and the other
    // unit's key.
    SettingsSecret::setKeyFilePath(QString());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // Comes before the check for an empty result: it shows that the protected value was really
    // found in the copy, so the empty text is due to the key and not to a missing setting.
    QCOMPARE(copiedValue, stored);
    QCOMPARE(revealed, QString());
    QCOMPARE(SettingsSecret::reveal(stored), QStringLiteral("Copy-Me-Not-77"));
}

void TestApplicationSettings::keyBesideSettingsMoves()
{
    // A unit of an earlier version: its key beside the settings file, its password under it.
    QTemporaryDir keys;
    SettingsSecret::setKeyFilePath(SettingsSecret::legacyKeyFilePath());
    // Clears away any key already there, so that protect() has to make a new one at this place. It
    // is this new key whose bytes are followed below.
    QFile::remove(SettingsSecret::legacyKeyFilePath());
    const QString stored = SettingsSecret::protect("Old-Unit-Secret");
    QFile legacy(SettingsSecret::legacyKeyFilePath());
    QVERIFY(legacy.open(QIODevice::ReadOnly));
    const QByteArray oldKey = legacy.readAll();
    legacy.close();
    QCOMPARE(oldKey.size(), 32);

    // The folders data/keys don't exist in the temporary directory, so they have to be created
    // along with the key file.
    const QString newPath = keys.filePath("data/keys/settings.key");
    SettingsSecret::setKeyFilePath(newPath);
    // Readable only with the old key. By the time this call returns, the key must be at the new
    // path, byte for byte, and gone from the old one.
    QCOMPARE(SettingsSecret::reveal(stored), QStringLiteral("Old-Unit-Secret"));
    QVERIFY(!QFile::exists(SettingsSecret::legacyKeyFilePath()));
    QFile moved(newPath);
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), oldKey);
    QCOMPARE(moved.permissions()
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                        | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // New values go under the moved key, and both stay readable.
    const QString fresh = SettingsSecret::protect("New-Secret");
    QCOMPARE(SettingsSecret::reveal(fresh), QStringLiteral("New-Secret"));
    QCOMPARE(SettingsSecret::reveal(stored), QStringLiteral("Old-Unit-Secret"));
    // An empty path selects the default location again, so later code doesn't depend on the
    // temporary folder, which is deleted when this function ends.
    SettingsSecret::setKeyFilePath(QString());
}

void TestApplicationSettings::writeFailureIsLogged()
{
    FILE *capture = tmpfile();
    QVERIFY(capture);
    Tavrin::Logging::CLoggerPrivate::instance()->setOutput(capture);
    // A path below a regular file cannot be created, not even by root.
    const QString blocker = m_dir.filePath("blocker");
    QFile block(blocker);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    const QString saved = CApplicationSettings::persistentSettingsFilePath();
    CApplicationSettings::setPersistentSettingsFilePath(blocker + "/sub/persistent.ini");
    CApplicationSettings::instance()->setCustomSettingUpdateAndFactoryResetPersistent("K", "V");
    CApplicationSettings::setPersistentSettingsFilePath(saved);
    // The logger must let go of the stream before fclose() below, or its next message would go to
    // a closed file.
    Tavrin::Logging::CLoggerPrivate::instance()->setOutput(stdout);

    rewind(capture);
    char buffer[1024] = {};
    // Reads from the same stream the logger wrote to, so rewind() has to come first to flush it
    // and go back to its start. At most 1023 bytes are looked at, and the message must lie within
    // them.
    const size_t n = fread(buffer, 1, sizeof buffer - 1, capture);
    fclose(capture);
    const QString logged = QString::fromUtf8(buffer, int(n));
    QVERIFY2(logged.contains("[Log][error  ]") && logged.contains("Cannot write the settings file"),
             qPrintable(logged));
}

void TestApplicationSettings::reportLayouts()
{
    auto *store = CApplicationSettings::instance();
    // Starts from the standard layouts, whatever an earlier test chose.
    store->reset();
    const auto files = store->reportLayoutFiles();
    QCOMPARE(files.size(), 16);
    // The names are appended without a separator, so the directory text has to end with one.
    const QString dir = CApplicationDirectories::defaultReportLayoutDirectory();
    QCOMPARE(files.value(ReportPartTypeSectionInspection), dir + "SectionInspection.ncr");
    QCOMPARE(files.value(ReportPartType3D), dir + "3D.ncr");
    QCOMPARE(files.value(ReportPartTypeLegendOfClassLateral), dir + "LegendOfClassLateral.ncr");
    // By number, as the report library numbers its parts.
    const char *const standard[] = {"ProjectInformation.ncr",
                                    "TableOfContents.ncr",
                                    "SectionInspection.ncr",
                                    "LateralInspection.ncr",
                                    "Inclination.ncr",
                                    "InclinationP91.ncr",
                                    "ObservationPicturesP1.ncr",
                                    "ObservationPicturesP3.ncr",
                                    "ProjectPhotosP1.ncr",
                                    "ProjectPhotosP3.ncr",
                                    "SectionSummary.ncr",
                                    "LateralSummary.ncr",
                                    "3D.ncr",
                                    "Validator.ncr",
                                    "LegendOfClassSection.ncr",
                                    "LegendOfClassLateral.ncr"};
    // Part numbers start at 1 and the array at 0: type 3 is compared with standard[2],
    // "SectionInspection.ncr", and type 13 with standard[12], "3D.ncr". The checks by name above
    // would still pass if the enum were renumbered; this loop wouldn't.
    for (int type = 1; type <= 16; ++type)
        QCOMPARE(files.value(ReportPartType(type)), dir + QLatin1String(standard[type - 1]));
}

// The id only has to occur somewhere in the text, so braces around it do no harm, but upper and
// lower case matter. Text without a known id selects the standard layouts.
void TestApplicationSettings::reportTemplateVariants_data()
{
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("lateral");
    QTest::newRow("DanDas") << "93e627e3-b91e-48bf-a44b-af40d27a7453"
                            << "SectionInspectionDanDas.ncr"
                            << "LateralInspectionDanDas.ncr";
    QTest::newRow("DanDas in braces") << "{93e627e3-b91e-48bf-a44b-af40d27a7453}"
                                      << "SectionInspectionDanDas.ncr"
                                      << "LateralInspectionDanDas.ncr";
    QTest::newRow("V2") << "38d1cfea-cb19-4819-bd4c-6e63ef5e01b8"
                        << "SectionInspectionV2.ncr"
                        << "LateralInspectionV2.ncr";
    QTest::newRow("capitals do not match") << "93E627E3-B91E-48BF-A44B-AF40D27A7453"
                                           << "SectionInspection.ncr"
                                           << "LateralInspection.ncr";
    // The V2 id stands first in the text, yet the DanDas layouts are chosen. The order in which
    // the ids are tried decides, not their position.
    QTest::newRow("both: first wins")
            << "38d1cfea-cb19-4819-bd4c-6e63ef5e01b8/93e627e3-b91e-48bf-a44b-af40d27a7453"
            << "SectionInspectionDanDas.ncr"
            << "LateralInspectionDanDas.ncr";
    QTest::newRow("other") << "x"
                           << "SectionInspection.ncr"
                           << "LateralInspection.ncr";
}

void TestApplicationSettings::reportTemplateVariants()
{
    QFETCH(QString, templateId);
    QFETCH(QString, section);
    QFETCH(QString, lateral);
    auto *store = CApplicationSettings::instance();
    store->reset();
    const auto standard = store->reportLayoutFiles();
    // Created after reset(), so a change signalled by the reset isn't counted.
    QSignalSpy spy(store, &CApplicationSettings::reportLayoutFilesChanged);
    store->updateReportTemplates(templateId);
    const auto files = store->reportLayoutFiles();
    const QString dir = CApplicationDirectories::defaultReportLayoutDirectory();
    QCOMPARE(files.value(ReportPartTypeSectionInspection), dir + section);
    QCOMPARE(files.value(ReportPartTypeLateralInspection), dir + lateral);
    QCOMPARE(files.size(), 16);
    // The signal is tied to a real change of the map. An id that leads back to the standard files
    // gives 0 signals, a variant gives 1, and repeating the same id below adds none.
    QCOMPARE(spy.count(), files == standard ? 0 : 1);
    store->updateReportTemplates(templateId);
    QCOMPARE(spy.count(), files == standard ? 0 : 1);
}

// Runs with a QCoreApplication and so needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApplicationSettings)
#include "tst_settings.moc"
