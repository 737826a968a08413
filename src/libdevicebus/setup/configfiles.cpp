#include "libdevicebus/setup/configfiles.h"

#include "libdevicebus/setup/devicedescriptor.h"
#include "libdevicebus/setup/devicesetupcmds.h"

#include <QDir>
#include <QFile>

#include <cctype>

namespace velk {
namespace devicelib {

QList<DeviceSetupCmds *> *ConfigFiles::setupCmds = nullptr;
QList<DeviceDescriptor *> *ConfigFiles::descriptors = nullptr;

namespace {
// A command file names its device; the descriptor of that name carries the class id.
void resolveClassId(DeviceSetupCmds *set, const QString &deviceName)
{
    const QList<DeviceDescriptor *> *all = ConfigFiles::getAllDescriptors();
    for (const DeviceDescriptor *d : *all) {
        if (!d->getDeviceName().isEmpty()
            && QString::fromUtf8(d->getDeviceName()).compare(deviceName, Qt::CaseInsensitive)
                       == 0) {
            set->SetDeviceClassId(DeviceId::classIdOf(d->getDeviceId()));
            return;
        }
    }
}
} // namespace

QString ConfigFiles::getConfigDirectory()
{
    return QStringLiteral(":/config/");
}

QList<DeviceSetupCmds *> *ConfigFiles::loadSetupCmds(ScmdFile::LoadingMode mode)
{
    auto *list = new QList<DeviceSetupCmds *>;
    const QDir dir(getConfigDirectory());
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.scmd")}, QDir::Files,
                                                    QDir::Name | QDir::IgnoreCase);
    ScmdFile file;
    for (const QFileInfo &entry : entries) {
        DeviceSetupCmds *set = nullptr;
        if (file.Load(entry.absoluteFilePath(), set, mode) != ScmdFile::SCMD_SUCCESS_LOAD)
            continue;
        resolveClassId(set, file.getDeviceName());
        list->append(set);
    }
    return list;
}

DeviceSetupCmds *ConfigFiles::getSetupCommands(DeviceId::ClassId classId)
{
    if (!setupCmds)
        setupCmds = loadSetupCmds(ScmdFile::LoadingMode_SuperUser);
    for (DeviceSetupCmds *set : qAsConst(*setupCmds)) {
        if (set->GetDeviceClassId() == classId)
            return set;
    }
    return nullptr;
}

QList<DeviceSetupCmds *> ConfigFiles::getAllSetupCommands()
{
    if (!setupCmds)
        setupCmds = loadSetupCmds(ScmdFile::LoadingMode_SuperUser);
    return *setupCmds;
}

namespace {
// The device id of a section name: "0x" followed by the name, read as a hexadecimal number
// that fits a signed 32-bit integer. A sign, a prefix of its own or a blank makes that text
// no number, and so does every other non-digit: all give 0.
quint32 descriptorSectionId(const QByteArray &name)
{
    if (name.isEmpty())
        return 0;
    for (const char c : name) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return 0;
    }
    bool ok = false;
    const qint32 id = name.toInt(&ok, 16);
    return ok ? quint32(id) : 0;
}
} // namespace

QList<DeviceDescriptor *> *ConfigFiles::loadDeviceInfoFile(const QString &path)
{
    auto *list = new QList<DeviceDescriptor *>;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QByteArray data = file.readAll();
    file.close();

    QList<QByteArray> kept;
    for (const QByteArray &raw : data.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith(';'))
            kept.append(line);
    }
    QList<QByteArray> sections = kept.join('\n').split('[');
    sections.removeFirst(); // text before the first section
    for (const QByteArray &section : qAsConst(sections)) {
        const QList<QByteArray> lines = section.split('\n');
        auto *descriptor = new DeviceDescriptor(nullptr);
        const int close = lines.first().indexOf(']');
        if (close >= 0)
            descriptor->setDeviceId(descriptorSectionId(lines.first().left(close)));
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> parts = lines.at(i).split('=');
            if (parts.size() != 2)
                break;
            if (parts.at(0) == "DeviceName")
                descriptor->setDeviceName(parts.at(1));
            else if (parts.at(0) == "Description")
                descriptor->setDescription(parts.at(1));
        }
        list->append(descriptor);
    }
    return list;
}

QList<DeviceDescriptor *> *ConfigFiles::loadDeviceInfoFile()
{
    return loadDeviceInfoFile(getConfigDirectory() + QStringLiteral("Devices.inf"));
}

DeviceDescriptor *ConfigFiles::getDescriptor(unsigned int deviceId)
{
    for (DeviceDescriptor *d : qAsConst(*getAllDescriptors())) {
        if (d->getDeviceId() == deviceId)
            return d;
    }
    return nullptr;
}

QList<DeviceDescriptor *> *ConfigFiles::getAllDescriptors()
{
    if (!descriptors)
        descriptors = loadDeviceInfoFile();
    return descriptors;
}

} // namespace devicelib
} // namespace velk
