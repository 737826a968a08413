/*
 * Drives an observation's photos from their pending state in ObservationEditModel, through the
 * plan built from them, to the flow handler that writes picture files and SECOBSMM rows. The edit
 * model turns stored, removed and newly added photos into ordered steps;
 * ObservationPhotoFlowHandler then runs them one at a time through the photo creation handler and
 * the database manager. The later tests also hand the flow hand-made plans, to reach refusals and
 * failures that the model would not produce. One project fixture and one temporary folder serve
 * the whole run, so rows and files written by one test are still there for the next.
 */
#include "observationfixture.h"

#include "libmultimedia/cvideostreamer.h"
#include "libmultimedia/screenshooter.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cmvphotocreationhandler.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/observationeditmodel.h"
#include "libqmlbridge/observationphotoflowhandler.h"
#include "libqmlbridge/observationphotoorchestrator.h"
#include "libqmlbridge/usbphotohandler.h"
#include "libsettings/capplicationsettings.h"
#include "libuitools/cphotothumbnailmanager.h"
#include "libuitools/cthumbnailimageprovider.h"

#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <future>

using namespace Tavrin::Database;
using Tavrin::Multimedia::ScreenShooter;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CMVPhotoCreationHandler;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::ObservationEditModel;
using Tavrin::QmlWrapper::ObservationPhotoFlowHandler;
using Tavrin::QmlWrapper::ObservationPhotoOrchestrator;
using Tavrin::QmlWrapper::USBPhotoHandler;

namespace {

// The plan as "source:slot" steps.
QString describePlan(const QVariantList &plan)
{
    // A step with source "usb" and slot 1 becomes "usb:1", and steps keep their plan order, so a
    // delete that has to come before its replacement shows up as "delete:1,usb:1". An empty plan
    // gives an empty string.
    QStringList steps;
    for (const QVariant &step : plan) {
        const QVariantMap map = step.toMap();
        steps.append(map.value("source").toString() + QLatin1Char(':')
                     + map.value("slot").toString());
    }
    return steps.join(QLatin1Char(','));
}

bool writeBytes(const QString &path, const QByteArray &content)
{
    // False covers both a file that can't be opened and a short write. The QFile goes out of scope
    // on return, which closes it, so the content is on disk before a caller passes the path on.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A BMP header that claims a picture of width x height pixels and holds no pixels.
QByteArray bmpHeader(qint32 width, qint32 height)
{
    // 54 bytes are the 14-byte file header plus the 40-byte info header; all fields not set below
    // stay zero.
    QByteArray data(54, '\0');
    // Writes the value low byte first, as BMP requires, whatever the byte order of the machine:
    // 10000 is 0x2710 and is stored as 10 27 00 00.
    auto put32 = [&data](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char((value >> (8 * i)) & 0xff);
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    data[26] = 1;
    data[28] = 24;
    return data;
}

// The picture the screens' image provider hands out for a photo file, asked from another thread
// as the QML engine asks it; the manager answers on this one.
QImage thumbnailOf(Tavrin::UiTools::CThumbnailImageProvider &provider, const QString &path)
{
    const QString id = QUrl::fromLocalFile(path).toString();
    // The provider is captured by reference and the id by value; the reference stays valid because
    // get() below joins the work before this function returns.
    auto answer = std::async(std::launch::async, [&provider, id] {
        QSize size;
        return provider.requestImage(id, &size, QSize(-1, -1));
    });
    // Waiting on the future alone would block this thread, and with it the manager whose answer
    // the worker needs. Short waits with processEvents() in between let that answer go out.
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}

QColor centreOf(const QImage &image)
{
    // A null image yields an invalid QColor, which equals neither red nor blue, so a missing
    // thumbnail fails the comparison instead of reading a pixel that isn't there.
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and some rely on it: slotNumbers()
// expects observation "st" to still have A1_001.png, which flowReplacesSlot1FromUsb() later
// replaces. A new test that writes photos should take an observation id of its own.
class TestObservationPhotos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void plans_data();
    void plans();
    void slotNumbers();
    void usbNaming_data();
    void usbNaming();
    void usbMoveCreatesPictureFolder();
    void refusedUsbFilesAreReported_data();
    void refusedUsbFilesAreReported();
    void flowReplacesSlot1FromUsb();
    void measurementImageLandsInSlot2();
    void nonImageUsbFileFailsTheFlow();
    void failedCaptureLeavesTheNextObservationItsPhoto();
    void refusedResults();
    void refusedRetakeLeavesTheRunningPhotoAlone();
    void flowKeepsItsPhotoWhenAnotherRequestIsRefused();
    void flowClearsThePhotoThumbnails();

private:
    QString pngFile(const QString &name) const;
    QSharedPointer<CDomainObject> observation(const QString &id) const
    {
        return m_fixture.projectObject->lookupObject(ObjectTypePipeObservation, id);
    }
    // Gives the types of the rows not marked deleted, sorted and one per line: "PI1\nPI2" for two
    // filled slots, an empty string for none. A replaced photo whose old row is marked deleted
    // therefore counts once.
    QString mediaRows(const QString &observation) const
    {
        return m_fixture.sql(QStringLiteral("SELECT OMM_Type FROM SECOBSMM WHERE "
                                            "OMM_Observation_FK = '%1' AND OMM_Deleted IS NULL "
                                            "ORDER BY OMM_Type;")
                                     .arg(observation));
    }

    ObservationProject m_fixture;
    // Plays the part of the USB medium: source pictures are made here, outside the project folder,
    // and the directory goes away with the test object.
    QTemporaryDir m_usb;
};

void TestObservationPhotos::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so none of them has to
    // check the folder or the project again.
    QVERIFY(m_usb.isValid());
    QVERIFY(m_fixture.setUp());
}

void TestObservationPhotos::cleanupTestCase()
{
    m_fixture.tearDown();
}

QString TestObservationPhotos::pngFile(const QString &name) const
{
    // flowReplacesSlot1FromUsb() looks for this 16x12 size in the stored file, so the two have to
    // change together.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = m_usb.filePath(name);
    // The format is given explicitly, so a name such as IMG_7.JPG still holds PNG data. An empty
    // path reports a failed save.
    return image.save(path, "PNG") ? path : QString();
}

void TestObservationPhotos::plans_data()
{
    // The pending column counts photos waiting to be written, including one that found no free
    // slot; stored photos don't count. That is why it can differ from the number of steps in the
    // plan.
    QTest::addColumn<QString>("observation");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("liveRequested");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("pending");
    QTest::newRow("stored slot 1, live photo")
            << "st" << QStringList{"live"} << true << "video:2" << 1;
    // Removing slot 2 frees it, so the USB file goes there, and the plan deletes the old photo
    // before it writes the new one.
    QTest::newRow("both stored, slot 2 removed, then USB")
            << "both" << QStringList{"remove2", "usb"} << false << "delete:2,usb:2" << 1;
    // The live flag is true but no action asked the model for a live photo. With both slots taken
    // there is nowhere to put one, so the plan stays empty.
    QTest::newRow("both stored, live asked: no slot") << "both" << QStringList() << true << "" << 0;
    // The second measurement takes the place of the first instead of moving on to slot 2, hence
    // one step and one pending photo.
    QTest::newRow("two measurements on an empty observation")
            << "" << QStringList{"measure", "measure"} << false << "measurement:1" << 1;
    QTest::newRow("stored slot 1, measurement into slot 2")
            << "ms" << QStringList{"measure"} << false << "measurement:2" << 1;
    // The measurement arrives while both slots are taken and waits without a slot; the removal
    // that follows gives it slot 2. The next row frees slot 1 instead, and the measurement follows
    // the freed slot.
    QTest::newRow("both stored: overflow, slot 2 removed")
            << "both" << QStringList{"measure", "remove2"} << false << "delete:2,measurement:2"
            << 1;
    QTest::newRow("both stored: overflow, slot 1 removed goes to slot 1")
            << "both" << QStringList{"measure", "remove1"} << false << "delete:1,measurement:1"
            << 1;
    // The USB file takes slot 1 and the live photo slot 2, so the measurement has no slot: three
    // photos are pending but the plan has only two steps.
    QTest::newRow("pending in both slots plus an overflow")
            << "" << QStringList{"usb", "live", "measure"} << true << "usb:1,video:2" << 3;
}

void TestObservationPhotos::plans()
{
    QFETCH(QString, observation);
    QFETCH(QStringList, actions);
    QFETCH(bool, liveRequested);
    QFETCH(QString, plan);
    QFETCH(int, pending);
    ObservationEditModel model;
    model.setInspectionId("i2");
    model.setObservationId(observation);
    // QTRY_VERIFY runs the event loop until loading ends, so the actions below meet a model that
    // already knows its stored photos.
    QTRY_VERIFY(!model.openDefectsLoading());
    model.setCurrentItemId("B1");
    ObservationPhotoOrchestrator *photoSlots = model.photoOrchestrator();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The actions run in the order of the row, which decides who gets a slot. A name that matches
    // no branch does nothing, so a new action in plans_data() needs a branch here.
    for (const QString &action : actions) {
        if (action == "live")
            model.setLivePhotoRequested(true);
        else if (action == "usb")
            model.addPendingUSBPhoto(pngFile("IMG_1.PNG"));
        else if (action == "measure")
            model.setPendingMeasurementPhoto(image);
        else if (action == "remove1")
            model.clearPendingPhotoForSlot(1);
        else if (action == "remove2")
            model.clearPendingPhotoForSlot(2);
    }
    QCOMPARE(describePlan(photoSlots->buildExecutionPlan(liveRequested)), plan);
    QCOMPARE(photoSlots->pendingPhotoCount(), pending);
    // Two is the number of slots that can be filled. With three pending photos the first flag is
    // true and the second false; with one pending it is the other way round.
    QCOMPARE(model.hasTooManyPendingPhotos(), pending > 2);
    QCOMPARE(model.livePhotoAttachAllowed(), pending < 2);
    // Builds the plan a second time and must get the same steps, so building it does not use up
    // the pending photos. The 42 merely fills the place of the observation; only the model and the
    // plan are read back.
    const QVariantMap result = model.buildObservationPhotoFlowResult(QVariant(42), liveRequested);
    QCOMPARE(result.value("model").value<QObject *>(), &model);
    QCOMPARE(describePlan(result.value("executionPlan").toList()), plan);
}

void TestObservationPhotos::slotNumbers()
{
    // Slot numbers outside the known range, below as well as above, fall back to the column of
    // slot 3.
    QCOMPARE(ObservationPhotoOrchestrator::photoColumnForSlot(0),
             QStringLiteral("V_COL_ID_PHOTO_SLOT_3"));
    QCOMPARE(ObservationPhotoOrchestrator::photoColumnForSlot(7),
             QStringLiteral("V_COL_ID_PHOTO_SLOT_3"));
    ObservationEditModel model;
    model.setInspectionId("i2");
    model.setObservationId("st");
    model.setInspectionParentId("s1");
    QTRY_VERIFY(!model.openDefectsLoading());
    QVERIFY(model.hasPhotoForSlot(1));
    QVERIFY(!model.hasPhotoForSlot(2));
    QVERIFY(!model.hasPhotoForSlot(3));
    QCOMPARE(model.photoPreviewPathForSlot(1),
             m_fixture.project.folder + QStringLiteral("Picture/Sec/A1_001.png"));
    QCOMPARE(model.photoPreviewPathForSlot(3), QString());
    // Nothing to clear: no signal.
    QSignalSpy state(model.photoOrchestrator(), &ObservationPhotoOrchestrator::stateChanged);
    model.clearPendingMeasurementPhoto();
    QCOMPARE(state.count(), 0);
}

void TestObservationPhotos::usbNaming_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("extension");
    QTest::newRow("default") << "image/jpeg"
                             << ".jpg";
    QTest::newRow("png") << "image/png"
                         << ".png";
    // A MIME type without a known extension falls back to the JPEG one.
    QTest::newRow("unknown type") << "image/x-nothing-known"
                                  << ".jpg";
}

void TestObservationPhotos::usbNaming()
{
    QFETCH(QString, mime);
    QFETCH(QString, extension);
    QCOMPARE(USBPhotoHandler::imageFileExtension(mime), extension);
    // The codec has to be set before the name is generated, as the extension comes from this
    // setting.
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("IMAGE_CODEC"), mime);
    USBPhotoHandler handler;
    handler.setActiveProject(m_fixture.projectObject);
    const QString name = handler.generateProjectFileName();
    QVERIFY2(name.endsWith(extension), qPrintable(name));
    // No section was set on this handler, and the name then points into Picture/Sec.
    QVERIFY(name.startsWith(m_fixture.project.folder + QStringLiteral("Picture/Sec/usb_photo_")));
    // The setting belongs to the application instance, not to the handler, so the value of the
    // last row would otherwise carry over into later tests.
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("IMAGE_CODEC"),
                                                       QStringLiteral("image/jpeg"));
}

void TestObservationPhotos::usbMoveCreatesPictureFolder()
{
    USBPhotoHandler handler;
    handler.setActiveProject(m_fixture.projectObject);
    // A node as the section sends the moved file to Picture/Nod rather than Picture/Sec.
    handler.setSection(m_fixture.projectObject->lookupObject(ObjectTypeNode, "n1"));
    QSignalSpy changed(&handler, &USBPhotoHandler::pendingUSBPhotoChanged);
    handler.setPendingUSBPhotoForSlot(2, pngFile("IMG_7.JPG"));
    const QString copy = handler.getPendingUSBPhotoForSlot(2);
    QVERIFY(QFileInfo(copy).fileName().startsWith("usb_photo_"));
    // The copy gets a new base name but keeps the extension of its source, including the upper
    // case.
    QVERIFY(copy.endsWith(".JPG"));
    QCOMPARE(handler.generateDisplayNameForSlot(2), QStringLiteral("IMG_7.JPG"));
    QCOMPARE(handler.generateDisplayNameForSlot(3), QStringLiteral("<empty>"));
    // A second file for the slot drops the first copy.
    handler.setPendingUSBPhotoForSlot(2, pngFile("IMG_8.JPG"));
    // One signal for the first file and two for the second, which drops the old copy and then
    // takes the new one: 1 + 2 = 3.
    QCOMPARE(changed.count(), 3);
    QVERIFY(!QFileInfo::exists(copy));
    const QString folder = m_fixture.project.folder + QStringLiteral("Picture/Nod/");
    // Checked before the move, since otherwise the test could not show that the move itself
    // creates the folder.
    QVERIFY(!QFileInfo::exists(folder));
    const QString moved = handler.moveUSBPhotoToProject(handler.getPendingUSBPhotoForSlot(2));
    QVERIFY(moved.startsWith(folder));
    QVERIFY(QFileInfo(moved).isFile());
    // A source file that doesn't exist gives an empty path, which is how callers learn that
    // nothing was moved.
    QCOMPARE(handler.moveUSBPhotoToProject(m_usb.filePath("missing.png")), QString());
}

void TestObservationPhotos::refusedUsbFilesAreReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text file") << QByteArray("not a picture\n");
    // The header declares 10000 x 10000 = 100,000,000 pixels, yet the file is 54 bytes long, so
    // the row needs neither the memory nor the disk space of such a picture.
    QTest::newRow("beyond the pixel budget") << bmpHeader(10000, 10000);
}

void TestObservationPhotos::refusedUsbFilesAreReported()
{
    QFETCH(QByteArray, content);
    const QString path = m_usb.filePath("refused.png");
    QVERIFY(writeBytes(path, content));
    ObservationEditModel model;
    model.setInspectionId("i2");
    // An empty id means an observation with no stored photos, so slot 1 is where an accepted file
    // would have gone and where the checks below look.
    model.setObservationId(QString());
    model.setCurrentItemId("B1");
    QSignalSpy error(&model, &ObservationEditModel::photoProcessingError);
    model.addPendingUSBPhoto(path);
    // The count is read without running the event loop: the error is raised inside
    // addPendingUSBPhoto().
    QCOMPARE(error.count(), 1);
    QCOMPARE(error.first().first().toString(),
             QStringLiteral("Failed to copy USB photo to temporary location"));
    // A refused file must leave no trace in any of the three places that would show it: the USB
    // photo of the slot, the slot's pending state and the values of the model.
    QVERIFY(!model.hasPendingUSBPhotoForSlot(1));
    QVERIFY(!model.pendingPhotoSlot1());
    QVERIFY(!model.values().contains("V_COL_ID_PHOTO_SLOT_1"));
}

void TestObservationPhotos::flowReplacesSlot1FromUsb()
{
    CMVPhotoCreationHandler photos;
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ScreenShooter shooter;
    // The fourth argument is the video streamer and the fifth the thumbnail manager. Plans made of
    // USB and measurement steps run without either.
    ObservationPhotoFlowHandler flow(&photos, &manager, nullptr, nullptr, nullptr, &shooter);
    ObservationEditModel model;
    model.setInspectionId("i2");
    model.setObservationId("st");
    model.setInspectionParentId("s1");
    QTRY_VERIFY(!model.openDefectsLoading());
    // Slot 1 holds the stored A1_001.png. Clearing it first lets the USB file take slot 1; without
    // this call the file would go to the free slot 2.
    model.clearPendingPhotoForSlot(1);
    model.addPendingUSBPhoto(pngFile("IMG_2.PNG"));
    QVERIFY(model.hasPendingUSBPhotoForSlot(1));
    const QVariantMap result = model.buildObservationPhotoFlowResult(
            QVariant::fromValue(CQmlDomainObject(observation("st"))), false);
    QCOMPARE(describePlan(result.value("executionPlan").toList()),
             QStringLiteral("delete:1,usb:1"));
    QSignalSpy completed(&flow, &ObservationPhotoFlowHandler::completed);
    QSignalSpy failed(&flow, &ObservationPhotoFlowHandler::failed);
    // True means only that the flow has started. Its steps finish later, in the event loop that
    // completed.wait() runs.
    QVERIFY(flow.handleObservationResult(result));
    QVERIFY(flow.running());
    // A second flow while this one runs would take its answers.
    QVERIFY(!flow.handleObservationResult(result));
    QVERIFY(completed.wait(10000));
    QCOMPARE(failed.count(), 0);
    QVERIFY(!flow.running());
    // The test never clears the pending photo itself; by the time the flow completes, the model
    // must have let go of it, or the next save would plan it again.
    QVERIFY(!model.hasPendingUSBPhotoForSlot(1));
    QCOMPARE(mediaRows("st"), QStringLiteral("PI1"));
    const QString file = m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE "
                                       "OMM_Observation_FK = 'st' AND OMM_Deleted IS NULL;");
    QVERIFY(file != QLatin1String("A1_001.png"));
    const QString path = m_fixture.project.folder + QStringLiteral("Picture/Sec/") + file;
    QProcess identify;
    // Runs ImageMagick's identify, which has to be on the search path, as an independent check
    // that the stored file can be decoded and has the size pngFile() gave it.
    identify.start("identify", {path});
    QVERIFY(identify.waitForFinished(10000));
    QCOMPARE(identify.exitCode(), 0);
    QVERIFY(QString::fromUtf8(identify.readAllStandardOutput()).contains("16x12"));
}

void TestObservationPhotos::measurementImageLandsInSlot2()
{
    CMVPhotoCreationHandler photos;
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ScreenShooter shooter;
    ObservationPhotoFlowHandler flow(&photos, &manager, nullptr, nullptr, nullptr, &shooter);
    ObservationEditModel model;
    model.setInspectionId("i2");
    model.setObservationId("ms");
    model.setInspectionParentId("s1");
    QTRY_VERIFY(!model.openDefectsLoading());
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    // Observation "ms" already has a photo in slot 1, so the measurement goes to slot 2 and the
    // stored photo must survive, as the two rows at the end show.
    QVERIFY(model.setPendingMeasurementPhoto(image));
    QVERIFY(model.pendingPhotoSlot2());
    const QVariantMap result = model.buildObservationPhotoFlowResult(
            QVariant::fromValue(CQmlDomainObject(observation("ms"))), false);
    QSignalSpy consumed(&flow, &ObservationPhotoFlowHandler::measurementPhotoConsumed);
    QSignalSpy completed(&flow, &ObservationPhotoFlowHandler::completed);
    QVERIFY(flow.handleObservationResult(result));
    QVERIFY(completed.wait(10000));
    QCOMPARE(consumed.count(), 1);
    QCOMPARE(mediaRows("ms"), QStringLiteral("PI1\nPI2"));
    QVERIFY(!model.pendingPhotoSlot2());
}

void TestObservationPhotos::nonImageUsbFileFailsTheFlow()
{
    CMVPhotoCreationHandler photos;
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ScreenShooter shooter;
    ObservationPhotoFlowHandler flow(&photos, &manager, nullptr, nullptr, nullptr, &shooter);
    // The model refuses such a file, so the plan is written by hand to bring it as far as the
    // flow.
    const QString path = m_usb.filePath("usb_photo_text.png");
    QVERIFY(writeBytes(path, "plain text"));
    // Counts the rows marked deleted as well, so a record that was added and then withdrawn would
    // be noticed too.
    const QString before = m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM;");
    QSignalSpy failed(&flow, &ObservationPhotoFlowHandler::failed);
    const QVariantList plan{QVariantMap{{"slot", 2}, {"source", "usb"}, {"path", path}}};
    QVERIFY(flow.handleObservationResult(
            QVariantMap{{"observation", QVariant::fromValue(CQmlDomainObject(observation("both")))},
                        {"executionPlan", plan}}));
    // QTRY_COMPARE also accepts a failure already signalled during handleObservationResult();
    // QSignalSpy::wait() would sit waiting for a further one.
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!flow.running());
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM;"), before);
}

// The project's picture folder is gone while the first observation takes a USB photo: that
// capture fails at once, and the next observation's photo is its own.
void TestObservationPhotos::failedCaptureLeavesTheNextObservationItsPhoto()
{
    CMVPhotoCreationHandler photos;
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ScreenShooter shooter;
    ObservationPhotoFlowHandler flow(&photos, &manager, nullptr, nullptr, nullptr, &shooter);
    QSignalSpy errors(&photos, &CMVPhotoCreationHandler::errorOccurred);
    QSignalSpy completed(&flow, &ObservationPhotoFlowHandler::completed);
    QSignalSpy failed(&flow, &ObservationPhotoFlowHandler::failed);
    // Builds a one-step result for slot 1. It carries no model, since no edit model takes part
    // here.
    const auto usbPhoto = [this](const QString &id, const QString &path) {
        return QVariantMap{
                {"observation", QVariant::fromValue(CQmlDomainObject(observation(id)))},
                {"executionPlan",
                 QVariantList{QVariantMap{{"slot", 1}, {"source", "usb"}, {"path", path}}}}};
    };
    const QString pictures = m_fixture.project.folder + QStringLiteral("Picture");
    QVERIFY(QDir().rename(pictures, pictures + ".away"));
    // A failing QVERIFY returns from the test at once; the guard then puts the folder back for the
    // tests that follow. After the normal rename below, the folder exists and the guard does
    // nothing.
    auto restore = qScopeGuard([&pictures] {
        if (!QFileInfo::exists(pictures))
            QDir().rename(pictures + ".away", pictures);
    });
    QVERIFY(flow.handleObservationResult(usbPhoto("h1", pngFile("IMG_3.PNG"))));
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<Tavrin::Base::CErrorCode>().errorCode(),
             CMVPhotoCreationHandler::createErrorCode(
                     CMVPhotoCreationHandler::ErrorMediaObjectCaptureInternal)
                     .errorCode());
    QVERIFY(QDir().rename(pictures + ".away", pictures));

    // The same flow and photo handler are used again on purpose: anything left over from the
    // failed capture of "h1" would show up in the photo of "h2".
    QVERIFY(flow.handleObservationResult(usbPhoto("h2", pngFile("IMG_4.PNG"))));
    QVERIFY(completed.wait(10000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(mediaRows("h1"), QString());
    QCOMPARE(mediaRows("h2"), QStringLiteral("PI1"));
    const QString file = m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE "
                                       "OMM_Observation_FK = 'h2' AND OMM_Deleted IS NULL;");
    QVERIFY2(QFileInfo(pictures + QStringLiteral("/Sec/") + file).isFile(), qPrintable(file));
}

void TestObservationPhotos::refusedResults()
{
    CMVPhotoCreationHandler photos;
    ScreenShooter shooter;
    ObservationPhotoFlowHandler flow(&photos, nullptr, nullptr, nullptr, nullptr, &shooter);
    QSignalSpy failed(&flow, &ObservationPhotoFlowHandler::failed);
    const QVariant observationHandle = QVariant::fromValue(CQmlDomainObject(observation("both")));
    // An invalid variant, a value that isn't a map and an empty plan are each turned down with
    // false before a flow starts.
    QVERIFY(!flow.handleObservationResult(QVariant()));
    QVERIFY(!flow.handleObservationResult(QVariant(5)));
    QVERIFY(!flow.handleObservationResult(
            QVariantMap{{"observation", observationHandle}, {"executionPlan", QVariantList()}}));
    // Live video without a streamer.
    QVERIFY(!flow.handleObservationResult(QVariantMap{
            {"observation", observationHandle},
            {"executionPlan",
             QVariantList{QVariantMap{
                     {"slot", 1}, {"source", "video"}, {"mediaSource", "streamer"}}}}}));
    QVERIFY(!flow.running());
    // Live video from a streamer that does not stream: no flow, no photo request.
    Tavrin::Multimedia::CVideoStreamer stoppedStreamer;
    // Confirms the precondition: a streamer exists but is stopped, which is a different case from
    // the null streamer above.
    QCOMPARE(stoppedStreamer.state(), Tavrin::Multimedia::CVideoStreamer::StateStopped);
    ObservationPhotoFlowHandler stoppedFlow(&photos, nullptr, nullptr, &stoppedStreamer, nullptr,
                                            &shooter);
    QVERIFY(!stoppedFlow.handleObservationResult(QVariantMap{
            {"observation", observationHandle},
            {"executionPlan",
             QVariantList{QVariantMap{
                     {"slot", 1}, {"source", "video"}, {"mediaSource", "streamer"}}}}}));
    QVERIFY(!stoppedFlow.running());
    // Slot 3 fails the flow at its step.
    QVERIFY(flow.handleObservationResult(QVariantMap{
            {"observation", observationHandle},
            {"executionPlan", QVariantList{QVariantMap{{"slot", 3}, {"source", "usb"}}}}}));
    QCOMPARE(failed.count(), 1);
    QVERIFY(!flow.running());
}

// A 3D re-take asked for while an observation photo replaces its slot's old one is refused, and
// neither its update-only flag nor its metadata text reach that photo or the next one.
void TestObservationPhotos::refusedRetakeLeavesTheRunningPhotoAlone()
{
    CMVPhotoCreationHandler photos;
    ScreenShooter shooter;
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::green);
    shooter.setImage(image);
    QSignalSpy errors(&photos, &CMVPhotoCreationHandler::errorOccurred);
    QSignalSpy created(&photos, &CMVPhotoCreationHandler::photoCreated);
    const CQmlDomainObject project(m_fixture.projectObject);
    // Queries the database on each call, so the same lambda gives the old file name before the
    // replacement and the new one after it.
    const auto slot1File = [this] {
        return m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_Observation_FK = 'e1' "
                             "AND OMM_Type = 'PI1' AND OMM_Deleted IS NULL;");
    };
    const CQmlDomainObject target(observation("e1"));
    QVERIFY(photos.createPhotoForObservation(target, 1, &shooter).isNoError());
    QVERIFY(created.wait(10000));
    // The record may be written after photoCreated has been emitted, so the row is polled for
    // separately.
    QTRY_VERIFY_WITH_TIMEOUT(!slot1File().isEmpty(), 10000);
    const QString oldFile = slot1File();
    // The second request only goes through deleting an old photo if the domain object already
    // knows of the one in slot 1.
    QVERIFY(observation("e1").staticCast<CObservationObject>()->hasPhotoInSlot(1));

    // The old photo of the slot is being deleted when the re-take comes.
    QVERIFY(photos.createPhotoForObservation(target, 1, &shooter).isNoError());
    // Set while the first request is still under way, as no event loop has run since. If the flag
    // reached that request, it would leave no new record for slot 1.
    photos.setUpdateOnly(true);
    const Tavrin::Base::CErrorCode refusal = photos.createPhotoFor3D(
            project, CQmlDomainObject(), m_fixture.project.folder + "Picture/Project/retake",
            QStringLiteral("100"), &shooter);
    QCOMPARE(refusal.errorCode(), CMVPhotoCreationHandler::createErrorCode(
                                          CMVPhotoCreationHandler::ErrorCreationInProgress)
                                          .errorCode());

    QVERIFY(created.wait(10000));
    // The refusal comes back only as the return value. Sent through errorOccurred, it would look
    // to listeners like a failure of the photo in progress.
    QCOMPARE(errors.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(mediaRows("e1"), QStringLiteral("PI1"), 10000);
    const QString newFile = slot1File();
    QVERIFY2(!newFile.isEmpty() && newFile != oldFile, qPrintable(newFile));
    QVERIFY(QFileInfo(m_fixture.project.folder + "Picture/Sec/" + newFile).isFile());

    // The next project photo is an ordinary one: a record, and no 3D metadata text.
    QVERIFY(QDir().mkpath(m_fixture.project.folder + "Misc/Docu"));
    const QString docu = photos.generateSimplePhotoFileName(project, &shooter);
    QVERIFY(photos.createPhotoForProject(project, docu, &shooter).isNoError());
    QVERIFY(created.wait(10000));
    // ifnull turns a NULL into 'none', so a single string checks both points: leaked metadata
    // would read "PIC;100", and without a record there would be no "PIC" at all.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT DOC_Type || ';' || ifnull(DOC_MetaData, "
                                          "'none') FROM DOCU WHERE DOC_FileName = '%1';")
                                   .arg(QFileInfo(docu).fileName())),
             QStringLiteral("PIC;none"));
}

// The flow waits on its own photo's record when another request is refused: the refusal is not
// the flow's.
void TestObservationPhotos::flowKeepsItsPhotoWhenAnotherRequestIsRefused()
{
    CMVPhotoCreationHandler photos;
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ScreenShooter shooter;
    ObservationPhotoFlowHandler flow(&photos, &manager, nullptr, nullptr, nullptr, &shooter);
    QSignalSpy completed(&flow, &ObservationPhotoFlowHandler::completed);
    QSignalSpy failed(&flow, &ObservationPhotoFlowHandler::failed);
    const QVariantList plan{
            QVariantMap{{"slot", 1}, {"source", "usb"}, {"path", pngFile("IMG_5.PNG")}}};
    QVERIFY(flow.handleObservationResult(
            QVariantMap{{"observation", QVariant::fromValue(CQmlDomainObject(observation("d1")))},
                        {"executionPlan", plan}}));
    QVERIFY(flow.running());
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::green);
    // A second shooter with its own image keeps the one used by the flow untouched, so the two
    // requests share nothing but the photo handler.
    ScreenShooter other;
    other.setImage(image);
    QVERIFY(!photos.createPhotoForProject(CQmlDomainObject(m_fixture.projectObject),
                                          m_fixture.project.folder + "Misc/Docu/other.png", &other)
                     .isNoError());
    QVERIFY(completed.wait(10000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(mediaRows("d1"), QStringLiteral("PI1"));
}

// The screens' photo thumbnails come from the manager the flow was given: once a flow has
// written its photos, a thumbnail shows the file as it is now, not as it was cached before.
void TestObservationPhotos::flowClearsThePhotoThumbnails()
{
    using Tavrin::UiTools::CPhotoThumbnailManager;
    using Tavrin::UiTools::CThumbnailImageProvider;
    CMVPhotoCreationHandler photos;
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ScreenShooter shooter;
    // Declared before the provider and the flow that use it, so it is destroyed after them.
    CPhotoThumbnailManager thumbnails;
    CThumbnailImageProvider provider(thumbnails);
    // A slow machine gets its answer; a black picture would pass for neither colour.
    provider.setAnswerTimeout(60000);
    ObservationPhotoFlowHandler flow(&photos, &manager, nullptr, nullptr, &thumbnails, &shooter);

    const QString shown = m_usb.filePath("shown.png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(shown, "PNG"));
    QCOMPARE(centreOf(thumbnailOf(provider, shown)), QColor(Qt::red));
    // The file changes under its name: the cache still holds the old picture.
    picture.fill(Qt::blue);
    QVERIFY(picture.save(shown, "PNG"));
    // Shows that the cache really holds an outdated picture; without this, blue at the end would
    // prove nothing about the flow.
    QCOMPARE(centreOf(thumbnailOf(provider, shown)), QColor(Qt::red));

    QSignalSpy completed(&flow, &ObservationPhotoFlowHandler::completed);
    const QVariantList plan{
            QVariantMap{{"slot", 1}, {"source", "usb"}, {"path", pngFile("IMG_9.PNG")}}};
    QVERIFY(flow.handleObservationResult(
            QVariantMap{{"observation", QVariant::fromValue(CQmlDomainObject(observation("c1")))},
                        {"executionPlan", plan}}));
    QVERIFY(completed.wait(10000));
    QCOMPARE(mediaRows("c1"), QStringLiteral("PI1"));
    // The flow wrote a different file, IMG_9.PNG, for "c1", yet the thumbnail of shown.png is
    // fresh as well: the flow clears more than the thumbnails of its own photos.
    QCOMPARE(centreOf(thumbnailOf(provider, shown)), QColor(Qt::blue));
}

// Supplies main() with an application object, which the signals and timed waits above need. The
// .moc include follows because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestObservationPhotos)
#include "tst_observationphotos.moc"
