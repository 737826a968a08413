#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>
#include <QStringList>

namespace Tavrin::Shared {

// How a system command ended. Only a command that started, ended by itself in time and
// exited with 0 succeeded.
struct LIBSHAREDBASE_EXPORT CommandResult
{
    bool started = false;
    bool timedOut = false;
    bool crashed = false;
    int exitCode = -1;
    QString errorText;

    bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Runs system commands as programs with argument lists, never through a shell. The process
// has one runner; tests place a recording one.
class LIBSHAREDBASE_EXPORT ICommandRunner
{
public:
    virtual ~ICommandRunner();
    // Blocks until the command ends or the time is up, at most timeoutMs in all; a command still
    // running or starting then is ended.
    virtual CommandResult run(const QString &program, const QStringList &arguments,
                              int timeoutMs) = 0;

    // The process's runner: the one placed, else one that starts real processes.
    static ICommandRunner *current();
    // Null puts the real one back. Not owned.
    static void place(ICommandRunner *runner);
};

// The real runner: QProcess, looked up on PATH.
class LIBSHAREDBASE_EXPORT ProcessCommandRunner : public ICommandRunner
{
public:
    // Of the command's time, what is kept for reaping it after a kill.
    static constexpr int KillWaitMs = 100;

    CommandResult run(const QString &program, const QStringList &arguments, int timeoutMs) override;
};

} // namespace Tavrin::Shared
