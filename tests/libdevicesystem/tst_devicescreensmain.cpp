// The reel and crawler control screens, the device list export and the device overview screen
// over the real front objects, capability registry and system monitor on a registry with a
// recording transport, and the QML bridge's context object inside the core application,
// offscreen with the software scene graph. The screen manager, the USB drive dialog and the
// device utilities of the shell are stand-ins in the QML test.
#include "interfacefakes.h"

#include "libapplogic/coreapplication.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkcapability.h"
#include "libdevicesystem/fronts/cvelkcrawler.h"
#include "libdevicesystem/fronts/cvelkreel.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libqmlbridge/testapplication.h"
#include "libsettings/capplicationsettings.h"
#include "qmlregistration.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

using namespace Velk::Library;
using velk::devicelib::CanId;
using velk::devicelib::Device;

// What the QML test does to the bus side: devices on nodes, capabilities, lost devices, the
// network device list, the frames sent and the files written.
class DeviceScreensHelper : public QObject
{
    Q_OBJECT

public:
    DeviceScreensHelper(ModelFixture *fixture, FakeIVelkMqtt *mqtt, const QString &folder)
        : m_f(fixture), m_mqtt(mqtt), m_folder(folder)
    { }

    // A device of the class on the node, made the way the bus makes it; its name.
    Q_INVOKABLE QString addDevice(int node, uint deviceId, int major = 2)
    {
        Device p(m_f->system.get());
        p.setNodeId(CanId::NodeId(node));
        p.setDeviceId(deviceId);
        p.setVersion(static_cast<signed char>(major), 5, 1);
        m_f->system->createDevice(p);
        m_f->sent();
        Device *d = m_f->system->getDevice(CanId::NodeId(node));
        return d ? d->getName() : QString();
    }

    // Capabilities by name ("CrawlerAntiRoll"), held by the device of the node; the capability
    // object hears of it as of a new node.
    Q_INVOKABLE bool grant(int node, const QStringList &names)
    {
        Device *device = m_f->system->getDevice(CanId::NodeId(node));
        if (!device)
            return false;
        const QMetaEnum e = QMetaEnum::fromType<Device::Capability>();
        for (const QString &name : names) {
            bool ok = false;
            const int value = e.keyToValue(("Capability_" + name).toLatin1().constData(), &ok);
            if (!ok)
                return false;
            m_f->system->registerCapability(device, Device::Capability(value));
        }
        emit m_f->system->addedRealDeviceNodeID(CanId::NodeId(node));
        return true;
    }

    Q_INVOKABLE void revokeAll()
    {
        const QMetaEnum e = QMetaEnum::fromType<Device::Capability>();
        for (Device *device : m_f->system->getDeviceMap()->values()) {
            for (int i = 0; i < e.keyCount(); ++i)
                m_f->system->unregisterCapability(device, Device::Capability(e.value(i)));
        }
        if (!m_f->system->getDeviceMap()->isEmpty())
            emit m_f->system->addedRealDeviceNodeID(m_f->system->getDeviceMap()->firstKey());
    }

    // As the registry's keep-alive check reports it.
    Q_INVOKABLE void lose(int node)
    {
        Device *device = m_f->system->getDevice(CanId::NodeId(node));
        device->setTimeoutErrorOccured(true);
        emit m_f->system->deviceLostErrorOccurred(CanId::NodeId(node));
    }

    // The frames sent since the last call, "id:bytes" in hexadecimal.
    Q_INVOKABLE QStringList sent() { return m_f->sent(); }
    // Of those, the ones of one message ("CMSG_CRAWLERLIFT"); the registry sends frames of its
    // own meanwhile.
    Q_INVOKABLE QStringList sentAs(const QString &message)
    {
        const int id =
                QMetaEnum::fromType<CanId::MsgId>().keyToValue(message.toLatin1().constData());
        return m_f->sent().filter(QRegularExpression(QStringLiteral("^%1:").arg(id)));
    }

    Q_INVOKABLE void setNetworkDevices(const QVariantMap &devices)
    {
        MqttDeviceList list;
        for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
            QMap<QString, QString> attributes;
            const QVariantMap map = it.value().toMap();
            for (auto a = map.cbegin(); a != map.cend(); ++a)
                attributes.insert(a.key(), a.value().toString());
            list.insert(it.key(), attributes);
        }
        m_mqtt->values["getDeviceList"] = QVariant::fromValue(list);
        emit m_mqtt->deviceListChanged(list);
    }

    // How often the overview asked MQTT for its list.
    Q_INVOKABLE int networkListReads() const
    {
        return m_mqtt->callNames().count(QStringLiteral("getDeviceList"));
    }

    // A fresh folder standing in for the USB drive, and one that cannot be created (its parent
    // is a file).
    Q_INVOKABLE QString usbFolder(const QString &name)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    Q_INVOKABLE QString unwritableFolder()
    {
        QFile blocker(m_folder + QStringLiteral("/blocker"));
        blocker.open(QIODevice::WriteOnly);
        return blocker.fileName() + QStringLiteral("/usb");
    }
    Q_INVOKABLE bool exists(const QString &path) const { return QFile::exists(path); }
    Q_INVOKABLE QString readFile(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }
    Q_INVOKABLE QString storedUnwindDelay() const
    {
        return CApplicationSettings::instance()->getReelUnwindDelay();
    }

private:
    ModelFixture *m_f;
    FakeIVelkMqtt *m_mqtt;
    QString m_folder;
};

class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        QmlRegistration::registerProgramTypes();
        // The core application's folders and the context object "merivane", as at the
        // program's start.
        CApplicationDirectories::setUserDir(m_home.path());
        CApplicationDirectories::setProjectDir(m_home.path());
        Tavrin::AppLogic::CoreApplication::instance()->init();
        Tavrin::QmlWrapper::QmlWrapperLibrary::initialize();
        qRegisterMetaType<CanId::NodeId>("CanId::NodeId");
        CApplicationSettings::instance()->setReelUnwindDelay(QStringLiteral("350"));

        m_f.reset(new ModelFixture);
        m_mqtt.reset(new FakeIVelkMqtt);
        m_camera.reset(new FakeIVelkCamera);
        m_panel.reset(new FakeIVelkControlPanel);
        FrontPeers::placeSystem(&m_system);
        FrontPeers::placeMqtt(m_mqtt.get());
        FrontPeers::placeCamera(m_camera.get());
        m_capability.reset(new CVelkCapability(m_f->system.get()));
        m_capability->setupConnections();
        m_reel.reset(new CVelkReel(m_f->system.get()));
        m_crawler.reset(new CVelkCrawler(m_f->system.get(), m_panel.get()));
        m_monitor.reset(new SystemMonitor(m_f->system.get(), nullptr));
        FrontPeers::placeCapability(m_capability.get());
        FrontPeers::placeReel(m_reel.get());
        FrontPeers::placeCrawler(m_crawler.get());

        m_uiHelper.insert(QStringLiteral("isVersionHd"), true);
        m_velk.insert(QStringLiteral("reel"), QVariant::fromValue<QObject *>(m_reel.get()));
        m_velk.insert(QStringLiteral("crawler"), QVariant::fromValue<QObject *>(m_crawler.get()));
        m_velk.insert(QStringLiteral("capability"),
                      QVariant::fromValue<QObject *>(m_capability.get()));
        m_velk.insert(QStringLiteral("systemMonitor"),
                      QVariant::fromValue<QObject *>(m_monitor.get()));
        m_velk.insert(QStringLiteral("uiHelper"), QVariant::fromValue<QObject *>(&m_uiHelper));
        m_helper.reset(new DeviceScreensHelper(m_f.get(), m_mqtt.get(), m_dir.path()));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        QQmlContext *context = engine->rootContext();
        Tavrin::QmlWrapper::QmlWrapperLibrary::setupQmlEngine(*engine);
        context->setContextProperty(QStringLiteral("Velk"), &m_velk);
        context->setContextProperty(QStringLiteral("devices"), m_helper.get());
    }

    void cleanupTestCase()
    {
        m_helper.reset();
        FrontPeers::clear();
        m_monitor.reset();
        m_crawler.reset();
        m_reel.reset();
        m_capability.reset();
        m_f.reset();
        Tavrin::QmlWrapper::QmlWrapperLibrary::finalize();
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<FakeIVelkMqtt> m_mqtt;
    std::unique_ptr<FakeIVelkCamera> m_camera;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    FakeIVelkSystem m_system;
    std::unique_ptr<CVelkCapability> m_capability;
    std::unique_ptr<CVelkReel> m_reel;
    std::unique_ptr<CVelkCrawler> m_crawler;
    std::unique_ptr<SystemMonitor> m_monitor;
    QQmlPropertyMap m_velk;
    QQmlPropertyMap m_uiHelper;
    std::unique_ptr<DeviceScreensHelper> m_helper;
};

// The core application is the test's application object, as the program's is.
int main(int argc, char **argv)
{
    TestApplication application(argc, argv);
    QuickSetup setup;
    return quick_test_main_with_setup(argc, argv, "devicescreens", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_devicescreensmain.moc"
