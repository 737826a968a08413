/*
 * Runs the camera profile library against real XML files: writer and reader, single profiles, the
 * manager that lists and copies them, the item model above it, and the settings file that holds
 * the startup profile's path. Nearly every test starts with a fresh CameraTree, writes files into
 * its folder and then compares returned values with what is on disk. CameraTree also supplies the
 * recording camera whose calls show what a loaded profile applies. Failure paths are provoked for
 * real, by a file size limit of zero, a killed child process, exhausted hard links or removed
 * write permission. Such process-wide or folder-wide changes have to be taken back within the
 * test, since the tests share one process.
 */
#include "camerafixture.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/camerasettings/cameramanager.h"
#include "libdevicebackend/camerasettings/cameraprofilesmanager.h"
#include "libdevicebackend/camerasettings/cameraprofilesmodel.h"
#include "libdevicebackend/camerasettings/cameraprofilexml.h"
#include "testsupport/logcapture.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamWriter>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Velk::CameraSettings;

namespace {

// A file that cannot be opened gives an empty array and no failure here, so the problem surfaces
// in the caller's comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Replaces the whole file, so one path can be given new content again and again within a test.
// QVERIFY in a helper returns from the helper alone: the failure is recorded, but the calling test
// goes on.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A larger number means an older file: 200 lies before 100 in the manager's list. Call it after
// the content is written, because writing sets the modification time to now.
void setAge(const QString &path, int secondsAgo)
{
    // The file has to be open for setFileTime to work, and ReadWrite leaves the content alone
    // where WriteOnly would truncate it.
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                     QFileDevice::FileModificationTime);
}

// The effective user decides here, because that is the identity the kernel checks file permissions
// against. Root passes those checks, so tests that take write permission away would prove nothing.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// Each private slot is one test. A slot whose name ends in _data fills a table, and the slot of
// the same name without the ending runs once per row of it.
class TestCameraProfiles : public QObject
{
    Q_OBJECT

private slots:
    // Takes four records through the writer and back. The bytes are compared with a stored file,
    // so a change in indentation, element order or number format fails here even if the reader
    // would still accept the result.
    void writtenProfileMatchesTheGoldenFile()
    {
        CameraTree tree;
        const QString path = tree.file(QStringLiteral("Golden.xml"));
        CameraElementParam exposure =
                entry(QStringLiteral("EXPOSURE_MODE"), 3, 0, 13, QStringLiteral("cam1"));
        // Value -1, minimum -3 and maximum 0 check that negative numbers survive. The camera
        // reference is removed rather than left empty, to cover a record that lacks the key
        // altogether.
        CameraElementParam gain = entry(QStringLiteral("GAIN"), -1, -3, 0, QString());
        gain.remove(QStringLiteral("cameraref"));
        // Of the four records this one has the type Invalid, which the writer leaves out. That is
        // why three come back, and why the GAIN record, last in the input at index 3, is found at
        // index 2.
        CameraElementParam invalid = entry(QStringLiteral("B_GAIN"), 1);
        invalid.replace(QStringLiteral("type"), QVariant::fromValue(CameraElement::Invalid));
        const QList<CameraElementParam> records{
                exposure, entry(QStringLiteral("R_GAIN"), 120, 0, 255, QStringLiteral("cam1")),
                invalid, gain};
        CameraProfileXmlWriter writer;
        QVERIFY(writer.writeElements(path, records));
        QCOMPARE(readAll(path), readAll(QStringLiteral(TEST_DATA_DIR "/camera-profile.xml")));
        // Needs xmllint on the search path. QProcess::execute returns a negative number when the
        // program cannot be started, so a machine without the tool fails here and does not pass
        // silently.
        QCOMPARE(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}),
                 0);

        CameraProfileXmlReader reader;
        QList<CameraElementParam> back;
        QVERIFY(reader.readElements(path, back));
        QCOMPARE(back.size(), 3);
        // Written without limits, read back with -1 for both.
        QCOMPARE(back.at(0).readInt(QStringLiteral("value")), 3);
        // The limits 0 and 13 given for EXPOSURE_MODE do not reach the file, while those of the
        // two gain records do, as the whole-record comparison of R_GAIN and the -3 of GAIN show.
        QCOMPARE(back.at(0).readInt(QStringLiteral("minimum_value")), -1);
        QCOMPARE(back.at(0).readInt(QStringLiteral("maximum_value")), -1);
        // R_GAIN has a camera reference and both limits, so all its keys must return with equal
        // values and types.
        QCOMPARE(back.at(1), records.at(1));
        QCOMPARE(back.at(2).readText(QStringLiteral("cameraref")), QString());
        QCOMPARE(back.at(2).readInt(QStringLiteral("minimum_value")), -3);
        // A list that is not empty is refused.
        QVERIFY(!reader.readElements(path, back));

        // Written again from what was read, the file is the same.
        QVERIFY(writer.writeElements(path, back));
        // A fresh writer writes over the file once more, which shows that nothing carried over in
        // the first writer is needed for the same result.
        CameraProfileXmlWriter().writeElements(path, back);
        // A new list is needed because the reader refuses one that already has entries.
        QList<CameraElementParam> again;
        QVERIFY(reader.readElements(path, again));
        QCOMPARE(again, back);
    }

    // Each row gives a file's text and what the two read calls make of it. Header and elements
    // have separate result columns because a file can pass the first and fail the second.
    void readerCases_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("headerRead");
        QTest::addColumn<bool>("elementsRead");
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<QList<int>>("values");
        // QByteArray has no arg(), so %1 is only a marker that replace() swaps for the row's
        // value. Each row replaces it in its own copy of the text.
        const QByteArray value = "<PROFILE readonly=\"TRUE\"><CAMERATEXT><VALUE>%1</VALUE>"
                                 "<PARAMETER>GAIN</PARAMETER></CAMERATEXT></PROFILE>";
        // An empty VALUE reads as -1, while text that is no number reads as 0 in the next row. The
        // two cases must stay distinguishable.
        QTest::newRow("empty value")
                << QByteArray(value).replace("%1", "") << true << true << "TRUE" << QList<int>{-1};
        QTest::newRow("value x") << QByteArray(value).replace("%1", "x") << true << true << "TRUE"
                                 << QList<int>{0};
        QTest::newRow("value -3") << QByteArray(value).replace("%1", "-3") << true << true << "TRUE"
                                  << QList<int>{-3};
        // Reading elements requires exactly one PROFILE: two fail here and none fails in the next
        // row, though the header can be read in both.
        QTest::newRow("two profiles") << QByteArray("<R><PROFILE/><PROFILE/></R>") << true << false
                                      << "false" << QList<int>{};
        QTest::newRow("no profile")
                << QByteArray("<R/>") << true << false << "false" << QList<int>{};
        // PROFILE may sit below another root and is still found for the elements. Its readonly
        // attribute is not picked up there, so "false" is expected despite readonly="true". The
        // comment and the unknown element X are skipped, and the record counts even without a
        // PARAMETER.
        QTest::newRow("inner profile")
                << QByteArray("<R><PROFILE readonly=\"true\"><!-- c --><X/><CAMERATEXT><VALUE>4"
                              "</VALUE></CAMERATEXT></PROFILE></R>")
                << true << true << "false" << QList<int>{4};
        // A file that does not parse fails both calls, so the empty readonly text in this row is
        // never compared.
        QTest::newRow("not well-formed") << QByteArray("<PROFILE><CAMERATEXT></PROFILE>") << false
                                         << false << "" << QList<int>{};
        // A document that declares an entity is refused by both calls, although it is well-formed
        // XML.
        QTest::newRow("entity declaration")
                << QByteArray("<!DOCTYPE P [<!ENTITY a \"aaaa\">]><PROFILE>&a;</PROFILE>") << false
                << false << "" << QList<int>{};
    }
    // Writes the row's text to a file and runs both read calls on it, independently of each other.
    void readerCases()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, headerRead);
        QFETCH(bool, elementsRead);
        QFETCH(QString, readOnly);
        QFETCH(QList<int>, values);
        CameraTree tree;
        // The second dot matters: the caption is the file name up to the first dot, so
        // "Case.one.xml" has to give "Case" and not "Case.one".
        const QString path = tree.file(QStringLiteral("Case.one.xml"));
        writeText(path, text);
        CameraProfileXmlReader reader;
        QHash<QString, QVariant> header;
        QCOMPARE(reader.readHeader(path, header), headerRead);
        // Header fields are only defined after a successful read, so rows with a failing header
        // stop at the return value.
        if (headerRead) {
            QCOMPARE(header.value(QStringLiteral("caption")).toString(), QStringLiteral("Case"));
            QCOMPARE(header.value(QStringLiteral("readonly")).toString(), readOnly);
        }
        QList<CameraElementParam> records;
        QCOMPARE(reader.readElements(path, records), elementsRead);
        // Values are gathered in file order, and the list comparison below checks number, order
        // and content at once. For failing rows it also requires that no records were left behind.
        QList<int> read;
        for (const CameraElementParam &record : qAsConst(records)) {
            read.append(record.readInt(QStringLiteral("value")));
            QCOMPARE(CameraElement::readType(record), CameraElement::CameraText);
        }
        QCOMPARE(read, values);
    }

    // Records belong to files in the camera profile folder. Elsewhere the writer still produces a
    // well-formed file and reports success, but without CAMERATEXT, and the reader reports success
    // with an empty list.
    void filesOutsideTheFolderCarryNoRecords()
    {
        CameraTree tree;
        const QString outside = tree.root.filePath(QStringLiteral("Elsewhere.xml"));
        QVERIFY(CameraProfileXmlWriter().writeElements(outside,
                                                       {entry(QStringLiteral("GAIN"), 1)}));
        QVERIFY(!readAll(outside).contains("CAMERATEXT"));
        QCOMPARE(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), outside}),
                 0);
        // This file was written inside the folder and does hold a GAIN record. Copying it out
        // tests the reader by itself, since the writer would have left the record out.
        QFile::copy(tree.writeProfile(QStringLiteral("In.xml"), {{QStringLiteral("GAIN"), 2}}),
                    tree.root.filePath(QStringLiteral("Copied.xml")));
        QList<CameraElementParam> records;
        QVERIFY(CameraProfileXmlReader().readElements(
                tree.root.filePath(QStringLiteral("Copied.xml")), records));
        QVERIFY(records.isEmpty());
    }

    // The flag is off for "false" in either case tested, "0" and an empty attribute. Other text,
    // such as "yes", turns it on, so an unexpected word protects the profile.
    void readOnlyAttribute_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void readOnlyAttribute()
    {
        QFETCH(QString, attribute);
        QFETCH(bool, readOnly);
        CameraTree tree;
        CameraProfile profile;
        QVERIFY(profile.load(tree.writeProfile(QStringLiteral("P.xml"), {}, attribute)));
        QCOMPARE(profile.getReadOnly(), readOnly);
        // Loading from the camera folder also sets the type, which save() needs in order to write
        // records.
        QCOMPARE(profile.getProfileType(), CameraProfile::Camera);
        // The flag is never stored: a saved file is always writable.
        QVERIFY(profile.save());
        QVERIFY(readAll(profile.getPath()).contains("readonly=\"false\""));
    }

    // The text form of each value type, as other element files of the unit read them.
    void textElementForms()
    {
        // Declared outside the inner block because the writer holds a pointer to it. The block
        // ends the writer's life before the bytes are compared.
        QByteArray bytes;
        {
            // Auto-formatting stays off and no document start is written, so the expected text is
            // one line without an XML declaration.
            QXmlStreamWriter writer(&bytes);
            writer.writeStartElement(QStringLiteral("R"));
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("T"),
                                                      QStringLiteral("a<b"));
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("I"), -255);
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("B"), true);
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("B"), false);
            // Colours are written as #AARRGGBB in lower-case hex, alpha first. Opaque green gives
            // #ff00ff00, and (171, 1, 16) with alpha 128 gives 80, ab, 01, 10.
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("C"),
                                                      QColor(0, 255, 0));
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("C"),
                                                      QColor(171, 1, 16, 128));
            // Doubles keep six significant digits and switch to an exponent when large or small:
            // 1234567 becomes 1.23457e+06, so the last digit is lost, while 0.5 stays as it is.
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("D"), 0.5);
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("D"), 1e7);
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("D"), 1234567.0);
            CameraProfileXmlWriter::createTextElement(writer, QStringLiteral("D"), 0.000012345678);
            writer.writeEndElement();
        }
        QCOMPARE(bytes, QByteArray("<R><T>a&lt;b</T><I>-255</I><B>true</B><B>false</B>"
                                   "<C>#ff00ff00</C><C>#80ab0110</C><D>0.5</D><D>1e+07</D>"
                                   "<D>1.23457e+06</D><D>1.23457e-05</D></R>"));
    }

    // A camera takes manual values only in a fitting mode, so the order of calls is part of the
    // contract and does not follow the file. GAIN stands before EXPOSURE_MODE in the file, yet
    // setAutoExposureMode has to be the first call.
    void loadingSendsModesBeforeValues()
    {
        CameraTree tree;
        const QString path = tree.writeProfile(QStringLiteral("Mixed.xml"),
                                               {{QStringLiteral("GAIN"), 10},
                                                {QStringLiteral("EXPOSURE_MODE"), 3},
                                                {QStringLiteral("R_GAIN"), 20},
                                                {QStringLiteral("WHITE_BALANCE_MODE"), 3},
                                                {QStringLiteral("EXPOSURE_COMPENSATION_ON_OFF"), 0},
                                                {QStringLiteral("B_GAIN"), 30},
                                                {QStringLiteral("EXPOSURE_VALUE"), 4},
                                                {QStringLiteral("SHUTTER_MANUAL_CONTROL"), 5},
                                                {QStringLiteral("APERTURE_MANUAL_CONTROL"), 6},
                                                {QStringLiteral("exposure_mode"), 0}});
        CameraProfile profile;
        QVERIFY(profile.load(path));
        QCOMPARE(profile.getName(), QStringLiteral("Mixed"));
        // Ten entries lead to eight calls. WHITE_BALANCE_MODE 3 causes none here, and neither does
        // the lower-case exposure_mode, since parameter names are matched with their case. The two
        // mode calls come first, then the values in file order.
        QCOMPARE(tree.camera.callNames(),
                 QStringList({QStringLiteral("setAutoExposureMode"),
                              QStringLiteral("setExposureCompMode"), QStringLiteral("setGainValue"),
                              QStringLiteral("setRGainValue"), QStringLiteral("setBGainValue"),
                              QStringLiteral("setExposureCompValue"),
                              QStringLiteral("setShutterValue"), QStringLiteral("setIrisValue")}));
        // Passed on unchanged. The lower-case entry with 0 would have shown up as another call if
        // it had been recognised.
        QCOMPARE(tree.camera.calls.at(0).args.first().toInt(), 3);
        // This value is translated: the file holds 0 for EXPOSURE_COMPENSATION_ON_OFF, and the
        // camera is sent 3.
        QCOMPARE(tree.camera.calls.at(1).args.first().toInt(), 3); // compensation off
        QCOMPARE(tree.camera.calls.last().args.first().toInt(), 6);

        // No camera: nothing applied, the profile still loads.
        CameraProfile::setCameraSource([] { return nullptr; });
        // The camera source is set on the class and not on one object, so this new profile is
        // without a camera too.
        CameraProfile second;
        // Applying the settings reports false without a camera, while load() succeeds, so a
        // profile can be opened and edited when no camera is there.
        QVERIFY(!second.loadCameraSettings(profile.m_elements));
        QVERIFY(second.load(path));

        // A failed load changes nothing.
        writeText(tree.file(QStringLiteral("Broken.xml")), "<PROFILE>");
        QVERIFY(!second.load(tree.file(QStringLiteral("Broken.xml"))));
        QCOMPARE(second.getName(), QStringLiteral("Mixed"));
        QCOMPARE(second.getPath(), path);
        // All ten entries are kept, including those that led to no camera call. A load must
        // therefore replace its contents only after the whole file has been read.
        QCOMPARE(second.m_elements.size(), 10);
    }

    // Two conditions decide whether an entry reaches the file: the profile must be of type Camera,
    // and the entry must have a parameter name.
    void savingKeepsOnlyNamedParameterEntries()
    {
        CameraTree tree;
        CameraProfile profile;
        // Setting a path inside the camera folder does not set the type. Only load() or
        // setProfileType() does that in this document's tests.
        profile.setPath(tree.file(QStringLiteral("S.xml")));
        CameraElementParam unnamed = entry(QString(), 1);
        profile.m_elements = {entry(QStringLiteral("GAIN"), 7), unnamed};
        // Not a camera profile: written with no records.
        QVERIFY(profile.save());
        QVERIFY(!readAll(profile.getPath()).contains("CAMERATEXT"));
        profile.setProfileType(CameraProfile::Camera);
        QVERIFY(profile.save());
        // One of the two entries is written; the unnamed one is dropped from the file but stays in
        // memory, as the comparison with the clone requires equal lists.
        QCOMPARE(readAll(profile.getPath()).count("<CAMERATEXT>"), 1);

        // The clone has the same path as its source and no parent, so the caller owns it and has
        // to delete it.
        CameraProfile *copy = profile.clone();
        QCOMPARE(copy->getPath(), profile.getPath());
        QCOMPARE(copy->m_elements, profile.m_elements);
        QCOMPARE(copy->getProfileType(), CameraProfile::Camera);
        QVERIFY(!copy->parent());
        delete copy;
    }

    // The settings file stores the startup profile as a path, so a rename that moved only the file
    // would leave that path pointing at nothing.
    void renameKeepsTheStartupProfile()
    {
        CameraTree tree;
        CameraProfile profile;
        QVERIFY(profile.load(
                tree.writeProfile(QStringLiteral("Night.xml"), {{QStringLiteral("GAIN"), 1}})));
        QVERIFY(CameraSettings::setDefaultProfile(profile.getPath()));
        QSignalSpy captions(&profile, &CameraProfile::captionChanged);
        // The caption "Day.2" is used whole for the file, Day.2.xml, but the name shown afterwards
        // is the part before the first dot, "Day".
        QVERIFY(profile.rename(QStringLiteral("Day.2")));
        QCOMPARE(profile.getPath(), tree.file(QStringLiteral("Day.2.xml")));
        QCOMPARE(profile.getName(), QStringLiteral("Day"));
        QCOMPARE(captions.count(), 1);
        QVERIFY(!QFile::exists(tree.file(QStringLiteral("Night.xml"))));
        QCOMPARE(CameraSettings::getDefaultProfile(), profile.getPath());

        // A file of the new name is never replaced, nor is the profile's own name taken again.
        const QString other = tree.writeProfile(QStringLiteral("Busy.xml"), {});
        const QByteArray otherBytes = readAll(other);
        // Refused because Busy.xml exists. The bytes are compared as well, since a file replaced
        // and then reported as a failure would still be lost.
        QVERIFY(!profile.rename(QStringLiteral("Busy")));
        QCOMPARE(readAll(other), otherBytes);
        // The profile's own file already has this name, so the check for an existing file applies
        // to it too, and it must not be removed on the way.
        QVERIFY(!profile.rename(QStringLiteral("Day.2")));
        QCOMPARE(profile.getPath(), tree.file(QStringLiteral("Day.2.xml")));
        QVERIFY(QFile::exists(profile.getPath()));
    }

    // Renaming takes two steps, moving the file and storing the new startup path. When the second
    // fails the first must be taken back, or the settings would name a file that is gone.
    void renameThatCannotKeepTheStartupProfileIsUndone()
    {
        CameraTree tree;
        CameraProfile profile;
        const QString path =
                tree.writeProfile(QStringLiteral("Night.xml"), {{QStringLiteral("GAIN"), 1}});
        QVERIFY(profile.load(path));
        QVERIFY(CameraSettings::setDefaultProfile(path));
        QSignalSpy captions(&profile, &CameraProfile::captionChanged);
        // Starts as true so that the check after the block can only pass through the result of
        // rename() itself.
        bool renamed = true;
        {
            // The rename needs no room; storing the new startup path does.
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it
            // lets the write fail with an error that the library can handle.
            const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit empty = saved;
            // Only the soft limit drops to 0. The hard limit is kept, because an unprivileged
            // process may raise the soft one back up to it but could not raise a lowered hard
            // limit.
            empty.rlim_cur = 0;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &empty), 0);
            // The result is stored and checked later: a failing check here would leave the
            // function with the limit still in force, and later tests could write no files.
            renamed = profile.rename(QStringLiteral("Day"));
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previousHandler);
        }
        QVERIFY(!renamed);
        // No caption signal at all is expected, not one for the change and another for its
        // undoing.
        QCOMPARE(captions.count(), 0);
        QCOMPARE(profile.getPath(), path);
        QCOMPARE(profile.getName(), QStringLiteral("Night"));
        QVERIFY(QFile::exists(path));
        QVERIFY(!QFile::exists(tree.file(QStringLiteral("Day.xml"))));
        QCOMPARE(CameraSettings::getDefaultProfile(), path);
    }

    // The caption becomes a file name, so the rows cover text that could leave the folder, hide
    // the file or break a line, along with length: 54 characters are allowed and 55 are not.
    void unsafeCaptionsAreRefused_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("empty") << QString();
        QTest::newRow("55 characters") << QString(55, QLatin1Char('a'));
        QTest::newRow("parent") << "../x";
        QTest::newRow("dots") << "..";
        QTest::newRow("separator") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("leading dot") << ".hidden";
        QTest::newRow("control") << QStringLiteral("a\u0001b");
        QTest::newRow("line break") << "a\nb";
    }
    // Sends each caption through the check itself, through rename() and through clone(), so that
    // neither way of naming a file can skip the check.
    void unsafeCaptionsAreRefused()
    {
        QFETCH(QString, caption);
        CameraTree tree;
        QVERIFY(!CameraProfile::isSafeCaption(caption));
        CameraProfile profile;
        QVERIFY(profile.load(tree.writeProfile(QStringLiteral("Safe.xml"), {})));
        QVERIFY(!profile.rename(caption));
        QCOMPARE(profile.getPath(), tree.file(QStringLiteral("Safe.xml")));
        CameraProfilesManager manager;
        QCOMPARE(manager.getProfiles().size(), 1);
        // Adding "x" keeps the captions unfit: ".." becomes "..x", which still starts with a dot.
        // The exception is the empty row, where it gives the good caption "x". An empty caption
        // itself would not be refused by clone(), which then makes up a name.
        QVERIFY(!manager.clone(manager.getProfiles().first(), caption + QStringLiteral("x"))
                || caption.isEmpty());
        // Safe.xml alone, or Safe.xml and x.xml for the empty row. Hidden files are counted so
        // that a name such as ".hiddenx.xml" cannot slip through unseen.
        QCOMPARE(QDir(tree.folder()).entryList(QDir::Files | QDir::Hidden).size(),
                 caption.isEmpty() ? 2 : 1);
        // Looks for a file that "../x" might have placed above the folder.
        QCOMPARE(QDir(tree.root.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // Follows one manager through listing, copying and deleting. The steps build on one another:
    // names taken by earlier copies decide which names later ones get.
    void managerListsClonesAndDeletes()
    {
        CameraTree tree;
        setAge(tree.writeProfile(QStringLiteral("A.xml"), {}), 100);
        setAge(tree.writeProfile(QStringLiteral("B.xml"), {}), 200);
        setAge(tree.writeProfile(QStringLiteral("Night.xml"), {{QStringLiteral("GAIN"), 3}}), 50);
        writeText(tree.file(QStringLiteral("Broken.xml")), "<PROFILE");
        // Ages of 200, 100, 50 and 10 seconds give the order B, A, Night, Broken, oldest first.
        // The time is set after writing, and notes.txt is left out because it is no .xml file.
        setAge(tree.file(QStringLiteral("Broken.xml")), 10);
        writeText(tree.file(QStringLiteral("notes.txt")), "x");
        CameraProfilesManager manager;
        QCOMPARE(manager.getProfilesPath(),
                 QStringList({QStringLiteral("B.xml"), QStringLiteral("A.xml"),
                              QStringLiteral("Night.xml"), QStringLiteral("Broken.xml")}));
        QCOMPARE(manager.getProfiles().size(), 4);
        // A file that cannot be parsed keeps its row, with an empty name and type Unknown. It can
        // be seen but not copied, and a null source is refused in the same way.
        QCOMPARE(manager.getProfiles().last()->getName(), QString());
        QCOMPARE(manager.getProfiles().last()->getProfileType(), CameraProfile::Unknown);
        QVERIFY(!manager.clone(manager.getProfiles().last(), QString()));
        QVERIFY(!manager.clone(nullptr, QString()));

        CameraProfile *night = manager.findProfileByName(QStringLiteral("Night"));
        QVERIFY(night);
        // Set in memory on the source to show that a copy does not inherit it. A copy that was
        // read-only could not be edited and saved in place.
        night->setReadOnly(true);
        // Without a caption the name is built from the source's, with "(copy)" added.
        CameraProfile *first = manager.clone(night, QString());
        QVERIFY(first);
        QCOMPARE(first->getName(), QStringLiteral("Night(copy)"));
        QVERIFY(!first->getReadOnly());
        // Spaces alone count as no caption. "Night(copy)" is taken by now, so the count starts at
        // 1.
        CameraProfile *second = manager.clone(night, QStringLiteral("   "));
        QCOMPARE(second->getName(), QStringLiteral("Night(copy 1)"));
        QCOMPARE(second->getPath(), tree.file(QStringLiteral("Night(copy 1).xml")));
        // Copying a copy raises its count and does not add a second ending: "Night(copy 1)" leads
        // to "Night(copy 2)", not "Night(copy 1)(copy)".
        QCOMPARE(manager.clone(second, QString())->getName(), QStringLiteral("Night(copy 2)"));
        QList<CameraElementParam> saved;
        QVERIFY(CameraProfileXmlReader().readElements(second->getPath(), saved));
        QCOMPARE(saved.size(), 1);

        // Only an exact file name blocks a caption; any entry of that name does.
        writeText(tree.file(QStringLiteral("day.xml")), "<PROFILE/>");
        // day.xml does not stand in the way of Day.xml, so this check expects a file system that
        // tells upper and lower case apart.
        QCOMPARE(manager.clone(night, QStringLiteral("Day"))->getName(), QStringLiteral("Day"));
        // A folder with the name of the wanted file blocks it as well, so the test for a free name
        // must ask whether the entry exists and not whether it is a file.
        QVERIFY(QDir().mkdir(tree.file(QStringLiteral("Dusk.xml"))));
        QCOMPARE(manager.clone(night, QStringLiteral("Dusk"))->getName(),
                 QStringLiteral("Dusk(copy)"));
        // A free name comes back unchanged, even with the unusual ending without a space.
        QCOMPARE(manager.checkDuplicates(QStringLiteral("Night(copy3)")),
                 QStringLiteral("Night(copy3)"));
        writeText(tree.file(QStringLiteral("Night(copy3).xml")), "<PROFILE/>");
        // Now taken, the ending is read as count 3 and continues with 4, written in the usual form
        // with a space.
        QCOMPARE(manager.checkDuplicates(QStringLiteral("Night(copy3)")),
                 QStringLiteral("Night(copy 4)"));
        // A count at the largest number an int holds goes on past it, not to a negative one.
        writeText(tree.file(QStringLiteral("Night(copy 2147483647).xml")), "<PROFILE/>");
        // 2147483647 + 1 in a 32-bit int would overflow, so the count needs a wider type:
        // 2147483648 is expected.
        QCOMPARE(manager.checkDuplicates(QStringLiteral("Night(copy 2147483647)")),
                 QStringLiteral("Night(copy 2147483648)"));

        // Deleting: the startup profile falls back to the default, another leaves it alone.
        QVERIFY(CameraSettings::setDefaultProfile(first->getPath()));
        // remove() deletes the file and takes the profile off the list but leaves the object
        // alive. The caller deletes it, which also allows the list to be checked against the
        // pointer first.
        QVERIFY(manager.remove(second));
        QCOMPARE(CameraSettings::getDefaultProfile(), first->getPath());
        QVERIFY(!manager.getProfiles().contains(second));
        delete second;
        QVERIFY(manager.remove(first));
        // The file of the startup profile is gone, so the stored path changes to that of the
        // system default.
        QCOMPARE(CameraSettings::getDefaultProfile(),
                 CameraSettings::xmlDefaultCameraProfilePath());
        delete first;
        CameraProfile *a = manager.findProfileByName(QStringLiteral("A"));
        // Deletes the file behind the manager's back. remove() then fails and keeps the profile
        // listed, so list and return value agree.
        QFile::remove(a->getPath());
        QVERIFY(!manager.remove(a));
        QVERIFY(manager.getProfiles().contains(a));
        QVERIFY(!manager.findProfileByName(QStringLiteral("Nobody")));
    }

    // A copy has to be complete or absent. After a failed write there must be no list entry, no
    // object returned and no file that keeps the name occupied.
    void copyThatCannotBeSavedIsNotListed()
    {
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Night.xml"), {{QStringLiteral("GAIN"), 3}});
        CameraProfilesManager manager;
        CameraProfile *night = manager.findProfileByName(QStringLiteral("Night"));
        QVERIFY(night);
        // No file may grow beyond nothing: the name is claimed, the profile's text not written.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // As in the rename test, the signal is ignored so that the write fails with an error, and
        // only the soft limit is lowered so that it can be raised again.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit empty = saved;
        empty.rlim_cur = 0;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &empty), 0);
        CameraProfile *copy = manager.clone(night, QStringLiteral("Day"));
        // Limit and handler are restored before the first check of the result, because a failing
        // check returns at once.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(!copy);
        QCOMPARE(manager.getProfiles(), QList<CameraProfile *>{night});
        QVERIFY(!QFile::exists(tree.file(QStringLiteral("Day.xml"))));
        // The name is free again.
        copy = manager.clone(night, QStringLiteral("Day"));
        QVERIFY(copy);
        QCOMPARE(copy->getName(), QStringLiteral("Day"));
        QVERIFY(manager.remove(copy));
        delete copy;
    }

    // A copy killed while its text is written leaves no profile file under the copy's name.
    void copyKilledWhileWritingLeavesNoProfile()
    {
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Night.xml"), {{QStringLiteral("GAIN"), 3}});
        CameraProfilesManager manager;
        CameraProfile *night = manager.findProfileByName(QStringLiteral("Night"));
        QVERIFY(night);
        // The child gets its own copy of the manager and works on the same folder, so it can be
        // killed in the middle of a write while the parent stays alive to look at the files.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The first byte of the profile's text ends the process, as a kill there would.
            std::signal(SIGXFSZ, SIG_DFL);
            // Zero for both soft and hard limit. With no core size the kill leaves no core file,
            // and with no file size the first byte written raises SIGXFSZ.
            rlimit none{};
            ::setrlimit(RLIMIT_CORE, &none);
            ::setrlimit(RLIMIT_FSIZE, &none);
            // Not expected to return. If it does, _exit(0) ends the child without running
            // destructors or the remaining tests, and the parent sees a normal exit where it
            // expects a signal.
            manager.clone(night, QStringLiteral("Day"));
            ::_exit(0);
        }
        int status = 0;
        // Waits for the child to be gone before the folder is read, and collects its status so
        // that no zombie remains.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        // Checks that the size limit was the cause, since a crash for another reason would prove
        // nothing about an interrupted write.
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
        QVERIFY(!QFile::exists(tree.file(QStringLiteral("Day.xml"))));
        // The next start lists only the whole profile, and the name is free for a copy.
        CameraProfilesManager restarted;
        // A new manager reads the folder as a restart would. Anything the killed write left behind
        // must not show up as a profile.
        QCOMPARE(restarted.getProfilesPath(), QStringList{QStringLiteral("Night.xml")});
        CameraProfile *copy =
                restarted.clone(restarted.getProfiles().first(), QStringLiteral("Day"));
        QVERIFY(copy);
        QCOMPARE(copy->getName(), QStringLiteral("Day"));
    }

    // The screens take captions of up to 54 characters; their copies get a longer one.
    void longestCaptionCanBeCopied()
    {
        CameraTree tree;
        // The ending is added to a caption already at the limit, so the copy's name has 54 + 6 =
        // 60 characters. The limit applies to captions that are typed in, not to names the library
        // builds.
        const QString caption(CameraProfile::MaximumCaptionLength, QLatin1Char('L'));
        tree.writeProfile(caption + QStringLiteral(".xml"), {{QStringLiteral("GAIN"), 3}});
        auto *cameraManager = new CameraManager;
        auto *model = new CameraProfilesModel(cameraManager);
        // clone() on a row returns the row of the new profile: one profile at row 0 gives 1.
        QCOMPARE(model->clone(0), 1);
        CameraProfile *copy = model->profilesManager().getProfiles().at(1);
        QCOMPARE(copy->getName(), caption + QStringLiteral("(copy)"));
        QVERIFY(QFile::exists(tree.file(caption + QStringLiteral("(copy).xml"))));
        // Copies the copy. The name goes on to "(copy 1)" with 62 characters, so a source that is
        // already over the limit can still be copied.
        QCOMPARE(model->clone(1), 2);
        QCOMPARE(model->profilesManager().getProfiles().at(2)->getName(),
                 caption + QStringLiteral("(copy 1)"));
        delete cameraManager;
    }

    // A copy shows the caption that its file gives it when the folder is read again.
    void copyCaptionWithADotIsItsFilesBaseName()
    {
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Night.xml"), {{QStringLiteral("GAIN"), 3}});
        CameraProfilesManager manager;
        CameraProfile *copy = manager.clone(manager.findProfileByName(QStringLiteral("Night")),
                                            QStringLiteral("Day.2"));
        QVERIFY(copy);
        // The file keeps the full caption, and only the name shown is cut at the first dot.
        QCOMPARE(copy->getPath(), tree.file(QStringLiteral("Day.2.xml")));
        CameraProfilesManager restarted;
        QCOMPARE(restarted.getProfiles().size(), 2);
        // The copy was written after Night.xml, so it stands last in a list sorted from oldest to
        // newest.
        QCOMPARE(copy->getName(), restarted.getProfiles().last()->getName());
        QCOMPARE(copy->getName(), QStringLiteral("Day"));
    }

    // A file that cannot take one more link of its name, as on a file system without links.
    void renameNeedsNoSecondLink()
    {
        CameraTree tree;
        CameraProfile profile;
        QVERIFY(profile.load(tree.writeProfile(QStringLiteral("Night.xml"), {})));
        // Hard links cannot cross file systems, so the folder for them is made in the same tree as
        // the profile.
        const QString links = tree.root.filePath(QStringLiteral("links"));
        QVERIFY(QDir().mkpath(links));
        const QByteArray target = QFile::encodeName(profile.getPath());
        int error = 0;
        // Adds links to one file until the system refuses. The limit depends on the file system,
        // 65000 on ext4 for instance, so 100000 tries are enough there to reach it. The loop stops
        // at the first error of whatever kind, with errno saved right after the failing call.
        for (int i = 0; i < 100000 && !error; ++i) {
            const QByteArray link = QFile::encodeName(links + QStringLiteral("/%1").arg(i));
            if (::link(target.constData(), link.constData()) != 0)
                error = errno;
        }
        // Only EMLINK means that the file is at its limit. With another error, or none, the
        // situation wanted here was not reached, and a pass would say nothing.
        if (error != EMLINK)
            QSKIP("the file system here sets no limit to a file's links");
        // A rename made by linking the new name and then removing the old one would fail at this
        // point. It has to work without a further link.
        QVERIFY(profile.rename(QStringLiteral("Day")));
        QCOMPARE(profile.getPath(), tree.file(QStringLiteral("Day.xml")));
        QVERIFY(QFile::exists(profile.getPath()));
        QVERIFY(!QFile::exists(tree.file(QStringLiteral("Night.xml"))));
    }

    // Callers outside the library read these: the default profile's place on the unit and the
    // log source that every camera settings line carries.
    void publicConstants()
    {
        QCOMPARE(CameraSettings::m_defaultCameraProfileFile,
                 QStringLiteral("/media/userdata/camera/VelkCameraSystemDefault.xml"));
        // The constant is only the ending of the path in use, because the tests place a root
        // folder in front of it.
        QVERIFY(CameraSettings::xmlDefaultCameraProfilePath().endsWith(
                CameraSettings::m_defaultCameraProfileFile));
        // Compared with the shared constant and then with the literal text. The second check
        // catches a change that alters both constants together.
        QCOMPARE(CameraProfilesModel::LOGGING_CATEGORY, Velk::Backend::LogSourceCameraSettings);
        QCOMPARE(CameraProfilesModel::LOGGING_CATEGORY, QStringLiteral("CameraSettingsLibrary"));
    }

    // The names tried are "(copy)" and "(copy 1)" to "(copy 99)", 1 + 99 = 100 in all. With these
    // taken, the search ends with an empty name and clone() returns null, so no existing file is
    // overwritten.
    void cloneGivesUpAfterAHundredNames()
    {
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Full.xml"), {});
        writeText(tree.file(QStringLiteral("Full(copy).xml")), "<PROFILE/>");
        for (int i = 1; i < 100; ++i)
            writeText(tree.file(QStringLiteral("Full(copy %1).xml").arg(i)), "<PROFILE/>");
        CameraProfilesManager manager;
        CameraProfile *full = manager.findProfileByName(QStringLiteral("Full"));
        QVERIFY(full);
        // The last name tried is the one most likely to be reused by mistake when the search ends,
        // so its bytes are compared afterwards.
        const QByteArray last = readAll(tree.file(QStringLiteral("Full(copy 99).xml")));
        QVERIFY(manager.checkDuplicates(QStringLiteral("Full")).isEmpty());
        QVERIFY(!manager.clone(full, QString()));
        QCOMPARE(readAll(tree.file(QStringLiteral("Full(copy 99).xml"))), last);
        // One gap is enough: the search takes the first free name from the start and does not
        // continue after the highest count.
        QFile::remove(tree.file(QStringLiteral("Full(copy 57).xml")));
        QCOMPARE(manager.clone(full, QString())->getName(), QStringLiteral("Full(copy 57)"));
    }

    // Follows one model through selecting, editing, saving, reverting and deleting. Row numbers
    // below depend on all earlier steps, since each copy is added at the end and each removal
    // moves the later rows up.
    void modelRowsCurrentProfileAndSaving()
    {
        CameraTree tree;
        // Ages of 300, 200 and 100 seconds fix the rows: the read-only system default is 0, Day is
        // 1 and Night is 2.
        setAge(tree.writeProfile(QStringLiteral("VelkCameraSystemDefault.xml"),
                                 {{QStringLiteral("GAIN"), 1}}, QStringLiteral("true")),
               300);
        setAge(tree.writeProfile(QStringLiteral("Day.xml"), {{QStringLiteral("GAIN"), 2}}), 200);
        setAge(tree.writeProfile(QStringLiteral("Night.xml"), {{QStringLiteral("GAIN"), 3}}), 100);
        auto *cameraManager = new CameraManager;
        auto *model = new CameraProfilesModel(cameraManager);
        // Watches the model from here on and reports a test failure when row counts, indexes and
        // change signals do not fit together.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The builder's part: elements from the current profile.
        connect(model, &CameraProfilesModel::currentProfileCameraChanged, model,
                [cameraManager](CameraProfile *profile) {
                    // Old elements go first, or those of the previous profile would mix with the
                    // new ones. A null profile leaves the list empty.
                    cameraManager->clearElements();
                    if (!profile)
                        return;
                    for (const CameraElementParam &param : qAsConst(profile->m_elements)) {
                        // The object is created for its constructor's effect: it carries the
                        // record's values over to the new element and is gone at the end of the
                        // line.
                        CameraElementDatasource fill(cameraManager->createCameraText(), param);
                    }
                });
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->data(model->index(2), CameraProfilesModel::IndexRole).toInt(), 2);
        QVERIFY(!model->data(model->index(2), Qt::DecorationRole).isValid());
        // 256 is Qt::UserRole, the first role number free for applications.
        QCOMPARE(model->roleNames().value(256), QByteArray("index"));
        QVERIFY(!model->getCurrentCameraProfile());
        QCOMPARE(model->currentCameraProfileIndex(), -1);

        QSignalSpy current(model, &CameraProfilesModel::currentProfileCameraChanged);
        QSignalSpy rows(model, &CameraProfilesModel::currentCameraProfileIndexChanged);
        QVERIFY(!model->setCurrentCameraProfileByIndex(-1));
        // With three rows the last valid one is 2, so 3 is just past the end. Rejected rows must
        // send no signal, which the sum of both counts checks.
        QVERIFY(!model->setCurrentCameraProfileByIndex(3));
        QCOMPARE(current.count() + rows.count(), 0);

        // A name that matches no profile selects the system default, and the choice is stored as
        // the startup profile.
        model->setCameraProfileByName(QStringLiteral("Unknown"));
        CameraProfile *fallback = model->getCurrentCameraProfile();
        QVERIFY(fallback);
        QCOMPARE(fallback->getName(), QStringLiteral("VelkCameraSystemDefault"));
        QCOMPARE(CameraSettings::getDefaultProfile(), fallback->getPath());
        // Selecting the profile that is already current succeeds but sends no second signal, so
        // the elements are not rebuilt and edits survive.
        QVERIFY(model->setCurrentCameraProfile(fallback));
        QCOMPARE(current.count(), 1);

        // A read-only profile: edits are kept but not saved in place.
        QVERIFY(model->setCameraParameter(QStringLiteral("GAIN"), QStringLiteral("44")));
        QVERIFY(model->isCurrentCameraProfileChanged());
        QVERIFY(!model->getSaveEnabled());
        const QByteArray original = readAll(fallback->getPath());
        // A read-only profile is saved into a new copy. The row count goes from 3 to 4, the edit
        // 44 lands in the copy, and the source stays current with its file unchanged and nothing
        // pending.
        model->saveCurrentCameraProfile(QString());
        QCOMPARE(readAll(fallback->getPath()), original);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->getCurrentCameraProfile(), fallback);
        QVERIFY(!model->isCurrentCameraProfileChanged());
        QList<CameraElementParam> copied;
        QVERIFY(CameraProfileXmlReader().readElements(
                tree.file(QStringLiteral("VelkCameraSystemDefault(copy).xml")), copied));
        QCOMPARE(copied.first().readInt(QStringLiteral("value")), 44);

        // A writable one saves in place; another profile is chosen by row.
        QVERIFY(model->setCurrentCameraProfileByIndex(1));
        QCOMPARE(rows.last().first().toInt(), 1);
        CameraProfile *day = model->getCurrentCameraProfile();
        QCOMPARE(day->getName(), QStringLiteral("Day"));
        QVERIFY(model->setCameraParameter(QStringLiteral("GAIN"), QStringLiteral("9")));
        QVERIFY(model->getSaveEnabled());
        model->saveCurrentCameraProfile(QString());
        QVERIFY(!model->getSaveEnabled());
        QVERIFY(readAll(day->getPath()).contains("<VALUE>9</VALUE>"));
        // 9 was saved and 10 was not, so the revert must give 9. The 2 from the start of the test
        // would mean that saving had not updated the profile in memory.
        model->setCameraParameter(QStringLiteral("GAIN"), QStringLiteral("10"));
        model->revertCurrentCameraProfile();
        QVERIFY(!model->isCurrentCameraProfileChanged());
        QCOMPARE(cameraManager->getElement(0)->getValue(), 9);

        // Deleting another row keeps the current profile and its pending edits.
        model->setCameraParameter(QStringLiteral("GAIN"), QStringLiteral("11"));
        // The rows are now the default, Day, Night, the default's copy and Day's copy, so the new
        // one is row 4.
        QCOMPARE(model->clone(1), 4);
        const int before = current.count();
        QVERIFY(!model->remove(0)); // read-only
        // Removes Night. Day stays at row 1 and must remain current without a new signal, since
        // that signal would rebuild the elements and drop the pending 11.
        QVERIFY(model->remove(2));
        QCOMPARE(model->getCurrentCameraProfile(), day);
        QCOMPARE(current.count(), before);
        QVERIFY(model->isCurrentCameraProfileChanged());
        QVERIFY(!QFile::exists(tree.file(QStringLiteral("Night.xml"))));
        // Row -1 names no profile and gives -1 back, while the overload that takes a pointer
        // refuses null.
        QCOMPARE(model->clone(-1), -1);
        QVERIFY(!model->clone(nullptr));

        // Deleting the current one moves to the last camera profile.
        QVERIFY(model->remove(model->currentCameraProfileIndex()));
        QCOMPARE(model->getCurrentCameraProfile()->getName(), QStringLiteral("Day(copy)"));
        delete cameraManager;
    }

    // A save that fails must lose nothing: the file keeps its old bytes, the edit stays pending
    // and saving stays enabled for another try.
    void failedSaveKeepsTheEditsPending()
    {
        CameraTree tree;
        const QString path =
                tree.writeProfile(QStringLiteral("Day.xml"), {{QStringLiteral("GAIN"), 2}});
        auto *cameraManager = new CameraManager;
        auto *model = new CameraProfilesModel(cameraManager);
        connect(model, &CameraProfilesModel::currentProfileCameraChanged, model,
                [cameraManager](CameraProfile *profile) {
                    cameraManager->clearElements();
                    for (const CameraElementParam &param : qAsConst(profile->m_elements)) {
                        CameraElementDatasource fill(cameraManager->createCameraText(), param);
                    }
                });
        QVERIFY(model->setCurrentCameraProfileByIndex(0));
        CameraProfile *day = model->getCurrentCameraProfile();
        QVERIFY(model->setCameraParameter(QStringLiteral("GAIN"), QStringLiteral("9")));
        const QByteArray original = readAll(path);
        {
            // No file may grow: the save cannot write a byte.
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit empty = saved;
            empty.rlim_cur = 0;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &empty), 0);
            // saveCurrentCameraProfile returns nothing that is checked here, so its failure is
            // judged by the file and the pending state below.
            model->saveCurrentCameraProfile(QString());
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previousHandler);
        }
        QCOMPARE(readAll(path), original);
        QVERIFY(model->isCurrentCameraProfileChanged());
        QVERIFY(model->getSaveEnabled());
        // The profile in memory still holds 2. If the edit 9 had been stored there before the
        // write succeeded, the revert below could not bring back the saved value.
        QCOMPARE(day->m_elements.first().readInt(QStringLiteral("value")), 2);
        // A revert goes back to what the file holds.
        model->revertCurrentCameraProfile();
        QCOMPARE(cameraManager->getElement(0)->getValue(), 2);
        // With room again the same edit is saved.
        QVERIFY(model->setCameraParameter(QStringLiteral("GAIN"), QStringLiteral("9")));
        model->saveCurrentCameraProfile(QString());
        QVERIFY(readAll(path).contains("<VALUE>9</VALUE>"));
        QVERIFY(!model->isCurrentCameraProfileChanged());
        delete cameraManager;
    }

    void deletingTheLastProfileReturnsFalse()
    {
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Only.xml"), {});
        auto *cameraManager = new CameraManager;
        auto *model = new CameraProfilesModel(cameraManager);
        QVERIFY(model->setCurrentCameraProfileByIndex(0));
        // Row and file are gone although the result is false. With no profile left there is none
        // to make current, so false must not be read as "nothing was deleted".
        QVERIFY(!model->remove(0));
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(!model->getCurrentCameraProfile());
        QVERIFY(!QFile::exists(tree.file(QStringLiteral("Only.xml"))));
        delete cameraManager;
    }

    void settingsFileCases()
    {
        CameraTree tree;
        QVERIFY(!CameraSettings::xmlSettingsPath().contains(QStringLiteral("//")));
        // A null string stands for "no startup profile". The tests ask for isNull() and not
        // isEmpty(), so an empty but non-null string would fail.
        QVERIFY(CameraSettings::getDefaultProfile().isNull());
        const QString path = CameraSettings::xmlSettingsPath();
        // The line breaks and spaces around the path must be trimmed, and the unknown element
        // OTHER must not disturb the search.
        writeText(path, "<?xml version=\"1.0\"?><CAMERA><OTHER/><PROFILES><CURRENT>\n  /a/b.xml "
                        "\n</CURRENT></PROFILES></CAMERA>");
        QCOMPARE(CameraSettings::getDefaultProfile(), QStringLiteral("/a/b.xml"));
        writeText(path, "<CAMERA/>");
        QVERIFY(CameraSettings::getDefaultProfile().isNull());
        // Exactly one CAMERA element is required. With two it would be unclear which path counts,
        // so there is no result.
        writeText(path, "<R><CAMERA/><CAMERA/></R>");
        QVERIFY(CameraSettings::getDefaultProfile().isNull());
        writeText(path, "<CAMERA>");
        QVERIFY(CameraSettings::getDefaultProfile().isNull());

        // Storing a path works over the broken file left by the previous step, because the file is
        // written anew and not edited.
        QVERIFY(CameraSettings::setDefaultProfile(QStringLiteral("/x/y.xml")));
        // Fixes the exact bytes: the declaration, four spaces for each level and a line break at
        // the end.
        QCOMPARE(readAll(path), QByteArray("<?xml version=\"1.0\"?>\n<CAMERA>\n    <PROFILES>\n"
                                           "        <CURRENT>/x/y.xml</CURRENT>\n    </PROFILES>\n"
                                           "</CAMERA>\n"));
        QCOMPARE(CameraSettings::getDefaultProfile(), QStringLiteral("/x/y.xml"));
    }

    // The template is copied once; every outcome is logged under the library's source name.
    void settingsFileTemplateAndMessages()
    {
        CameraTree tree;
        // The level is padded to seven characters, so "error" is followed by two spaces and "info"
        // by three. The tag must match exactly.
        const QString error = QStringLiteral("[Log][error  ]");
        const QString info = QStringLiteral("[Log][info   ]");
        const QString source = QStringLiteral("CameraSettingsLibrary");
        const QString templatePath = CameraSettings::xmlConfigPath();
        const QString working = CameraSettings::xmlSettingsPath();
        QVERIFY(!QFile::exists(templatePath));
        {
            // Every capture lives in its own block, so that it holds only the lines of the calls
            // in that block.
            LogCapture log;
            QVERIFY(CameraSettings::getDefaultProfile().isNull());
            // Neither the template nor the working file exists, so exactly one error is expected.
            // The leading space is part of the message.
            QCOMPARE(log.texts(qPrintable(error), source),
                     QStringList{QStringLiteral(" Cannot open camera xml settings file")});
        }
        QVERIFY(QDir().mkpath(QFileInfo(templatePath).path()));
        writeText(templatePath, "<?xml version=\"1.0\"?><CAMERA><PROFILES><CURRENT>/t/p.xml"
                                "</CURRENT></PROFILES><EXTRA>kept</EXTRA></CAMERA>");
        {
            LogCapture log;
            // The working file does not exist yet, so this call copies the template and then reads
            // the copy.
            QCOMPARE(CameraSettings::getDefaultProfile(), QStringLiteral("/t/p.xml"));
            // With the template deleted, the text found next can only come from the working file.
            // EXTRA shows that the file was copied whole and not rebuilt from the path.
            QFile::remove(templatePath);
            QCOMPARE(readAll(working).contains("<EXTRA>kept</EXTRA>"), true);
            QCOMPARE(log.texts(qPrintable(info), source),
                     QStringList{QStringLiteral("Startup Camera profile path: /t/p.xml")});
            QVERIFY(log.texts(qPrintable(error), source).isEmpty());
        }
        // A null message means that no error may be logged for that text.
        struct Case
        {
            QByteArray text;
            QString message;
        };
        // A CAMERA element without PROFILES or CURRENT is an ordinary state and stays silent. A
        // number of CAMERA elements other than one, here two or none, is logged as an error.
        const QList<Case> cases = {
                {"<CAMERA><OTHER/></CAMERA>", QString()},
                {"<CAMERA><PROFILES/></CAMERA>", QString()},
                {"<R><CAMERA/><CAMERA/></R>", QStringLiteral("Element size is not correct.")},
                {"<R/>", QStringLiteral("Element size is not correct.")},
        };
        // The capture starts after the text is written, and the info list must be empty too, since
        // a startup path is only announced when one was found.
        for (const Case &c : cases) {
            writeText(working, c.text);
            LogCapture log;
            QVERIFY(CameraSettings::getDefaultProfile().isNull());
            const QStringList expected =
                    c.message.isNull() ? QStringList() : QStringList{c.message};
            QCOMPARE(log.texts(qPrintable(error), source), expected);
            QVERIFY(log.texts(qPrintable(info), source).isEmpty());
        }
        {
            writeText(working, "<CAMERA>");
            LogCapture log;
            QVERIFY(CameraSettings::getDefaultProfile().isNull());
            const QStringList errors = log.texts(qPrintable(error), source);
            // The text comes from the XML parser, so only the number of messages and the presence
            // of some text are checked.
            QCOMPARE(errors.size(), 1);
            QVERIFY(!errors.first().isEmpty());
        }
        {
            LogCapture log;
            QVERIFY(CameraSettings::setDefaultProfile(QStringLiteral("/x/y.xml")));
            QCOMPARE(log.texts(qPrintable(info), source),
                     QStringList{QStringLiteral("Saving current profile: /x/y.xml")});
            QVERIFY(!readAll(working).contains("EXTRA"));
        }
    }

    // Run as an unprivileged user: root writes into read-only folders and files.
    void failedWritesKeepTheOldFiles()
    {
        if (runningAsRoot())
            QSKIP("needs a user without root's rights; runs in the unprivileged pass");
        CameraTree tree;
        CameraProfile profile;
        QVERIFY(profile.load(
                tree.writeProfile(QStringLiteral("Keep.xml"), {{QStringLiteral("GAIN"), 5}})));
        QVERIFY(CameraSettings::setDefaultProfile(profile.getPath()));
        const QByteArray profileBytes = readAll(profile.getPath());
        const QByteArray settingsBytes = readAll(CameraSettings::xmlSettingsPath());
        // The value in memory now differs from the file, so a write that did get through would
        // show in the bytes.
        profile.m_elements.first().replace(QStringLiteral("value"), 99);
        // No temporary file can be made beside them.
        QVERIFY(QFile::setPermissions(tree.folder(),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The settings file lives in another folder, so that one is locked as well. Read and
        // execute rights remain, so existing files can still be opened.
        QVERIFY(QFile::setPermissions(tree.userDir(),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(!profile.save());
        QVERIFY(!CameraSettings::setDefaultProfile(QStringLiteral("/elsewhere.xml")));
        QVERIFY(!profile.rename(QStringLiteral("Other")));
        // The write right is given back so that entries in these folders can be removed again.
        QFile::setPermissions(tree.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner);
        QFile::setPermissions(tree.userDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner);
        QCOMPARE(readAll(profile.getPath()), profileBytes);
        QCOMPARE(readAll(CameraSettings::xmlSettingsPath()), settingsBytes);
    }

    // A profile file without write permission is kept out of the list, yet its name is taken.
    // Copying must look at the folder and not only at the listed profiles.
    void readOnlyFilesAreNotListedButBlockCopies()
    {
        if (runningAsRoot())
            QSKIP("needs a user without root's rights; runs in the unprivileged pass");
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Base.xml"), {});
        const QString locked = tree.writeProfile(QStringLiteral("Base(copy).xml"), {});
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
        const QByteArray lockedBytes = readAll(locked);
        CameraProfilesManager manager;
        QCOMPARE(manager.getProfilesPath(), QStringList{QStringLiteral("Base.xml")});
        CameraProfile *copy = manager.clone(manager.getProfiles().first(), QString());
        QVERIFY(copy);
        // "Base(copy)" would be the first choice but belongs to the locked file, so the count
        // begins. The locked file's bytes must be the same afterwards.
        QCOMPARE(copy->getName(), QStringLiteral("Base(copy 1)"));
        QCOMPARE(readAll(locked), lockedBytes);
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCameraProfiles)
#include "tst_cameraprofiles.moc"
