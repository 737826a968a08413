#include "libdevicebus/firmware/updater.h"

#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/bus/devicebuslog.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/firmware/cannodeupdater.h"
#include "libdevicebus/firmware/firmwarefileloader.h"
#include "libdevicebus/firmware/firmwareupdate.h"

namespace velk {
namespace devicelib {

namespace {
QPointer<Updater> &updaterInstance()
{
    static QPointer<Updater> instance;
    return instance;
}
} // namespace

Updater::Updater(System *system) : QObject(system), m_system(system) { }

Updater::~Updater()
{
    if (m_engine) {
        delete m_engine;
        m_mutex.unlock();
    }
    delete m_image;
}

Updater *Updater::getInstance(System *system)
{
    if (!updaterInstance() && system)
        updaterInstance() = new Updater(system);
    return updaterInstance();
}

Updater *Updater::getInstance()
{
    return updaterInstance();
}

bool Updater::isUpdating()
{
    if (!m_mutex.tryLock())
        return true;
    m_mutex.unlock();
    return false;
}

bool Updater::load(const QString &filename)
{
    if (isUpdating()) {
        qCWarning(lcDeviceBus) << "firmware not loaded while an update runs:" << filename;
        return false;
    }
    // The name is used as given: a round trip through Latin-1 would turn every non-ASCII
    // name into one that does not exist.
    FirmwareUpdate *image = nullptr;
    const FirmwareFileLoader::ErrorCode result =
            FirmwareFileLoader::loadUpdateFile(filename, false, image);
    if (result != FirmwareFileLoader::Error_None) {
        qCWarning(lcDeviceBus) << "firmware file" << filename << "not loaded:" << result;
        emit error(result);
        return false;
    }
    delete m_image;
    m_image = image;
    QVariantMap meta;
    meta.insert(QStringLiteral("nodeId"), int(image->GetNodeId()));
    meta.insert(QStringLiteral("deviceId"), int(image->GetDeviceId()));
    meta.insert(QStringLiteral("majorVersion"), int(image->GetSWMajorVersion()));
    meta.insert(QStringLiteral("minorVersion"), int(image->GetSWMinorVersion()));
    meta.insert(QStringLiteral("bugfixVersion"), int(image->GetSWBugfix()));
    meta.insert(QStringLiteral("dataSize"), int(image->GetDataSize()));
    meta.insert(QStringLiteral("revision"), int(image->GetRevision()));
    meta.insert(QStringLiteral("entryPoint"), int(image->GetEntryPoint()));
    meta.insert(QStringLiteral("isStandaloneApplication"), image->IsStandaloneApplication());
    meta.insert(QStringLiteral("hasDeviceId"), image->HasDeviceId());
    emit loaded(meta);
    return true;
}

void Updater::start(Device *device, const QString &filename)
{
    if (isUpdating())
        return;
    if (load(filename))
        start(device);
}

void Updater::start(Device *device)
{
    if (!m_mutex.tryLock())
        return;
    if (!device || !m_image) {
        m_mutex.unlock();
        qCWarning(lcDeviceBus) << "firmware update needs a device and a loaded image";
        emit error(CanNodeUpdater::Error_Unknown);
        return;
    }
    m_device = device;
    m_lastPercent = -1;
    m_engine = new CanNodeUpdater(device, m_image, this);
    CanGateway *gateway = m_system ? m_system->getGateway() : nullptr;
    if (m_system)
        connect(m_engine, &CanNodeUpdater::sendMessage, m_system, &System::sendCanMsg);
    if (gateway) {
        // The engine needs every frame, also those the registry keeps from the devices.
        connect(gateway, &CanGateway::messageReceived, m_engine, &CanNodeUpdater::receiveMessage);
        connect(m_engine, &CanNodeUpdater::setPrintCanMsgs, gateway,
                qOverload<bool>(&CanGateway::enablePrintMsgs));
    }
    if (m_system)
        connect(m_engine, &CanNodeUpdater::readNodeId, m_system, &System::queryNodeIds);
    connect(m_engine, &CanNodeUpdater::resetStartupBit, this, [this] {
        if (m_device)
            m_device->sendResetStartupBit();
    });
    connect(m_engine, &CanNodeUpdater::progress, this, &Updater::calcProgress);
    connect(m_engine, &CanNodeUpdater::started, this, &Updater::started);
    connect(m_engine, &CanNodeUpdater::ended, this, &Updater::finished);
    connect(m_engine, &CanNodeUpdater::error, this,
            [this](CanNodeUpdater::ErrorCode code) { emit error(int(code)); });
    // The engine is done after its end or a failure; release it once its signal returned.
    connect(m_engine, &CanNodeUpdater::ended, this, &Updater::finish, Qt::QueuedConnection);
    connect(m_engine, &CanNodeUpdater::error, this, [this](CanNodeUpdater::ErrorCode code) {
        if (code != CanNodeUpdater::Error_ProtocolInvalidFormat)
            QMetaObject::invokeMethod(this, &Updater::finish, Qt::QueuedConnection);
    });
    const CanNodeUpdater::ErrorCode result =
            m_engine->StartDownload(true, !m_image->IsStandaloneApplication());
    if (result != CanNodeUpdater::Error_None) {
        qCWarning(lcDeviceBus) << "firmware update of node" << int(device->getNodeId())
                               << "refused:" << result;
        emit error(int(result));
        finish();
    }
}

void Updater::cancel()
{
    if (!m_engine)
        return;
    m_engine->cancel();
    finish();
}

void Updater::transmit() { }

void Updater::finish()
{
    if (!m_engine)
        return;
    m_engine->disconnect(this);
    m_engine->deleteLater();
    m_engine = nullptr;
    delete m_image;
    m_image = nullptr;
    m_device = nullptr;
    m_mutex.unlock();
}

void Updater::calcProgress(uint transmitted, uint total)
{
    if (total == 0)
        return;
    const int percent = int(float(transmitted) / float(total) * 100.0f);
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    emit progress(percent);
}

} // namespace devicelib
} // namespace velk
