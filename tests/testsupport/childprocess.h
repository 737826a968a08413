#pragma once

// A process that dies with the test that started it: a test that crashes, or a test's child
// killed with SIGKILL, must not leave its X server, broker or camera running, holding ports and
// the output CTest waits on. The signal comes when the thread that started it ends: start it
// from a thread that lives as long as it should.

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

class ChildProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended before the request was made.
        if (::getppid() == 1)
            ::raise(SIGKILL);
    }
};
