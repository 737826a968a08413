#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The operating system's boot splash, driven by its client program: one detached call per
// progress value, and its own quit request at the end, after which no value is sent. Tests put a
// recording launcher in place.
class BootSplash
{
public:
    // Starts a program detached; the result says whether it started.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;

    BootSplash() = delete;

    static void setProgress(int percent);
    static void end();

    // Replaces the launcher for the whole process, for a splash not yet ended; an empty one
    // restores the default.
    static void setLauncher(Launcher launcher);
    // The client program under the root prefix; empty when it is not installed there.
    static QString clientProgram();
};
