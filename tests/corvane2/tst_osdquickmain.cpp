#include "libsettings/capplicationsettings.h"
#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

#include <memory>

using namespace Tavrin::VideoOverlay;

namespace {

class OsdCapabilities : public CAbstractVideoOverlayCapabilitiesBackend
{
public:
    int maximumColumnCount() const override { return 320; }
    int maximumRowCount() const override { return 160; }
    int imageWidth() const override { return 1920; }
    int imageHeight() const override { return 1080; }
};

} // namespace

// The overlay model as the application core builds it, without a painter, published under the
// names the shell gives the screens; stand-ins for the shell's other objects.
class OsdQuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        m_capabilities.setBackend(&m_capabilitiesBackend);
        m_manager = std::make_unique<CVideoOverlayManager>(m_control, m_capabilities);
        qmlRegisterUncreatableType<CVideoOverlayElement>("VideoOverlay", 1, 0,
                                                         "VideoOverlayElement",
                                                         QStringLiteral("owned by the overlay"));
        qmlRegisterUncreatableType<CVideoOverlayText>("VideoOverlay", 1, 0, "VideoOverlayText",
                                                      QStringLiteral("owned by the overlay"));
        qmlRegisterUncreatableType<CVideoOverlayImage>("VideoOverlay", 1, 0, "VideoOverlayImage",
                                                       QStringLiteral("owned by the overlay"));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("VideoOverlayElementListModel"),
                                    m_manager->getElementListModel());
        context->setContextProperty(QStringLiteral("VideoOverlayFreeTextFavorites"),
                                    m_manager->getFavoritesModel());
        context->setContextProperty(QStringLiteral("overlayManagerObject"), m_manager.get());
        context->setContextProperty(QStringLiteral("appSettingsStore"),
                                    CApplicationSettings::instance());
        // Pictures of the screens for review.
        const QString screenshots = QStringLiteral(CORVANE_BINARY_DIR "/osd-screenshots");
        QDir().mkpath(screenshots);
        context->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
        QQmlComponent component(engine,
                                QUrl::fromLocalFile(QStringLiteral(CORVANE_TEST_SOURCE_DIR
                                                                   "/fakes/FakeMerivane.qml")));
        QObject *merivane = component.create(context);
        if (!merivane)
            qFatal("%s", qPrintable(component.errorString()));
        merivane->setParent(engine);
        context->setContextProperty(QStringLiteral("merivane"), merivane);
    }

    void cleanupTestCase() { m_manager.reset(); }

private:
    OsdCapabilities m_capabilitiesBackend;
    CVideoOverlayCapabilities m_capabilities;
    CVideoOverlayControl m_control;
    std::unique_ptr<CVideoOverlayManager> m_manager;
};

QUICK_TEST_MAIN_WITH_SETUP(corvane2_osd, OsdQuickSetup)

#include "tst_osdquickmain.moc"
