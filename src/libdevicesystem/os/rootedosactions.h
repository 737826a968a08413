#pragma once

#include "libdevicesystem/libdevicesystem_export.h"
#include "libdevicesystem/os/iosactions.h"

#include <QString>

namespace Velk::Library {

// The file operations of the OS actions under a root folder ("/" on the unit). Programs run
// with QProcess, argument vector, no shell, no time limit (sync and the boot-loader tool block
// the caller, as the unit expects).
class LIBDEVICESYSTEM_EXPORT RootedOsActions : public IOsActions
{
public:
    explicit RootedOsActions(const QString &root = QStringLiteral("/"));

    QString root() const { return m_root; }
    // The unit's path placed under the root.
    QString hostPath(const QString &path) const override;

    int run(const QString &program, const QStringList &arguments) override;
    int runCapturing(const QString &program, const QStringList &arguments,
                     QByteArray *output) override;
    bool writeFile(const QString &path, const QByteArray &content) override;
    QByteArray readFile(const QString &path) override;
    bool isWritableRegularFile(const QString &path) override;

private:
    QString m_root;
};

} // namespace Velk::Library
