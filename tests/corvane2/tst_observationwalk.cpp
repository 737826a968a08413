// The operator's way to an observation with its photo, by mouse clicks on the real program under
// an X server of the test's own: in a loaded project with an active inspection, MENU, the
// observation input, a code picked through the catalog menus, a parameter typed, "+ Photo";
// then the rows and the photo file are checked with the sqlite3 tool and identify, and the photo
// gallery opened from the menu shows the photo. Every screen reached is saved as a picture (in
// CORVANE_SCREENSHOT_DIR, else the working folder) for the developer to look at.

#include "../libqmlbridge/observationfixture.h"
#include "bootsplash.h"
#include "corvaneapplication.h"
#include "favoriteobshelper.h"
#include "programenvironment.h"

#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"

#include <QProcess>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString entryKey = QStringLiteral("Observation::ObservationScreen");

// Two clips of the inspection's observations, for the video gallery and its player.
const QString videoRows = QStringLiteral(
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_FileName, "
        "OMM_SortOrder) VALUES ('v1','st','CLI','A','A1_clip1.mp4',2),"
        "('v2','ms','CLI','B','A1_clip2.mp4',2);");

// A one-second H.264 clip of the test pattern, made by a software GStreamer pipeline.
bool writeClip(const QString &path)
{
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"),
              {QStringLiteral("-q"), QStringLiteral("videotestsrc"),
               QStringLiteral("num-buffers=25"), QStringLiteral("!"),
               QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"),
               QStringLiteral("!"), QStringLiteral("x264enc"),
               QStringLiteral("speed-preset=ultrafast"), QStringLiteral("!"),
               QStringLiteral("mp4mux"), QStringLiteral("!"), QStringLiteral("filesink"),
               QStringLiteral("location=") + path});
    return gst.waitForFinished(30000) && gst.exitCode() == 0 && QFileInfo(path).size() > 0;
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace

class TestObservationWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestObservationWalk(CorvaneApplication &application) : ProgramWalker(application, 300)
    { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void observationWithPhotoFromTheMenu();
    void observationListShowsIt();
    void savingKeepsTheOrderAtTheSameDistance();
    void unreadObservationIsToldAndKept();
    void galleryShowsThePhoto();
    void videoPlayerPagesAndRenames();
    void photoManagementFromHome();
    void quickCodeInput();
    void leavingRightAfterACreationKeepsNoEntry_data();
    void leavingRightAfterACreationKeepsNoEntry();
    void deletingFromTheListEmptiesTheSelection();

private:
    // From the menu, past the question of the video that does not record, the empty entry.
    bool openEntryFromTheMenu();
    void openMenuFirstPage();
    // The row of the entry bound to that column, or null.
    QQuickItem *entryRow(const QString &column);
    // Opens the menu combo of a row and taps its first choice, whose text goes to chosen.
    bool chooseFirst(int row, QString *chosen = nullptr);
    // The text that the menu combo of the first row shows.
    QString menuText();
    // The rows of the observation list from the top, with their observations' keys.
    QList<QPair<QQuickItem *, QString>> listRows(QQuickItem *list) const;
    QString storedOrder();

    ObservationProject m_project;
    QString m_photoFile;
};

void TestObservationWalk::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    // twin lies at 4 before st: a save of twin must leave it there.
    QVERIFY(m_project.setUp(
            videoRows
            + QStringLiteral("UPDATE SECOBS SET OBS_SortOrder = OBS_SortOrder + 1 WHERE "
                             "OBS_Inspection_FK = 'i2';"
                             "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, "
                             "OBS_Code_REF, OBS_Distance, OBS_SortOrder, OBS_ClockPos1) VALUES "
                             "('twin','i2','BAB','B1',4,1,3);")));
    const QString videos = m_project.project.folder + QStringLiteral("Video/Sec/");
    QVERIFY(QDir().mkpath(videos));
    QVERIFY(writeClip(videos + QStringLiteral("A1_clip1.mp4")));
    QVERIFY(writeClip(videos + QStringLiteral("A1_clip2.mp4")));
    // The player's GL sink finds no window system under the test's X server.
    QVERIFY(m_application.videoPlayerBackend().pipeline());
    m_application.videoPlayerBackend().pipeline()->setHeadless(true);
    // As the project and inspection commands make them active: through the bridge's state.
    // The fixture made it the library's active project; the bridge announces it when it
    // becomes active through the bridge.
    auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    Tavrin::AppState::instance()->setActiveJob(nullptr);
    Tavrin::AppState::instance()->setActiveProject(nullptr);
    state->setActiveProject(Tavrin::QmlWrapper::CQmlDomainObject(m_project.projectObject));
    Tavrin::AppState::instance()->setActiveJob(m_project.projectObject->lookupObject(
            Tavrin::Database::ObjectTypeJob, QStringLiteral("j1")));
    state->setActiveStructure(
            Tavrin::QmlWrapper::CQmlDomainObject(m_project.projectObject->lookupObject(
                    Tavrin::Database::ObjectTypeSection, QStringLiteral("s1"))));
    state->setActiveInspection(
            Tavrin::QmlWrapper::CQmlDomainObject(m_project.projectObject->lookupObject(
                    Tavrin::Database::ObjectTypePipeInspection, QStringLiteral("i2"))));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.openObservationInput.available")).toBool(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.openPhotoGallery.executionEnabled")).toBool(),
            10000);
}

void TestObservationWalk::cleanupTestCase()
{
    m_project.tearDown(false);
}

void TestObservationWalk::openMenuFirstPage()
{
    QVERIFY(openMenuAtPage(0));
}

QQuickItem *TestObservationWalk::entryRow(const QString &column)
{
    for (int row = 0; row < 40; ++row) {
        QQuickItem *item =
                findVisibleItem(currentScreen(), QStringLiteral("observationRow%1").arg(row));
        if (!item)
            continue;
        QObject *input = QQmlProperty::read(item, QStringLiteral("inputType")).value<QObject *>();
        if (input && input->property("boundColumn").toString() == column)
            return item;
    }
    return nullptr;
}

bool TestObservationWalk::chooseFirst(int row, QString *chosen)
{
    QQuickItem *item = nullptr;
    // The rows show once the entry's open continuous defects are read.
    (void)QTest::qWaitFor(
            [&] {
                item = findVisibleItem(currentScreen(),
                                       QStringLiteral("observationRow%1").arg(row));
                return item != nullptr;
            },
            5000);
    // A menu that a category led to stands open with its codes.
    if (!item
        || (!QQmlProperty::read(findVisibleItem(item, QStringLiteral("menuCombo")),
                                QStringLiteral("isExpanded"))
                     .toBool()
            && !tapNamed(QStringLiteral("captionArea"), item)))
        return false;
    QTest::qWait(400);
    shot(QStringLiteral("observation-entry-menu%1.png").arg(row));
    QQuickItem *choice = findVisibleItem(item, QStringLiteral("comboItem0"));
    if (chosen && choice)
        *chosen = QQmlProperty::read(choice, QStringLiteral("text")).toString();
    return tapNamed(QStringLiteral("comboItem0"), item);
}

QString TestObservationWalk::menuText()
{
    QQuickItem *row = findVisibleItem(currentScreen(), QStringLiteral("observationRow0"));
    QQuickItem *label = row ? findVisibleItem(row, QStringLiteral("captionLabel")) : nullptr;
    return label ? QQmlProperty::read(label, QStringLiteral("text")).toString() : QString();
}

void TestObservationWalk::observationWithPhotoFromTheMenu()
{
    openMenuFirstPage();
    shot(QStringLiteral("observation-menu.png"));
    QVERIFY(tapNamed(QStringLiteral("openObservationInputScreenButton")));
    // Nothing records: the operator is asked first.
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shot(QStringLiteral("observation-not-recording.png"));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(entryKey));
    shot(QStringLiteral("observation-entry-empty.png"));

    // Class, then code, through the catalog menus: the menu row offers the class's codes.
    const QString item =
            QStringLiteral("screenManager._stackView.currentItem.editModel.currentItemId");
    QString className;
    QVERIFY(chooseFirst(0, &className));
    QVERIFY(!className.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!value(item).toString().isEmpty(), 5000);
    const QString category = value(item).toString();
    QTest::qWait(300);
    shot(QStringLiteral("observation-entry-class.png"));
    // The box offers the class's codes and, until one is chosen, shows the chosen class.
    QTRY_COMPARE_WITH_TIMEOUT(menuText(), className, 5000);
    QVERIFY(chooseFirst(0));
    QTRY_VERIFY_WITH_TIMEOUT(value(item).toString() != category, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(entryRow(QStringLiteral("OBS_ClockPos1")) != nullptr, 5000);
    QVERIFY(!value(QStringLiteral("screenManager._stackView.currentItem.editModel.observationCode"))
                     .toString()
                     .isEmpty());
    // The clock position typed into its field.
    QQuickItem *clock = entryRow(QStringLiteral("OBS_ClockPos1"));
    QVERIFY(tapNamed(QStringLiteral("textControl"), clock));
    QTest::keyClick(m_application.mainWindow(), Qt::Key_4);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.editModel.inputComplete"))
                    .toBool(),
            5000);
    shot(QStringLiteral("observation-entry-coded.png"));

    // The code made a favourite on the panel, then "+ Photo": the favourites are in their file.
    // Enter ends the typing, and the keyboard leaves the left column free.
    QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("Qt.inputMethod.visible")).toBool(), 5000);
    QTest::qWait(300);
    const QString code =
            value(QStringLiteral("screenManager._stackView.currentItem.editModel.observationCode"))
                    .toString();
    QVERIFY(tapNamed(QStringLiteral("favouritesButton")));
    QQuickItem *favourites = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (favourites = findVisibleItem(currentScreen(), QStringLiteral("favouritesPanel")))
                    && QQmlProperty::read(favourites, QStringLiteral("expanded")).toBool(),
            5000);
    // The panel slides open before it takes a tap.
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("addFavoriteObs"), favourites));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Velk.favoriteObsHelper.favoriteObsList"))
                                     .toStringList()
                                     .contains(code),
                             5000);
    shot(QStringLiteral("observation-entry-favourite.png"));
    QVERIFY(!fileText(FavoriteObsHelper::filePath()).contains(code + QLatin1Char(',')));

    const QString before = m_project.sql(
            QStringLiteral("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i2';"));
    QVERIFY(tapNamed(QStringLiteral("createWithPhotoButton")));
    // The observation is stored, the entry closes, and the live picture becomes its photo 1.
    QTRY_COMPARE_WITH_TIMEOUT(
            m_project.sql(
                    QStringLiteral("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i2';")),
            QString::number(before.toInt() + 1), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != entryKey, 5000);
    QVERIFY2(fileText(FavoriteObsHelper::filePath()).contains(code + QLatin1Char(',')),
             qPrintable(fileText(FavoriteObsHelper::filePath())));
    const QString photoQuery = QStringLiteral(
            "SELECT M.OMM_FileName FROM SECOBSMM M JOIN SECOBS O ON M.OMM_Observation_FK = "
            "O.OBS_PK WHERE O.OBS_Inspection_FK = 'i2' AND M.OMM_Type = 'PI1' AND "
            "M.OMM_Deleted IS NULL AND O.OBS_SortOrder = (SELECT MAX(OBS_SortOrder) FROM SECOBS "
            "WHERE OBS_Inspection_FK = 'i2');");
    QDeadlineTimer deadline(20000);
    while (m_project.sql(photoQuery).isEmpty() && !deadline.hasExpired()) {
        if (currentKey() == QLatin1String("MessageBox")) {
            shot(QStringLiteral("observation-photo-message.png"));
            QFAIL(qPrintable(QStringLiteral("message instead of the photo: ")
                             + value(QStringLiteral("screenManager._stackView.currentItem.body"))
                                       .toString()));
        }
        QTest::qWait(100);
    }
    const QString name = m_project.sql(photoQuery);
    QVERIFY2(!name.isEmpty(), "no photo row for the new observation");
    m_photoFile = m_project.project.folder + QStringLiteral("Picture/Sec/") + name;
    QVERIFY2(QFile::exists(m_photoFile), qPrintable(m_photoFile));
    QProcess identify;
    identify.start(QStringLiteral("identify"), {m_photoFile});
    QVERIFY(identify.waitForFinished(20000));
    QCOMPARE(identify.exitCode(), 0);
    QVERIFY(identify.readAllStandardOutput().contains(name.toUtf8()));
    shot(QStringLiteral("observation-created.png"));
}

// The menu's observation list of the inspection holds the stored observations, the new one with
// them: as many rows as the inspection has observations in the database.
void TestObservationWalk::observationListShowsIt()
{
    const int stored =
            m_project
                    .sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = "
                                        "'i2';"))
                    .toInt();
    QVERIFY(stored > 0);
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openObservationListScreenButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationListScreen")));
    QQuickItem *list = findVisibleItem(currentScreen(), QStringLiteral("observationList"));
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), stored, 5000);
    shot(QStringLiteral("observation-list.png"));
    QVERIFY(goHome());
}

QList<QPair<QQuickItem *, QString>> TestObservationWalk::listRows(QQuickItem *list) const
{
    QList<QPair<QQuickItem *, QString>> rows;
    auto *content = QQmlProperty::read(list, QStringLiteral("contentItem")).value<QQuickItem *>();
    if (!content)
        return rows;
    for (QQuickItem *item : content->childItems()) {
        const QVariant row = QQmlProperty::read(item, QStringLiteral("rowObject"));
        if (!item->isVisible() || !row.canConvert<Tavrin::QmlWrapper::CQmlDomainObject>())
            continue;
        const auto object = row.value<Tavrin::QmlWrapper::CQmlDomainObject>().object();
        if (object)
            rows.append({item, object->id()});
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto &a, const auto &b) { return a.first->y() < b.first->y(); });
    return rows;
}

QString TestObservationWalk::storedOrder()
{
    return m_project.sql(
            QStringLiteral("SELECT group_concat(OBS_PK) FROM (SELECT OBS_PK FROM SECOBS WHERE "
                           "OBS_Inspection_FK = 'i2' AND OBS_Distance = 4 ORDER BY "
                           "OBS_SortOrder);"));
}

// twin and st both lie at 4, twin first: opened from the list and saved, twin stays first, in
// the list and in the database.
void TestObservationWalk::savingKeepsTheOrderAtTheSameDistance()
{
    QCOMPARE(storedOrder(), QStringLiteral("twin,st"));
    const auto atFour = [this](QQuickItem *list) {
        QStringList keys;
        for (const auto &row : listRows(list)) {
            if (row.second == QLatin1String("twin") || row.second == QLatin1String("st"))
                keys << row.second;
        }
        return keys;
    };
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openObservationListScreenButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationListScreen")));
    QQuickItem *list = findVisibleItem(currentScreen(), QStringLiteral("observationList"));
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(atFour(list), (QStringList{"twin", "st"}), 5000);
    QQuickItem *twin = nullptr;
    for (const auto &row : listRows(list)) {
        if (row.second == QLatin1String("twin"))
            twin = row.first;
    }
    QVERIFY(twin);
    tap(twin);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral(
                          "screenManager._stackView.currentItem.editCommand.executionEnabled"))
                    .toBool(),
            5000);
    QVERIFY(tapNamed(QStringLiteral("editButton")));
    QVERIFY(waitForScreen(entryKey));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.editModel.inputComplete"))
                    .toBool(),
            5000);
    shot(QStringLiteral("observation-entry-edit.png"));
    const QString history = QStringLiteral("SELECT COUNT(*) FROM SECHIST;");
    const int before = m_project.sql(history).toInt();
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != entryKey, 10000);
    // The save went through: its history row is there.
    QTRY_VERIFY_WITH_TIMEOUT(m_project.sql(history).toInt() > before, 10000);
    QCOMPARE(storedOrder(), QStringLiteral("twin,st"));
    QVERIFY(goHome());
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openObservationListScreenButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationListScreen")));
    list = findVisibleItem(currentScreen(), QStringLiteral("observationList"));
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(atFour(list), (QStringList{"twin", "st"}), 5000);
    shot(QStringLiteral("observation-list-after-save.png"));
    QVERIFY(goHome());
}

// Opened from the list while another connection holds the database: the entry cannot read the
// observation, tells the operator so, and leaving it writes nothing over the stored row.
void TestObservationWalk::unreadObservationIsToldAndKept()
{
    const QString row = QStringLiteral("SELECT OBS_OpCode, OBS_Code_REF, OBS_Distance, "
                                       "OBS_ClockPos1 FROM SECOBS WHERE OBS_PK = 'both';");
    const QString stored = m_project.sql(row);
    QCOMPARE(stored, QStringLiteral("BAB|B1|5|3"));
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openObservationListScreenButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationListScreen")));
    QQuickItem *list = findVisibleItem(currentScreen(), QStringLiteral("observationList"));
    QVERIFY(list);
    QQuickItem *both = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto &entry : listRows(list)) {
                    if (entry.second == QLatin1String("both"))
                        both = entry.first;
                }
                return both != nullptr;
            }(),
            5000);
    tap(both);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral(
                          "screenManager._stackView.currentItem.editCommand.executionEnabled"))
                    .toBool(),
            5000);
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "walkLocker");
        locker.setDatabaseName(m_project.project.database);
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        QVERIFY(tapNamed(QStringLiteral("editButton")));
        // The entry's reads wait out the held database before they give up.
        QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 60000));
        QVERIFY(lock.exec("ROLLBACK"));
        lock.clear();
        locker.close();
    }
    QSqlDatabase::removeDatabase("walkLocker");
    QVERIFY2(messageText().contains(QLatin1String("could not be read")), qPrintable(messageText()));
    shot(QStringLiteral("observation-entry-unread.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(entryKey));
    QVERIFY(value(QStringLiteral("screenManager._stackView.currentItem.editModel.loadFailed"))
                    .toBool());
    QVERIFY(goHome());
    QCOMPARE(m_project.sql(row), stored);
}

void TestObservationWalk::galleryShowsThePhoto()
{
    QVERIFY(!m_photoFile.isEmpty());
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openPhotoGalleryButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::PhotoGalleryScreen")));
    const QString name = QFileInfo(m_photoFile).fileName();
    bool listed = false;
    QDeadlineTimer deadline(5000);
    while (!listed && !deadline.hasExpired()) {
        for (int row = 0; row < 10 && !listed; ++row) {
            QQuickItem *item =
                    findVisibleItem(currentScreen(), QStringLiteral("thumbnail%1").arg(row));
            listed = item
                     && QQmlProperty::read(item, QStringLiteral("fullFileName")).toString()
                                == m_photoFile;
        }
        QTest::qWait(50);
    }
    QVERIFY2(listed, qPrintable(name));
    shot(QStringLiteral("observation-gallery.png"));
    QVERIFY(tapNamed(QStringLiteral("thumbnail0")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.openPhotoViewScreenCommand."
                                 "executionEnabled"))
                    .toBool(),
            5000);
    QVERIFY(tapNamed(QStringLiteral("viewPhotoButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::PhotoViewScreen")));
    shot(QStringLiteral("observation-photo-viewer.png"));
    // The page buttons go to the next photo and back.
    const QString viewer = QStringLiteral("screenManager._stackView.currentItem.");
    QCOMPARE(value(viewer + "photoListView.currentIndex").toInt(), 0);
    QVERIFY(value(viewer + "photoListView.count").toInt() >= 2);
    const QString firstPhoto = value(viewer + "getPhotoName()").toString();
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(viewer + "photoListView.currentIndex").toInt(), 1, 5000);
    QVERIFY(value(viewer + "getPhotoName()").toString() != firstPhoto);
    shot(QStringLiteral("observation-photo-viewer-next.png"));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(viewer + "photoListView.currentIndex").toInt(), 0, 5000);
    QCOMPARE(value(viewer + "getPhotoName()").toString(), firstPhoto);
    // Cancel of the rename hands back the offered name: the photo keeps it and nothing is told.
    // The viewer leaves for the input screen and the gallery comes back.
    QVERIFY(tapNamed(QStringLiteral("renamePhotoButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::PhotoGalleryScreen")));
    // A message over the gallery would keep its button from the tap.
    QVERIFY(tapNamed(QStringLiteral("viewPhotoButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::PhotoViewScreen")));
    QCOMPARE(value(viewer + "getPhotoName()").toString(), firstPhoto);
    // Paged to the second photo and renamed there: that photo takes the name, and the viewer,
    // closed for the input, leaves the operator in the gallery.
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(viewer + "photoListView.currentIndex").toInt(), 1, 5000);
    const QString shown = value(viewer + "photoListView.currentItem.fullFileName").toString();
    QVERIFY(QFile::exists(shown));
    QVERIFY(tapNamed(QStringLiteral("renamePhotoButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QVERIFY(tapNamed(QStringLiteral("valueInput")));
    QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
    for (const char key : QByteArray("pagedshot"))
        QTest::keyClick(m_application.mainWindow(), key);
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::PhotoGalleryScreen")));
    const QString renamed = QFileInfo(shown).absolutePath() + QStringLiteral("/pagedshot.")
                            + QFileInfo(shown).suffix();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(renamed), 5000);
    QVERIFY(!QFile::exists(shown));
    QVERIFY(QFile::exists(m_photoFile) || QFileInfo(m_photoFile) == QFileInfo(shown));
    QCOMPARE(m_project.sql(QStringLiteral("SELECT COUNT(*) FROM SECOBSMM WHERE OMM_FileName = "
                                          "'%1';")
                                   .arg(QFileInfo(renamed).fileName())),
             QStringLiteral("1"));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The inspection's videos in the player, paged by its buttons; a rename typed with characters
// the name rule refuses keeps the others, and the file and its row take the name.
void TestObservationWalk::videoPlayerPagesAndRenames()
{
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openVideoGalleryButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::VideoGalleryScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("thumbnail1")), 5000);
    QVERIFY(tapNamed(QStringLiteral("thumbnail0")));
    shot(QStringLiteral("observation-video-gallery.png"));
    QVERIFY(tapNamed(QStringLiteral("viewVideoButton")));
    const QString playerKey = QStringLiteral("Gallery::VideoViewScreen");
    QVERIFY(waitForScreen(playerKey));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    const QString first = value(screen + "currentVideoFilePath").toString();
    QVERIFY(!first.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "playerState").toInt(), 2, 15000);
    shot(QStringLiteral("observation-video-player.png"));
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "list.currentIndex").toInt(), 1, 5000);
    const QString second = value(screen + "currentVideoFilePath").toString();
    QVERIFY(!second.isEmpty() && second != first);
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.videoPlayer.sourceUrl")).toUrl().toLocalFile(), second,
            5000);
    shot(QStringLiteral("observation-video-player-next.png"));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "list.currentIndex").toInt(), 0, 5000);
    QCOMPARE(value(screen + "currentVideoFilePath").toString(), first);

    const QString oldName = QFileInfo(first).fileName();
    // The name typed on the rename input; the characters the name rule refuses are not taken.
    const auto typeName = [this](const QByteArray &keys) {
        if (!tapNamed(QStringLiteral("renameVideoButton"))
            || !waitForScreen(QStringLiteral("Input::ValueInputScreen"))
            || !tapNamed(QStringLiteral("valueInput")))
            return false;
        QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : keys)
            QTest::keyClick(m_application.mainWindow(), key);
        return true;
    };
    // The other clip's name is taken: refused with the gallery's message, nothing renamed.
    const QString taken = QFileInfo(second).completeBaseName();
    QVERIFY(typeName(taken.toLatin1() + "<>:\"*?|"));
    QCOMPARE(value(screen + "input.text").toString(), taken);
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QCOMPARE(messageText(), QStringLiteral("Failed to rename video"));
    shot(QStringLiteral("observation-video-rename-refused.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(playerKey));
    QVERIFY(QFile::exists(first) && QFile::exists(second));
    QVERIFY(typeName("clip<>:\"*?|"));
    QCOMPARE(value(screen + "input.text").toString(), QStringLiteral("clip"));
    shot(QStringLiteral("observation-video-rename.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(playerKey));
    QTRY_COMPARE_WITH_TIMEOUT(
            m_project.sql(QStringLiteral("SELECT COUNT(*) FROM SECOBSMM WHERE OMM_FileName = "
                                         "'clip.mp4';")),
            QStringLiteral("1"), 5000);
    QCOMPARE(
            m_project.sql(QStringLiteral("SELECT COUNT(*) FROM SECOBSMM WHERE OMM_FileName = '%1';")
                                  .arg(oldName)),
            QStringLiteral("0"));
    QVERIFY(QFile::exists(QFileInfo(first).absolutePath() + QStringLiteral("/clip.mp4")));
    QVERIFY(!QFile::exists(first));
    QVERIFY(goHome());
}

// Home's photo button opens the photo management of the active inspection, its last observation
// chosen with both photo panels.
void TestObservationWalk::photoManagementFromHome()
{
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(tapNamed(QStringLiteral("dashboardPhoto")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::PhotoManagementScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.list.count")).toInt() > 0,
            5000);
    QVERIFY(value(QStringLiteral("screenManager._stackView.currentItem.observationObject.valid"))
                    .toBool());
    shot(QStringLiteral("observation-photo-management.png"));
    QVERIFY(tapNamed(QStringLiteral("exitButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The entry's quick input lists the catalog's codes; Cancel on both screens leads back.
void TestObservationWalk::quickCodeInput()
{
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openObservationInputScreenButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(entryKey));
    QVERIFY(tapNamed(QStringLiteral("quickInputButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::CodeListViewScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("codeRow0")), 5000);
    shot(QStringLiteral("observation-quick-input.png"));
    QVERIFY(tapNamed(QStringLiteral("codeRow0")));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(entryKey));
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("screenManager._stackView.currentItem.editModel.currentItemId"))
                     .toString()
                     .isEmpty(),
            5000);
    shot(QStringLiteral("observation-entry-quick-code.png"));
    // The favourite codes open beside their button, and close again.
    QVERIFY(tapNamed(QStringLiteral("favouritesButton")));
    QQuickItem *panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (panel = findVisibleItem(currentScreen(), QStringLiteral("favouritesPanel")))
                    && QQmlProperty::read(panel, QStringLiteral("expanded")).toBool(),
            5000);
    shot(QStringLiteral("observation-entry-favourites.png"));
    QVERIFY(tapNamed(QStringLiteral("favouritesButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!QQmlProperty::read(panel, QStringLiteral("expanded")).toBool(), 5000);
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    // The coded entry asks before it is dropped.
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            currentKey() != entryKey && currentKey() != QLatin1String("MessageBox"), 5000);
}

bool TestObservationWalk::openEntryFromTheMenu()
{
    return openMenuAtPage(0) && tapNamed(QStringLiteral("openObservationInputScreenButton"))
           && waitForScreen(QStringLiteral("MessageBox")) && tapNamed(QStringLiteral("yesButton"))
           && waitForScreen(entryKey);
}

// Home or Cancel tapped while the entry of an observation just created with a photo waits to
// close: the entry closes at once, without a question, keeps nothing for the next opening and
// closes nothing later; the photo still comes.
void TestObservationWalk::leavingRightAfterACreationKeepsNoEntry_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("home") << QStringLiteral("homeEntryButton");
    QTest::newRow("cancel") << QStringLiteral("cancelButton");
}

void TestObservationWalk::leavingRightAfterACreationKeepsNoEntry()
{
    QFETCH(QString, button);
    const QString entry = QStringLiteral("screenManager._stackView.currentItem");
    const QString cached = QStringLiteral("screenManager._screens[\"%1\"]").arg(entryKey);
    QVERIFY(openEntryFromTheMenu());
    // Long enough that the tap surely comes while the close waits.
    value(entry + QStringLiteral(".timeDelay = 60000"));
    const QString item = entry + QStringLiteral(".editModel.currentItemId");
    QVERIFY(chooseFirst(0));
    QTRY_VERIFY_WITH_TIMEOUT(!value(item).toString().isEmpty(), 5000);
    const QString category = value(item).toString();
    QVERIFY(chooseFirst(0));
    QTRY_VERIFY_WITH_TIMEOUT(value(item).toString() != category, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(entryRow(QStringLiteral("OBS_ClockPos1")) != nullptr, 5000);
    QVERIFY(tapNamed(QStringLiteral("textControl"), entryRow(QStringLiteral("OBS_ClockPos1"))));
    QTest::keyClick(m_application.mainWindow(), Qt::Key_7);
    QTRY_VERIFY_WITH_TIMEOUT(value(entry + QStringLiteral(".editModel.inputComplete")).toBool(),
                             5000);
    QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("Qt.inputMethod.visible")).toBool(), 5000);
    const QString count =
            QStringLiteral("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i2';");
    const int before = m_project.sql(count).toInt();
    QVERIFY(tapNamed(QStringLiteral("createWithPhotoButton")));
    QTRY_COMPARE_WITH_TIMEOUT(m_project.sql(count).toInt(), before + 1, 10000);
    // The row is stored before the command hears of it; then the entry holds its photo plan.
    QTRY_VERIFY_WITH_TIMEOUT(value(entry + QStringLiteral(".result !== undefined")).toBool(),
                             10000);
    QCOMPARE(currentKey(), entryKey);

    QVERIFY(tapNamed(button));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != entryKey, 5000);
    QCOMPARE(currentKey() == QLatin1String("MessageBox"), false);
    QVERIFY(!value(cached + QStringLiteral(".closePending")).toBool());
    value(cached + QStringLiteral(".timeDelay = 500"));
    const QString photoQuery = QStringLiteral(
            "SELECT COUNT(*) FROM SECOBSMM M JOIN SECOBS O ON M.OMM_Observation_FK = O.OBS_PK "
            "WHERE O.OBS_Inspection_FK = 'i2' AND M.OMM_Type = 'PI1' AND M.OMM_Deleted IS NULL "
            "AND O.OBS_SortOrder = (SELECT MAX(OBS_SortOrder) FROM SECOBS "
            "WHERE OBS_Inspection_FK = 'i2');");
    QTRY_COMPARE_WITH_TIMEOUT(m_project.sql(photoQuery), QStringLiteral("1"), 20000);
    QVERIFY(goHome());

    // The next opening starts empty: the created observation is not offered again.
    QVERIFY(openEntryFromTheMenu());
    QCOMPARE(value(item).toString(), QString());
    QVERIFY(value(entry + QStringLiteral(".newObservation")).toBool());
    shot(QStringLiteral("observation-entry-after-%1.png")
                 .arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != entryKey, 5000);
    QCOMPARE(m_project.sql(count).toInt(), before + 1);
    QVERIFY(goHome());
}

// The list's delete removes the selected observation; the list then has no selection, so delete
// and edit wait for the next row to be chosen instead of acting on the row that moved up.
void TestObservationWalk::deletingFromTheListEmptiesTheSelection()
{
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    const QString listed = QStringLiteral(
            "SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i2' AND OBS_Deleted IS NULL;");
    const int stored = m_project.sql(listed).toInt();
    openMenuFirstPage();
    QVERIFY(tapNamed(QStringLiteral("openObservationListScreenButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationListScreen")));
    QQuickItem *list = findVisibleItem(currentScreen(), QStringLiteral("observationList"));
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), stored, 5000);
    QVERIFY(!value(screen + QStringLiteral("deleteCommand.executionEnabled")).toBool());
    QQuickItem *twin = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto &row : listRows(list)) {
                    if (row.second == QLatin1String("twin"))
                        twin = row.first;
                }
                return twin != nullptr;
            }(),
            5000);
    tap(twin);
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + QStringLiteral("selectedObservation.id()")).toString(),
                              QStringLiteral("twin"), 5000);
    QVERIFY(value(screen + QStringLiteral("editCommand.executionEnabled")).toBool());
    QVERIFY(tapNamed(QStringLiteral("deleteButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shot(QStringLiteral("observation-list-delete-question.png"));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationListScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(m_project.sql(listed).toInt(), stored - 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), stored - 1, 5000);
    // The command ends once it has told the screen of the deletion.
    QTRY_VERIFY_WITH_TIMEOUT(!value(screen + QStringLiteral("deleteCommand.running")).toBool(),
                             5000);
    QVERIFY(!value(screen + QStringLiteral("selectedObservation.valid")).toBool());
    QVERIFY(!value(screen + QStringLiteral("deleteCommand.executionEnabled")).toBool());
    QVERIFY(!value(screen + QStringLiteral("editCommand.executionEnabled")).toBool());
    QCOMPARE(list->property("currentIndex").toInt(), -1);
    for (const auto &row : listRows(list))
        QVERIFY(row.second != QLatin1String("twin"));
    shot(QStringLiteral("observation-list-after-delete.png"));
    QVERIFY(goHome());
}

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_observationwalk"))
        return 1;
    return runProgramWalk<TestObservationWalk>(argc, argv);
}

#include "tst_observationwalk.moc"
