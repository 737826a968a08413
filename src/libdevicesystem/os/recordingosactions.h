#pragma once

#include "libdevicesystem/libdevicesystem_export.h"
#include "libdevicesystem/os/rootedosactions.h"

#include <QStringList>

namespace Velk::Library {

// OS actions for tests and for running off the unit: programs are recorded, never run; file
// operations happen for real under the root and are recorded too. Records read
// "run <program> <arguments...>" and "write <unit path> <content with \n escaped>".
class LIBDEVICESYSTEM_EXPORT RecordingOsActions : public RootedOsActions
{
public:
    explicit RecordingOsActions(const QString &root);

    QStringList records() const { return m_records; }
    void clearRecords() { m_records.clear(); }
    // What run() answers.
    void setExitStatus(int status) { m_exitStatus = status; }
    // What runCapturing() hands back as the program's output.
    void setOutput(const QByteArray &output) { m_output = output; }

    int run(const QString &program, const QStringList &arguments) override;
    int runCapturing(const QString &program, const QStringList &arguments,
                     QByteArray *output) override;
    bool writeFile(const QString &path, const QByteArray &content) override;

private:
    QStringList m_records;
    int m_exitStatus = 0;
    QByteArray m_output;
};

} // namespace Velk::Library
