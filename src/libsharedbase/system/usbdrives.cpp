/*
 * Finds the mounted partitions of USB disks by matching libudev's devices with the mount table,
 * and marks a FAT partition as in use by writing one byte to its device. getUSBMountInfo does the
 * matching and mounts the stick for that time if need be; the path queries and the lock build on
 * its result. The access manager remembers the chosen partition from lock to unlock, and clears
 * the mark only once the drive is unmounted. Device names stay as the unit knows them until a file
 * is opened, when hostPath puts the system root in front; that root is shared by the process and
 * guarded by a mutex.
 */
#include "libsharedbase/system/usbdrives.h"

#include "liblogging/clogger.h"
#include "libsharedbase/system/commandrunner.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QtEndian>

#include <fcntl.h>
#include <libudev.h>
#include <mntent.h>
#include <unistd.h>

#include <memory>

namespace Tavrin::Shared {

using Tavrin::Logging::CLogger;

namespace {

const QString UsbMountPoint = QStringLiteral("/media/usbdrive");
const QString UsbPartition = QStringLiteral("/dev/sda1");

QMutex g_rootMutex;
QString g_root;

// One deleter for the three libudev handle types: the overload picks the matching unref.
// unique_ptr does not call it for null, so a failed udev_*_new needs no extra care.
struct UdevDeleter
{
    void operator()(udev *u) const { udev_unref(u); }
    void operator()(udev_device *d) const { udev_device_unref(d); }
    void operator()(udev_enumerate *e) const { udev_enumerate_unref(e); }
};
using UdevPtr = std::unique_ptr<udev, UdevDeleter>;
using DevicePtr = std::unique_ptr<udev_device, UdevDeleter>;
using EnumeratePtr = std::unique_ptr<udev_enumerate, UdevDeleter>;

// libudev answers null for an attribute or node that is not there; that becomes an empty string.
QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// The entries of the mount table: device name, mount directory, type.
struct TableEntry
{
    QString device;
    QString directory;
    QString type;
};

QList<TableEntry> readMountTable()
{
    QList<TableEntry> entries;
    const QByteArray path = QFile::encodeName(MountedUSBDeviceList::hostPath("/etc/mtab"));
    FILE *table = setmntent(path.constData(), "r");
    // A table that cannot be opened reads like an empty one, so nothing counts as mounted.
    if (!table)
        return entries;
    mntent entry;
    char buffer[4096];
    // The strings in entry point into buffer and are overwritten by the next call, so text() has
    // to copy them here.
    while (getmntent_r(table, &entry, buffer, sizeof buffer))
        entries.append({text(entry.mnt_fsname), text(entry.mnt_dir), text(entry.mnt_type)});
    endmntent(table);
    return entries;
}

const QStringList &supportedFileSystems()
{
    // "vfat" belongs here because getFatSubtype falls back to it when it cannot tell the variant.
    static const QStringList supported{"fat12", "fat16", "fat32", "vfat", "ntfs", "exfat"};
    return supported;
}

bool runCommand(const QString &program, const QStringList &arguments)
{
    return ICommandRunner::current()
            ->run(program, arguments, MountedUSBDeviceList::CommandTimeoutMs)
            .succeeded();
}

// True when path is the directory itself or lies below it.
bool isAtOrBelow(const QString &path, const QString &directory)
{
    // The root directory "/" takes this branch; with another slash added it would be "//" and
    // match no clean path.
    if (directory.endsWith(QLatin1Char('/')))
        return path.startsWith(directory);
    return path == directory || path.startsWith(directory + QLatin1Char('/'));
}

} // namespace

usbDeviceInfo::~usbDeviceInfo() = default;

QList<mountItem> findAllItemsWithPrefix(const QList<mountItem> &items, const QString &prefix)
{
    QList<mountItem> found;
    for (const mountItem &item : items) {
        // A plain text comparison: the disk /dev/sda finds its partitions /dev/sda1 and /dev/sda2.
        if (item.device.absoluteFilePath().startsWith(prefix))
            found.append(item);
    }
    return found;
}

// The offset counts from the start of the partition. -1, also given for plain "vfat", makes the
// byte read and write below do nothing.
qint64 getDirtyByteOffset(const QString &fileSystemType)
{
    if (fileSystemType == QLatin1String("fat12") || fileSystemType == QLatin1String("fat16"))
        return 37;
    if (fileSystemType == QLatin1String("fat32"))
        return 65;
    return -1;
}

MountedUSBDeviceList::~MountedUSBDeviceList() = default;

void MountedUSBDeviceList::setSystemRoot(const QString &root)
{
    QMutexLocker lock(&g_rootMutex);
    g_root = root;
}

QString MountedUSBDeviceList::systemRoot()
{
    QMutexLocker lock(&g_rootMutex);
    return g_root;
}

QString MountedUSBDeviceList::hostPath(const QString &path)
{
    const QString root = systemRoot();
    // Plain joining, so path must begin with a slash: "/tmp/unit" and "/etc/mtab" give
    // "/tmp/unit/etc/mtab".
    return root.isEmpty() ? path : root + path;
}

QString MountedUSBDeviceList::unitPath(const QString &hostPath)
{
    const QString root = systemRoot();
    if (root.isEmpty() || root == QLatin1String("/") || hostPath.isEmpty())
        return hostPath;
    const QString base = QDir::cleanPath(root);
    const QString path = QDir::cleanPath(hostPath);
    if (path == base)
        return QStringLiteral("/");
    // The slash in the test keeps a neighbour out, and mid leaves it in the result: with the root
    // /tmp/unit, /tmp/unit/media/usbdrive becomes /media/usbdrive, while /tmp/unit2/media is
    // returned unchanged.
    if (path.startsWith(base + QLatin1Char('/')))
        return path.mid(base.size());
    return hostPath;
}

bool MountedUSBDeviceList::isUSBMounted()
{
    // An automounter's line (systemd-1 ... autofs) may stand at the mount point before the
    // stick's own.
    for (const TableEntry &entry : readMountTable()) {
        if (entry.directory == UsbMountPoint && entry.device.startsWith(QLatin1String("/dev")))
            return true;
    }
    return false;
}

// Only the device is named, so mount takes the mount point from the system's fstab.
void MountedUSBDeviceList::mountUSB()
{
    // Fails when already mounted or without a stick; either is fine here.
    runCommand(QStringLiteral("mount"), {UsbPartition});
}

bool MountedUSBDeviceList::dismountUSB()
{
    if (!isUSBMounted())
        return true;
    // A busy drive refuses for a while; the caller must not wait for ever.
    for (int attempt = 1; attempt <= MaxUnmountTries; ++attempt) {
        if (runCommand(QStringLiteral("umount"), {UsbPartition}))
            return true;
        // No pause after the last try: ten refusals cost nine pauses, 1.8 s, besides the time of
        // the commands themselves.
        if (attempt < MaxUnmountTries)
            QThread::msleep(UnmountPauseMs);
    }
    CLogger::logMessage(CLogger::Warning, QStringLiteral("USBDrive"),
                        QStringLiteral("umount %1 failed %2 times; the USB drive stays mounted")
                                .arg(UsbPartition)
                                .arg(MaxUnmountTries));
    // The mount table decides, not the last umount: the drive may have been unmounted by someone
    // else in the meantime.
    return !isUSBMounted();
}

QString MountedUSBDeviceList::getFatSubtype(const QString &devicePath)
{
    QFile device(hostPath(devicePath));
    if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !device.seek(22))
        return QStringLiteral("vfat");
    const QByteArray word = device.read(2);
    if (word.size() < 2)
        return QStringLiteral("vfat");
    // The bytes 00 02 read as 0x0200 and give "fat16"; 00 00 gives "fat32". With any other outcome
    // the type stays "vfat", which has no mark offset, so such a drive is never marked.
    switch (qFromLittleEndian<quint16>(word.constData())) {
    case 0x0100:
        return QStringLiteral("fat12");
    case 0x0200:
        return QStringLiteral("fat16");
    case 0:
        return QStringLiteral("fat32");
    default:
        return QStringLiteral("vfat");
    }
}

// Returns the first match as a new reference that the caller must release, or null if there is
// none.
udev_device *MountedUSBDeviceList::getChild(struct udev *udev, udev_device *parent,
                                            const char *subsystem)
{
    EnumeratePtr enumerate(udev_enumerate_new(udev));
    if (!enumerate)
        return nullptr;
    udev_enumerate_add_match_parent(enumerate.get(), parent);
    udev_enumerate_add_match_subsystem(enumerate.get(), subsystem);
    udev_enumerate_scan_devices(enumerate.get());
    udev_list_entry *first = udev_enumerate_get_list_entry(enumerate.get());
    if (!first)
        return nullptr;
    // The name belongs to the enumeration's list, so the device has to be made before enumerate
    // goes out of scope.
    return udev_device_new_from_syspath(udev, udev_list_entry_get_name(first));
}

QList<QSharedPointer<usbDeviceInfo>> MountedUSBDeviceList::enumerateUsbMassStorageDevices(
        struct udev *udev)
{
    QList<QSharedPointer<usbDeviceInfo>> disks;
    EnumeratePtr enumerate(udev ? udev_enumerate_new(udev) : nullptr);
    if (!enumerate)
        return disks;
    udev_enumerate_add_match_subsystem(enumerate.get(), "scsi");
    // The scsi subsystem also holds hosts and targets; only the devices themselves are wanted.
    udev_enumerate_add_match_property(enumerate.get(), "DEVTYPE", "scsi_device");
    udev_enumerate_scan_devices(enumerate.get());
    udev_list_entry *entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get()))
    {
        // Null when the device has gone since the scan.
        DevicePtr scsi(udev_device_new_from_syspath(udev, udev_list_entry_get_name(entry)));
        if (!scsi)
            continue;
        DevicePtr block(getChild(udev, scsi.get(), "block"));
        DevicePtr scsiDisk(getChild(udev, scsi.get(), "scsi_disk"));
        // Owned by the SCSI device object.
        udev_device *usb =
                udev_device_get_parent_with_subsystem_devtype(scsi.get(), "usb", "usb_device");
        // Keeps USB disks only: an internal SATA disk has no USB ancestor, and a USB optical drive
        // has no scsi_disk child.
        if (!block || !scsiDisk || !usb)
            continue;
        auto disk = QSharedPointer<usbDeviceInfo>::create();
        // The strings are copied, since libudev's own end with their device objects.
        disk->m_devicePath = text(udev_device_get_devnode(block.get()));
        disk->m_vendorId = text(udev_device_get_sysattr_value(usb, "idVendor"));
        disk->m_productId = text(udev_device_get_sysattr_value(usb, "idProduct"));
        disk->m_vendor = text(udev_device_get_sysattr_value(scsi.get(), "vendor"));
        disks.append(disk);
    }
    return disks;
}

QList<QSharedPointer<usbDeviceInfo>> MountedUSBDeviceList::getUSBMountInfo()
{
    // Remembered so that a drive someone else mounted is left mounted at the end.
    const bool wasMounted = isUSBMounted();
    if (!wasMounted)
        mountUSB();
    QList<QSharedPointer<usbDeviceInfo>> disks;
    {
        UdevPtr context(udev_new());
        disks = enumerateUsbMassStorageDevices(context.get());
        QList<mountItem> all;
        // The mount point gets the system root in front, the device does not: it is compared with
        // udev's node names, and getFatSubtype adds the root itself.
        for (const TableEntry &entry : readMountTable())
            all.append({QFileInfo(entry.device), QFileInfo(hostPath(entry.directory)), entry.type});
        for (const QSharedPointer<usbDeviceInfo> &disk : disks) {
            mountPathsStruct info;
            info.items = findAllItemsWithPrefix(all, disk->m_devicePath);
            // A disk without mounted partitions counts as unsupported; otherwise one partition of
            // an unsupported type is enough to clear the flag.
            info.fileSystemsSupported = !info.items.isEmpty();
            for (mountItem &item : info.items) {
                const QString device = item.device.absoluteFilePath();
                if (device.startsWith(QLatin1String("/dev/"))) {
                    // Cuts off "/dev/", five characters: "/dev/sda1" becomes "sda1", the name udev
                    // looks up.
                    const QByteArray name = device.mid(5).toUtf8();
                    DevicePtr partition(context ? udev_device_new_from_subsystem_sysname(
                                                context.get(), "block", name.constData())
                                                : nullptr);
                    // Replaces the mount table's type. A partition udev does not know gets an
                    // empty type and so counts as unsupported.
                    item.fileSystemType = partition ? text(udev_device_get_property_value(
                                                  partition.get(), "ID_FS_TYPE"))
                                                    : QString();
                    // udev reports "vfat" for each FAT variant, but the place of the mark depends
                    // on the variant.
                    if (item.fileSystemType == QLatin1String("vfat"))
                        item.fileSystemType = getFatSubtype(device);
                }
                if (!supportedFileSystems().contains(item.fileSystemType))
                    info.fileSystemsSupported = false;
            }
            disk->setMountInfo(info);
        }
    }
    // The entries returned then describe a drive that is no longer mounted; a caller that goes on
    // to use it mounts it again, as lock does.
    if (!wasMounted)
        dismountUSB();
    return disks;
}

mountPathsStruct MountedUSBDeviceList::getUSBMountPaths()
{
    mountPathsStruct paths;
    // With no disk at all this stays true beside an empty list, so callers test items first.
    paths.fileSystemsSupported = true;
    for (const QSharedPointer<usbDeviceInfo> &disk : getUSBMountInfo()) {
        if (!disk->m_mountInfo.fileSystemsSupported)
            paths.fileSystemsSupported = false;
        for (const mountItem &item : disk->m_mountInfo.items) {
            // A partition left out here, such as one mounted read-only, still counts in
            // fileSystemsSupported.
            if (item.mountPoint.exists() && item.mountPoint.isDir() && item.mountPoint.isWritable())
                paths.items.append(item);
        }
    }
    return paths;
}

// The list has two entries, the folder and whether the file systems are supported; an empty folder
// means no usable drive.
QVariantList MountedUSBDeviceList::getUSBMountPathRoot()
{
    const mountPathsStruct paths = getUSBMountPaths();
    if (paths.items.isEmpty())
        return {QString(), false};
    const QFileInfo first = paths.items.first().mountPoint;
    if (paths.items.size() > 1) {
        // With several partitions the operator starts one level up, to see them all: /media/a and
        // /media/b give /media. The parent is not used when it is "/"; the first mount point is
        // returned then.
        QDir parent(first.absoluteFilePath());
        if (parent.cdUp() && parent.absolutePath() != QLatin1String("/"))
            return {parent.absolutePath(), paths.fileSystemsSupported};
    }
    return {first.absoluteFilePath(), paths.fileSystemsSupported};
}

bool MountedUSBDeviceList::isOnMountedDrive(const QString &path)
{
    const QFileInfo folder(path);
    // Tested before the drives are looked up, as that can run mount and umount.
    if (path.isEmpty() || !folder.isDir())
        return false;
    // Cleaned so that ".." cannot pass the test by its text: /media/usbdrive/../other becomes
    // /media/other, which is not on the drive.
    const QString cleanPath = QDir::cleanPath(folder.absoluteFilePath());
    const mountPathsStruct paths = getUSBMountPaths();
    for (const mountItem &item : paths.items) {
        if (isAtOrBelow(cleanPath, QDir::cleanPath(item.mountPoint.absoluteFilePath())))
            return true;
    }
    return false;
}

USBDriveCleanAccessManager::~USBDriveCleanAccessManager() = default;

void USBDriveCleanAccessManager::forget()
{
    // Everything is emptied together; an empty m_fileSystemType is how unlock knows that no drive
    // is held.
    m_device = QFileInfo();
    m_mountPoint = QFileInfo();
    m_fileSystemType.clear();
    m_volumeId.clear();
}

// The FAT serial number stands four bytes right after the byte that carries the mark.
QByteArray USBDriveCleanAccessManager::volumeId() const
{
    const qint64 offset = getDirtyByteOffset(m_fileSystemType);
    QByteArray id;
    // With the mark at 37 this reads bytes 39 to 42, with the mark at 65 bytes 67 to 70. A type
    // without a mark gives an empty id; a byte that cannot be read counts as 0.
    for (qint64 i = 2; offset >= 0 && i < 6; ++i)
        id.append(readByteFromDev(m_device.absoluteFilePath(), offset + i));
    return id;
}

bool USBDriveCleanAccessManager::lock(const QString &mountPath)
{
    // Done first, so that a lock that fails does not leave the previous drive for unlock to write
    // to.
    forget();
    mountPathsStruct paths = MountedUSBDeviceList::getUSBMountPaths();
    if (paths.items.isEmpty())
        paths = MountedUSBDeviceList::getUSBMountPaths();
    if (paths.items.isEmpty())
        return false;
    for (const mountItem &item : paths.items) {
        // Only the mount point itself or a path below it: /media/usbdrive is not a part of
        // /media/usbdrive2.
        if (isAtOrBelow(mountPath, item.mountPoint.absoluteFilePath())) {
            m_device = item.device;
            m_mountPoint = item.mountPoint;
            m_fileSystemType = item.fileSystemType;
            break;
        }
    }
    // The lookup above may have unmounted the stick again, and the caller is about to work on it.
    MountedUSBDeviceList::mountUSB();
    if (m_fileSystemType.isEmpty())
        return false;
    // Needs the device and type set above. For "ntfs" the id is empty and no mark is written, so
    // lock returns false, yet the drive stays mounted and unlock still unmounts it.
    m_volumeId = volumeId();
    return setDirtyFlag(m_device.absoluteFilePath(), m_fileSystemType);
}

bool USBDriveCleanAccessManager::unlock()
{
    // Comes before the test for a held drive, since lock can mount the stick and still return
    // false. It also comes before the mark is cleared, so the mark stands as long as files may be
    // unwritten.
    const bool dismounted = MountedUSBDeviceList::dismountUSB();
    if (m_fileSystemType.isEmpty())
        return false;
    // Data may still be on its way to a drive that stayed mounted: keep the mark and the
    // drive for a later try.
    if (!dismounted)
        return false;
    // A stick swapped under the same device name has other bytes at the marked one's offset
    // (on FAT16 its boot code): only the drive that was marked is written.
    if (volumeId() != m_volumeId) {
        CLogger::logMessage(CLogger::Warning, QStringLiteral("USBDrive"),
                            QStringLiteral("Another drive is in place of the marked one; its "
                                           "mark is left as it is"));
        forget();
        return false;
    }
    const bool cleared = clearDirtyFlag(m_device.absoluteFilePath(), m_fileSystemType);
    // Also after a failed clearing: a second unlock then returns false without writing.
    forget();
    return cleared;
}

bool USBDriveCleanAccessManager::setDirtyFlag(const QString &devicePath,
                                              const QString &fileSystemType)
{
    // Replaces the whole byte, and fails without opening the device when the type has no offset.
    return writeByteIntoDev(devicePath, getDirtyByteOffset(fileSystemType), 1);
}

bool USBDriveCleanAccessManager::clearDirtyFlag(const QString &devicePath,
                                                const QString &fileSystemType)
{
    return writeByteIntoDev(devicePath, getDirtyByteOffset(fileSystemType), 0);
}

bool USBDriveCleanAccessManager::writeByteIntoDev(const QString &devicePath, qint64 offset,
                                                  char byte)
{
    if (offset < 0)
        return false;
    const QByteArray path = QFile::encodeName(MountedUSBDeviceList::hostPath(devicePath));
    // Without O_CREAT a missing device node is an error and no ordinary file appears in its place.
    // O_CLOEXEC keeps the descriptor out of the commands started by other threads.
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t written = ::pwrite(fd, &byte, 1, offset);
    ::close(fd);
    // Through the unit's runner, as its other system commands, so that a stand-in can take it.
    runCommand(QStringLiteral("sync"), {});
    // Tells only whether the byte was accepted; the outcome of sync does not count.
    return written == 1;
}

char USBDriveCleanAccessManager::readByteFromDev(const QString &devicePath, qint64 offset)
{
    if (offset < 0)
        return 0;
    const QByteArray path = QFile::encodeName(MountedUSBDeviceList::hostPath(devicePath));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char byte = 0;
    const ssize_t read = ::pread(fd, &byte, 1, offset);
    ::close(fd);
    // A failed read looks like a stored 0. For unlock, a stick that has been pulled therefore
    // reads as four zeros, which differ from a remembered serial number that is not zero.
    return read == 1 ? byte : char(0);
}

} // namespace Tavrin::Shared
