/*
 * Drives the JSON and the XML legend profile handler on real files in a temporary settings folder
 * and checks the outcome from outside, with jq, xmllint or the raw bytes, as well as through the
 * handlers' own reads. init() gives each test an empty folder and sets both handlers to the
 * template id tpl-1, so their files share a base name and differ in the extension. Tests of damage
 * or failure prepare the file first, then look at what is left of it, at the copy ending in .bad,
 * and at the log or the messenger history. That history is shared by the process, so a test that
 * checks messages empties it just before the save it watches.
 */
#include "legendfixture.h"
#include "testsupport/addressspace.h"
#include "testsupport/logcapture.h"
#include "testsupport/sanitized.h"

#include "libmisc/boundedjson.h"
#include "libreporting/legend/legendprofilesjsonhandler.h"
#include "libreporting/legend/legendprofilesxmlhandler.h"

#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

using namespace Tavrin::Reporting;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;

namespace {

// The most memory the process has held so far, in bytes.
qint64 peakResidentBytes()
{
    // Linux counts ru_maxrss in units of 1024 bytes, hence the factor. The figure is a high-water
    // mark that does not fall when memory is released, so the difference of two calls shows growth
    // beyond the earlier peak and nothing below it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

// The legend profile files: the JSON file as jq reads it, the XML file as xmllint reads it, the
// template ids refused as file names, damaged files kept aside and failed writes.
class TestLegendFiles : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so rows do not
    // see each other's files.
    void init();
    void emptyIdNamesDotJson();
    void firstSaveCreatesFolderAndCurrentProfile();
    void laterSavesAppendOrReplaceInPlace();
    void emptyItemsAndValuesAreEmptyArrays();
    void deletionRewritesAndKeepsCurrentProfile();
    void duplicateCaptions();
    void deletionsAndCurrentProfileTogether();
    void anotherWritersChangeIsRead();
    void valueMapTakesTheLaterItem();
    // QtTest does not run a slot ending in _data as a test; it supplies the rows for the slot of
    // the same name without the suffix.
    void templateIdRefused_data();
    void templateIdRefused();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void failedWriteIsTold();
    void xmlSaveIntoMissingFile();
    void xmlRoundTripWithoutColours();
    void xmlDeletionAndLookups();
    void xmlBlankTextsAreKept();
    void xmlDamagedFileIsMovedAside();
    void xmlDeletionWithoutFileWritesNoEmptyFile();
    void saveOverTheReadBoundIsRefused();
    void oversizedFileIsNotRead();
    void readTakesWhatTheFileHolds_data();
    void readTakesWhatTheFileHolds();
    void xmlCharacterXmlCannotCarryIsRefused_data();
    void xmlCharacterXmlCannotCarryIsRefused();

private:
    // The titles of the messages sent since the last call.
    static QStringList sentMessages()
    {
        // The titles are collected before the history is cleared, so the returned list no longer
        // depends on the messages. A call whose result is dropped serves to empty the history
        // before the step under test.
        QStringList titles;
        for (const UiMessage *message : UiMessenger::instance()->history())
            titles.append(message->getTitle());
        UiMessenger::instance()->clearHistory();
        return titles;
    }
    // Built anew on each call, because init() moves the settings directory for each test. The name
    // is joined without a separator, so legendFolder() has to end with one; failedWriteIsTold()
    // relies on the same when it chops one character off.
    QString jsonPath() const { return legendFolder() + QStringLiteral("tpl-1.json"); }
    QString xmlPath() const { return legendFolder() + QStringLiteral("tpl-1.xml"); }

    // Held by pointer so that init() can replace it. Replacing or destroying it deletes the
    // directory of the previous test with everything in it.
    QScopedPointer<QTemporaryDir> m_settings;
    // QtTest runs all tests on one object, so both handlers live through the whole run and may
    // still hold what they parsed. Tests that must prove what the file itself says use a new
    // handler, jq or xmllint instead.
    LegendProfilesJSONHandler m_json;
    LegendProfilesXMLHandler m_xml;
};

// The new directory is created before reset() deletes the old one, so the two cannot have the same
// path. The settings directory is process-wide state: handlers that a test makes itself follow it
// too and need just the template id.
void TestLegendFiles::init()
{
    m_settings.reset(new QTemporaryDir);
    CApplicationDirectories::setUserDir(m_settings->path());
    m_json.setCurrentProjectTemplateId(QStringLiteral("tpl-1"));
    m_xml.setCurrentProjectTemplateId(QStringLiteral("tpl-1"));
}

// An empty id is not refused, unlike the ids in templateIdRefused_data(): the file name is then
// the bare extension, and saving works as with any other name.
void TestLegendFiles::emptyIdNamesDotJson()
{
    LegendProfilesJSONHandler handler;
    handler.setCurrentProjectTemplateId(QString());
    QCOMPARE(handler.settingsFilePath(), legendFolder() + QStringLiteral(".json"));
    handler.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    // jq prints a JSON string with its quotes, so the expected text carries them as well. The
    // first profile saved into a missing file becomes the current one, even without items.
    QCOMPARE(jqRead(legendFolder() + QStringLiteral(".json"),
                    QStringLiteral(".LEGEND.CURRENT_PROFILE")),
             QStringLiteral("\"A\""));
}

void TestLegendFiles::firstSaveCreatesFolderAndCurrentProfile()
{
    // The folder has to be missing here, or the save below would not prove that it creates it.
    QVERIFY(!QFileInfo::exists(legendFolder()));
    // A value pair is caption first, database value second: "Polyvinyl chloride" has to end up
    // under CAPTION and "PVC" under DATABASE_VALUE. Swapped fields would still be valid JSON, so
    // the whole document is compared.
    m_json.saveProfilesSettings(
            {legendItem(QStringLiteral("Plastic"), QStringLiteral("#ff0000"),
                        {{QStringLiteral("Polyvinyl chloride"), QStringLiteral("PVC")}})},
            QStringLiteral("Material"), QStringLiteral("OBJ_Material"));
    // The whole document, keys in the order the file holds them.
    QCOMPARE(jqRead(jsonPath(), QStringLiteral(".")),
             QStringLiteral(
                     "{\"LEGEND\":{\"CURRENT_PROFILE\":\"Material\",\"PROFILES\":[{"
                     "\"BOUND_COLUMN\":\"OBJ_Material\",\"CAPTION\":\"Material\",\"ITEMS\":[{"
                     "\"DEFAULT_COLOR\":\"#ff0000\",\"NAME\":\"Plastic\",\"VALUES\":[{"
                     "\"CAPTION\":\"Polyvinyl chloride\",\"DATABASE_VALUE\":\"PVC\"}]}]}]}}"));
    // Indented text, as the settings files always were.
    QVERIFY(legendFileBytes(jsonPath()).contains("\n    "));
    // The same data through the handler's own read, so that writer and reader agree on the keys
    // and not just the writer with the expected text.
    const QList<ProfileItem> read = m_json.readProfile(QStringLiteral("Material"));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().defaultColor, QStringLiteral("#ff0000"));
    QCOMPARE(read.first().values.first().databaseValue, QStringLiteral("PVC"));
}

// The caption is the key of a save: an unknown caption is appended, a known one is replaced where
// it stands.
void TestLegendFiles::laterSavesAppendOrReplaceInPlace()
{
    m_json.saveProfilesSettings({legendItem(QStringLiteral("a"), QStringLiteral("#000001"))},
                                QStringLiteral("A"), QStringLiteral("OBJ_A"));
    m_json.saveProfilesSettings({legendItem(QStringLiteral("b"), QStringLiteral("#000002"))},
                                QStringLiteral("B"), QStringLiteral("OBJ_B"));
    // CURRENT_PROFILE was set by the first save into the missing file; storing B does not take it
    // over.
    QCOMPARE(jqRead(jsonPath(), QStringLiteral(".LEGEND.CURRENT_PROFILE")),
             QStringLiteral("\"A\""));
    QCOMPARE(jqRead(jsonPath(), QStringLiteral("[.LEGEND.PROFILES[].CAPTION]")),
             QStringLiteral("[\"A\",\"B\"]"));

    // Bound column and items are replaced as a whole, not merged: item "a" has to be gone, and A
    // has to stay at index 0 rather than move behind B.
    m_json.saveProfilesSettings({legendItem(QStringLiteral("x"), QStringLiteral("#000003")),
                                 legendItem(QStringLiteral("y"), QStringLiteral("#000004"))},
                                QStringLiteral("A"), QStringLiteral("OBJ_Z"));
    // The filter builds one row per profile, with the item names joined by commas: A gives
    // ["A","OBJ_Z","x,y"], and B is unchanged.
    QCOMPARE(jqRead(jsonPath(), QStringLiteral("[.LEGEND.PROFILES[] | [.CAPTION, .BOUND_COLUMN, "
                                               "([.ITEMS[].NAME] | join(\",\"))]]")),
             QStringLiteral("[[\"A\",\"OBJ_Z\",\"x,y\"],[\"B\",\"OBJ_B\",\"b\"]]"));
    QCOMPARE(m_json.getCurrentProfilesList(),
             QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

void TestLegendFiles::emptyItemsAndValuesAreEmptyArrays()
{
    m_json.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    m_json.saveProfilesSettings({legendItem(QStringLiteral("b"), QStringLiteral("#000002"))},
                                QStringLiteral("B"), QStringLiteral("OBJ_B"));
    // Profile 0 has no items, and the single item of profile 1 has no values. jq prints null for a
    // missing key, so [[],[]] proves that both keys are written with empty arrays.
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral(
                            "[.LEGEND.PROFILES[0].ITEMS, .LEGEND.PROFILES[1].ITEMS[0].VALUES]")),
             QStringLiteral("[[],[]]"));
}

void TestLegendFiles::deletionRewritesAndKeepsCurrentProfile()
{
    m_json.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    m_json.saveProfilesSettings({}, QStringLiteral("B"), QStringLiteral("OBJ_B"));
    // Compared as jq prints it, so a rewrite of the file with the same content would pass; what
    // counts is that deleting an unknown caption changes no data.
    const QString before = jqRead(jsonPath(), QStringLiteral("."));
    m_json.deleteProfileSettings({QStringLiteral("not stored")});
    QCOMPARE(jqRead(jsonPath(), QStringLiteral(".")), before);

    // Deleting the current profile leaves its name in CURRENT_PROFILE, though no stored profile
    // bears it any more. Moving the choice takes a separate update, or
    // deleteProfilesAndUpdateCurrent().
    m_json.deleteProfileSettings({QStringLiteral("A")});
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral("[.LEGEND.CURRENT_PROFILE, [.LEGEND.PROFILES[].CAPTION]]")),
             QStringLiteral("[\"A\",[\"B\"]]"));
    // A null QString is stored as an empty JSON string, not as null and not by dropping the key.
    m_json.updateCurrentProfile(QString());
    QCOMPARE(jqRead(jsonPath(), QStringLiteral(".LEGEND.CURRENT_PROFILE")), QStringLiteral("\"\""));
}

void TestLegendFiles::deletionsAndCurrentProfileTogether()
{
    m_json.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    m_json.saveProfilesSettings({}, QStringLiteral("B"), QStringLiteral("OBJ_B"));
    // A is current at this point because it was saved first. A plain deletion would leave it so,
    // therefore B in the result comes from the second argument.
    m_json.deleteProfilesAndUpdateCurrent({QStringLiteral("A")}, QStringLiteral("B"));
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral("[.LEGEND.CURRENT_PROFILE, [.LEGEND.PROFILES[].CAPTION]]")),
             QStringLiteral("[\"B\",[\"B\"]]"));
    // The XML form does the same in its two steps.
    m_xml.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    // As in the JSON file, the second save does not become current, so the B read below can only
    // come from the combined call.
    m_xml.saveProfilesSettings({}, QStringLiteral("B"), QStringLiteral("OBJ_B"));
    m_xml.deleteProfilesAndUpdateCurrent({QStringLiteral("A")}, QStringLiteral("B"));
    QCOMPARE(m_xml.getCurrentProfilesList(), QStringList{QStringLiteral("B")});
    QCOMPARE(m_xml.getCurrentProfileFromSettingsFile(), QStringLiteral("B"));
}

// A handler keeps what it parsed only for the same bytes: another handler's write, or an edit in
// place of the same size, is read.
void TestLegendFiles::anotherWritersChangeIsRead()
{
    // The read that follows makes m_json parse the file with A alone, which gives it something
    // outdated to hold on to once the other handler has written.
    m_json.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    QCOMPARE(m_json.getCurrentProfilesList(), QStringList{QStringLiteral("A")});
    LegendProfilesJSONHandler other;
    other.setCurrentProjectTemplateId(QStringLiteral("tpl-1"));
    // The other handler has not read the file before. Its save has to take A from disk and add B,
    // or A would be lost.
    other.saveProfilesSettings({}, QStringLiteral("B"), QStringLiteral("OBJ_B"));
    QCOMPARE(m_json.getCurrentProfilesList(),
             QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    QByteArray bytes = legendFileBytes(jsonPath());
    // With the quotes in the pattern just the caption matches: "OBJ_B" and "BOUND_COLUMN" do not
    // contain a B between two quotes. One letter replaces another, so the size stays the same and
    // cannot give the change away.
    bytes.replace("\"B\"", "\"C\"");
    QFile inPlace(jsonPath());
    // ReadWrite neither truncates nor replaces the file, so the bytes change within the same file,
    // starting at position 0. Closing it below flushes the buffered bytes before the handler
    // reads.
    QVERIFY(inPlace.open(QIODevice::ReadWrite));
    QCOMPARE(inPlace.write(bytes), qint64(bytes.size()));
    inPlace.close();
    QCOMPARE(m_json.getCurrentProfilesList(),
             QStringList({QStringLiteral("A"), QStringLiteral("C")}));
}

// Repeated captions have to be written by hand, since a save replaces a known caption. Reading and
// saving use the first match, while deletion removes every match.
void TestLegendFiles::duplicateCaptions()
{
    QVERIFY(writeBytes(
            jsonPath(),
            "{\"LEGEND\":{\"CURRENT_PROFILE\":\"A\",\"PROFILES\":["
            "{\"CAPTION\":\"A\",\"BOUND_COLUMN\":\"first\",\"ITEMS\":[{\"NAME\":\"one\"}]},"
            "{\"CAPTION\":\"B\",\"BOUND_COLUMN\":\"b\",\"ITEMS\":[]},"
            "{\"CAPTION\":\"A\",\"BOUND_COLUMN\":\"second\",\"ITEMS\":[{\"NAME\":\"two\"}]}]},"
            "\"OTHER\":1}"));
    QCOMPARE(m_json.getCurrentProfilesList(),
             QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    QCOMPARE(m_json.readProfile(QStringLiteral("A")).first().name, QStringLiteral("one"));
    // The first A gets the bound column "new"; the second A keeps "second" and its place behind B.
    m_json.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("new"));
    QCOMPARE(jqRead(jsonPath(), QStringLiteral("[.LEGEND.PROFILES[].BOUND_COLUMN]")),
             QStringLiteral("[\"new\",\"b\",\"second\"]"));
    // Only "LEGEND" is written back.
    QCOMPARE(jqRead(jsonPath(), QStringLiteral("keys")), QStringLiteral("[\"LEGEND\"]"));
    // Both profiles called A go in one call, so B alone is left of the three.
    m_json.deleteProfileSettings({QStringLiteral("A")});
    QCOMPARE(jqRead(jsonPath(), QStringLiteral("[.LEGEND.PROFILES[].CAPTION]")),
             QStringLiteral("[\"B\"]"));
}

void TestLegendFiles::valueMapTakesTheLaterItem()
{
    // V2 is listed by both items, which makes the order of the items decide whose name it maps to.
    m_json.saveProfilesSettings({legendItem(QStringLiteral("first"), QStringLiteral("#111111"),
                                            {{QStringLiteral("c1"), QStringLiteral("V1")},
                                             {QStringLiteral("c2"), QStringLiteral("V2")}}),
                                 legendItem(QStringLiteral("second"), QStringLiteral("#222222"),
                                            {{QStringLiteral("c2"), QStringLiteral("V2")}})},
                                QStringLiteral("P"), QStringLiteral("OBJ_P"));
    // The map starts with an entry of its own: the read adds to what the caller passes in and does
    // not clear it.
    QMap<QString, QString> values{{QStringLiteral("old"), QStringLiteral("kept")}};
    QMap<QString, QString> colors;
    QCOMPARE(m_json.readProfileValuesMap(QStringLiteral("P"), values, colors),
             QStringLiteral("OBJ_P"));
    // Database values map to item names. V1 is in the first item alone, while V2 is set to "first"
    // and then overwritten with "second".
    QCOMPARE(values, (QMap<QString, QString>{{QStringLiteral("old"), QStringLiteral("kept")},
                                             {QStringLiteral("V1"), QStringLiteral("first")},
                                             {QStringLiteral("V2"), QStringLiteral("second")}}));
    QCOMPARE(colors,
             (QMap<QString, QString>{{QStringLiteral("first"), QStringLiteral("#111111")},
                                     {QStringLiteral("second"), QStringLiteral("#222222")}}));

    // An unknown caption yields an empty bound column and leaves both maps as they were, so a
    // caller keeps its earlier entries.
    const auto valuesBefore = values;
    const auto colorsBefore = colors;
    QCOMPARE(m_json.readProfileValuesMap(QStringLiteral("nope"), values, colors), QString());
    QCOMPARE(values, valuesBefore);
    QCOMPARE(colors, colorsBefore);
}

void TestLegendFiles::templateIdRefused_data()
{
    // The ids hold a path separator or a control character, or are the parent folder itself.
    // "../x" as a file name would lead out of the legend folder to x.json one level up.
    QTest::addColumn<QString>("templateId");
    QTest::newRow("parent folder") << QStringLiteral("../x");
    QTest::newRow("dot dot alone") << QStringLiteral("..");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    QTest::newRow("nul") << QString(QStringLiteral("a")).append(QChar(0));
}

void TestLegendFiles::templateIdRefused()
{
    QFETCH(QString, templateId);
    // The capture has to exist before the ids are set, so that a refusal logged by either setter
    // is counted.
    LogCapture log;
    LegendProfilesJSONHandler json;
    LegendProfilesXMLHandler xml;
    json.setCurrentProjectTemplateId(templateId);
    xml.setCurrentProjectTemplateId(templateId);
    // An empty path is the mark of a refused id. Two log lines are expected below, one per
    // handler, so asking for the path again must not log a second time.
    QCOMPARE(json.settingsFilePath(), QString());
    QCOMPARE(xml.settingsFilePath(), QString());
    QCOMPARE(
            log.linesContaining(QStringLiteral("Template id refused as a legend file name")).size(),
            2);
    // A line feed in the id does not split the log line.
    QCOMPARE(log.lines().size(), 2);

    // Both handlers pass through their common base, so one loop holds them to the same behaviour.
    // The casts give the two pointers the one type the list needs.
    for (AbstractLegendProfilesSettingsHandler *handler :
         {static_cast<AbstractLegendProfilesSettingsHandler *>(&json),
          static_cast<AbstractLegendProfilesSettingsHandler *>(&xml)}) {
        // Without a path the writes have to do nothing and the reads have to return empty results.
        // The log count was checked above, so lines logged by these calls do not matter here.
        handler->saveProfilesSettings({legendItem(QStringLiteral("a"), QStringLiteral("#000000"))},
                                      QStringLiteral("A"), QStringLiteral("OBJ_A"));
        handler->updateCurrentProfile(QStringLiteral("A"));
        QVERIFY(handler->getCurrentProfilesList().isEmpty());
        QCOMPARE(handler->getCurrentProfileFromSettingsFile(), QString());
    }
    // Nothing was written anywhere: not in the settings directory, not beside it.
    QCOMPARE(QDir(m_settings->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(!QFileInfo::exists(m_settings->path() + QStringLiteral("/../x.json")));
}

void TestLegendFiles::damagedFileIsMovedAside_data()
{
    // Three ways to be unusable: JSON that breaks off, valid JSON whose root is not an object, and
    // a file of zero bytes.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{\"LEGEND\": {\"PROFILES\": [");
    QTest::newRow("an array") << QByteArray("[1, 2]");
    QTest::newRow("empty") << QByteArray();
}

void TestLegendFiles::damagedFileIsMovedAside()
{
    QFETCH(QByteArray, content);
    LogCapture log;
    QVERIFY(writeBytes(jsonPath(), content));
    // The name ending in .bad is already taken, so the new damage has to go to .1.bad and must not
    // overwrite what was kept earlier.
    QVERIFY(writeBytes(jsonPath() + QStringLiteral(".bad"), "older damage"));
    // Reading is enough to move the file; it does not take a save. The caller sees an empty list,
    // as for a template without a file.
    QVERIFY(m_json.getCurrentProfilesList().isEmpty());
    QCOMPARE(log.linesContaining(QStringLiteral("Damaged legend file")).size(), 1);
    QCOMPARE(legendFileBytes(jsonPath() + QStringLiteral(".1.bad")), content);
    QCOMPARE(legendFileBytes(jsonPath() + QStringLiteral(".bad")), QByteArray("older damage"));

    // The path is free after the move, so this save counts as the first: it creates the file and
    // makes A current. The copy is compared once more below, to show that the save did not touch
    // it.
    m_json.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral("[.LEGEND.CURRENT_PROFILE, [.LEGEND.PROFILES[].CAPTION]]")),
             QStringLiteral("[\"A\",[\"A\"]]"));
    QCOMPARE(legendFileBytes(jsonPath() + QStringLiteral(".1.bad")), content);
}

void TestLegendFiles::failedWriteIsTold()
{
    // The profiles folder is a plain file, so no file can be created in it, root or not.
    QVERIFY(writeBytes(legendFolder().chopped(1), "in the way"));
    // Drops messages left by earlier tests, so the exact comparison below sees this save alone.
    sentMessages();
    LogCapture log;
    m_json.saveProfilesSettings({}, QStringLiteral("A"), QStringLiteral("OBJ_A"));
    // The line names the file and goes on to the reason. The text of the reason is not compared,
    // only that the prefix before it is there.
    QVERIFY(!log.linesContaining(QStringLiteral("Legend profile not saved: ") + jsonPath()
                                 + QStringLiteral(": not written: "))
                     .isEmpty());
    // The operator is told, not left believing the profile was stored.
    QCOMPARE(sentMessages(), QStringList{QStringLiteral("Legend profile not saved")});
    // The file in the way must be neither replaced nor moved aside: it is not a legend file but
    // stands where the folder should be.
    QCOMPARE(legendFileBytes(legendFolder().chopped(1)), QByteArray("in the way"));
}

// The XML form has the same fields as the JSON form but other nesting and no colours. The name
// "Plastic <&>" makes the writer escape all three characters that would break the markup.
void TestLegendFiles::xmlSaveIntoMissingFile()
{
    m_xml.saveProfilesSettings(
            {legendItem(QStringLiteral("Plastic <&>"), QStringLiteral("#ff0000"),
                        {{QStringLiteral("Polyvinyl chloride"), QStringLiteral("PVC")}})},
            QStringLiteral("Material"), QStringLiteral("OBJ_Material"));
    // Starts at a value other than success, so a run that sets no exit code fails the check. With
    // --noout xmllint parses the file and reports whether it is well-formed, without printing it.
    int exitCode = -1;
    runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xmlPath()}, &exitCode);
    QCOMPARE(exitCode, 0);
    // xmllint ends its result with a line break, which trimmed() removes before the comparison.
    const auto xpath = [this](const QString &expression) {
        return QString::fromUtf8(runTool(QStringLiteral("xmllint"),
                                         {QStringLiteral("--xpath"), expression, xmlPath()}))
                .trimmed();
    };
    // Fixes both order and number of the children: the current profile comes first, then PROFILE
    // elements directly under LEGEND, with no element around them as the JSON array has. One
    // profile therefore gives a count of 2.
    QCOMPARE(xpath(QStringLiteral(
                     "concat(name(/LEGEND/*[1]),',',name(/LEGEND/*[2]),',',count(/LEGEND/*))")),
             QStringLiteral("CURRENT_PROFILE,PROFILE,2"));
    QCOMPARE(xpath(QStringLiteral("string(/LEGEND/CURRENT_PROFILE)")), QStringLiteral("Material"));
    QCOMPARE(xpath(QStringLiteral(
                     "concat(name(/LEGEND/PROFILE/*[1]),',',name(/LEGEND/PROFILE/*[2]),',',"
                     "name(/LEGEND/PROFILE/*[3]))")),
             QStringLiteral("BOUND_COLUMN,CAPTION,ITEM"));
    // string() returns the text after decoding, so it equals the original name if the file holds
    // it escaped exactly once.
    QCOMPARE(xpath(QStringLiteral("string(/LEGEND/PROFILE/ITEM/NAME)")),
             QStringLiteral("Plastic <&>"));
    QCOMPARE(xpath(QStringLiteral("string(/LEGEND/PROFILE/ITEM/VALUE/DATABASE_VALUE)")),
             QStringLiteral("PVC"));
    // The colour passed to the save is dropped by this format, and the file starts without an XML
    // declaration.
    QVERIFY(!legendFileBytes(xmlPath()).contains("#ff0000"));
    QVERIFY(!legendFileBytes(xmlPath()).startsWith("<?xml"));
}

void TestLegendFiles::xmlRoundTripWithoutColours()
{
    // The second item has no values, so the round trip also covers an item that consists of its
    // name alone.
    const QList<ProfileItem> items{legendItem(QStringLiteral("one"), QStringLiteral("#111111"),
                                              {{QStringLiteral("c1"), QStringLiteral("V1")},
                                               {QStringLiteral("c2"), QStringLiteral("V2")}}),
                                   legendItem(QStringLiteral("two"), QStringLiteral("#222222"))};
    m_xml.saveProfilesSettings(items, QStringLiteral("P"), QStringLiteral("OBJ_P"));
    const QList<ProfileItem> read = m_xml.readProfile(QStringLiteral("P"));
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(read.at(i).name, items.at(i).name);
        // The colour is the one field that does not survive; a caller has to expect an empty
        // string here, not a default colour.
        QCOMPARE(read.at(i).defaultColor, QString());
        QCOMPARE(read.at(i).values.size(), items.at(i).values.size());
        for (int k = 0; k < items.at(i).values.size(); ++k) {
            QCOMPARE(read.at(i).values.at(k).caption, items.at(i).values.at(k).caption);
            QCOMPARE(read.at(i).values.at(k).databaseValue, items.at(i).values.at(k).databaseValue);
        }
    }
    QMap<QString, QString> values;
    // The XML read has no colours to offer and must not overwrite the caller's entry for "one"
    // with an empty text. Item "two" has no values and so appears in neither map.
    QMap<QString, QString> colors{{QStringLiteral("one"), QStringLiteral("#abcdef")}};
    QCOMPARE(m_xml.readProfileValuesMap(QStringLiteral("P"), values, colors),
             QStringLiteral("OBJ_P"));
    QCOMPARE(values, (QMap<QString, QString>{{QStringLiteral("V1"), QStringLiteral("one")},
                                             {QStringLiteral("V2"), QStringLiteral("one")}}));
    QCOMPARE(colors, (QMap<QString, QString>{{QStringLiteral("one"), QStringLiteral("#abcdef")}}));
}

// Names and values that are only blanks read back as written, also after the file was
// rewritten for another profile.
void TestLegendFiles::xmlBlankTextsAreKept()
{
    // Text made of blanks alone is what XML parsers commonly drop as layout between elements. Here
    // a space, two spaces and a tab are data.
    m_xml.saveProfilesSettings({legendItem(QStringLiteral(" "), QString(),
                                           {{QStringLiteral("  "), QStringLiteral("\t")}})},
                               QStringLiteral("P"), QStringLiteral("OBJ_P"));
    // Saving Q makes the handler read the file and write it again with P in it, the step in which
    // blanks could be lost after a correct first write.
    m_xml.saveProfilesSettings({legendItem(QStringLiteral("q"), QString())}, QStringLiteral("Q"),
                               QStringLiteral("OBJ_Q"));
    const QList<ProfileItem> read = m_xml.readProfile(QStringLiteral("P"));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().name, QStringLiteral(" "));
    QCOMPARE(read.first().values.size(), 1);
    QCOMPARE(read.first().values.first().caption, QStringLiteral("  "));
    QCOMPARE(read.first().values.first().databaseValue, QStringLiteral("\t"));
    QMap<QString, QString> values;
    QMap<QString, QString> colors;
    QCOMPARE(m_xml.readProfileValuesMap(QStringLiteral("P"), values, colors),
             QStringLiteral("OBJ_P"));
    QCOMPARE(values, (QMap<QString, QString>{{QStringLiteral("\t"), QStringLiteral(" ")}}));
}

// Items and values carry names of their own, so a lookup by caption has to compare the profile's
// own CAPTION and not the first one found further down.
void TestLegendFiles::xmlDeletionAndLookups()
{
    // The first profile lists a value captioned like the second profile.
    m_xml.saveProfilesSettings({legendItem(QStringLiteral("x"), QString(),
                                           {{QStringLiteral("Y"), QStringLiteral("1")}})},
                               QStringLiteral("X"), QStringLiteral("OBJ_X"));
    m_xml.saveProfilesSettings({legendItem(QStringLiteral("y"), QString())}, QStringLiteral("Y"),
                               QStringLiteral("OBJ_Y"));
    QCOMPARE(m_xml.getCurrentProfilesList(),
             QStringList({QStringLiteral("X"), QStringLiteral("Y")}));
    // A search through all CAPTION elements would meet the value "Y" inside profile X first and
    // return item "x" instead of "y".
    QCOMPARE(m_xml.readProfile(QStringLiteral("Y")).first().name, QStringLiteral("y"));
    m_xml.saveProfilesSettings({legendItem(QStringLiteral("x2"), QString())}, QStringLiteral("X"),
                               QStringLiteral("OBJ_X"));
    QCOMPARE(m_xml.getCurrentProfilesList(),
             QStringList({QStringLiteral("X"), QStringLiteral("Y")}));
    QCOMPARE(m_xml.readProfile(QStringLiteral("X")).first().name, QStringLiteral("x2"));

    m_xml.deleteProfileSettings({QStringLiteral("X")});
    QCOMPARE(m_xml.getCurrentProfilesList(), QStringList({QStringLiteral("Y")}));
    // Deletion leaves the name of the current profile alone, as in the JSON form; the next call
    // moves it to Y.
    QCOMPARE(m_xml.getCurrentProfileFromSettingsFile(), QStringLiteral("X"));
    m_xml.updateCurrentProfile(QStringLiteral("Y"));
    QCOMPARE(m_xml.getCurrentProfileFromSettingsFile(), QStringLiteral("Y"));
    int exitCode = -1;
    runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xmlPath()}, &exitCode);
    QCOMPARE(exitCode, 0);
}

// A template without a file yet: a deletion has no document to rewrite, and an empty file
// would read as damaged and be moved aside by the next operation.
void TestLegendFiles::xmlDeletionWithoutFileWritesNoEmptyFile()
{
    // With the folder in place nothing but the handler's own decision keeps a file from being
    // created.
    QVERIFY(QDir().mkpath(legendFolder()));
    LogCapture log;
    m_xml.deleteProfileSettings({QStringLiteral("A")});
    QVERIFY(!QFileInfo::exists(xmlPath()));
    QVERIFY(m_xml.getCurrentProfilesList().isEmpty());
    // The deletion left nothing behind, so this save is a first save: B becomes current and
    // nothing is set aside or logged as damaged.
    m_xml.saveProfilesSettings({}, QStringLiteral("B"), QStringLiteral("OBJ_B"));
    QCOMPARE(m_xml.getCurrentProfileFromSettingsFile(), QStringLiteral("B"));
    QCOMPARE(m_xml.getCurrentProfilesList(), QStringList{QStringLiteral("B")});
    QVERIFY(!QFileInfo::exists(xmlPath() + QStringLiteral(".bad")));
    QVERIFY(log.linesContaining(QStringLiteral("Damaged legend file")).isEmpty());
}

void TestLegendFiles::xmlDamagedFileIsMovedAside()
{
    const QByteArray broken("<LEGEND><CURRENT_PROFILE>A</CURRENT_PROFILE><PROFILE>");
    QVERIFY(writeBytes(xmlPath(), broken));
    LogCapture log;
    // Here a save meets the damage, not a read. The broken file is kept under .bad, and the new
    // document starts with B alone; A is not recovered from the fragment.
    m_xml.saveProfilesSettings({}, QStringLiteral("B"), QStringLiteral("OBJ_B"));
    QCOMPARE(legendFileBytes(xmlPath() + QStringLiteral(".bad")), broken);
    QCOMPARE(log.linesContaining(QStringLiteral("Damaged legend file")).size(), 1);
    QCOMPARE(m_xml.getCurrentProfilesList(), QStringList({QStringLiteral("B")}));

    // A document of another kind would get a second document element.
    const QByteArray foreign("<other><x/></other>");
    // Well-formed XML with another root counts as damaged too. The first copy occupies .bad, so
    // this one goes to .1.bad, and the update then creates a document of its own to hold C.
    QVERIFY(writeBytes(xmlPath(), foreign));
    m_xml.updateCurrentProfile(QStringLiteral("C"));
    QCOMPARE(legendFileBytes(xmlPath() + QStringLiteral(".1.bad")), foreign);
    QCOMPARE(m_xml.getCurrentProfileFromSettingsFile(), QStringLiteral("C"));
}

// A save that would make a file larger than its read takes is refused with a message; what the
// file held stays readable.
void TestLegendFiles::saveOverTheReadBoundIsRefused()
{
    // A small valid profile goes in first, so there is something the refused save could destroy.
    m_json.saveProfilesSettings({legendItem(QStringLiteral("a"), QStringLiteral("#010101"))},
                                QStringLiteral("A"), QStringLiteral("OBJ_A"));
    const QByteArray before = legendFileBytes(jsonPath());
    sentMessages();
    LogCapture log;
    // The name alone has as many characters as the bound has bytes, one byte each in UTF-8. With
    // the JSON around it the document is certain to exceed the bound.
    const QString huge(int(Tavrin::Misc::JsonLimits::DefaultMaximumBytes), QLatin1Char('x'));
    m_json.saveProfilesSettings({legendItem(huge, QStringLiteral("#020202"))}, QStringLiteral("B"),
                                QStringLiteral("OBJ_B"));
    QVERIFY(legendFileBytes(jsonPath()) == before);
    // The refused profile must not linger in the handler's memory either: the list comes from the
    // unchanged file and shows A alone.
    QCOMPARE(m_json.getCurrentProfilesList(), QStringList{QStringLiteral("A")});
    QVERIFY(!QFileInfo::exists(jsonPath() + QStringLiteral(".bad")));
    QCOMPARE(sentMessages(), QStringList{QStringLiteral("Legend profile not saved")});
    QCOMPARE(log.linesContaining(QStringLiteral("Legend profile not saved: ") + jsonPath()).size(),
             1);

    // A new handler holds no earlier parse, so this answer has to come from the file.
    LegendProfilesJSONHandler fresh;
    fresh.setCurrentProjectTemplateId(QStringLiteral("tpl-1"));
    QCOMPARE(fresh.readProfile(QStringLiteral("A")).first().defaultColor,
             QStringLiteral("#010101"));
}

// A file far over the bound is set aside by its size, without being read.
void TestLegendFiles::oversizedFileIsNotRead()
{
    // 512 MiB, that is 536870912 bytes, 32 times the bound of 16 MiB.
    const qint64 size = 512LL << 20;
    QVERIFY(writeBytes(jsonPath(), "{"));
    QVERIFY(QFile::resize(jsonPath(), size)); // sparse: no disk taken
    // Taken after the file is prepared, so memory used for that does not count as the handler's.
    const qint64 peak = peakResidentBytes();
    LogCapture log;
    QVERIFY(m_json.getCurrentProfilesList().isEmpty());
    // 64 MiB leaves room for ordinary growth and is still an eighth of the file, so loading the
    // whole file would exceed it.
    QVERIFY2(peakResidentBytes() - peak < (64LL << 20),
             qPrintable(QString::number(peakResidentBytes() - peak)));
    // The file set aside keeps its full length, so nothing was cut off when it was moved.
    QCOMPARE(QFileInfo(jsonPath() + QStringLiteral(".bad")).size(), size);
    QCOMPARE(log.linesContaining(QStringLiteral("Damaged legend file")).size(), 1);
}

void TestLegendFiles::readTakesWhatTheFileHolds_data()
{
    // Number of blanks added behind a saved document, and whether the handler should still accept
    // the file.
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("taken");
    QTest::newRow("small") << 0 << true;
    // Valid JSON all the same: the size alone refuses it.
    QTest::newRow("past the bound") << int(Tavrin::Misc::JsonLimits::DefaultMaximumBytes) << false;
}

// A small file reads in a process that may not grow by 8 MiB: the read takes what the file
// holds, not its bound of 16 MiB. A file past the bound is still refused.
void TestLegendFiles::readTakesWhatTheFileHolds()
{
    QFETCH(int, padding);
    QFETCH(bool, taken);
    m_json.saveProfilesSettings({legendItem(QStringLiteral("a"), QStringLiteral("#010101"))},
                                QStringLiteral("A"), QStringLiteral("OBJ_A"));
    // Blanks after the root object are legal JSON, so the padding changes the size and nothing
    // else. In the second row the file is the bound plus the saved document.
    QVERIFY(writeBytes(jsonPath(), legendFileBytes(jsonPath()) + QByteArray(padding, ' ')));
    // Uses a new handler, since m_json has just saved and may answer without reading. An accepted
    // file gives the one stored item with its colour, a refused one gives an empty list.
    const auto work = [taken] {
        LegendProfilesJSONHandler fresh;
        fresh.setCurrentProjectTemplateId(QStringLiteral("tpl-1"));
        const QList<ProfileItem> items = fresh.readProfile(QStringLiteral("A"));
        return taken ? items.size() == 1 && items.first().defaultColor == "#010101"
                     : items.isEmpty();
    };
    // The limit is 8 << 20, or 8388608 bytes, half the read bound: a buffer reserved at the full
    // 16 MiB would not fit, while one sized to the small file does. The large file is checked
    // without a limit.
    if (padding == 0) {
        if (TestSupport::kSanitized)
            QSKIP("The sanitizers' shadow memory needs more address space than the bound.");
        QCOMPARE(TestSupport::runWithinAddressSpace(8 << 20, work),
                 TestSupport::BoundedRun::Passed);
    } else {
        LogCapture log;
        QVERIFY(work());
        QCOMPARE(log.linesContaining(QStringLiteral("Damaged legend file")).size(), 1);
    }
}

void TestLegendFiles::xmlCharacterXmlCannotCarryIsRefused_data()
{
    // XML 1.0 allows tab, line feed and carriage return below U+0020 and no other control
    // character. It also excludes U+FFFE and a surrogate without its partner, and escaping does
    // not help, since a character reference to them is not allowed either.
    QTest::addColumn<QString>("text");
    QTest::newRow("vertical tab") << QStringLiteral("a") + QChar(0x0B) + QStringLiteral("b");
    QTest::newRow("escape") << QStringLiteral("a") + QChar(0x1B) + QStringLiteral("b");
    QTest::newRow("U+FFFE") << QString(QChar(0xFFFE));
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
}

// Written, one such character would make the whole file unreadable on the next read.
void TestLegendFiles::xmlCharacterXmlCannotCarryIsRefused()
{
    QFETCH(QString, text);
    m_xml.saveProfilesSettings({legendItem(QStringLiteral("plain"), QString())},
                               QStringLiteral("A"), QStringLiteral("OBJ_A"));
    const QByteArray before = legendFileBytes(xmlPath());
    sentMessages();
    // The character sits in an item name here; further down it is the current profile and then
    // part of a caption. All three ways into the file have to be covered.
    m_xml.saveProfilesSettings({legendItem(QStringLiteral("item ") + text, QString())},
                               QStringLiteral("B"), QStringLiteral("OBJ_B"));
    QVERIFY(legendFileBytes(xmlPath()) == before);
    QCOMPARE(m_xml.getCurrentProfilesList(), QStringList{QStringLiteral("A")});
    QCOMPARE(sentMessages(), QStringList{QStringLiteral("Legend profile not saved")});
    // The update is refused as well, so A stays current. Its message is not checked, as the list
    // was compared before this call.
    m_xml.updateCurrentProfile(text);
    QCOMPARE(m_xml.getCurrentProfileFromSettingsFile(), QStringLiteral("A"));
    QVERIFY(!QFileInfo::exists(xmlPath() + QStringLiteral(".bad")));
    int exitCode = -1;
    runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xmlPath()}, &exitCode);
    QCOMPARE(exitCode, 0);

    // Into a missing file: no file, rather than one the next read sets aside.
    QVERIFY(QFile::remove(xmlPath()));
    m_xml.saveProfilesSettings({}, QStringLiteral("C") + text, QStringLiteral("OBJ_C"));
    QVERIFY(!QFileInfo::exists(xmlPath()));
    QVERIFY(m_xml.getCurrentProfilesList().isEmpty());
    QVERIFY(!QFileInfo::exists(xmlPath() + QStringLiteral(".bad")));
}

// Starts the tests with a QCoreApplication, as nothing here needs a window system. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLegendFiles)
#include "tst_legendfiles.moc"
