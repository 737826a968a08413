#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Velk::Library {

// Everything the device system does to the operating system goes through one of these: programs
// run with argument vectors (never through a shell) and whole-file reads and writes. Paths are
// the unit's absolute paths; an implementation places them under its root.
class LIBDEVICESYSTEM_EXPORT IOsActions
{
public:
    virtual ~IOsActions();

    // Runs the program to its end; the exit status, or -1 when it could not run.
    virtual int run(const QString &program, const QStringList &arguments) = 0;
    // The same, keeping what the program writes to its standard output in `output`.
    virtual int runCapturing(const QString &program, const QStringList &arguments,
                             QByteArray *output) = 0;
    // Opens the file write-only with truncation and writes the bytes; false when it cannot.
    virtual bool writeFile(const QString &path, const QByteArray &content) = 0;
    // The whole file, or a null array when it cannot be read.
    virtual QByteArray readFile(const QString &path) = 0;
    virtual bool isWritableRegularFile(const QString &path) = 0;
    // Where a unit path is on this machine, for work that needs the file itself (listing a
    // folder, copying a large file).
    virtual QString hostPath(const QString &path) const = 0;
};

} // namespace Velk::Library
