#include "libdevicesystem/os/recordingosactions.h"

namespace Velk::Library {

RecordingOsActions::RecordingOsActions(const QString &root) : RootedOsActions(root) { }

int RecordingOsActions::run(const QString &program, const QStringList &arguments)
{
    m_records.append((QStringList{QStringLiteral("run"), program} + arguments).join(' '));
    return m_exitStatus;
}

int RecordingOsActions::runCapturing(const QString &program, const QStringList &arguments,
                                     QByteArray *output)
{
    if (output)
        *output = m_output;
    return run(program, arguments);
}

bool RecordingOsActions::writeFile(const QString &path, const QByteArray &content)
{
    QString shown = QString::fromUtf8(content);
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    m_records.append(QStringLiteral("write %1 %2").arg(path, shown));
    return RootedOsActions::writeFile(path, content);
}

} // namespace Velk::Library
