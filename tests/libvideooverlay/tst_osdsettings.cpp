/*
 * Exercises COsdSettings through real files: the tests prepare the configuration and settings
 * folders, call getDefaultProfile() or setDefaultProfile(), then compare the return value, the
 * bytes on disk and sometimes the captured log. The class is used through static calls only, so
 * what links a write to a later read is the settings file. Because the tests share these folders,
 * cleanup() deletes both after every test and data row, and a test that needs the settings folder
 * must create it first.
 */
#include "testsupport/filesizelimit.h"
#include "testsupport/logcapture.h"

#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cosdsettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

using Tavrin::VideoOverlay::COsdSettings;

// Creates the parent folders, so callers need no mkpath() of their own. Existing content is
// truncated, and the QFile destructor flushes and closes on return, before the code under test
// opens the file.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The marker returned on failure keeps a missing file distinct from an empty one and shows up in
// the QCOMPARE output.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray settingsXml(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?>\n" + inner + "\n";
}

} // namespace

// Runs in an application folder of its own (the executable lies in its "bin"), without a user
// folder, so that the settings directory is "settings/" beside "config/".
class TestOsdSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Called by Qt Test after each test function and after each row of current(), not just once at
    // the end.
    void cleanup();
    void copiedOnFirstUse();
    void storedRelativeToTheConfiguration();
    void nonAsciiProfileReadsBack();
    void current_data();
    void current();
    void failedWriteKeepsTheFormerProfile();
    void missingFiles();
};

void TestOsdSettings::initTestCase()
{
    // Must come before the directories are queried, since the paths used below are meant to be
    // those without a user folder.
    CApplicationDirectories::setUserDir(QString());
    // Guards the recursive deletes in cleanup(): if the configuration directory lies elsewhere,
    // the check returns before cleanup() is called, and Qt Test then runs no test function.
    QVERIFY2(CApplicationDirectories::readonlyConfigDirectory().contains("/osdsettings-app/"),
             qPrintable(CApplicationDirectories::readonlyConfigDirectory()));
    // Removes what an interrupted earlier run may have left, so the first test starts without
    // files too.
    cleanup();
}

void TestOsdSettings::cleanup()
{
    QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    QDir(CApplicationDirectories::settingsDirectory()).removeRecursively();
}

void TestOsdSettings::copiedOnFirstUse()
{
    // The blanks and the line break around the path must vanish from the returned value but
    // survive in the copied file, which is compared byte for byte.
    const QByteArray config = settingsXml(
            "<OSD><PROFILES><CURRENT>  ../settings/osd/Factory.xml \n</CURRENT></PROFILES></OSD>");
    QVERIFY(writeFile(COsdSettings::xmlConfigPath(), config));
    QVERIFY(QDir().mkpath(CApplicationDirectories::settingsDirectory()));
    QCOMPARE(COsdSettings::getDefaultProfile(), QStringLiteral("../settings/osd/Factory.xml"));
    QCOMPARE(readFile(COsdSettings::xmlSettingsPath()), config);
    // The configuration copy is not read again.
    QVERIFY(writeFile(COsdSettings::xmlConfigPath(),
                      settingsXml("<OSD><PROFILES><CURRENT>other</CURRENT></PROFILES></OSD>")));
    QCOMPARE(COsdSettings::getDefaultProfile(), QStringLiteral("../settings/osd/Factory.xml"));
    // Hidden files are listed as well, so a leftover temporary file from the copying would fail
    // the test.
    QCOMPARE(QDir(CApplicationDirectories::settingsDirectory())
                     .entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("OsdSettings.xml")});
}

void TestOsdSettings::storedRelativeToTheConfiguration()
{
    QVERIFY(QDir().mkpath(CApplicationDirectories::settingsDirectory() + "osd"));
    const QString profile = CApplicationDirectories::settingsDirectory() + "osd/Standard.xml";
    // Has to exist before the two calls below, whose notes it collects.
    LogCapture log;
    QVERIFY(COsdSettings::setDefaultProfile(profile));
    QCOMPARE(COsdSettings::getDefaultProfile(), QStringLiteral("../settings/osd/Standard.xml"));
    // The saving note names the path as given, the start-up note the stored relative form.
    const QStringList notes = log.texts("[Log][info   ]", QStringLiteral("VideoOverlayLibrary"));
    // filter() matches substrings, so this finds the note whatever surrounds it, and the size of 1
    // also rules out a duplicate.
    QCOMPARE(notes.filter(QStringLiteral("Saving current profile: ") + profile).size(), 1);
    QCOMPARE(notes.filter(QStringLiteral("Startup OSD profile path: ../settings/osd/Standard.xml"))
                     .size(),
             1);
    // Pins the exact layout, including the indentation by four spaces and the final line break.
    // The path climbs out of "config/" with "../" and descends into "settings/osd/".
    const QByteArray written = readFile(COsdSettings::xmlSettingsPath());
    QCOMPARE(written, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<OSD>\n"
                                 "    <PROFILES>\n"
                                 "        <CURRENT>../settings/osd/Standard.xml</CURRENT>\n"
                                 "    </PROFILES>\n"
                                 "</OSD>\n"));
}

void TestOsdSettings::nonAsciiProfileReadsBack()
{
    QVERIFY(QDir().mkpath(CApplicationDirectories::settingsDirectory() + "osd"));
    // The last character lies outside Latin-1, unlike ß and Ø, so an 8-bit Latin-1 encoding
    // somewhere on the way would lose it.
    const QString name = QStringLiteral("Straße Ø Nacht ") + QChar(0x6C34);
    QVERIFY(COsdSettings::setDefaultProfile(CApplicationDirectories::settingsDirectory() + "osd/"
                                            + name + ".xml"));
    QCOMPARE(COsdSettings::getDefaultProfile(),
             QStringLiteral("../settings/osd/") + name + QStringLiteral(".xml"));
    // Requires the raw UTF-8 bytes in the file; numeric character references would read back
    // equally well but fail here.
    QVERIFY(readFile(COsdSettings::xmlSettingsPath()).contains(name.toUtf8()));
    // A second parser confirms that the file is well-formed, independently of the reader in
    // COsdSettings. If xmllint is not installed, waitForFinished() returns false and the test
    // fails instead of being skipped.
    QProcess xmllint;
    xmllint.start("xmllint", {"--noout", COsdSettings::xmlSettingsPath()});
    QVERIFY(xmllint.waitForFinished(30000));
    QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
}

// Null and empty results mean different things: an empty CURRENT gives an empty string, while a
// missing element, an ambiguous one or a parse error gives a null one.
void TestOsdSettings::current_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("isNull");
    QTest::newRow("blanks around") << settingsXml("<OSD><PROFILES><CURRENT> a/b.xml </CURRENT>"
                                                  "</PROFILES></OSD>")
                                   << "a/b.xml" << false;
    QTest::newRow("empty") << settingsXml("<OSD><PROFILES><CURRENT/></PROFILES></OSD>") << ""
                           << false;
    // OSD need not be the root element; here it is found two levels down.
    QTest::newRow("deeper") << settingsXml("<ROOT><X><OSD><PROFILES><CURRENT>d.xml</CURRENT>"
                                           "</PROFILES></OSD></X></ROOT>")
                            << "d.xml" << false;
    // A second OSD makes the result null, although the first one alone would yield "a".
    QTest::newRow("two OSD") << settingsXml("<R><OSD><PROFILES><CURRENT>a</CURRENT></PROFILES>"
                                            "</OSD><OSD/></R>")
                             << QString() << true;
    QTest::newRow("no CURRENT") << settingsXml("<OSD><PROFILES/></OSD>") << QString() << true;
    QTest::newRow("no PROFILES") << settingsXml("<OSD><CURRENT>a</CURRENT></OSD>") << QString()
                                 << true;
    QTest::newRow("malformed") << settingsXml("<OSD><PROFILES></OSD>") << QString() << true;
}

void TestOsdSettings::current()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, expected);
    QFETCH(bool, isNull);
    QVERIFY(writeFile(COsdSettings::xmlSettingsPath(), xml));
    const QString current = COsdSettings::getDefaultProfile();
    // Checked separately because QString treats null and empty as equal, so the comparison below
    // could not tell the "empty" row from the "malformed" one.
    QCOMPARE(current.isNull(), isNull);
    QCOMPARE(current, expected);
}

// A save that truncated the existing settings file before writing would lose the Day profile here;
// the former content has to stay until the new one is complete.
void TestOsdSettings::failedWriteKeepsTheFormerProfile()
{
    const QString settings = CApplicationDirectories::settingsDirectory();
    QVERIFY(QDir().mkpath(settings + "osd"));
    QVERIFY(COsdSettings::setDefaultProfile(settings + "osd/Day.xml"));
    const QByteArray before = readFile(COsdSettings::xmlSettingsPath());
    {
        // The block ends the limit's lifetime before the checks that follow. The XML header and
        // the two opening tags alone take 60 bytes, so the document with its 100-letter name is
        // well above 64.
        const FileSizeLimit limit(64);
        QVERIFY(limit.active());
        QVERIFY(!COsdSettings::setDefaultProfile(settings + "osd/" + QString(100, 'N') + ".xml"));
    }
    QCOMPARE(readFile(COsdSettings::xmlSettingsPath()), before);
    QCOMPARE(COsdSettings::getDefaultProfile(), QStringLiteral("../settings/osd/Day.xml"));
    // The failed save must not leave a partial file beside the settings file, hidden or not.
    QCOMPARE(QDir(settings).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("OsdSettings.xml")});
}

void TestOsdSettings::missingFiles()
{
    LogCapture log;
    // No settings file and no configuration copy.
    QVERIFY(COsdSettings::getDefaultProfile().isNull());
    // A failed read must not leave an empty settings file behind, which would stand in the way of
    // a later first-use copy.
    QVERIFY(!QFile::exists(COsdSettings::xmlSettingsPath()));
    // No settings folder: nothing to write into.
    QVERIFY(!COsdSettings::setDefaultProfile(QStringLiteral("/tmp/x.xml")));
    const QStringList errors = log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"));
    // One error is expected from each call above: the first from reading, the second from saving,
    // which also names the path.
    QCOMPARE(errors.filter(QStringLiteral(" Cannot open osd xml settings file")).size(), 1);
    QCOMPARE(errors.filter(QStringLiteral("Cannot open osd settings file for save: ")
                           + COsdSettings::xmlSettingsPath())
                     .size(),
             1);
    // The saving note belongs to saves that could open their file; logging it ahead of the failure
    // would be misleading.
    QVERIFY(log.texts("[Log][info   ]", QStringLiteral("VideoOverlayLibrary"))
                    .filter(QStringLiteral("Saving current profile"))
                    .isEmpty());
}

QTEST_MAIN(TestOsdSettings)
#include "tst_osdsettings.moc"
