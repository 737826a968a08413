#pragma once

// Runs a window child of the Xvfb tests on the given display and keeps all it printed.

#include "testsupport/childprocess.h"

struct WindowChild
{
    QByteArray output;
    bool succeeded = false;

    WindowChild(const QString &program, const QStringList &arguments, const QString &display,
                int timeoutMs)
    {
        ChildProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("basic"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(program, arguments);
        if (!child.waitForStarted(10000)) {
            output = "the child did not start";
            return;
        }
        const bool finished = child.waitForFinished(timeoutMs);
        output = child.readAll();
        if (!finished) {
            child.kill();
            child.waitForFinished(5000);
            output += "\n(timed out)";
            return;
        }
        succeeded = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }
};
