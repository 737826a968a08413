/*
 * Exercises the profiles model of the video overlay against real files in a temporary user
 * directory. Before each test two profiles are written there, a read-only built-in at row 0 and
 * the writable Standard at row 1, and a manager and model are built over them. When the model
 * announces a new current profile, a slot rebuilds the overlay from that profile's records, so
 * tests can edit elements and then save, revert or switch. Results are checked in memory, through
 * the model's signals, and by reading the profile and settings files back from disk.
 */
#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cosdsettings.h"
#include "libvideooverlay/cosdstatictextdatasource.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"

#include <QAbstractItemModelTester>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tavrin::VideoOverlay;

namespace {

// Used both as the file name written by init() and as the name the fallback test expects, so it
// has to match the default name the model itself looks for.
const char builtInDefaultProfileName[] = "Velk push camera system - default";

// A profile file: two static texts and general settings.
QByteArray profileXml(bool readOnly)
{
    // The name attribute is left empty while the tests expect names such as Standard, taken from
    // the file. Loading gives three records: the texts at indexes 0 and 1, then the general
    // settings at index 2. Tests depend on that order and on the values, for example ROW 1 for the
    // first text and transparency 30.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<PROFILE readonly="%1" name="">
    <STATICTEXT>
        <TEXT>Hello</TEXT>
        <COL>0</COL>
        <ROW>1</ROW>
        <VISIBLE>true</VISIBLE>
    </STATICTEXT>
    <STATICTEXT>
        <TEXT>World</TEXT>
        <COL>0</COL>
        <ROW>2</ROW>
        <FGCOLOR>#ffffffff</FGCOLOR>
    </STATICTEXT>
    <GENERAL>
        <GLOBAL_TRANSPARENCY>30</GLOBAL_TRANSPARENCY>
    </GENERAL>
</PROFILE>
)")
            .arg(readOnly ? QStringLiteral("true") : QStringLiteral("false"))
            .toUtf8();
}

// Reads a profile straight from disk, bypassing the model, so a test sees what was really written.
// Returns null when loading fails, and callers check that before using the result.
std::unique_ptr<Profile> loadedProfile(const QString &path)
{
    auto profile = std::make_unique<Profile>();
    if (!profile->load(path))
        return nullptr;
    return profile;
}

// "CURRENT" of the overlay settings file, read without the library.
QString storedCurrentProfile()
{
    // The two marker texts returned below contain angle brackets and cannot pass for a stored
    // profile path, so a failed comparison shows whether opening or parsing went wrong. If an
    // element is missing, QDom yields null elements and the result is simply empty.
    QFile file(COsdSettings::xmlSettingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    QDomDocument document;
    if (!document.setContent(&file))
        return QStringLiteral("<malformed>");
    return document.documentElement()
            .firstChildElement(QStringLiteral("PROFILES"))
            .firstChildElement(QStringLiteral("CURRENT"))
            .text();
}

} // namespace

// Qt Test runs init() before and cleanup() after every test function, and again for each row of a
// _data() table, so no test sees files or profiles left by another.
class TestOverlayProfiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsProfiles();
    void currentProfileStored();
    void sameProfileAgain();
    void renamedCurrentStaysStartupProfile();
    void badIndex_data();
    void badIndex();
    void byNameFallsBack();
    void clonesByRow();
    void cloneWithName_data();
    void cloneWithName();
    void cloneRefusesBadNames_data();
    void cloneRefusesBadNames();
    void saveUnderBadNameAddsNothing();
    void saveWritable();
    void saveReadOnlyAddsCopy();
    void failedSaveKeepsChanges();
    void deletedElementIsAChange();
    void addedElementIsAChange();
    void removeRules();
    void removedCurrentNotNamedWhileRowsGo();
    void failedRemoveKeepsRow();
    void revertReloads();
    void defaultProfilePath();

private:
    void writeProfile(const QString &file, bool readOnly, const QDateTime &time = QDateTime());
    // Builds the overlay from the current profile as the overlay builder does.
    void loadOverlay(Profile *profile);
    QString osdFolder() const { return m_dir->filePath(QStringLiteral("osd")); }

    // Must outlive the objects below, which work on files inside it. cleanup() therefore releases
    // it last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CVideoOverlayCapabilities> m_capabilities;
    std::unique_ptr<CVideoOverlayControl> m_control;
    std::unique_ptr<CVideoOverlayManager> m_manager;
    // Not owned by the test: it is created with the manager as constructor argument and never
    // deleted here. It must not be used once the manager has been reset.
    VideoOverlayProfilesModel *m_model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Without a valid time the file keeps the time of writing. A failing QVERIFY leaves only this
// helper; the failure is recorded, but init() carries on to its next statement.
void TestOverlayProfiles::writeProfile(const QString &file, bool readOnly, const QDateTime &time)
{
    QFile out(QDir(osdFolder()).filePath(file));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(profileXml(readOnly));
    // Written out first, or closing it would set the time anew.
    QVERIFY(out.flush());
    if (time.isValid())
        QVERIFY(out.setFileTime(time, QFileDevice::FileModificationTime));
}

void TestOverlayProfiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The user directory is redirected before anything asks for a profile or settings path, so the
    // tests stay away from the real user's files.
    CApplicationDirectories::setUserDir(m_dir->path());
    // QFile does not create missing folders, so osd has to exist before the first profile is
    // written.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("osd")));
    const QDateTime now = QDateTime::currentDateTime();
    // Both files are in place before the model is built, and listsProfiles() finds them without
    // asking for a refresh. The built-in file is dated 60 seconds earlier, so the two never share
    // a modification time; tests count on it being row 0 and Standard row 1.
    writeProfile(QStringLiteral("Standard.xml"), false, now);
    writeProfile(QLatin1String(builtInDefaultProfileName) + QStringLiteral(".xml"), true,
                 now.addSecs(-60));
    m_capabilities = std::make_unique<CVideoOverlayCapabilities>();
    m_control = std::make_unique<CVideoOverlayControl>();
    m_manager = std::make_unique<CVideoOverlayManager>(*m_control, *m_capabilities);
    m_model = new VideoOverlayProfilesModel(m_manager.get());
    m_manager->setProfilesModel(m_model);
    // Checks the model's structure and signals during each test that inserts or removes rows, and
    // reports a violation as a failure of the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Without this connection a change of the current profile would leave the manager with the old
    // elements, and the tests that edit elements by index would have nothing from the profile to
    // work on.
    connect(m_model, &VideoOverlayProfilesModel::currentProfileChanged, this,
            &TestOverlayProfiles::loadOverlay);
}

void TestOverlayProfiles::cleanup()
{
    // Teardown runs against the order of construction: the tester watches the model, and the
    // manager was built from the control and the capabilities, so each goes before what it refers
    // to.
    m_tester.reset();
    m_manager.reset();
    m_control.reset();
    m_capabilities.reset();
    m_dir.reset();
    // The folder has just been deleted, so its path must not stay behind as the user directory.
    CApplicationDirectories::setUserDir(QString());
}

// Runs on currentProfileChanged and needs a non-null profile. The old elements go first, then the
// records are replayed in file order, so element 0 is the first text of the file and element 1 the
// second.
void TestOverlayProfiles::loadOverlay(Profile *profile)
{
    m_manager->removeElements();
    // A copy is edited here and handed back through setElements() at the end, because the general
    // record gains an id that the profile should hold as well.
    QList<ElementParam> records = profile->elements();
    for (ElementParam &record : records) {
        // The general record sets overlay-wide values and creates no element. With the fixture,
        // three records therefore give an elementsCount() of 2.
        if (record.value(QStringLiteral("general")).toBool()) {
            record.insert(QStringLiteral("id"), CVideoOverlayManager::generalSettingsId);
            m_manager->setGeneralSettings(record);
            continue;
        }
        auto *text = static_cast<CVideoOverlayText *>(m_manager->createText(record));
        new COsdStaticTextDatasource(text, record);
    }
    profile->setElements(records);
    // Comes last, after all elements and settings have been applied, so that only later edits
    // count as changes. Tests expect isCurrentProfileChanged() to be false straight after a load.
    m_manager->resetChanges();
}

void TestOverlayProfiles::listsProfiles()
{
    QCOMPARE(m_model->rowCount(), 2);
    const QModelIndex first = m_model->index(0, 0);
    auto *profile = m_model->data(first, Qt::DisplayRole).value<Profile *>();
    QVERIFY(profile);
    QCOMPARE(profile->property("caption").toString(), QLatin1String(builtInDefaultProfileName));
    QCOMPARE(profile->property("readonly").toBool(), true);
    // Two static texts plus the general settings record.
    QCOMPARE(profile->elements().size(), 3);
    // Role 256, published under the name index, returns the row number, so row 1 gives 1.
    QCOMPARE(m_model->data(m_model->index(1, 0), 256).toInt(), 1);
    QVERIFY(!m_model->data(first, Qt::DecorationRole).isValid());
    QCOMPARE(m_model->roleNames().value(256), QByteArray("index"));
    // Listing profiles selects none: until a profile is set, the pointer is null and the index is
    // -1.
    QVERIFY(!m_model->currentProfile());
    QCOMPARE(m_model->currentProfileIndex(), -1);
}

void TestOverlayProfiles::currentProfileStored()
{
    QSignalSpy changed(m_model, &VideoOverlayProfilesModel::currentProfileChanged);
    m_model->setProfileByName(QStringLiteral("Standard"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_model->currentProfile()->name(), QStringLiteral("Standard"));
    QCOMPARE(m_model->currentProfileIndex(), 1);
    QCOMPARE(m_manager->currentProfile(), m_model->currentProfile());
    // Stored relative to the read-only configuration folder, as the next start reads it.
    const QString stored = storedCurrentProfile();
    // The stored path may climb out of the configuration folder with dot-dot parts. Both sides are
    // made absolute and cleaned so that only the file they point at is compared.
    QCOMPARE(QDir::cleanPath(QDir(CApplicationDirectories::readonlyConfigDirectory())
                                     .absoluteFilePath(stored)),
             QDir::cleanPath(osdFolder() + QStringLiteral("/Standard.xml")));
    QCOMPARE(COsdSettings::getDefaultProfile(), stored);
    // The overlay was built from it.
    QCOMPARE(m_manager->elementsCount(), 2);
    QCOMPARE(m_manager->getGlobalTransparency(), 30);
}

void TestOverlayProfiles::sameProfileAgain()
{
    QVERIFY(m_model->setCurrentProfileByIndex(1));
    // With the settings file deleted, a needless rewrite would show up as the file coming back.
    // Setting the same profile again must succeed, yet neither signal nor store anything.
    QVERIFY(QFile::remove(COsdSettings::xmlSettingsPath()));
    QSignalSpy changed(m_model, &VideoOverlayProfilesModel::currentProfileChanged);
    QVERIFY(m_model->setCurrentProfile(m_model->currentProfile()));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!QFile::exists(COsdSettings::xmlSettingsPath()));
}

void TestOverlayProfiles::renamedCurrentStaysStartupProfile()
{
    m_model->setProfileByName(QStringLiteral("Standard"));
    Profile *standard = m_model->currentProfile();
    // Writing the caption property renames the profile. As it is the current one, the stored
    // start-up path has to follow, or the next start would look for a file name that is gone.
    QVERIFY(standard->setProperty("caption", QStringLiteral("Night")));
    QCOMPARE(standard->name(), QStringLiteral("Night"));
    QCOMPARE(QFileInfo(COsdSettings::getDefaultProfile()).fileName(), QStringLiteral("Night.xml"));
    // A profile that is not current leaves the start-up profile alone.
    Profile *builtIn = m_model->profilesManager().getProfiles().at(0);
    QVERIFY(m_model->setCurrentProfile(builtIn));
    QVERIFY(standard->rename(QStringLiteral("Dusk")));
    QCOMPARE(QFileInfo(COsdSettings::getDefaultProfile()).completeBaseName(),
             QLatin1String(builtInDefaultProfileName));
}

void TestOverlayProfiles::badIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    // The fixture has two rows, 0 and 1, so 2 is the first index past the end.
    QTest::newRow("row count") << 2;
}

void TestOverlayProfiles::badIndex()
{
    QFETCH(int, index);
    // A valid profile is made current first, so the test can tell that a refused index leaves the
    // selection alone instead of clearing it.
    QVERIFY(m_model->setCurrentProfileByIndex(0));
    Profile *current = m_model->currentProfile();
    QVERIFY(!m_model->setCurrentProfileByIndex(index));
    QCOMPARE(m_model->currentProfile(), current);
}

void TestOverlayProfiles::byNameFallsBack()
{
    m_model->setProfileByName(QStringLiteral("Nowhere"));
    QCOMPARE(m_model->currentProfile()->name(), QLatin1String(builtInDefaultProfileName));

    // Without the built-in default the current profile stays null.
    m_manager.reset();
    QVERIFY(QFile::remove(
            QDir(osdFolder())
                    .filePath(QLatin1String(builtInDefaultProfileName) + QStringLiteral(".xml"))));
    m_manager = std::make_unique<CVideoOverlayManager>(*m_control, *m_capabilities);
    m_tester.reset();
    // This second model is neither passed to setProfilesModel() nor connected to loadOverlay();
    // only its own choice of a current profile is checked.
    m_model = new VideoOverlayProfilesModel(m_manager.get());
    m_model->setProfileByName(QStringLiteral("Nowhere"));
    QVERIFY(!m_model->currentProfile());
}

void TestOverlayProfiles::clonesByRow()
{
    // clone() returns the row of the new profile. Copies are appended, so cloning row 1 twice
    // gives rows 2 and 3. The first takes the plain copy suffix; the second finds that name in use
    // and gets a number, starting at 1.
    const int first = m_model->clone(1);
    const int second = m_model->clone(1);
    QCOMPARE(first, 2);
    QCOMPARE(second, 3);
    QCOMPARE(m_model->rowCount(), 4);
    const QList<Profile *> &profiles = m_model->profilesManager().getProfiles();
    QCOMPARE(profiles.at(2)->name(), QStringLiteral("Standard(copy)"));
    QCOMPARE(profiles.at(3)->name(), QStringLiteral("Standard(copy 1)"));
    QVERIFY(!profiles.at(2)->readOnly());
    QVERIFY(QFile::exists(QDir(osdFolder()).filePath(QStringLiteral("Standard(copy 1).xml"))));
    // The copy reads back from its own file.
    const std::unique_ptr<Profile> reread = loadedProfile(profiles.at(3)->path());
    QVERIFY(reread);
    QCOMPARE(reread->name(), QStringLiteral("Standard(copy 1)"));
    QCOMPARE(reread->elements().size(), 3);
    // FGCOLOR #ffffffff of the second text is opaque white, which shows that attributes survive
    // being cloned, written and read again.
    QCOMPARE(reread->elements().at(1).value(QStringLiteral("textColor")).value<QColor>(),
             QColor(Qt::white));
    QVERIFY(!m_model->currentProfile());
}

void TestOverlayProfiles::cloneWithName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new name") << "Night"
                              << "Night";
    // A blank or already used name is not an error: the copy falls back to a name derived from its
    // source, here Standard(copy).
    QTest::newRow("blanks") << "   "
                            << "Standard(copy)";
    QTest::newRow("taken") << "Standard"
                           << "Standard(copy)";
}

void TestOverlayProfiles::cloneWithName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    Profile *source = m_model->profilesManager().getProfiles().at(1);
    Profile *copy = m_model->clone(source, name);
    QVERIFY(copy);
    QCOMPARE(copy->name(), expected);
    QCOMPARE(QFileInfo(copy->path()).fileName(), expected + QStringLiteral(".xml"));
}

void TestOverlayProfiles::cloneRefusesBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "DN 150/200";
    QTest::newRow("up and out") << "../Escaped";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("hidden") << ".hidden";
    QTest::newRow("backslash") << "DN 150\\200";
    // Saving fails: longer than a file name may be.
    QTest::newRow("too long") << QString(300, 'n');
}

// A copy that cannot be stored where the profiles are found is neither written nor listed.
void TestOverlayProfiles::cloneRefusesBadNames()
{
    QFETCH(QString, name);
    Profile *source = m_model->profilesManager().getProfiles().at(1);
    // Hidden files are listed too, otherwise a stray .hidden.xml would go unnoticed. The second
    // listing covers the folder above osd, where ../Escaped would end up.
    const QStringList before = QDir(osdFolder()).entryList(QDir::Files | QDir::Hidden);
    const QStringList outside = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    QCOMPARE(m_model->clone(source, name), nullptr);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(QDir(osdFolder()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), outside);
    // Names with separators or a leading dot must already be refused when the path is formed. The
    // 300-character name is exempt, since it may get a path and fail only when the file is
    // written.
    QVERIFY(m_model->profilesManager().profileFilePath(name).isNull() || name.size() > 255);
}

void TestOverlayProfiles::saveUnderBadNameAddsNothing()
{
    const ProfilesManager &profiles = m_model->profilesManager();
    QCOMPARE(profiles.profileFilePath(QStringLiteral("Night")),
             QDir(osdFolder()).filePath(QStringLiteral("Night.xml")));
    // A dot inside a name is kept and the suffix is appended after it, so DN 150.200 does not lose
    // its .200 as if that were an extension.
    QCOMPARE(profiles.profileFilePath(QStringLiteral("DN 150.200")),
             QDir(osdFolder()).filePath(QStringLiteral("DN 150.200.xml")));
    QVERIFY(profiles.profileFilePath(QStringLiteral("  ")).isNull());

    // A read-only profile saves as a copy: under a refused name nothing is added, and the
    // changes stay pending.
    m_model->setProfileByName(QLatin1String(builtInDefaultProfileName));
    m_manager->getElement(1)->setRow(9);
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    m_model->saveCurrentProfile(QStringLiteral("../Escaped"));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_model->rowCount(), 2);
    QVERIFY(m_model->isCurrentProfileChanged());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Escaped.xml"))));
}

void TestOverlayProfiles::saveWritable()
{
    m_model->setProfileByName(QStringLiteral("Standard"));
    // The first text starts at row 1, so finding 7 in the file proves that the edit was written
    // and not just kept in memory.
    m_manager->getElement(0)->setRow(7);
    QVERIFY(m_model->isCurrentProfileChanged());
    m_model->saveCurrentProfile();
    QVERIFY(!m_model->isCurrentProfileChanged());
    const std::unique_ptr<Profile> reread = loadedProfile(m_model->currentProfile()->path());
    QVERIFY(reread);
    QCOMPARE(reread->elements().size(), 3);
    QCOMPARE(reread->elements().at(0).value(QStringLiteral("row")).toInt(), 7);
    // The general settings must still be the last record and carry their reserved id after the
    // round trip.
    QCOMPARE(reread->elements().at(2).value(QStringLiteral("id")).toInt(), 0x0FFFFFFF);
}

void TestOverlayProfiles::saveReadOnlyAddsCopy()
{
    m_model->setProfileByName(QLatin1String(builtInDefaultProfileName));
    Profile *readOnly = m_model->currentProfile();
    m_manager->getElement(1)->setRow(9);
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    m_model->saveCurrentProfile(QStringLiteral("Mine"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(m_model->rowCount(), 3);
    // Saving a read-only profile stores the edits in the new copy but does not switch to it. The
    // pending changes are cleared even so, because they are now held in Mine.xml.
    QCOMPARE(m_model->currentProfile(), readOnly);
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());
    QVERIFY(!m_model->isCurrentProfileChanged());
    const std::unique_ptr<Profile> copy =
            loadedProfile(QDir(osdFolder()).filePath(QStringLiteral("Mine.xml")));
    QVERIFY(copy);
    QVERIFY(!copy->readOnly());
    QCOMPARE(copy->elements().at(1).value(QStringLiteral("row")).toInt(), 9);
}

void TestOverlayProfiles::failedSaveKeepsChanges()
{
    m_model->setProfileByName(QStringLiteral("Standard"));
    // A plain file stands where the path needs a folder, so blocker/Standard.xml cannot be
    // created. This makes the save fail without relying on file permissions.
    QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_model->currentProfile()->setPath(m_dir->filePath(QStringLiteral("blocker/Standard.xml")));
    m_manager->getElement(0)->setRow(5);
    m_model->saveCurrentProfile();
    // Just the moved element has a pending change, and it must survive the failed save so that the
    // operator can try again.
    QCOMPARE(m_manager->getPropertiesWithChanges().size(), 1);
    QVERIFY(m_model->isCurrentProfileChanged());
}

void TestOverlayProfiles::addedElementIsAChange()
{
    m_model->setProfileByName(QStringLiteral("Standard"));
    QVERIFY(!m_model->isCurrentProfileChanged());
    // A text the operator adds carries no pending change of its own: the profile lacks it.
    QVERIFY(m_manager->getElementListModel()->createStaticText(QStringLiteral("New")).isValid());
    // No element reports a change, yet the profile counts as changed, so the answer cannot rest on
    // pending properties alone; the set of elements matters too. Saving brings both back in step.
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());
    QVERIFY(m_model->isCurrentProfileChanged());
    m_model->saveCurrentProfile();
    QVERIFY(!m_model->isCurrentProfileChanged());
}

void TestOverlayProfiles::deletedElementIsAChange()
{
    m_model->setProfileByName(QStringLiteral("Standard"));
    QVERIFY(!m_model->isCurrentProfileChanged());
    // The deleted text takes its own state with it, so nothing is left to report a pending change.
    // The missing element alone has to mark the profile as changed.
    QVERIFY(m_manager->getElementListModel()->remove(1));
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());
    QVERIFY(m_model->isCurrentProfileChanged());
}

void TestOverlayProfiles::removeRules()
{
    // A read-only profile stays.
    QVERIFY(m_model->remove(0));
    QCOMPARE(m_model->rowCount(), 2);

    // The rows are now built-in, Standard, Standard(copy) and Standard(copy 1). Removing row 3
    // leaves row 2 as the last, so Standard(copy) becomes current although Standard was. Removing
    // row 1 then moves Standard(copy) up to row 1, where it is current again.
    m_model->clone(1);
    m_model->clone(1);
    QVERIFY(m_model->setCurrentProfileByIndex(1));
    // Removing the last row makes the new last row current.
    QVERIFY(m_model->remove(3));
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->currentProfile()->name(), QStringLiteral("Standard(copy)"));
    QVERIFY(!QFile::exists(QDir(osdFolder()).filePath(QStringLiteral("Standard(copy 1).xml"))));
    // A row that was not current still makes the profile now at that row current.
    QVERIFY(m_model->remove(1));
    QCOMPARE(m_model->currentProfile()->name(), QStringLiteral("Standard(copy)"));
    QCOMPARE(m_model->currentProfileIndex(), 1);
}

void TestOverlayProfiles::removedCurrentNotNamedWhileRowsGo()
{
    m_model->setProfileByName(QStringLiteral("Standard"));
    const Profile *standard = m_model->currentProfile();
    QVERIFY(standard);
    // A view hears of the removed row and reads the current profile at once; the pointers
    // are only compared, never followed.
    QList<const Profile *> seen;
    // rowsRemoved fires in the middle of remove(), before the final selection can be checked from
    // outside. The manager must have let go of the removed profile by then, since a view would
    // follow the pointer.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            [&seen, this] { seen << m_manager->currentProfile(); });
    QVERIFY(m_model->remove(1));
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first() != standard);
    // Standard was the last row, so the new last row, the built-in profile at row 0, takes over.
    QCOMPARE(m_model->currentProfile()->name(), QLatin1String(builtInDefaultProfileName));
}

void TestOverlayProfiles::failedRemoveKeepsRow()
{
    Profile *standard = m_model->profilesManager().getProfiles().at(1);
    // The folder gone does not exist, so there is no file to delete and the removal fails. The row
    // must then stay, with the same profile object and no rowsRemoved signal.
    standard->setPath(m_dir->filePath(QStringLiteral("gone/Standard.xml")));
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(!m_model->remove(1));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->profilesManager().getProfiles().at(1), standard);
}

void TestOverlayProfiles::revertReloads()
{
    m_model->setProfileByName(QStringLiteral("Standard"));
    m_manager->getElement(0)->setRow(12);
    m_model->revertCurrentProfile();
    // Row 1 comes from the file, replacing the unsaved 12. The element is fetched anew because
    // loadOverlay() removes the old elements whenever it rebuilds the overlay.
    QCOMPARE(m_manager->getElement(0)->row(), 1);
    QVERIFY(!m_model->isCurrentProfileChanged());
}

void TestOverlayProfiles::defaultProfilePath()
{
    // Each test starts in a fresh user directory where no current profile has been stored, so
    // there is no start-up path yet.
    QVERIFY(VideoOverlayProfilesModel::getDefaultProfilePath().isNull());
    m_model->setProfileByName(QStringLiteral("Standard"));
    const QString path = VideoOverlayProfilesModel::getDefaultProfilePath();
    QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("Standard"));
}

// Supplies main() with an application object and runs the test slots. The moc file is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestOverlayProfiles)
#include "tst_profiles.moc"
