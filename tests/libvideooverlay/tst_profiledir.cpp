/*
 * Exercises loading, listing, copying, renaming, saving and deleting overlay profiles against real
 * files in a temporary directory. Before each test function and data row, Qt Test calls init(),
 * which points the application's user directory at a new folder with an osd directory inside;
 * cleanup() undoes this afterwards. The tests put their files there first and then build a
 * ProfilesManager, whose constructor scans the directory, or load a Profile by path. Results are
 * checked through the returned objects, the files left on disk, the emitted signals and the log
 * lines caught by LogCapture.
 */
#include "testsupport/filesizelimit.h"

#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/profile.h"
#include "libvideooverlay/profilesmanager.h"
#include "libvideooverlay/profilexmlwriter.h"
#include "testsupport/logcapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

using namespace Tavrin::VideoOverlay;

namespace ProfileDirTest {

// A null argument leaves the attribute out, while an empty but non-null one writes readonly="", so
// both cases can be tested. The single STATICTEXT section gives a loaded profile exactly one
// element.
QByteArray minimalProfile(const QByteArray &readonly = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROFILE"
           + (readonly.isNull() ? QByteArray() : " readonly=\"" + readonly + "\"")
           + "><STATICTEXT><TEXT>t</TEXT></STATICTEXT></PROFILE>\n";
}

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// earlier contents fails if the file has since vanished.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace ProfileDirTest

using namespace ProfileDirTest;

class TestProfileDirectory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scanOrder();
    void readOnlyFileNotListed();
    void unloadableFileKeepsAnEntry();
    void readOnlyAttribute_data();
    void readOnlyAttribute();
    void cloneNames_data();
    void cloneNames();
    void cloneOfReadOnlyIsWritable();
    void rename_data();
    void rename();
    void failedSaveKeepsTheOldFile();
    void removeMissingFile();
    void findParamByKeyValue();
    void findByNameAndPath();

private:
    QString osdFile(const QString &name) const { return QDir(m_osd).filePath(name); }
    void writeFile(const QString &name, const QByteArray &content,
                   const QDateTime &time = QDateTime());

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_osd;
};

void TestProfileDirectory::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to come before a ProfilesManager is built, because its constructor already scans the osd
    // directory.
    CApplicationDirectories::setUserDir(m_dir->path());
    m_osd = m_dir->filePath(QStringLiteral("osd"));
    QVERIFY(QDir().mkpath(m_osd));
}

void TestProfileDirectory::cleanup()
{
    m_dir.reset();
    // The setting is made through a static call and outlives the test, so it is cleared here
    // rather than left naming a deleted folder.
    CApplicationDirectories::setUserDir(QString());
}

// A failing check in here returns from this helper alone; the calling test runs on, with the
// failure recorded. An invalid time, the default, leaves the modification time as the file system
// set it.
void TestProfileDirectory::writeFile(const QString &name, const QByteArray &content,
                                     const QDateTime &time)
{
    QFile file(osdFile(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    // Written out first, or closing it would set the time anew.
    QVERIFY(file.flush());
    if (time.isValid())
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The scan gives the oldest file first: b (10 s), n and m (both 20 s), a (30 s), c (40 s). The
// suffix .XML is accepted as well as .xml.
void TestProfileDirectory::scanOrder()
{
    const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    writeFile(QStringLiteral("a.xml"), minimalProfile(), base.addSecs(30));
    writeFile(QStringLiteral("b.xml"), minimalProfile(), base.addSecs(10));
    // Equal times: descending name order.
    writeFile(QStringLiteral("m.xml"), minimalProfile(), base.addSecs(20));
    writeFile(QStringLiteral("n.xml"), minimalProfile(), base.addSecs(20));
    writeFile(QStringLiteral("c.XML"), minimalProfile(), base.addSecs(40));
    // This entry and the next carry the oldest time of all, so they would head the list if the
    // scan let them through.
    writeFile(QStringLiteral(".hidden.xml"), minimalProfile(), base);
    writeFile(QStringLiteral("d.xml.bak"), minimalProfile(), base);
    QVERIFY(QDir(m_osd).mkdir(QStringLiteral("e.xml")));
    // Must be created before the manager, or the messages of the constructor's scan would be
    // missed.
    LogCapture log;
    const ProfilesManager manager;
    const QStringList expected{QStringLiteral("b.xml"), QStringLiteral("n.xml"),
                               QStringLiteral("m.xml"), QStringLiteral("a.xml"),
                               QStringLiteral("c.XML")};
    QCOMPARE(manager.getProfilesPath(), expected);
    QStringList names;
    for (const Profile *profile : manager.getProfiles())
        names << profile->name();
    QCOMPARE(names, QStringList({"b", "n", "m", "a", "c"}));
    QCOMPARE(manager.getProfiles().first()->path(),
             QDir(m_osd).absolutePath() + QStringLiteral("/b.xml"));
    // Once for the scan at construction, once for the scan asked for above.
    QCOMPARE(log.texts("[Log][debug  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("Profile found: c.XML"))
                     .size(),
             2);
    // One message although the directory is scanned twice: the scan behind getProfilesPath() does
    // not repeat it.
    QCOMPARE(log.texts("[Log][info   ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("profile found: 'b'    '") + QDir(m_osd).absolutePath()
                             + QStringLiteral("/b.xml'"))
                     .size(),
             1);
}

// Root may write every file: the file is left out only for another user.
void TestProfileDirectory::readOnlyFileNotListed()
{
    if (geteuid() == 0)
        QSKIP("root may write a read-only file; runs as the unprivileged test");
    writeFile(QStringLiteral("locked.xml"), minimalProfile());
    writeFile(QStringLiteral("open.xml"), minimalProfile());
    // Both bits grant reading only, so not even the owner may write. The permissions come last
    // because writeFile() could not open the file afterwards.
    QVERIFY(QFile::setPermissions(osdFile(QStringLiteral("locked.xml")),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const ProfilesManager manager;
    QCOMPARE(manager.getProfilesPath(), QStringList{QStringLiteral("open.xml")});
}

void TestProfileDirectory::unloadableFileKeepsAnEntry()
{
    // STATICTEXT is never closed, so the file is not well formed. The manager still keeps a
    // Profile for it, without name, path or elements, and code walking the list has to expect
    // that.
    writeFile(QStringLiteral("broken.xml"), "<PROFILE><STATICTEXT></PROFILE>");
    const ProfilesManager manager;
    QCOMPARE(manager.getProfiles().size(), 1);
    QCOMPARE(manager.getProfiles().first()->name(), QString());
    QCOMPARE(manager.getProfiles().first()->path(), QString());
    QVERIFY(manager.getProfiles().first()->elements().isEmpty());
}

// Text counts as true unless it is empty, 0 or false, whatever the case of the letters. A missing
// attribute counts as false.
void TestProfileDirectory::readOnlyAttribute_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("yes") << QByteArray("yes") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("False") << QByteArray("False") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("missing") << QByteArray() << false;
}

void TestProfileDirectory::readOnlyAttribute()
{
    QFETCH(QByteArray, attribute);
    QFETCH(bool, readOnly);
    writeFile(QStringLiteral("Fixed.xml"), minimalProfile(attribute));
    Profile profile;
    // Both signals are expected once in each row, also where the flag comes out false, so they
    // follow the load and not the value.
    QSignalSpy caption(&profile, &Profile::captionChanged);
    QSignalSpy flag(&profile, &Profile::readOnlyChanged);
    QVERIFY(profile.load(osdFile(QStringLiteral("Fixed.xml"))));
    QCOMPARE(profile.readOnly(), readOnly);
    QCOMPARE(profile.property("readonly").toBool(), readOnly);
    QCOMPARE(profile.name(), QStringLiteral("Fixed"));
    QCOMPARE(caption.count(), 1);
    QCOMPARE(flag.count(), 1);
    QCOMPARE(profile.elements().size(), 1);
    // A failed load changes nothing.
    QVERIFY(!profile.load(osdFile(QStringLiteral("missing.xml"))));
    QCOMPARE(profile.name(), QStringLiteral("Fixed"));
    QCOMPARE(profile.elements().size(), 1);
}

// With no name given, an existing copy suffix is cut off and a free one chosen: Standard gets
// (copy), then (copy 1), and Standard(copy3) leads to Standard(copy 4). A name of blanks counts as
// none, but blanks around a real name stay.
void TestProfileDirectory::cloneNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first copy") << QStringList{"Standard"} << "Standard" << QString()
                                << "Standard(copy)";
    QTest::newRow("second copy") << QStringList{"Standard", "Standard(copy)"} << "Standard"
                                 << QString() << "Standard(copy 1)";
    QTest::newRow("copy of a copy") << QStringList{"Standard", "Standard(copy)", "Standard(copy 1)"}
                                    << "Standard(copy)" << QString() << "Standard(copy 2)";
    QTest::newRow("number without blank") << QStringList{"Standard", "Standard(copy3)"}
                                          << "Standard(copy3)" << QString() << "Standard(copy 4)";
    QTest::newRow("free name") << QStringList{"Standard"} << "Standard"
                               << "New"
                               << "New";
    QTest::newRow("blank name") << QStringList{"Standard"} << "Standard"
                                << "   "
                                << "Standard(copy)";
    QTest::newRow("blanks kept") << QStringList{"Standard"} << "Standard"
                                 << " Night "
                                 << " Night ";
    // The profile of Dusk.old.xml is named Dusk; its copy takes that name, the one a restart
    // would read back from the new file.
    QTest::newRow("dotted source") << QStringList{"Dusk.old"} << "Dusk" << QString() << "Dusk";
}

void TestProfileDirectory::cloneNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    for (const QString &file : qAsConst(existing))
        writeFile(file + QStringLiteral(".xml"), minimalProfile());
    ProfilesManager manager;
    Profile *profile = manager.findProfileByName(source);
    QVERIFY(profile);
    Profile *copy = manager.clone(profile, name);
    QVERIFY(copy);
    QCOMPARE(copy->name(), expected);
    // The copy's file lies beside the source and bears the full new name, so name and path have to
    // agree here.
    QCOMPARE(copy->path(), osdFile(expected + QStringLiteral(".xml")));
    QVERIFY(QFile::exists(copy->path()));
    QCOMPARE(manager.getProfiles().last(), copy);
    QCOMPARE(copy->elements(), profile->elements());
}

void TestProfileDirectory::cloneOfReadOnlyIsWritable()
{
    writeFile(QStringLiteral("Factory.xml"), minimalProfile("true"));
    ProfilesManager manager;
    Profile *source = manager.getProfiles().first();
    QVERIFY(source->readOnly());
    Profile *copy = manager.clone(source, QString());
    QVERIFY(copy);
    QVERIFY(!copy->readOnly());
    QVERIFY(source->readOnly());
    // Read from disk into a separate profile, because the flag in memory does not show what was
    // written to the file.
    Profile reread;
    QVERIFY(reread.load(copy->path()));
    QVERIFY(!reread.readOnly());
    // Started only now, so the count below covers just the clone of a null pointer, which gives
    // null and one error line.
    LogCapture log;
    QCOMPARE(manager.clone(nullptr, QString()), nullptr);
    QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("Cloning error"))
                     .size(),
             1);
}

// The columns file and caption hold the state after the attempt. For Dusk.old the file keeps the
// full name, while the caption stops at the first dot; a refused name leaves Day.xml and Day.
void TestProfileDirectory::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Night") << "Night" << true << "Night.xml"
                           << "Night";
    QTest::newRow("Dusk.old") << "Dusk.old" << true << "Dusk.old.xml"
                              << "Dusk";
    QTest::newRow("taken") << "Taken" << false << "Day.xml"
                           << "Day";
    QTest::newRow("empty") << "" << false << "Day.xml"
                           << "Day";
    QTest::newRow("blank") << "   " << false << "Day.xml"
                           << "Day";
    QTest::newRow("slash") << "a/b" << false << "Day.xml"
                           << "Day";
    QTest::newRow("hidden") << ".Night" << false << "Day.xml"
                            << "Day";
}

void TestProfileDirectory::rename()
{
    QFETCH(QString, name);
    QFETCH(bool, renamed);
    QFETCH(QString, file);
    QFETCH(QString, caption);
    writeFile(QStringLiteral("Day.xml"), minimalProfile());
    // The content differs from minimalProfile(), so an overwrite in the "taken" row would show.
    writeFile(QStringLiteral("Taken.xml"), "<PROFILE/>");
    Profile profile;
    QVERIFY(profile.load(osdFile(QStringLiteral("Day.xml"))));
    const QByteArray before = fileBytes(profile.path());
    QSignalSpy changed(&profile, &Profile::captionChanged);
    // Through the property, as the user interface writes it.
    profile.setProperty("caption", name);
    QCOMPARE(changed.count(), renamed ? 1 : 0);
    QCOMPARE(profile.name(), caption);
    QCOMPARE(profile.path(), QDir(m_osd).absoluteFilePath(file));
    QCOMPARE(fileBytes(profile.path()), before);
    QCOMPARE(QFile::exists(osdFile(QStringLiteral("Day.xml"))), !renamed);
    QCOMPARE(fileBytes(osdFile(QStringLiteral("Taken.xml"))), QByteArray("<PROFILE/>"));
    // Hidden files are counted too, so a leftover temporary file or a second copy would raise the
    // number above two.
    QCOMPARE(QDir(m_osd).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestProfileDirectory::failedSaveKeepsTheOldFile()
{
    writeFile(QStringLiteral("Standard.xml"), minimalProfile());
    Profile profile;
    QVERIFY(profile.load(osdFile(QStringLiteral("Standard.xml"))));
    const QByteArray before = fileBytes(profile.path());
    // The text of 65536 characters makes the profile far larger than the limit of 4096 set below.
    ElementParam big;
    big.insert(QStringLiteral("type"), 0);
    big.insert(QStringLiteral("text"), QString(64 * 1024, QLatin1Char('x')));
    profile.elements().append(big);
    {
        // The block ends the limit's life before the files are compared and saved again. The check
        // of active() matters because the result of save() proves nothing unless the limit is in
        // force.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        QVERIFY(!profile.save());
    }
    // The save has to fail as a whole: the old bytes stay, and no partial file is left beside
    // them, not even a hidden one.
    QCOMPARE(fileBytes(profile.path()), before);
    QCOMPARE(QDir(m_osd).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Standard.xml")});
    // Without the limit the same save goes through.
    QVERIFY(profile.save());
    Profile reread;
    QVERIFY(reread.load(profile.path()));
    // The failed save kept the appended record in memory, so the second one writes the original
    // element and the big one.
    QCOMPARE(reread.elements().size(), 2);
}

void TestProfileDirectory::removeMissingFile()
{
    writeFile(QStringLiteral("Gone.xml"), minimalProfile());
    ProfilesManager manager;
    Profile *profile = manager.getProfiles().first();
    // Deleted behind the manager's back, so manager.remove() has no file to delete. It returns
    // false and keeps the profile in its list.
    QVERIFY(QFile::remove(profile->path()));
    LogCapture log;
    QVERIFY(!manager.remove(profile));
    QCOMPARE(manager.getProfiles().size(), 1);
    QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("Deleting profile file '"))
                     .size(),
             1);
    // A null pointer is answered with true although an error is logged, so the return value alone
    // does not tell that something was deleted.
    QVERIFY(manager.remove(nullptr));
    QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("Cannot delete. Profile doesn't exists"))
                     .size(),
             1);
}

void TestProfileDirectory::findParamByKeyValue()
{
    Profile profile;
    // An invalid variant leaves the key out, whereas an empty QString is still a valid variant and
    // puts the key in with empty text. The row repeats the record's index.
    const auto record = [](const QVariant &bound, int row) {
        ElementParam param;
        if (bound.isValid())
            param.insert(QStringLiteral("columnBound"), bound);
        param.insert(QStringLiteral("row"), row);
        return param;
    };
    profile.elements() << record(QVariant(), 0) << record(QString(), 1)
                       << record(QStringLiteral("OBJ_Key"), 2)
                       << record(QStringLiteral("OBJ_Key"), 3);
    LogCapture log;
    ElementParam *found =
            profile.findParamByKeyValue(QStringLiteral("columnBound"), QStringLiteral("OBJ_Key"));
    // The record bound to an empty text is passed over with a note.
    QCOMPARE(log.texts("[Log][debug  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("Empty value found in osd parameters for key: "
                                            "columnBound and value: OBJ_Key"))
                     .size(),
             1);
    QVERIFY(found);
    // Records 2 and 3 both match, and the first in list order is returned.
    QCOMPARE(found->value(QStringLiteral("row")).toInt(), 2);
    // The pointer is the profile's own record.
    found->insert(QStringLiteral("row"), 9);
    QCOMPARE(profile.elements().at(2).value(QStringLiteral("row")).toInt(), 9);
    // Searching for empty text finds record 1, whose value is empty, and not record 0, which lacks
    // the key.
    ElementParam *empty = profile.findParamByKeyValue(QStringLiteral("columnBound"), QString());
    QVERIFY(empty);
    QCOMPARE(empty->value(QStringLiteral("row")).toInt(), 1);
    QCOMPARE(profile.findParamByKeyValue(QStringLiteral("columnBound"), QStringLiteral("obj_key")),
             nullptr);
}

// A path is compared whole and a name with its case, so One.xml is found neither by the bare file
// name nor by the name "one". Both failures return null and log an error.
void TestProfileDirectory::findByNameAndPath()
{
    writeFile(QStringLiteral("One.xml"), minimalProfile());
    ProfilesManager manager;
    LogCapture log;
    QVERIFY(manager.findProfileByPath(QDir(m_osd).absoluteFilePath(QStringLiteral("One.xml"))));
    QCOMPARE(manager.findProfileByPath(QStringLiteral("One.xml")), nullptr);
    QCOMPARE(manager.findProfileByName(QStringLiteral("one")), nullptr);
    const QStringList errors = log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"));
    QCOMPARE(errors.filter(QStringLiteral("Cannot find profile path One.xml")).size(), 1);
    QCOMPARE(errors.filter(QStringLiteral("Cannot find profile name one")).size(), 1);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below. The generated main() runs the private slots in the order of their declaration.
QTEST_MAIN(TestProfileDirectory)
#include "tst_profiledir.moc"
