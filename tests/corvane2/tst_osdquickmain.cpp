/*
 * Runs Qt Quick tests of the overlay screens against a real overlay manager, with fixed capability
 * limits and fake shell objects around it. The setup object first creates the manager and the
 * bridge, then fills the root context of each QML engine with models, picture paths and fakes
 * before test code loads. Test code calls the helper in that context to add elements to the same
 * element list that the screens show. The manager, the bridge and the temporary picture folder
 * outlive the single engines, so elements added by one test file can still be in the list for the
 * next.
 */
#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"

#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

using namespace Tavrin::VideoOverlay;

namespace {

// Constant limits, so that the screens' results do not depend on a connected device.
class OsdCapabilities : public CAbstractVideoOverlayCapabilitiesBackend
{
public:
    int maximumColumnCount() const override { return 320; }
    int maximumRowCount() const override { return 160; }
    int imageWidth() const override { return 1920; }
    int imageHeight() const override { return 1080; }
};

// What the overlay builder would do for the screens' tests: a free-text element in the list.
class OsdTestHelper : public QObject
{
    Q_OBJECT

public:
    explicit OsdTestHelper(VideoOverlayElementListModel *model) : m_model(model) { }

    Q_INVOKABLE QObject *makeFreeText()
    {
        // The model hands the new element back as a QVariant holding a QObject pointer, hence the
        // two steps to reach the text class.
        auto *element =
                qobject_cast<CVideoOverlayText *>(m_model->createStaticText().value<QObject *>());
        element->setType(CVideoOverlayElement::FreeText);
        element->setMaxLineNumber(3);
        element->setEnabled(true);
        // Creating the element only adds a static text; this call makes the model treat it as its
        // free text, after type, line limit and enabled state are set.
        m_model->setFreeText(element);
        return element;
    }

    // A system text bound to a source, as a profile would load it.
    Q_INVOKABLE QObject *makeSystemText(const QString &source, const QString &unit)
    {
        // The source is stored under the column-binding key and is also used below as the caption,
        // so a test can find the element by the same string.
        CVideoOverlayText *element =
                makeText(QLatin1String(ElementParam::NAME_COLUMNBOUND), source);
        element->setType(CVideoOverlayElement::SystemText);
        element->setCaption(source);
        element->setUnit(unit);
        element->setEnabled(true);
        return element;
    }

    // An inspection text of a section ("SEC...") or node ("NOD...") table.
    Q_INVOKABLE QObject *makeInspectionText(const QString &tableKey, bool isStatic)
    {
        CVideoOverlayText *element = makeText(QStringLiteral("TDIR_Key"), tableKey);
        // The type depends only on isStatic; the table key, for example "SEC..." or "NOD...", is
        // stored unchecked.
        element->setType(isStatic ? CVideoOverlayElement::InspStaticText
                                  : CVideoOverlayElement::InspText);
        element->setCaption(tableKey);
        return element;
    }

private:
    // Creates the element through the model and adds one key and value to its parameter object.
    // The element's lock is held for that write and released on return, so the callers' setters
    // run without it.
    CVideoOverlayText *makeText(const QString &key, const QString &value)
    {
        auto *element = qobject_cast<CVideoOverlayText *>(
                m_model->createStaticText(value).value<QObject *>());
        QMutexLocker locker(element->lock());
        element->getParamObjectRef().insert(key, value);
        return element;
    }

    // Not owned: the model comes from the manager, which must outlive this helper.
    VideoOverlayElementListModel *m_model;
};

} // namespace

// The overlay model as the application core builds it, without a painter, published under the
// names the shell gives the screens; the QML bridge as in the program; stand-ins for the shell's
// other objects.
class OsdQuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The scene graph backend has to be chosen before the first Quick window is created; the
        // software one draws without a GPU.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        // The backend goes in before the manager is built on these capabilities, so the manager's
        // constructor already finds the limits above.
        m_capabilities.setBackend(&m_capabilitiesBackend);
        m_manager = std::make_unique<CVideoOverlayManager>(m_control, m_capabilities);
        m_bridge.initialize();
    }

    // Qt Quick Test calls this once for each QML test file, with a new engine each time.
    // Everything here must therefore bear repetition: pictures are overwritten and the helper is
    // replaced, while the manager stays.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Both import paths must be set before the fakes and the waiting box are created further
        // down, since "import controls 1.0" is resolved through them.
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        QQmlContext *context = engine->rootContext();
        // Context properties do not take ownership; the manager keeps its models.
        context->setContextProperty(QStringLiteral("VideoOverlayElementListModel"),
                                    m_manager->getElementListModel());
        context->setContextProperty(QStringLiteral("VideoOverlayFreeTextFavorites"),
                                    m_manager->getFavoritesModel());
        context->setContextProperty(QStringLiteral("overlayManagerObject"), m_manager.get());
        m_bridge.setupEngine(engine);
        m_helper = std::make_unique<OsdTestHelper>(m_manager->getElementListModel());
        context->setContextProperty(QStringLiteral("osdTest"), m_helper.get());
        // The USB drive: a temporary folder with one picture on it.
        const QString picture = m_usbDrive.filePath(QStringLiteral("logo.png"));
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        if (!image.save(picture))
            qFatal("cannot write %s", qPrintable(picture));
        context->setContextProperty(QStringLiteral("usbPicture"), picture);
        // A name that a URL built as a string would cut at "#" or "?".
        const QString oddPicture = m_usbDrive.filePath(QStringLiteral("logo #2?.png"));
        // Read as a URL string, "logo #2?.png" would end at the "#": the path becomes "logo " and
        // "2?.png" the fragment. Screens have to convert the local path properly to show this
        // picture.
        if (!image.save(oddPicture, "PNG"))
            qFatal("cannot write %s", qPrintable(oddPicture));
        context->setContextProperty(QStringLiteral("usbOddPicture"), oddPicture);
        // Named as a picture, but no picture inside.
        QFile broken(m_usbDrive.filePath(QStringLiteral("broken.png")));
        // WriteOnly truncates, so each run leaves the same 14 bytes. The suffix passes a name
        // filter, but decoding the content fails.
        if (!broken.open(QIODevice::WriteOnly) || broken.write("not a picture\n") < 0)
            qFatal("cannot write %s", qPrintable(broken.fileName()));
        broken.close();
        context->setContextProperty(QStringLiteral("usbBrokenPicture"), broken.fileName());
        context->setContextProperty(QStringLiteral("usbDrivePath"), m_usbDrive.path());
        // Pictures of the screens for review.
        const QString screenshots = QStringLiteral(CORVANE_BINARY_DIR "/osd-screenshots");
        QDir().mkpath(screenshots);
        context->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
        publishFakes(engine, {{"screenManager", "FakeScreenManager.qml"},
                              {"OsdProfileSaver", "FakeProfileSaver.qml"},
                              {"Velk", "FakeServiceVelk.qml"}});
        publishShellObjects(engine);
        // The shell's waiting box, as main.qml publishes it.
        QQmlComponent waitingBox(engine);
        // The component is compiled from memory; the URL only names it in error messages and
        // serves as the base for relative paths.
        waitingBox.setData("import controls 1.0\nWaitingBox { visible: false }\n",
                           QUrl(QStringLiteral("waitingbox.qml")));
        QObject *box = waitingBox.create(context);
        if (!box)
            qFatal("%s", qPrintable(waitingBox.errorString()));
        // create() leaves ownership with the caller. With the engine as parent, the box lives as
        // long as the engine and is deleted with it.
        box->setParent(engine);
        context->setContextProperty(QStringLiteral("waitingBox_Main"), box);
    }

    // Runs after the last test file. The helper goes first because it points into the manager's
    // model, then the manager, and the bridge is finalized last, in reverse order of set-up.
    void cleanupTestCase()
    {
        m_helper.reset();
        m_manager.reset();
        m_bridge.finalize();
    }

private:
    BridgeContext m_bridge;
    // Declared before the capabilities that point to it, so it is destroyed after them.
    OsdCapabilities m_capabilitiesBackend;
    CVideoOverlayCapabilities m_capabilities;
    CVideoOverlayControl m_control;
    std::unique_ptr<CVideoOverlayManager> m_manager;
    std::unique_ptr<OsdTestHelper> m_helper;
    QTemporaryDir m_usbDrive;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2_osd, OsdQuickSetup)

#include "tst_osdquickmain.moc"
