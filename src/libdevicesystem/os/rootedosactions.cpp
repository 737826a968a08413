#include "libdevicesystem/os/rootedosactions.h"

#include "liblogging/clogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Velk::Library {

using Tavrin::Logging::CLogger;

RootedOsActions::RootedOsActions(const QString &root) : m_root(root) { }

QString RootedOsActions::hostPath(const QString &path) const
{
    if (m_root.isEmpty() || m_root == QLatin1String("/"))
        return path;
    return QDir::cleanPath(m_root + QLatin1Char('/') + path);
}

namespace {

int runToEnd(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1)) {
        CLogger::logMessage(
                CLogger::Error, QStringLiteral("VelkOsDefinitions"),
                QStringLiteral("Cannot run %1: %2").arg(program, process.errorString()));
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

int RootedOsActions::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    return runToEnd(process, program, arguments);
}

int RootedOsActions::runCapturing(const QString &program, const QStringList &arguments,
                                  QByteArray *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardOutput);
    const int status = runToEnd(process, program, arguments);
    if (output)
        *output = process.readAllStandardOutput();
    return status;
}

bool RootedOsActions::writeFile(const QString &path, const QByteArray &content)
{
    QFile file(hostPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A sysfs file or a full disk refuses the bytes only when they leave the buffer.
    if (file.write(content) != content.size() || !file.flush())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

QByteArray RootedOsActions::readFile(const QString &path)
{
    QFile file(hostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray content = file.readAll();
    if (content.isNull())
        content = QByteArray("");
    return content;
}

bool RootedOsActions::isWritableRegularFile(const QString &path)
{
    const QFileInfo info(hostPath(path));
    return info.isFile() && !info.isSymLink() && info.isWritable();
}

} // namespace Velk::Library
