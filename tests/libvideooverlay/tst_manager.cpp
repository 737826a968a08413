/*
 * Exercises the overlay manager and its element list model against fake video backends: creating,
 * placing, painting, showing, hiding, recording changes of and removing texts and pictures. init()
 * builds a fresh chain of capabilities, control, manager and model, and cleanup() takes it apart,
 * borrowers first. A test acts on the manager, the model, an element or a fake backend, then reads
 * the outcome from the backend's log and pictures, from signal spies or from element records. A
 * text change waits for a frame, so tests either run the event loop or call
 * displayPendingChanges(). The id counter, the settings folder and the application state outlive a
 * single test.
 */
#include "fakeoverlaybackends.h"
#include "nulldataprovider.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/core/cdummynotificationprocessor.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libsettings/appstate.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/ivideooverlayelementaccessor.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tavrin::VideoOverlay;
using Tavrin::Database::CDomainObjectPointer;

// Qt Test calls the private slots in the order they are declared. It wraps each test, and each row
// of a data-driven one, in init() and cleanup(), so tests share no elements, only what lives
// outside the manager.
class TestOverlayManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Has to stay the first test: it expects ids 1 and 2, and the counter goes on across managers,
    // so an element created by an earlier test would shift them.
    void idsFromOneNeverReused();
    void transparency();
    void sharedTextColour();
    void rowChangeRepositionsAndDisplaysOnce();
    void columnChangeRetypesets();
    void elementsStayInsideThePicture_data();
    void elementsStayInsideThePicture();
    void placeFollowsTheSizeOfATextInTheLastRow();
    void textChangesPaintOncePerFrame();
    void otherChangesCarryAWaitingText();
    void waitingTextDeleted();
    void settingsChangeRepaintsAll();
    void textChangedBeforeASettingsChangeReachesTheList();
    void controlSignalsPassThrough();
    void sharedBackgroundColour();
    void sq18bSettersAnnounceRealChanges_data();
    void sq18bSettersAnnounceRealChanges();
    void removalsAreAnnouncedFirst();
    void emptyingRemovesRecordsThatKeepTheirRow();
    void elementsWithARecordAreRegistered();
    void temporaryHideTouchesOnlyInspectionTexts();
    void deletesHoldTheElementLock();
    void outOfRangeDeletes();
    void rowsByIdFollowDeletes();
    void recordingStates();
    void modelTesterThroughCreateRemoveReset();
    void roles();
    void createdRecords();
    void canDeleteReadings_data();
    void canDeleteReadings();
    void observationMode();
    void inspectionModeHidesOtherContext();
    void unsupportedInspectionType();
    void previewAndClear();
    void activeNodeInspectionHidesSectionElements();
    void hideNotPermanentElements();
    void generalSettingsFromEmptyRecord();
    void changeCollection();
    void favouritesChange();

private:
    // The type comes as a plain int and is cast back to the element type inside.
    CVideoOverlayText *textWithTableKey(const QString &key, int type);

    // The manager holds references to the control and the capabilities, and these hold raw
    // pointers to their backends, so whatever borrows must be destroyed before what it borrows
    // from.
    std::unique_ptr<CVideoOverlayCapabilities> m_capabilities;
    std::unique_ptr<FakeCapabilitiesBackend> m_capabilitiesBackend;
    std::unique_ptr<CVideoOverlayControl> m_control;
    std::unique_ptr<FakeControlBackend> m_backend;
    std::unique_ptr<CVideoOverlayManager> m_manager;
    // Borrowed from the manager and set again in init(); it dangles once the manager has been
    // reset.
    VideoOverlayElementListModel *m_model = nullptr;
    // The settings folder, where the overlay keeps copies of its pictures.
    QTemporaryDir m_userDir;
};

// Runs once, before the first init(). Pictures given to the model are copied below this folder, so
// without it the tests would write to the real settings folder.
void TestOverlayManager::initTestCase()
{
    QVERIFY(m_userDir.isValid());
    CApplicationDirectories::setUserDir(m_userDir.path());
}

// The backends are attached and the control's backend is initialized before the manager is built,
// so the manager meets a working overlay from its constructor on. Clearing the log last leaves a
// test only the calls it causes itself.
void TestOverlayManager::init()
{
    m_capabilities = std::make_unique<CVideoOverlayCapabilities>();
    m_capabilitiesBackend = std::make_unique<FakeCapabilitiesBackend>();
    m_capabilities->setBackend(m_capabilitiesBackend.get());
    m_control = std::make_unique<CVideoOverlayControl>();
    m_backend = std::make_unique<FakeControlBackend>();
    m_control->setBackend(m_backend.get());
    m_backend->initialize();
    m_manager = std::make_unique<CVideoOverlayManager>(*m_control, *m_capabilities);
    m_model = m_manager->getElementListModel();
    m_backend->calls.clear();
}

// Resets go from borrower to lender: the manager, then the control before its backend, then the
// capabilities before theirs. The application state is one object for the whole process, so an
// inspection left active would decide which elements the next test sees hidden.
void TestOverlayManager::cleanup()
{
    m_manager.reset();
    m_control.reset();
    m_backend.reset();
    m_capabilities.reset();
    m_capabilitiesBackend.reset();
    Tavrin::AppState::instance()->setActiveInspection({});
}

// Builds an enabled text whose record names a table key, the value the model hands out as its
// tDirKey role and by which the visibility tests tell section, node and project elements apart.
// The key doubles as the text, so the element has something to draw.
CVideoOverlayText *TestOverlayManager::textWithTableKey(const QString &key, int type)
{
    CVideoOverlayText *text = m_manager->createText();
    ElementParam param;
    param.insert(QStringLiteral("TDIR_Key"), key);
    text->setParamObject(param);
    text->setType(CVideoOverlayElement::Type(type));
    text->setEnabled(true);
    text->setText(key);
    return text;
}

void TestOverlayManager::idsFromOneNeverReused()
{
    QCOMPARE(m_manager->createText()->id(), 1);
    QCOMPARE(m_manager->createImage()->id(), 2);
    // The argument is a row, not an id: row 1 holds the image with id 2. The next text gets 3, so
    // neither the freed id nor the shorter list sets the counter back.
    QVERIFY(m_manager->deleteElement(1));
    QCOMPARE(m_manager->createText()->id(), 3);
    // A new manager keeps counting. The old one goes first: it uses the control it was given.
    cleanup();
    // Qt Test still runs its own cleanup() after this test; that works because resetting an empty
    // pointer does nothing and init() refills all of them.
    init();
    QCOMPARE(m_manager->createText()->id(), 4);
}

void TestOverlayManager::transparency()
{
    // 44 is the start value, and new elements of both kinds take it over.
    QCOMPARE(m_manager->getGlobalTransparency(), 44);
    CVideoOverlayText *text = m_manager->createText();
    CVideoOverlayImage *image = m_manager->createImage();
    QCOMPARE(text->transparency(), 44);
    QCOMPARE(image->transparency(), 44);
    QSignalSpy changed(m_manager.get(), &CVideoOverlayManager::globalTransparencyChanged);
    QSignalSpy modelChanged(m_model, &VideoOverlayElementListModel::transparencyChanged);
    m_model->setTransparency(20);
    // The model has already set 20 through the manager, so this second call changes nothing and
    // must not announce again; that is why both spies stop at one.
    m_manager->setGlobalTransparency(20);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(text->transparency(), 20);
    // A later change of the global value reaches the texts only; the image keeps the 44 it was
    // created with.
    QCOMPARE(image->transparency(), 44);
}

// The manager reports a text colour only when the texts agree on it. With no text, or with two
// that differ, the result is an invalid colour, which callers have to test for.
void TestOverlayManager::sharedTextColour()
{
    QVERIFY(!m_manager->getTextColor().isValid());
    CVideoOverlayText *first = m_manager->createText();
    CVideoOverlayText *second = m_manager->createText();
    first->setTextColor(Qt::white);
    // The same white but with alpha 200 instead of 255: a difference in alpha alone is enough for
    // the texts to disagree.
    second->setTextColor(QColor(255, 255, 255, 200));
    QVERIFY(!m_manager->getTextColor().isValid());
    QVERIFY(!m_model->getTextColor().isValid());
    // Setting the shared colour overwrites the single ones, so the second text loses its alpha of
    // 200 and the two agree again.
    m_model->setTextColor(Qt::white);
    QCOMPARE(m_manager->getTextColor(), QColor(Qt::white));
    QCOMPARE(second->textColor(), QColor(Qt::white));
    // Images carry no colour.
    m_manager->createImage();
    QCOMPARE(m_manager->getTextColor(), QColor(Qt::white));
}

void TestOverlayManager::rowChangeRepositionsAndDisplaysOnce()
{
    // The image takes row 0, so the text sits in row 1 and a change announced for the wrong row
    // would show.
    m_manager->createImage();
    CVideoOverlayText *text = m_manager->createText();
    text->setText(QStringLiteral("row"));
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);
    const int displays = m_backend->displayCount(text->id());
    // The move also carries the text still waiting from setText() above, hence one display and not
    // two. With row 2 and column 0 the text lands two row heights below the top margin and right
    // at the left margin.
    text->setRow(2);
    const VideoOverlaySettings &settings = m_manager->settings();
    QCOMPARE(text->y(), settings.topMargin() + 2 * settings.rowHeight());
    QCOMPARE(text->x(), settings.leftMargin());
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(data.first().at(1).toModelIndex().row(), 1);
    QCOMPARE(m_backend->displayCount(text->id()), displays + 1);
    // The painter got the picture of the moved text.
    QCOMPARE(m_backend->pictures.value(text->id()).size(),
             QSize(int(text->width()), int(text->height())));
}

void TestOverlayManager::columnChangeRetypesets()
{
    CVideoOverlayText *text = m_manager->createText();
    // Two words of 20 characters and a space make 41 characters. Columns run up to 53, so from
    // column 0 they fit on one line, while column 30 leaves some 24 cells, enough for one word
    // only; the break falls at the space.
    text->setText(QString(20, 'a') + QLatin1Char(' ') + QString(20, 'b'));
    QCOMPARE(text->lines().size(), 1);
    text->setColumn(30);
    QCOMPARE(text->lines().size(), 2);
}

// Each row puts an element where its cell alone would push it over an edge, or where the grid has
// no such cell. The last cell of the grid is row 26, column 53.
void TestOverlayManager::elementsStayInsideThePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // A text, or empty for a picture of 300 x 100 pixels.
    QTest::addColumn<QString>("text");
    // The lines the text keeps, where it does not wrap; 0 where it wraps.
    QTest::addColumn<int>("lines");
    // The field width pads "0,00 m" with spaces on the left to 20 characters, which gives 46 with
    // the label. That fits on one line from column 1 of the full HD grid but not from column 30.
    const QString section = QStringLiteral("Section distance counter: %1").arg("0,00 m", 20);
    QString freeText = QStringLiteral("line");
    for (int i = 2; i <= 14; ++i)
        freeText += QStringLiteral("\nline %1").arg(i);
    const QSize fullHd(1920, 1080);
    // A PAL camera's picture is narrower than the grid: as a larger font would make it.
    const QSize pal(768, 576);
    QTest::newRow("counter at the last column") << fullHd << 3 << 53 << section << 0;
    QTest::newRow("counter at the last row") << fullHd << 26 << 30 << section << 0;
    // Row 30 lies beyond the grid, and the row below passes -1 for both: values from outside must
    // be brought back in without wrapping the text.
    QTest::newRow("row past the grid") << fullHd << 30 << 1 << section << 1;
    QTest::newRow("no row or column in the profile") << fullHd << -1 << -1 << section << 1;
    QTest::newRow("three lines at the last row") << fullHd << 26 << 10 << "a\nb\nc" << 3;
    QTest::newRow("fourteen lines of free text") << fullHd << 20 << 0 << freeText << 14;
    QTest::newRow("picture at the last cell") << fullHd << 26 << 53 << QString() << 0;
    // Column 1 holds this text on one line in full HD, but not in a picture 768 pixels wide, so
    // the expected line count is 0 here.
    QTest::newRow("PAL picture, counter at the left") << pal << 3 << 1 << section << 0;
    QTest::newRow("PAL picture, counter at the last cell") << pal << 26 << 53 << section << 0;
    QTest::newRow("PAL picture, free text") << pal << 10 << 20 << freeText << 14;
    QTest::newRow("PAL picture, picture at the last cell") << pal << 26 << 53 << QString() << 0;
}

// Wherever its cell lies, an element is drawn whole inside the picture, and a text shows all
// its lines where the picture is high enough for them.
void TestOverlayManager::elementsStayInsideThePicture()
{
    QFETCH(QSize, picture);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, lines);
    // Width and height are plain fields of the fake, so the signals have to be emitted by hand.
    // Both values are set before the first signal, so that whoever reads the size on it does not
    // meet a mix of old and new.
    m_capabilitiesBackend->width = picture.width();
    m_capabilitiesBackend->height = picture.height();
    emit m_capabilitiesBackend->imageWidthChanged();
    emit m_capabilitiesBackend->imageHeightChanged();
    // Makes sure the manager has taken the new size before anything is placed; otherwise the test
    // would measure against the wrong picture.
    QCOMPARE(m_manager->settings().width(), picture.width());

    CVideoOverlayElement *element = nullptr;
    if (text.isEmpty()) {
        CVideoOverlayImage *image = m_manager->createImage();
        image->setType(CVideoOverlayElement::FreePicture);
        QImage red(300, 100, QImage::Format_ARGB32);
        red.fill(Qt::red);
        image->setImage(red);
        element = image;
    } else {
        CVideoOverlayText *overlayText = m_manager->createText();
        overlayText->setType(CVideoOverlayElement::StaticText);
        overlayText->setBackgroundColor(Qt::blue);
        overlayText->setTextColor(Qt::white);
        overlayText->setText(text);
        element = overlayText;
    }
    element->setEnabled(true);
    element->setBaseVisible(true);
    // The cell is set after the content, so the place is worked out for an element whose size is
    // known. A move paints at once and takes a waiting text along, so the backend's picture can be
    // read below without waiting for a frame.
    element->setColumn(column);
    element->setRow(row);
    const QRectF placed(element->x(), element->y(), element->width(), element->height());
    QVERIFY2(QRectF(QPointF(0, 0), QSizeF(picture)).contains(placed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
    // The painter is handed the element as it now stands, whole.
    const QImage drawn = m_backend->pictures.value(element->id());
    // Width and height are real numbers, while a picture has whole pixels; the expected size cuts
    // the fraction off.
    QCOMPARE(drawn.size(), QSize(int(placed.width()), int(placed.height())));
    // The cast gives null for the image, which has no lines to check.
    if (auto *overlayText = qobject_cast<CVideoOverlayText *>(element)) {
        const QStringList typeset = overlayText->lines();
        // A text squeezed towards the edge must not begin with an empty line, as could happen if
        // the first word found no room.
        QVERIFY(!typeset.first().isEmpty());
        // Where a text wraps, the number of lines depends on the font, so only the rows that give
        // a count are compared.
        if (lines > 0)
            QCOMPARE(typeset.size(), lines);
    }
}

// A text in the last row that grows moves up to stay inside the picture; the screens that
// draw its frame read x and y, so the change is announced through the properties' own signal.
void TestOverlayManager::placeFollowsTheSizeOfATextInTheLastRow()
{
    CVideoOverlayText *text = m_manager->createText();
    text->setType(CVideoOverlayElement::StaticText);
    text->setEnabled(true);
    text->setText(QStringLiteral("one"));
    // The signals are looked up through the meta-object, the way a binding finds them. A missing
    // property or one without a notify signal gives an invalid spy, which the check below the
    // spies catches.
    const QMetaObject *meta = text->metaObject();
    const QMetaProperty y = meta->property(meta->indexOfProperty("y"));
    const QMetaProperty x = meta->property(meta->indexOfProperty("x"));
    QSignalSpy yAnnounced(text, y.notifySignal());
    QSignalSpy xAnnounced(text, x.notifySignal());
    QVERIFY(yAnnounced.isValid() && xAnnounced.isValid());

    // Row 26 is the last one, so a single line just fits there and any further line has to push
    // the text up.
    text->setRow(26);
    QVERIFY(yAnnounced.count() >= 1);
    const int oneLine = y.read(text).toInt();
    QCOMPARE(oneLine, int(text->y()));

    yAnnounced.clear();
    text->setText(QStringLiteral("one\ntwo\nthree"));
    // The lines follow setText() at once, but the place does not; y is only settled when the
    // manager paints.
    QCOMPARE(text->lines().size(), 3);
    // The manager places a changed text with its next paint.
    QTRY_VERIFY_WITH_TIMEOUT(yAnnounced.count() >= 1, 2000);
    const int threeLines = y.read(text).toInt();
    QVERIFY2(threeLines < oneLine,
             qPrintable(QStringLiteral("%1 %2").arg(threeLines).arg(oneLine)));
    QCOMPARE(threeLines, int(text->y()));
    QVERIFY(text->y() + text->height() <= m_manager->settings().height());

    // A change that leaves the place as it is announces nothing.
    yAnnounced.clear();
    xAnnounced.clear();
    text->setTextColor(Qt::red);
    QCOMPARE(yAnnounced.count(), 0);
    QCOMPARE(xAnnounced.count(), 0);
}

// The picture a lone text with these properties gives, as the painter would take it.
static QImage pictureOf(const QString &value, CVideoOverlayManager &manager, int column)
{
    // Gives a reference that does not pass through the backend: the picture is taken from the
    // element itself, not from what was displayed. The helper text uses up an id and is removed
    // again, so the element list ends as it was.
    CVideoOverlayText *text = manager.createText();
    text->setColumn(column);
    text->setText(value);
    const QImage picture = text->getElement().getImage();
    manager.deleteElementFromModel(text);
    return picture;
}

void TestOverlayManager::textChangesPaintOncePerFrame()
{
    CVideoOverlayText *text = m_manager->createText();
    text->setColumn(2);
    // Creating the text has already displayed it, so the checks count from here and not from zero.
    const int displays = m_backend->displayCount(text->id());
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);
    // The loop does not return to the event loop, so no frame can fall between the changes. The
    // last value is 99 * 0.25 = 24.75, padded to 8 characters, which puts three more spaces after
    // the one in the text.
    for (int i = 0; i < 100; ++i)
        text->setText(QStringLiteral("Distance: %1 m").arg(i * 0.25, 8, 'f', 2));
    // Read at once: the text, its lines and size follow every change.
    QCOMPARE(text->text(), QStringLiteral("Distance:    24.75 m"));
    QCOMPARE(text->lines(), QStringList{QStringLiteral("Distance:    24.75 m")});
    QVERIFY(text->width() > 0);
    // No display yet: a hundred changes have only marked the text as waiting.
    QCOMPARE(m_backend->displayCount(text->id()), displays);
    // Spins the event loop until the frame has come, up to two seconds. The list is told once as
    // well, not once per change.
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->displayCount(text->id()), displays + 1, 2000);
    QCOMPARE(data.count(), 1);
    // Three more frame intervals without a change must bring no further display, so the frame does
    // not repeat itself.
    QTest::qWait(3 * CVideoOverlayManager::FrameIntervalMs);
    QCOMPARE(m_backend->displayCount(text->id()), displays + 1);
    const QImage painted = m_backend->pictures.value(text->id());
    // Compares pixels with a fresh text of the same value and column, so the single paint must
    // show the last value and not one from the middle of the burst.
    QCOMPARE(painted, pictureOf(text->text(), *m_manager, 2));

    // Asked for, the frame comes at once.
    text->setText(QStringLiteral("Distance: 0.00 m"));
    // Paints in the call itself, so the count and the picture can be checked without running the
    // event loop.
    m_manager->displayPendingChanges();
    QCOMPARE(m_backend->displayCount(text->id()), displays + 2);
    QCOMPARE(m_backend->pictures.value(text->id()), pictureOf(text->text(), *m_manager, 2));
}

// A move or a hide paints at once and takes the waiting text along; the frame adds nothing.
void TestOverlayManager::otherChangesCarryAWaitingText()
{
    CVideoOverlayText *text = m_manager->createText();
    text->setEnabled(true);
    text->setVisible(true);
    text->setText(QStringLiteral("first"));
    // Flushes the first text, so that the count taken next has nothing waiting behind it.
    m_manager->displayPendingChanges();
    const int displays = m_backend->displayCount(text->id());
    text->setText(QStringLiteral("second, longer"));
    // One display must cover both changes. The size check shows that it carried the longer text
    // and not the one painted before.
    text->setRow(4);
    QCOMPARE(m_backend->displayCount(text->id()), displays + 1);
    QCOMPARE(m_backend->pictures.value(text->id()).size(),
             QSize(int(text->width()), int(text->height())));
    text->setText(QStringLiteral("third"));
    // Hiding works like the move: one display, with the third text used up in it, after which the
    // backend holds the element as not visible.
    text->setVisible(false);
    QCOMPARE(m_backend->displayCount(text->id()), displays + 2);
    QVERIFY(!m_backend->visible.value(text->id()));
    // Lets the frame requested by the two setText() calls come due; it must find nothing left to
    // paint.
    QTest::qWait(3 * CVideoOverlayManager::FrameIntervalMs);
    QCOMPARE(m_backend->displayCount(text->id()), displays + 2);
}

void TestOverlayManager::waitingTextDeleted()
{
    CVideoOverlayText *text = m_manager->createText();
    // Copied first, because the pointer is no longer valid once the manager has deleted the text.
    const int id = text->id();
    text->setText(QStringLiteral("gone before its frame"));
    QVERIFY(m_manager->deleteElementFromModel(text));
    // Gives the requested frame time to run. It must skip the deleted text; painting it would
    // touch freed memory or put its picture back on the backend.
    QTest::qWait(3 * CVideoOverlayManager::FrameIntervalMs);
    QCOMPARE(m_backend->displayCount(id), 1); // only the creation's
    QVERIFY(!m_backend->pictures.contains(id));
}

void TestOverlayManager::settingsChangeRepaintsAll()
{
    CVideoOverlayText *text = m_manager->createText();
    text->setColumn(3);
    CVideoOverlayImage *image = m_manager->createImage();
    // From here the log holds only what the settings change causes, so its first entry and the
    // display counts belong to that change.
    m_backend->calls.clear();
    QSignalSpy changed(m_manager.get(), &CVideoOverlayManager::settingsChanged);
    // A new column count alters the grid, and so the place of elements that have not been touched
    // themselves.
    m_capabilitiesBackend->setColumns(40);
    QCOMPARE(changed.count(), 1);
    // The margins have to reach the painter before the elements, which are placed within them.
    QCOMPARE(m_backend->calls.first(), QStringLiteral("margins"));
    QCOMPARE(m_backend->displayCount(image->id()), 1);
    // A text may be painted more than once while it is set anew on the grid; the image needs
    // exactly one paint.
    QVERIFY(m_backend->displayCount(text->id()) >= 1);
    QCOMPARE(m_backend->lastMargins, m_manager->settings().marginRect());
    // Column 3 is kept but measured with the new column width, so the text must have moved along
    // with the grid.
    QCOMPARE(text->x(), m_manager->settings().leftMargin() + 3 * m_manager->colWidth());
}

// Emptying the list reaches the backend as one delete per element, and the count of deletes made
// under the lock must equal the count of deletes. A delete outside the lock could take an element
// away while the painter is using it.
void TestOverlayManager::deletesHoldTheElementLock()
{
    m_manager->createText();
    m_manager->createImage();
    m_manager->createText();
    m_manager->removeElements();
    QCOMPARE(m_manager->elementsCount(), 0);
    QCOMPARE(m_backend->calls.filter(QStringLiteral("delete")).size(), 3);
    QCOMPARE(m_backend->lockedDeletes, 3);
}

void TestOverlayManager::outOfRangeDeletes()
{
    m_manager->createText();
    // With one element, row 0 is the only one there is; -1 and 1 lie just outside on either side.
    QVERIFY(!m_manager->deleteElement(-1));
    QVERIFY(!m_manager->deleteElement(1));
    // Lives on the stack and was not created by the manager. It has to be refused: taking it for
    // an element of the list would mean deleting an object that was not allocated on the heap.
    CVideoOverlayText foreign;
    QVERIFY(!m_manager->deleteElementFromModel(&foreign));
    QCOMPARE(m_manager->elementsCount(), 1);
    QVERIFY(!m_model->remove(5));
    // A range that reaches past the rows is refused whole, unannounced.
    m_manager->createText();
    // The refusal must come before the announcement, since a view that has been told of a removal
    // expects the rows to go.
    QSignalSpy announced(m_model, &QAbstractItemModel::rowsAboutToBeRemoved);
    const struct
    {
        int row;
        int count;
    } ranges[] = {{-1, 1}, {0, 3}, {1, 2}, {2, 1}, {0, 0}};
    for (const auto &range : ranges) {
        QVERIFY2(!m_model->removeRows(range.row, range.count),
                 qPrintable(QStringLiteral("%1+%2").arg(range.row).arg(range.count)));
    }
    QCOMPARE(announced.count(), 0);
    QCOMPARE(m_manager->elementsCount(), 2);
    QVERIFY(m_model->removeRows(0, 2));
    QCOMPARE(m_manager->elementsCount(), 0);
}

void TestOverlayManager::rowsByIdFollowDeletes()
{
    QList<int> ids;
    // The rows 0 to 5 hold these ids. Deleting row 4 and then row 1 removes ids.at(4) and
    // ids.at(1); the higher row goes first, so the lower one has not shifted yet.
    for (int i = 0; i < 6; ++i)
        ids.append(m_manager->createText()->id());
    QVERIFY(m_manager->deleteElement(4));
    QVERIFY(m_manager->deleteElementFromModel(m_manager->getElement(1)));
    // Four elements are left in rows 0 to 3, so the image joins as row 4.
    const int added = m_manager->createImage()->id();
    // Each element's row is where the list holds it, after the shifts of both deletes.
    for (int row = 0; row < m_manager->elementsCount(); ++row)
        QCOMPARE(m_manager->rowIndexByID(m_manager->getElement(row)->id()), row);
    QCOMPARE(m_manager->rowIndexByID(added), 4);
    // An id whose element has gone gives -1, not the row of whatever moved into its place.
    QCOMPARE(m_manager->rowIndexByID(ids.at(1)), -1);
    QCOMPARE(m_manager->rowIndexByID(ids.at(4)), -1);
}

// There are two outcomes for three states: only StateRecording counts as recording, while paused
// and idle both report that nothing is being recorded.
void TestOverlayManager::recordingStates()
{
    QSignalSpy recording(m_manager.get(), &CVideoOverlayManager::videoRecording);
    QSignalSpy notRecording(m_manager.get(), &CVideoOverlayManager::videoNotRecording);
    m_manager->onRecordingStateChanged(Tavrin::Multimedia::CVideoRecorder::StatePaused);
    m_manager->onRecordingStateChanged(Tavrin::Multimedia::CVideoRecorder::StateRecording);
    m_manager->onRecordingStateChanged(Tavrin::Multimedia::CVideoRecorder::StateIdle);
    QCOMPARE(recording.count(), 1);
    QCOMPARE(notRecording.count(), 2);
}

void TestOverlayManager::modelTesterThroughCreateRemoveReset()
{
    // The tester listens to the model's signals and checks its counts and indexes on them, and
    // reports a breach as a failure of this test. Most of the test therefore only has to take the
    // model through its changes.
    QAbstractItemModelTester tester(m_model,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QVERIFY(picture.save(path));

    QVERIFY(m_model->createStaticText(QStringLiteral("one")).value<QObject *>());
    QVERIFY(m_model->createImage(path).value<CVideoOverlayImage *>());
    // The picture is copied into osd/images below the settings folder under its own file name; the
    // folder is the one set in initTestCase().
    QVERIFY(QFile::exists(m_userDir.filePath(QStringLiteral("osd/images/p.png"))));
    QVERIFY(m_model->createStaticText().value<QObject *>());
    QCOMPARE(m_model->rowCount(), 3);
    QVERIFY(m_model->remove(1));
    QCOMPARE(m_model->rowCount(), 2);
    m_model->reset();
    // An element created between the two halves of a reset must still leave the model consistent
    // when the reset ends.
    m_model->beginReset();
    m_manager->createText();
    m_model->endReset();
    m_manager->removeElements();
    QCOMPARE(m_model->rowCount(), 0);
}

void TestOverlayManager::roles()
{
    // The numbers are written out on purpose: custom roles start at Qt::UserRole, which is 256,
    // and reordering them in the model must fail here.
    const QHash<int, QByteArray> roles = m_model->roleNames();
    QCOMPARE(roles.value(Qt::DisplayRole), QByteArray("display"));
    QCOMPARE(roles.value(256), QByteArray("index"));
    QCOMPARE(roles.value(257), QByteArray("type"));
    QCOMPARE(roles.value(258), QByteArray("columnBound"));
    QCOMPARE(roles.value(259), QByteArray("staticId"));
    QCOMPARE(roles.value(260), QByteArray("tDirKey"));

    CVideoOverlayText *text =
            textWithTableKey(QStringLiteral("SECINSP"), CVideoOverlayElement::InspText);
    // The one element is row 0, so the rows -1 and 1 give invalid indexes, and data() must answer
    // them with an invalid value.
    QVERIFY(!m_model->data(m_model->index(-1, 0), 256).isValid());
    QVERIFY(!m_model->data(m_model->index(1, 0), 256).isValid());
    const QModelIndex row = m_model->index(0, 0);
    QCOMPARE(m_model->data(row, Qt::DisplayRole).value<CVideoOverlayElement *>(), text);
    QCOMPARE(m_model->data(row, 256).toInt(), 0);
    QCOMPARE(m_model->data(row, 257).value<CVideoOverlayElement::Type>(),
             CVideoOverlayElement::InspText);
    QCOMPARE(m_model->data(row, 260).toString(), QStringLiteral("SECINSP"));
    // The two missing entries differ: columnBound reads as an empty string, while staticId stays
    // invalid. That keeps an absent staticId apart from the valid value 0 set below.
    QCOMPARE(m_model->data(row, 258).toString(), QString());
    QVERIFY(!m_model->data(row, 259).isValid());
    ElementParam param = text->getParamObject();
    param.insert(QStringLiteral("staticId"), 0);
    text->setParamObject(param);
    QCOMPARE(m_model->data(row, 259), QVariant(0));
}

void TestOverlayManager::createdRecords()
{
    // The creation functions return a QVariant, so the object has to be taken out and cast before
    // use.
    auto *text = qobject_cast<CVideoOverlayText *>(m_model->createStaticText().value<QObject *>());
    QVERIFY(text);
    // A text created without arguments already has a full record: type 0, the first cell, an empty
    // text and the id of the element, so it can be stored without further edits.
    ElementParam param = text->getParamObject();
    QCOMPARE(param.value(QStringLiteral("type")), QVariant(0));
    QCOMPARE(param.value(QStringLiteral("row")), QVariant(0));
    QCOMPARE(param.value(QStringLiteral("col")), QVariant(0));
    QCOMPARE(param.value(QStringLiteral("text")).toString(), QString());
    QCOMPARE(param.value(QStringLiteral("id")).toInt(), text->id());
    QCOMPARE(m_model->rowCount(), 1);

    // A path that does not exist still gives an element, of type 2, enabled and at scale 1.0, so a
    // profile does not lose its picture entry when the file is gone.
    CVideoOverlayImage *image = m_model->createImage(QStringLiteral("/nonexistent/p.png"))
                                        .value<CVideoOverlayImage *>();
    QVERIFY(image);
    param = image->getParamObject();
    QCOMPARE(param.value(QStringLiteral("type")), QVariant(2));
    QCOMPARE(param.value(QStringLiteral("enabled")), QVariant(true));
    QCOMPARE(param.value(QStringLiteral("scale")), QVariant(1.0));
    // A missing picture keeps its path as source and shows its file name.
    QCOMPARE(image->imageSrc(), QStringLiteral("/nonexistent/p.png"));
    QCOMPARE(image->caption(), QStringLiteral("p.png"));
    // The manager is the parent and so owns the image. findChildren() searches the whole subtree,
    // so the check after it allows a single helper object below the image.
    QCOMPARE(image->parent(), m_manager.get());
    QCOMPARE(image->findChildren<QObject *>().size(), 1);
}

void TestOverlayManager::canDeleteReadings_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("property");
    QTest::addColumn<bool>("removed");
    // The property offers deletion; the model's remove keeps only a record saying true.
    QTest::newRow("no key") << QVariant() << true << true;
    QTest::newRow("false") << QVariant(false) << false << true;
    QTest::newRow("true") << QVariant(true) << true << false;
}

void TestOverlayManager::canDeleteReadings()
{
    QFETCH(QVariant, value);
    QFETCH(bool, property);
    QFETCH(bool, removed);
    CVideoOverlayText *text = m_manager->createText();
    // An invalid value stands for a record without the key; inserting it would test a key holding
    // an empty value instead.
    ElementParam param;
    if (value.isValid())
        param.insert(QStringLiteral("canDelete"), value);
    text->setParamObject(param);
    // The property and the removal read the same entry differently. With false the property says
    // no, yet remove() takes the row; with true it is the other way round.
    QCOMPARE(text->property("canDelete").toBool(), property);
    QCOMPARE(m_model->remove(0), removed);
    QCOMPARE(m_model->rowCount(), removed ? 0 : 1);
}

void TestOverlayManager::observationMode()
{
    CVideoOverlayText *secObs =
            textWithTableKey(QStringLiteral("SECOBS"), CVideoOverlayElement::InspText);
    CVideoOverlayText *nodObs =
            textWithTableKey(QStringLiteral("NODOBS"), CVideoOverlayElement::InspText);
    CVideoOverlayText *section =
            textWithTableKey(QStringLiteral("SECTION"), CVideoOverlayElement::InspStaticText);
    CVideoOverlayText *plain = m_manager->createText();
    plain->setType(CVideoOverlayElement::FreeText);
    plain->setEnabled(true);
    // Shown beforehand, so that finding it hidden below proves the call hid it.
    nodObs->setVisible(true);
    const bool sectionBefore = section->baseVisible();

    // Type 5 selects the section side: SECOBS appears and NODOBS goes. The free text loses its
    // base visibility, while the static inspection text keeps whatever it had.
    m_model->showObservationElements(5);
    QVERIFY(secObs->visible());
    QVERIFY(!nodObs->visible());
    QCOMPARE(section->baseVisible(), sectionBefore);
    QVERIFY(!plain->baseVisible());
    QCOMPARE(m_model->runtimeMode(), VideoOverlayElementListModel::RuntimeVisibilityObservation);
    QCOMPARE(m_model->activeInspectionType(), 5);
}

void TestOverlayManager::inspectionModeHidesOtherContext()
{
    CVideoOverlayText *nodInsp =
            textWithTableKey(QStringLiteral("NODINSP"), CVideoOverlayElement::InspText);
    CVideoOverlayText *secInsp =
            textWithTableKey(QStringLiteral("SECINSP"), CVideoOverlayElement::InspText);
    CVideoOverlayText *secObs =
            textWithTableKey(QStringLiteral("SECOBS"), CVideoOverlayElement::InspText);
    CVideoOverlayText *nodObs =
            textWithTableKey(QStringLiteral("NODOBS"), CVideoOverlayElement::InspText);
    CVideoOverlayText *section =
            textWithTableKey(QStringLiteral("SECTION"), CVideoOverlayElement::InspStaticText);
    CVideoOverlayText *project =
            textWithTableKey(QStringLiteral("PROJECT"), CVideoOverlayElement::InspStaticText);
    // These three are made visible first, so their absence below is the work of the call and not
    // their starting state.
    secInsp->setVisible(true);
    secObs->setVisible(true);
    nodObs->setVisible(true);

    // Type 8 selects the node side, and inspection mode shows no observation texts at all: NODOBS
    // goes although it belongs to the node too.
    m_model->showInspectionElements(8);
    QVERIFY(nodInsp->visible());
    QVERIFY(!secInsp->visible());
    QVERIFY(!secObs->visible());
    QVERIFY(!nodObs->visible());
    // Two separate flags decide here. The section text keeps its base visibility and is only
    // hidden by the context, so it can come back when the context changes; visible() is false as
    // long as either is against it. PROJECT belongs to neither side and stays.
    QVERIFY(section->baseVisible());
    QVERIFY(section->contextHidden());
    QVERIFY(!section->visible());
    QVERIFY(project->visible());
    QCOMPARE(m_model->runtimeMode(), VideoOverlayElementListModel::RuntimeVisibilityInspection);
}

void TestOverlayManager::unsupportedInspectionType()
{
    CVideoOverlayText *secInsp =
            textWithTableKey(QStringLiteral("SECINSP"), CVideoOverlayElement::InspText);
    // Type 3 belongs to neither side, so both calls must leave the elements and the runtime mode
    // as they were.
    m_model->showInspectionElements(3);
    m_model->showObservationElements(3);
    QVERIFY(!secInsp->baseVisible());
    QCOMPARE(m_model->runtimeMode(), VideoOverlayElementListModel::RuntimeVisibilityNone);
}

void TestOverlayManager::previewAndClear()
{
    CVideoOverlayText *secInsp =
            textWithTableKey(QStringLiteral("SECINSP"), CVideoOverlayElement::InspStaticText);
    CVideoOverlayText *secObs =
            textWithTableKey(QStringLiteral("SECOBS"), CVideoOverlayElement::InspStaticText);
    CVideoOverlayText *section =
            textWithTableKey(QStringLiteral("SECTION"), CVideoOverlayElement::InspStaticText);
    CVideoOverlayText *node =
            textWithTableKey(QStringLiteral("NODE"), CVideoOverlayElement::InspStaticText);
    // Without an active inspection or a preview the context hides nothing, which gives the state
    // that clearing the preview has to restore.
    m_model->applyRuntimeContextVisibility();
    for (CVideoOverlayText *text : {secInsp, secObs, section, node})
        QVERIFY(text->visible());
    // A node preview hides what belongs to a section, its inspection, observation and data texts
    // alike, through the context flag only. That is why clearing it brings the four texts back
    // without their visibility being set again.
    m_model->previewNodeInspection();
    QVERIFY(secInsp->contextHidden());
    QVERIFY(secObs->contextHidden());
    QVERIFY(section->contextHidden());
    QVERIFY(node->visible());
    m_model->clearInspectionPreview();
    for (CVideoOverlayText *text : {secInsp, secObs, section, node})
        QVERIFY(text->visible());
}

void TestOverlayManager::activeNodeInspectionHidesSectionElements()
{
    CVideoOverlayText *section =
            textWithTableKey(QStringLiteral("SECTION"), CVideoOverlayElement::InspStaticText);
    CVideoOverlayText *node =
            textWithTableKey(QStringLiteral("NODE"), CVideoOverlayElement::InspStaticText);
    // The model starts following the application state on the first event loop turn.
    QTest::qWait(20);
    // The provider and the processor are declared before the inspection so that they outlive the
    // local pointer, and the application state is emptied again before the end of the test, while
    // both still exist.
    NullDataProvider provider;
    Tavrin::Database::CDummyNotificationProcessor processor;
    const CDomainObjectPointer inspection = Tavrin::Database::CDomainObjectFactory::createObject(
            Tavrin::Database::ObjectTypeNodeInspection, QStringLiteral("i"), {}, provider,
            processor, {});
    QVERIFY(inspection);
    // The model hears of the change through the application state alone; no call is made on it. A
    // node inspection arrives as type 8, the number showInspectionElements() takes for the node
    // side.
    Tavrin::AppState::instance()->setActiveInspection(inspection);
    QCOMPARE(m_model->activeInspectionType(), 8);
    QVERIFY(section->contextHidden());
    QVERIFY(!node->contextHidden());
    Tavrin::AppState::instance()->setActiveInspection({});
    QVERIFY(!section->contextHidden());
}

void TestOverlayManager::hideNotPermanentElements()
{
    CVideoOverlayText *timed = m_manager->createText();
    timed->setType(CVideoOverlayElement::StaticText);
    timed->setEnabled(true);
    // The timeout is what makes this text temporary: the third one has the same type but no
    // timeout, and must stay. The free text goes because of its type.
    timed->setTimeout(5);
    timed->setVisible(true);
    CVideoOverlayText *free = m_manager->createText();
    free->setType(CVideoOverlayElement::FreeText);
    free->setEnabled(true);
    free->setVisible(true);
    CVideoOverlayText *permanent = m_manager->createText();
    permanent->setType(CVideoOverlayElement::StaticText);
    permanent->setEnabled(true);
    // A text hidden before its time still reports that its timer has expired, so listeners need no
    // second path for this case.
    QSignalSpy expired(timed, &CVideoOverlayElement::timerExpired);
    m_model->hideNotPermanentElements();
    QVERIFY(!timed->visible());
    QCOMPARE(expired.count(), 1);
    QVERIFY(!free->visible());
    QVERIFY(permanent->visible());
}

void TestOverlayManager::generalSettingsFromEmptyRecord()
{
    // Set so that the empty record has something to switch off.
    m_manager->setAnalogVideo(true);
    QSignalSpy sq18b(m_manager.get(), &CVideoOverlayManager::sq18bChanged);
    QSignalSpy modelSq18(m_model, &VideoOverlayElementListModel::sq18Changed);
    // Missing keys are read as zero, false or empty and replace the start values: the transparency
    // falls from 44 to 0 and the sq18b row and column from 1 to 0. Several sq18b values change,
    // yet they are announced together in one signal.
    m_manager->setGeneralSettings(ElementParam());
    QCOMPARE(sq18b.count(), 1);
    QCOMPARE(modelSq18.count(), 1);
    QCOMPARE(m_manager->getGlobalTransparency(), 0);
    QVERIFY(!m_manager->analogVideo());
    QVERIFY(!m_manager->sq18bState());
    QCOMPARE(m_manager->sq18bRow(), 0);
    QCOMPARE(m_manager->sq18bCol(), 0);
    QCOMPARE(m_manager->sq18bUnits(), QString());
    // Nothing changed this time: still one announcement.
    m_manager->setGeneralSettings(ElementParam());
    QCOMPARE(sq18b.count(), 2);
    // The general settings travel as a record like those of the elements, so a fixed id and the
    // "general" flag mark them as not belonging to an element.
    const ElementParam general = m_manager->generalSettingsGetAllProperties();
    QCOMPARE(general.value(QStringLiteral("id")).toInt(), 0x0FFFFFFF);
    QCOMPARE(general.value(QStringLiteral("general")), QVariant(true));
}

void TestOverlayManager::changeCollection()
{
    CVideoOverlayText *text = m_manager->createText();
    m_manager->createImage();
    m_manager->setGeneralSettings(ElementParam::createGeneralSettingsDefault());
    // Creating elements and loading settings count as changes too; the reset makes this state the
    // one later edits are compared with.
    m_manager->resetChanges();
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());

    // Only the changed key is reported, and the untouched image gives no record at all.
    text->setRow(4);
    QList<ElementParam> changes = m_manager->getPropertiesWithChanges();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().keys(), QStringList{QStringLiteral("row")});
    m_manager->resetChanges();
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());

    // The text follows the global transparency, but the change is reported once, in the general
    // record. Unlike an element's changes, that record brings its id and flag along.
    m_model->setTransparency(10);
    changes = m_manager->getPropertiesWithChanges();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().value(QStringLiteral("globalTransparency")).toInt(), 10);
    QCOMPARE(changes.first().value(QStringLiteral("id")).toInt(), 0x0FFFFFFF);
    QCOMPARE(changes.first().value(QStringLiteral("general")), QVariant(true));

    // Here come whole records instead of differences: the text, the image and, last, the general
    // settings.
    const QList<ElementParam> all = m_manager->getAllPropertiesWithChanges();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.first().value(QStringLiteral("row")).toInt(), 4);
    QCOMPARE(all.last().value(QStringLiteral("globalTransparency")).toInt(), 10);
}

void TestOverlayManager::favouritesChange()
{
    CVideoOverlayText *free = m_manager->createText();
    free->setType(CVideoOverlayElement::FreeText);
    // Has no part in the favourites; it is there to show that a text of another type adds no
    // record to the changes.
    CVideoOverlayText *other = m_manager->createText();
    other->setType(CVideoOverlayElement::StaticText);
    m_manager->resetChanges();
    m_manager->setFavorites({QStringLiteral("one")}, 5);
    // The second argument of setFavorites() is the limit on lines that the favourites model
    // reports.
    QCOMPARE(m_manager->getFavoritesModel()->getMaxLineNumber(), 5);
    // The edit stays pending however often it is looked at (the template sync looks before the
    // leave question does), and the free text's record keeps what was loaded.
    for (int look = 0; look < 2; ++look) {
        const QList<ElementParam> changes = m_manager->getPropertiesWithChanges();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().value(QStringLiteral("favorites")).toStringList(),
                 QStringList{QStringLiteral("one")});
    }
    QCOMPARE(free->getParamObject().value(QStringLiteral("favorites")).toStringList(),
             QStringList());

    // A save resets the changes: the record takes the list and nothing is pending.
    m_manager->resetChanges();
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());
    QCOMPARE(free->getParamObject().value(QStringLiteral("favorites")).toStringList(),
             QStringList{QStringLiteral("one")});

    // An edit made directly on the favourites model is noticed as well, and the order counts: the
    // new entry comes first.
    m_manager->getFavoritesModel()->push_front(QStringLiteral("two"));
    const QList<ElementParam> changes = m_manager->getPropertiesWithChanges();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().value(QStringLiteral("favorites")).toStringList(),
             QStringList({QStringLiteral("two"), QStringLiteral("one")}));
    QCOMPARE(m_manager->getAllPropertiesWithChanges()
                     .first()
                     .value(QStringLiteral("favorites"))
                     .toStringList()
                     .size(),
             2);
}

// The grid may change while a text waits for the next frame; the element list still hears of
// the text's change.
void TestOverlayManager::textChangedBeforeASettingsChangeReachesTheList()
{
    // Takes row 0, so that the waiting text is row 1 and can be told from the image in the
    // announcements.
    m_manager->createImage();
    CVideoOverlayText *text = m_manager->createText();
    text->setText(QStringLiteral("before"));
    m_manager->displayPendingChanges();
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);
    // Left waiting on purpose: the size changes below before a frame has come, and the repaint
    // they cause must not swallow the news for the list.
    text->setText(QStringLiteral("after"));
    m_capabilitiesBackend->width = 1280;
    m_capabilitiesBackend->height = 720;
    emit m_capabilitiesBackend->imageWidthChanged();
    emit m_capabilitiesBackend->imageHeightChanged();
    QCOMPARE(m_manager->settings().width(), 1280);
    m_manager->displayPendingChanges();
    QList<int> rows;
    // Takes the first row of each announced range; other changes may be announced too, so the
    // check only asks that row 1 is among them. qAsConst keeps the loop from detaching the spy's
    // list.
    for (const QList<QVariant> &change : qAsConst(data))
        rows << change.at(0).toModelIndex().row();
    QVERIFY2(rows.contains(1), qPrintable(QString::number(rows.size())));
}

void TestOverlayManager::controlSignalsPassThrough()
{
    QSignalSpy available(m_manager.get(), &CVideoOverlayManager::videoOverlayAvailableChanged);
    QSignalSpy enabled(m_manager.get(), &CVideoOverlayManager::videoOverlayEnabledChanged);
    QVERIFY(m_manager->videoOverlayAvailable());
    QVERIFY(m_manager->videoOverlayEnabled());
    m_manager->setVideoOverlayEnabled(false);
    // The whole log is compared, which works because init() cleared it: switching off sends one
    // call to the painter and repaints nothing.
    QCOMPARE(m_backend->calls, QStringList{QStringLiteral("enable 0")});
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!m_manager->property("videoOverlayEnabled").toBool());
    // The flag is dropped before the signal, because availability is read anew once the signal has
    // passed through.
    m_backend->initializedFlag = false;
    emit m_backend->finalized();
    QCOMPARE(available.count(), 1);
    QVERIFY(!m_manager->property("videoOverlayAvailable").toBool());
}

void TestOverlayManager::sharedBackgroundColour()
{
    QVERIFY(!m_manager->getBackgroundColor().isValid());
    CVideoOverlayText *first = m_manager->createText();
    CVideoOverlayText *second = m_manager->createText();
    QSignalSpy announced(m_manager.get(), &CVideoOverlayManager::globalBackgroundColorChanged);
    // A background takes its alpha from the transparency: the colours differ in red.
    first->setBackgroundColor(QColor(1, 0, 0));
    second->setBackgroundColor(QColor(0, 0, 0));
    QVERIFY(!m_manager->getBackgroundColor().isValid());
    // The function hands the shared colour back through its argument. When the backgrounds differ
    // it must return false and leave the caller's colour alone, hence a value that neither text
    // has.
    QColor untouched(Qt::green);
    QVERIFY(!m_manager->backgroundsHaveSameColors(untouched));
    QCOMPARE(untouched, QColor(Qt::green));
    m_manager->setBackgroundColor(QColor(10, 20, 30));
    const QColor shared = second->backgroundColor();
    // rgb() ignores the alpha, which the text has replaced by one taken from its transparency; the
    // names compared below include it.
    QCOMPARE(shared.rgb(), QColor(10, 20, 30).rgb());
    const QString name = shared.name(QColor::HexArgb);
    QCOMPARE(m_manager->getBackgroundColor().name(QColor::HexArgb), name);
    QCOMPARE(m_manager->property("backgroundColor").value<QColor>().name(QColor::HexArgb), name);
    // The signal carries the colour as it was given, still opaque, and not the one the texts made
    // of it.
    QCOMPARE(announced.last().at(0).value<QColor>(), QColor(10, 20, 30));
}

void TestOverlayManager::sq18bSettersAnnounceRealChanges_data()
{
    // "same" is the value a new manager starts with, "other" one that differs. The row 100 lies
    // far outside the overlay's own grid, so it also shows that the setter does not cut the value
    // to that grid.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("same");
    QTest::addColumn<QVariant>("other");
    QTest::newRow("state") << "state" << QVariant(false) << QVariant(true);
    QTest::newRow("column") << "col" << QVariant(1) << QVariant(40);
    QTest::newRow("row") << "row" << QVariant(1) << QVariant(100);
    QTest::newRow("units") << "units" << QVariant(QStringLiteral("metric"))
                           << QVariant(QStringLiteral("imperial"));
}

void TestOverlayManager::sq18bSettersAnnounceRealChanges()
{
    QFETCH(QString, setting);
    QFETCH(QVariant, same);
    QFETCH(QVariant, other);
    // Maps the setting's name to its setter, and the function below to its getter, so that one
    // test body serves the four settings.
    const auto set = [&](const QVariant &value) {
        if (setting == QLatin1String("state"))
            m_manager->setSq18bState(value.toBool());
        else if (setting == QLatin1String("col"))
            m_manager->setSq18bCol(value.toInt());
        else if (setting == QLatin1String("row"))
            m_manager->setSq18bRow(value.toInt());
        else
            m_manager->setSq18bUnits(value.toString());
    };
    const auto get = [&]() -> QVariant {
        if (setting == QLatin1String("state"))
            return m_manager->sq18bState();
        if (setting == QLatin1String("col"))
            return m_manager->sq18bCol();
        if (setting == QLatin1String("row"))
            return m_manager->sq18bRow();
        return m_manager->sq18bUnits();
    };
    QCOMPARE(get(), same); // the start value
    // Three steps: setting the start value stays silent, a new value is announced once, and
    // repeating it is silent again. Loading a whole record announces even without a change, as
    // generalSettingsFromEmptyRecord() shows.
    QSignalSpy changed(m_manager.get(), &CVideoOverlayManager::sq18bChanged);
    set(same);
    QCOMPARE(changed.count(), 0);
    set(other);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(get(), other);
    set(other);
    QCOMPARE(changed.count(), 1);
}

void TestOverlayManager::removalsAreAnnouncedFirst()
{
    CVideoOverlayText *text = m_manager->createText();
    CVideoOverlayImage *image = m_manager->createImage();
    QStringList order;
    // A context of the test's own: the manager announces again when it goes in cleanup().
    QObject listener;
    // The count is read while the signal is being handled, so "of 2" proves that the element has
    // not left the list yet.
    connect(m_manager.get(), &CVideoOverlayManager::beforeRemoveElement, &listener,
            [&](CVideoOverlayElement *element) {
                // Still there to be looked at.
                order << QStringLiteral("before %1 of %2")
                                 .arg(element->id())
                                 .arg(m_manager->elementsCount());
            });
    connect(m_manager.get(), &CVideoOverlayManager::beforeRemoveElements, &listener,
            [&] { order << QStringLiteral("all of %1").arg(m_manager->elementsCount()); });
    // The ids are saved because the deletes below invalidate both pointers.
    const int textId = text->id();
    const int imageId = image->id();
    QVERIFY(m_manager->deleteElementFromModel(text));
    QCOMPARE(order, QStringList{QStringLiteral("before %1 of 2").arg(textId)});
    m_manager->createText();
    order.clear();
    // The list now holds the image and a new text. The announcement for the whole list comes
    // first, then one for each element, starting with the image in row 0: three entries.
    m_manager->removeElements();
    QCOMPARE(order.size(), 3);
    QCOMPARE(order.at(0), QStringLiteral("all of 2"));
    QCOMPARE(order.at(1), QStringLiteral("before %1 of 2").arg(imageId));
    QCOMPARE(m_manager->elementsCount(), 0);
}

// A record holding "canDelete" true keeps its row against a removal of that row, not against
// emptying the overlay for the next profile.
void TestOverlayManager::emptyingRemovesRecordsThatKeepTheirRow()
{
    CVideoOverlayText *kept = m_manager->createText();
    ElementParam param;
    param.insert(QStringLiteral("canDelete"), true);
    kept->setParamObject(param);
    kept->setType(CVideoOverlayElement::StaticText);
    const int keptId = kept->id();
    m_manager->createText()->setType(CVideoOverlayElement::StaticText);
    // Row by row the record wins: the model refuses and the list keeps both elements.
    QVERIFY(!m_model->remove(0));
    QCOMPARE(m_manager->elementsCount(), 2);
    // Emptying must still tell the model's views, with one removal for each of the two rows.
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);
    m_manager->removeElements();
    QCOMPARE(m_manager->elementsCount(), 0);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(removed.count(), 2);
    QVERIFY(m_backend->calls.contains(QStringLiteral("delete %1").arg(keptId)));
}

namespace {

// The remote command server's side of the manager: the keys it hands out and what it holds.
class ManagerRecordingAccessor : public IVideoOverlayElementAccessor
{
public:
    // The key is made from the record's name, for example "key-text", so the test can foretell
    // which element is filed under which key.
    QString generateElementKey(ElementParam &param) override
    {
        return QStringLiteral("key-") + param.value(QStringLiteral("name")).toString();
    }
    void registerElement(QString key, CVideoOverlayElement *element) override
    {
        registered.insert(key, element);
    }
    // The manager passes only the element, so its key is looked up by value before the entry is
    // removed.
    void unregisterElement(CVideoOverlayElement *element) override
    {
        unregistered << element;
        registered.remove(registered.key(element));
    }
    // The interface requires these, but the manager's registering does not depend on what they do,
    // so they are left empty.
    void setElementPosition(QString, QPoint) override { }
    void setElementVisibility(QString, bool) override { }
    void setElementText(QString, QString) override { }
    void setElementTextColor(QString, const QColor &) override { }
    void setElementBackgroundColor(QString, const QColor &) override { }
    void setElementUnit(QString, QString) override { }
    void setElementFreeTextEnabled(QString, int, QString) override { }

    // Holds the pointers without owning them. Entries of deleted elements may only be compared,
    // not used.
    QHash<QString, CVideoOverlayElement *> registered;
    QList<CVideoOverlayElement *> unregistered;
};

} // namespace

void TestOverlayManager::elementsWithARecordAreRegistered()
{
    ElementParam param;
    param.insert(QStringLiteral("name"), QStringLiteral("before"));
    // Without an accessor there is nothing to register with.
    QVERIFY(m_manager->createText(param));
    ManagerRecordingAccessor accessor;
    // The manager keeps a pointer to this local object from here on, so it has to be withdrawn
    // before the test ends.
    m_manager->registerElementAccessor(&accessor);
    param.insert(QStringLiteral("name"), QStringLiteral("text"));
    CVideoOverlayElement *text = m_manager->createText(param);
    param.insert(QStringLiteral("name"), QStringLiteral("image"));
    CVideoOverlayElement *image = m_manager->createImage(param);
    QVERIFY(qobject_cast<CVideoOverlayImage *>(image));
    m_manager->createText(); // no record: not registered
    QCOMPARE(accessor.registered.size(), 2);
    QCOMPARE(accessor.registered.value(QStringLiteral("key-text")), text);
    QCOMPARE(accessor.registered.value(QStringLiteral("key-image")), image);

    // The unregistered first text is row 0, so the row is looked up by id rather than assumed.
    QVERIFY(m_manager->deleteElement(m_manager->rowIndexByID(text->id())));
    // The text is gone by now; only the address is compared.
    QCOMPARE(accessor.unregistered, QList<CVideoOverlayElement *>{text});
    QCOMPARE(accessor.registered.size(), 1);
    // The list also holds the text made before the accessor came and the one without a record, so
    // emptying has to cope with elements that have no key.
    m_manager->removeElements();
    QVERIFY(accessor.registered.isEmpty());
    // cleanup() destroys the manager after the accessor has gone out of scope; without this call
    // the manager would be left with a dangling pointer.
    m_manager->registerElementAccessor(nullptr);
}

void TestOverlayManager::temporaryHideTouchesOnlyInspectionTexts()
{
    CVideoOverlayText *inspection = m_manager->createText();
    inspection->setType(CVideoOverlayElement::InspStaticText);
    CVideoOverlayText *other = m_manager->createText();
    other->setType(CVideoOverlayElement::FreeText);
    // The flag goes by element type: the static inspection text gets it, the free text does not,
    // and the second call takes it off again.
    m_manager->temporaryHideInspTexts(true);
    QVERIFY(inspection->temporaryHide());
    QVERIFY(!other->temporaryHide());
    m_manager->temporaryHideInspTexts(false);
    QVERIFY(!inspection->temporaryHide());
}

// The macro supplies main() with an application object, which the event loop and the drawing of
// text need. The class with Q_OBJECT is declared in a source file, so its generated code has to be
// included after it.
QTEST_MAIN(TestOverlayManager)
#include "tst_manager.moc"
