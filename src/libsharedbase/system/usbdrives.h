#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>

struct udev;
struct udev_device;

namespace Tavrin::Shared {

// One line of the mount table.
struct LIBSHAREDBASE_EXPORT mountItem
{
    // As the table names it (/dev/sdb1); opened under the system root.
    QFileInfo device;
    // Under the system root.
    QFileInfo mountPoint;
    // The table's type; for USB partitions the type the device database reports, with "vfat"
    // refined to its FAT variant.
    QString fileSystemType;
};

struct LIBSHAREDBASE_EXPORT mountPathsStruct
{
    QList<mountItem> items;
    bool fileSystemsSupported = false;
};

// One USB mass-storage disk and its mounted partitions.
class LIBSHAREDBASE_EXPORT usbDeviceInfo : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~usbDeviceInfo() override;

    void setMountInfo(const mountPathsStruct &info) { m_mountInfo = info; }

    QString m_devicePath;
    QString m_vendorId;
    QString m_productId;
    QString m_vendor;
    mountPathsStruct m_mountInfo;
};

LIBSHAREDBASE_EXPORT QList<mountItem> findAllItemsWithPrefix(const QList<mountItem> &items,
                                                             const QString &prefix);
LIBSHAREDBASE_EXPORT qint64 getDirtyByteOffset(const QString &fileSystemType);

// The USB drives, their mounted partitions and file systems. One stick at a time: the system
// mounts /dev/sda1, and the drive counts as mounted when something is at /media/usbdrive.
class LIBSHAREDBASE_EXPORT MountedUSBDeviceList : public QObject
{
    Q_OBJECT
public:
    static constexpr int CommandTimeoutMs = 30000;
    static constexpr int MaxUnmountTries = 10;
    static constexpr int UnmountPauseMs = 200;

    using QObject::QObject;
    ~MountedUSBDeviceList() override;

    // Where the mount table, device nodes and mount points are found: "" on the unit, a
    // folder in the tests.
    static void setSystemRoot(const QString &root);
    static QString systemRoot();
    // A path of the unit's file system as this process reaches it.
    static QString hostPath(const QString &path);
    // The other way: a path this process reaches as the unit names it ("/media/usbdrive"), for
    // the operator to read; a path outside the unit's root is returned as it is.
    static QString unitPath(const QString &hostPath);

    Q_INVOKABLE static QVariantList getUSBMountPathRoot();
    // True when the folder is there and lies on a drive that is still mounted: a stick pulled
    // after its folder was chosen leaves neither.
    Q_INVOKABLE static bool isOnMountedDrive(const QString &path);
    static QList<QSharedPointer<usbDeviceInfo>> getUSBMountInfo();
    static mountPathsStruct getUSBMountPaths();
    static bool isUSBMounted();
    static void mountUSB();
    // True when the drive is no longer mounted afterwards.
    static bool dismountUSB();
    static QString getFatSubtype(const QString &devicePath);
    static QList<QSharedPointer<usbDeviceInfo>> enumerateUsbMassStorageDevices(struct udev *udev);
    static udev_device *getChild(struct udev *udev, udev_device *parent, const char *subsystem);
};

// Marks a FAT drive in use while the program works on it, so that a stick pulled in the middle
// keeps the mark.
class LIBSHAREDBASE_EXPORT USBDriveCleanAccessManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~USBDriveCleanAccessManager() override;

    Q_INVOKABLE bool lock(const QString &mountPath);
    // False when no mark was cleared, also when the drive stayed mounted (the mark stays).
    Q_INVOKABLE bool unlock();

    static bool setDirtyFlag(const QString &devicePath, const QString &fileSystemType);
    static bool clearDirtyFlag(const QString &devicePath, const QString &fileSystemType);
    static bool writeByteIntoDev(const QString &devicePath, qint64 offset, char byte);
    static char readByteFromDev(const QString &devicePath, qint64 offset);

private:
    void forget();
    QByteArray volumeId() const;

    QFileInfo m_device;
    QFileInfo m_mountPoint;
    QString m_fileSystemType;
    QByteArray m_volumeId; // the marked drive's FAT serial number, to know it again
};

} // namespace Tavrin::Shared
