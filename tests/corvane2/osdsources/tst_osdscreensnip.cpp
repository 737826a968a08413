/*
 * Tests the pan and tilt dial that the screen snip factory attaches to an overlay image, by
 * finding the coloured parts in the finished picture and measuring where they lie. Before a test,
 * init() makes a rig, fake devices and a factory whose callback hands out m_sources as it is at
 * that moment. A test sets the fakes' getter values first, because buildDial() already draws with
 * them; later changes show once a position signal is emitted. The last test swaps the fakes for
 * the device system's fronts and feeds them a head's raw reports.
 */
#include "osdsourcesfixture.h"

#include "cosdscreensnipdatasourcefactory.h"

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkcamera.h"
#include "libdevicesystem/fronts/cvelkcapability.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libvideooverlay/cosdscreensnipdatasource.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaytext.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>

using namespace Tavrin::VideoOverlay;

namespace {

// The dial's drawn parts: the position marker is red, the vertical camera's scale pointer
// white, the horizontal one's yellow, the background dark grey.
bool isMarker(QRgb p)
{
    // The three colour tests exclude one another: green below 90 sets the marker apart from both
    // pointers, and blue sets white (above 200) apart from yellow (below 90). The alpha limit
    // drops faint edge pixels.
    return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool isWhitePointer(QRgb p)
{
    return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}
bool isYellowPointer(QRgb p)
{
    return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) < 90;
}

// Centre of the pixels that pass the test; (-1, -1) when there are none.
QPointF centreOf(const QImage &image, bool (*test)(QRgb))
{
    // A null image stays null here and has no rows, so it also ends in (-1, -1).
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    double x = 0;
    double y = 0;
    int count = 0;
    for (int row = 0; row < argb.height(); ++row) {
        for (int col = 0; col < argb.width(); ++col) {
            if (test(argb.pixel(col, row))) {
                x += col;
                y += row;
                ++count;
            }
        }
    }
    // The mean of pixel indices, so a part drawn symmetrically around pixel (54, 51) gives exactly
    // that point. Callers take a negative x as "colour not present".
    return count ? QPointF(x / count, y / count) : QPointF(-1, -1);
}

ElementParam snipRecord(const QVariant &screenSnip, const QString &caption)
{
    ElementParam param;
    param.insert(QStringLiteral("type"), CVideoOverlayElement::FreePicture);
    // An invalid variant leaves the key out altogether, which is how the "missing" row is made.
    if (screenSnip.isValid())
        param.insert(QStringLiteral("screenSnip"), screenSnip);
    param.insert(QStringLiteral("caption"), caption);
    param.insert(QStringLiteral("enabled"), true);
    param.insert(QStringLiteral("scale"), 1.0);
    return param;
}

} // namespace

class TestOsdScreenSnip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialPartsAreResources();
    void acceptsScreenSnipsOnly_data();
    void acceptsScreenSnipsOnly();
    void notAnImageElement();
    void otherCaptionNeverDrawn();
    void withoutCameraNoPicture();
    void panTurnsTheDial_data();
    void panTurnsTheDial();
    void tiltMovesTheMarker_data();
    void tiltMovesTheMarker();
    void followsSignalsOnlyWhileVisible();
    void followsTheHeadsReports();

private:
    CVideoOverlayImage *buildDial();

    std::unique_ptr<FakeOverlayRig> m_rig;
    std::unique_ptr<OsdDeviceFakes> m_devices;
    // Holds bare pointers, at first into m_devices. Changing it before a build is enough to change
    // what the factory's callback returns; no new factory is needed.
    OsdDeviceSources m_sources;
    std::unique_ptr<COsdScreenSnipDataSourceFactory> m_factory;
};

void TestOsdScreenSnip::init()
{
    m_rig = std::make_unique<FakeOverlayRig>();
    m_devices = std::make_unique<OsdDeviceFakes>();
    m_sources = m_devices->sources();
    m_factory = std::make_unique<COsdScreenSnipDataSourceFactory>([this] { return m_sources; });
}

void TestOsdScreenSnip::cleanup()
{
    // The rig goes first and the fakes last, so the fake camera is still there while the overlay
    // elements that follow its signals are taken down.
    m_rig.reset();
    m_factory.reset();
    m_devices.reset();
}

// Gives an image whose dial has been drawn during the build if camera and capability are present,
// or null if the factory returned something other than a screen snip source.
CVideoOverlayImage *TestOsdScreenSnip::buildDial()
{
    CVideoOverlayImage *image = m_rig->manager->createImage();
    ElementParam param = snipRecord(true, QStringLiteral("PAN AND TILT"));
    if (!qobject_cast<COsdScreenSnipDatasource *>(m_factory->getDatasource(image, param)))
        return nullptr;
    return image;
}

void TestOsdScreenSnip::dialPartsAreResources()
{
    for (const char *path :
         {":/extra-areas/camPanTilt_background.png", ":/extra-areas/camPanTilt_rotation_H.png",
          ":/extra-areas/camPanTilt_rotation_V.png", ":extra-areas/camPanTilt_pos.png"}) {
        const QImage part(QString::fromLatin1(path));
        QVERIFY2(!part.isNull(), path);
        // With 109 pixels a side the indices run from 0 to 108, so pixel 54 is the exact middle
        // the other tests turn around.
        QCOMPARE(part.size(), QSize(109, 109));
        QVERIFY2(part.hasAlphaChannel(), path);
    }
}

void TestOsdScreenSnip::acceptsScreenSnipsOnly_data()
{
    QTest::addColumn<QVariant>("screenSnip");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("missing") << QVariant() << false;
    // A QSize has no conversion to bool, so the value reads as false rather than as "present".
    QTest::newRow("not convertible") << QVariant(QSize(1, 1)) << false;
}

void TestOsdScreenSnip::acceptsScreenSnipsOnly()
{
    QFETCH(QVariant, screenSnip);
    QFETCH(bool, accepted);
    ElementParam param = snipRecord(screenSnip, QStringLiteral("PAN AND TILT"));
    QCOMPARE(m_factory->accept(param), accepted);
    // Building is checked as well as accept(), since a caller may go straight to getDatasource
    // with a record that should be refused.
    QCOMPARE(m_factory->getDatasource(m_rig->manager->createImage(), param) != nullptr, accepted);
}

void TestOsdScreenSnip::notAnImageElement()
{
    ElementParam param = snipRecord(true, QStringLiteral("PAN AND TILT"));
    // The record itself is acceptable; it is the text element that makes the factory return null.
    QVERIFY(!m_factory->getDatasource(m_rig->manager->createText(), param));
}

void TestOsdScreenSnip::otherCaptionNeverDrawn()
{
    CVideoOverlayImage *image = m_rig->manager->createImage();
    ElementParam param = snipRecord(true, QStringLiteral("pan and tilt"));
    // The caption does not decide whether a source is built: one exists here, but the lower-case
    // caption keeps it from drawing even when positions change.
    QVERIFY(m_factory->getDatasource(image, param));
    emit m_devices->camera.panPositionChanged(10);
    emit m_devices->camera.tiltPositionChanged(10);
    QVERIFY(image->image().isNull());
}

void TestOsdScreenSnip::withoutCameraNoPicture()
{
    m_sources.camera = nullptr;
    CVideoOverlayImage *image = buildDial();
    QVERIFY(image);
    QVERIFY(image->image().isNull());
    // Puts the camera back so that the capability alone is absent in the second half; the source
    // must then stay blank although the camera signals.
    m_sources = m_devices->sources();
    m_sources.capability = nullptr;
    image = buildDial();
    QVERIFY(image);
    emit m_devices->camera.panPositionChanged(10);
    QVERIFY(image->image().isNull());
}

void TestOsdScreenSnip::panTurnsTheDial_data()
{
    QTest::addColumn<int>("pan");
    QTest::newRow("0") << 0;
    QTest::newRow("90") << 90;
    QTest::newRow("180") << 180;
    QTest::newRow("270") << 270;
    QTest::newRow("45") << 45;
    // Has to give the same picture as 270, so negative positions are covered too.
    QTest::newRow("-90") << -90;
}

void TestOsdScreenSnip::panTurnsTheDial()
{
    QFETCH(int, pan);
    CVideoOverlayImage *unturned = buildDial();
    QVERIFY(unturned);
    const QPointF middle(54, 54);
    // The pointer's place on an unturned dial is measured, not assumed, and becomes the starting
    // point for the expected one. A y above 0 also rules out the (-1, -1) of a missing pointer.
    const QPointF drawn = centreOf(unturned->image(), isWhitePointer);
    QVERIFY(drawn.y() > 0 && drawn.y() < 25);

    m_devices->camera.values["getPan360Position"] = pan;
    CVideoOverlayImage *image = buildDial();
    QVERIFY(image);
    const QImage dial = image->image();
    QCOMPARE(dial.size(), QSize(109, 109));
    // Clockwise on screen (y grows downwards) around the middle.
    const double angle = pan * M_PI / 180;
    // For example, an offset of (0, -40) at pan 90 has cosine 0 and sine 1 and becomes (40, 0):
    // from the top to the right.
    const QPointF d = drawn - middle;
    const QPointF expected = middle
                             + QPointF(d.x() * std::cos(angle) - d.y() * std::sin(angle),
                                       d.x() * std::sin(angle) + d.y() * std::cos(angle));
    const QPointF found = centreOf(dial, isWhitePointer);
    // Quarter turns map pixels onto pixels and must match almost exactly (-90 % 90 is 0 as well);
    // 45 degrees needs resampling, which shifts the centre a little.
    QVERIFY2(QLineF(found, expected).length() < (pan % 90 ? 1.5 : 0.01),
             qPrintable(QStringLiteral("%1,%2").arg(found.x()).arg(found.y())));
    // At tilt 0 the marker sits on the turning point, so no pan may move it.
    const QPointF marker = centreOf(dial, isMarker);
    QVERIFY2(QLineF(marker, middle).length() < (pan % 90 ? 1.0 : 0.01),
             qPrintable(QStringLiteral("%1,%2").arg(marker.x()).arg(marker.y())));
    // The background stays unturned under the scale: transparent corners (those of the turned
    // work picture are cut off), the dark disc elsewhere.
    QCOMPARE(qAlpha(dial.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(dial.pixel(108, 108)), 0);
    const QRgb disc = dial.pixel(30, 80);
    QVERIFY(qAlpha(disc) == 255 && qRed(disc) < 0x60);
}

void TestOsdScreenSnip::tiltMovesTheMarker_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("pan");
    QTest::addColumn<int>("tilt");
    QTest::addColumn<QPointF>("marker");
    // 0.32 pixels a degree, truncated toward zero.
    QTest::newRow("vertical, tilt 10: 3 up") << false << 0 << 10 << QPointF(54, 51);
    // -3.2 is cut to -3, giving 54 + 3 = 57; rounding down would give 58.
    QTest::newRow("vertical, tilt -10: 3 down") << false << 0 << -10 << QPointF(54, 57);
    QTest::newRow("vertical, tilt 90: 28 up") << false << 0 << 90 << QPointF(54, 26);
    QTest::newRow("vertical, tilt 30: 9.6 is 9 up") << false << 0 << 30 << QPointF(54, 45);
    // A horizontal camera's tilt moves the marker along x instead of y: 54 - 9 = 45.
    QTest::newRow("horizontal, tilt -30: -9.6 is 9 left") << true << 0 << -30 << QPointF(45, 54);
    QTest::newRow("horizontal, tilt 10: 3 right") << true << 0 << 10 << QPointF(57, 54);
    QTest::newRow("horizontal, tilt -10: 3 left") << true << 0 << -10 << QPointF(51, 54);
    // The tilt offset is applied before the turn: (0, -28) turned by 90 becomes (28, 0), so 54 +
    // 28 = 82.
    QTest::newRow("vertical, tilt 90, pan 90: turned right")
            << false << 90 << 90 << QPointF(82, 54);
    QTest::newRow("horizontal, tilt 90, pan 90: turned down")
            << true << 90 << 90 << QPointF(54, 82);
}

void TestOsdScreenSnip::tiltMovesTheMarker()
{
    QFETCH(bool, horizontal);
    QFETCH(int, pan);
    QFETCH(int, tilt);
    QFETCH(QPointF, marker);
    m_devices->capability.values["isCameraHorizontalAvailable"] = horizontal;
    m_devices->camera.values["getPan360Position"] = pan;
    m_devices->camera.values["getTiltPosition"] = tilt;
    CVideoOverlayImage *image = buildDial();
    QVERIFY(image);
    const QImage dial = image->image();
    const QPointF found = centreOf(dial, isMarker);
    // The tight limit holds for the turned rows too, because their pan is a quarter turn.
    QVERIFY2(QLineF(found, marker).length() < 0.01,
             qPrintable(QStringLiteral("%1,%2").arg(found.x()).arg(found.y())));
    // Each camera has its own scale.
    QCOMPARE(centreOf(dial, isYellowPointer).x() >= 0, horizontal);
    QCOMPARE(centreOf(dial, isWhitePointer).x() >= 0, !horizontal);
}

void TestOsdScreenSnip::followsSignalsOnlyWhileVisible()
{
    CVideoOverlayImage *image = buildDial();
    QVERIFY(image);
    QVERIFY(image->visible());
    QCOMPARE(centreOf(image->image(), isWhitePointer).y() < 30, true);

    // The signals' own values are not used: the getters are read again.
    m_devices->camera.values["getPan360Position"] = 180;
    emit m_devices->camera.panPositionChanged(1);
    QVERIFY(centreOf(image->image(), isWhitePointer).y() > 80);
    m_devices->camera.values["getTiltPosition"] = 90;
    emit m_devices->camera.tiltPositionChanged(1);
    // Tilt up, then turned half round: the marker is below the middle.
    QVERIFY(QLineF(centreOf(image->image(), isMarker), QPointF(54, 82)).length() < 0.01);

    // Made after the draws above, so the count starts at 0 and covers just what follows.
    QSignalSpy drawn(image, &CVideoOverlayImage::imageSrcChanged);
    image->setVisible(false);
    m_devices->camera.values["getPan360Position"] = 0;
    emit m_devices->camera.panPositionChanged(0);
    emit m_devices->camera.tiltPositionChanged(0);
    QCOMPARE(drawn.count(), 0);
    // Showing the image does not redraw it: the picture still has pan 180 although the getter now
    // gives 0.
    image->setVisible(true);
    QCOMPARE(drawn.count(), 0);
    QVERIFY(centreOf(image->image(), isWhitePointer).y() > 80);
    // A tilt signal brings the pan up to date as well, since a redraw reads both positions; one
    // signal makes one draw.
    emit m_devices->camera.tiltPositionChanged(0);
    QCOMPARE(drawn.count(), 1);
    QVERIFY(centreOf(image->image(), isWhitePointer).y() < 30);
}

// The device system's own camera and capability fronts over a pan/tilt head made and fed as the
// bus does it: the dial follows the head's position reports, the pan as the front turns it into
// a full circle before it tells of the change.
void TestOsdScreenSnip::followsTheHeadsReports()
{
    using velk::devicelib::CanId;
    const auto shortBytes = [](short value) {
        // A position travels as two bytes, low byte first, whatever the host's order: -90 is
        // 0xFFA6 and goes out as A6 FF.
        QByteArray bytes(2, '\0');
        qToLittleEndian<qint16>(value, bytes.data());
        return bytes;
    };
    ModelFixture bus;
    FakeIVelkControlPanel panel;
    Velk::Library::CVelkCapability capability(bus.system.get());
    Velk::Library::FrontPeers::placeCapability(&capability);
    Velk::Library::CVelkCamera camera(bus.system.get(), &panel);
    // Class 8: a pan/tilt head on node 25, not a horizontal camera.
    auto *head = bus.make<velk::devicelib::Camera>(8, 25);
    QVERIFY(head);
    QVERIFY(!capability.isCameraHorizontalAvailable());
    // Must be set before buildDial(), which gets its devices through the factory's callback.
    m_sources.camera = &camera;
    m_sources.capability = &capability;
    CVideoOverlayImage *image = buildDial();
    QVERIFY(image);
    QVERIFY(centreOf(image->image(), isWhitePointer).y() < 30);

    // The head reports -90: a quarter turn, the scale's pointer on the right.
    ModelFixture::deliver(head, CanId::CMSG_PANPOS, shortBytes(-90));
    // Merely wrapping -90 into a full circle would give 270 and put the pointer on the left; the
    // front gives 90.
    QCOMPARE(camera.getPan360Position(), short(90));
    const QPointF pointer = centreOf(image->image(), isWhitePointer);
    QVERIFY2(pointer.x() > 80 && qAbs(pointer.y() - 54) < 1,
             qPrintable(QStringLiteral("%1,%2").arg(pointer.x()).arg(pointer.y())));
    // Tilt 90 moves the marker 28 up before the turn: on the right after it.
    ModelFixture::deliver(head, CanId::CMSG_TILTPOS, shortBytes(90));
    // No signal is emitted by hand here: the report has to pass through the camera front to reach
    // the dial.
    QVERIFY(QLineF(centreOf(image->image(), isMarker), QPointF(82, 54)).length() < 0.01);
    // The capability placed above is a local, so it is withdrawn before it is destroyed.
    Velk::Library::FrontPeers::clear();
}

QTEST_MAIN(TestOsdScreenSnip)
#include "tst_osdscreensnip.moc"
