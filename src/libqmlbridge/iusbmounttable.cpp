#include "libqmlbridge/iusbmounttable.h"

#include <QFile>
#include <QRegularExpression>

namespace Tavrin::QmlWrapper {

namespace {

// The kernel's table is small; anything beyond this is not a mount table.
constexpr qint64 MaxTableSize = 1024 * 1024;
constexpr int MaxLineLength = 8192;

// The kernel writes blanks, tabs, newlines and backslashes in names as octal escapes.
QString unescapeField(const QByteArray &field)
{
    QByteArray result;
    result.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size() && field.at(i + 1) >= '0'
            && field.at(i + 1) <= '3') {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                result.append(char(value));
                i += 3;
                continue;
            }
        }
        result.append(field.at(i));
    }
    return QString::fromLocal8Bit(result);
}

QString fileSystemName(const QByteArray &type)
{
    // The in-kernel NTFS driver calls itself "ntfs3"; the limits are those of NTFS.
    if (type == "ntfs3")
        return QStringLiteral("ntfs");
    return QString::fromLatin1(type);
}

class ProcMountTable : public IUsbMountTable
{
public:
    QList<QList<UsbMount>> mountedUsbDrives() const override
    {
        QFile file(QStringLiteral("/proc/self/mounts"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return parseMountTable(file.read(MaxTableSize));
    }
};

} // namespace

IUsbMountTable::~IUsbMountTable() = default;

const IUsbMountTable *IUsbMountTable::system()
{
    static const ProcMountTable table;
    return &table;
}

QList<QList<UsbMount>> IUsbMountTable::parseMountTable(const QByteArray &text)
{
    static const QRegularExpression usbPartition(QStringLiteral("^(/dev/sd[a-z]+)[0-9]*$"));
    QList<QList<UsbMount>> drives;
    QStringList disks;
    for (const QByteArray &line : text.split('\n')) {
        if (line.size() > MaxLineLength)
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        const UsbMount mount{unescapeField(fields.at(0)), unescapeField(fields.at(1)),
                             fileSystemName(fields.at(2))};
        const QRegularExpressionMatch match = usbPartition.match(mount.device);
        if (!match.hasMatch())
            continue;
        const int disk = disks.indexOf(match.captured(1));
        if (disk < 0) {
            disks.append(match.captured(1));
            drives.append({mount});
        } else {
            drives[disk].append(mount);
        }
    }
    return drives;
}

} // namespace Tavrin::QmlWrapper
