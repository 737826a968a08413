#include "libdevicesystem/os/cvelkosdefinitions.h"

#include "libdevicesystem/cvelkfilehandler.h"
#include "libdevicesystem/os/rootedosactions.h"
#include "liblogging/clogger.h"

#include <QRegularExpression>

namespace Velk::Library {

namespace {

IOsActions *&installedOsActions()
{
    static IOsActions *actions = nullptr;
    return actions;
}

// What "echo VALUE > FILE" wrote: the decimal value and a line feed.
QByteArray echoed(int value)
{
    return QByteArray::number(value) + '\n';
}

} // namespace

QString CVelkOsDefinitions::installDirectory()
{
    return QStringLiteral("/usr/local/corvane2");
}

QString CVelkOsDefinitions::flagDirectory()
{
    return installDirectory() + QStringLiteral("/settings/");
}

QString CVelkOsDefinitions::hdmiBlankFile()
{
    return QStringLiteral("/sys/class/graphics/fb4/blank");
}

QString CVelkOsDefinitions::bootCountFile()
{
    return QStringLiteral("/sys/class/misc/bootcount/bootcount");
}

QString CVelkOsDefinitions::bootPartitionWriteProtectFile()
{
    return QStringLiteral("/sys/block/mmcblk0boot0/force_ro");
}

void CVelkOsDefinitions::setOsActions(IOsActions *actions)
{
    installedOsActions() = actions;
}

IOsActions *CVelkOsDefinitions::osActions()
{
    if (IOsActions *actions = installedOsActions())
        return actions;
    static RootedOsActions unit(CVelkFileHandler::rootPrefix());
    return &unit;
}

bool CVelkOsDefinitions::isValidFlagName(const QString &name)
{
    static const QRegularExpression lowerCaseLetters(QStringLiteral("^[a-z]+$"));
    if (lowerCaseLetters.match(name).hasMatch())
        return true;
    Tavrin::Logging::CLogger::logMessage(
            Tavrin::Logging::CLogger::Warning, QStringLiteral("VelkOsDefinitions"),
            QStringLiteral("Refused setting flag name \"%1\"").arg(name.left(64)));
    return false;
}

void CVelkOsDefinitions::rebootNow()
{
    osActions()->run(QStringLiteral("reboot"),
                     {QStringLiteral("now"), QStringLiteral("--poweroff")});
}

void CVelkOsDefinitions::reboot()
{
    osActions()->run(QStringLiteral("reboot"), {QStringLiteral("--poweroff")});
}

void CVelkOsDefinitions::sync()
{
    osActions()->run(QStringLiteral("sync"), {});
}

void CVelkOsDefinitions::shutDownNow()
{
    osActions()->run(QStringLiteral("shutdown"), {QStringLiteral("now")});
}

// The flag is written as a file, not by an "echo" line of the shell: a name holding ";" or "/"
// would otherwise run a command or leave the flag folder.
void CVelkOsDefinitions::setSettingParameterStatus(int value, const QString &name)
{
    if (!isValidFlagName(name))
        return;
    osActions()->writeFile(flagDirectory() + name, echoed(value));
}

bool CVelkOsDefinitions::getSettingParameterStatusEnabled(const QString &name)
{
    if (!isValidFlagName(name))
        return false;
    return osActions()->readFile(flagDirectory() + name).contains('1');
}

void CVelkOsDefinitions::setHDMIBlank(int value)
{
    osActions()->writeFile(hdmiBlankFile(), echoed(value));
}

void CVelkOsDefinitions::setBootCount(int count)
{
    IOsActions *actions = osActions();
    if (actions->isWritableRegularFile(bootCountFile())) {
        // Digits only, no line end: the kernel's counter reads the number as written.
        actions->writeFile(bootCountFile(), QByteArray::number(count));
        return;
    }
    // The counter lives in the boot loader's environment on a write-protected partition.
    actions->writeFile(bootPartitionWriteProtectFile(), echoed(0));
    QStringList arguments{QStringLiteral("bootcount"), QString::number(count)};
    if (count != 0)
        arguments << QStringLiteral("upgrade_available") << QString::number(count > 3 ? 1 : 0);
    actions->run(QStringLiteral("fw_setenv"), arguments);
    actions->writeFile(bootPartitionWriteProtectFile(), echoed(1));
}

void CVelkOsDefinitions::resetBootCount()
{
    setBootCount(0);
}

} // namespace Velk::Library
