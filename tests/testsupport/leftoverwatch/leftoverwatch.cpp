// Runs a test and fails it when a process the test started outlives it.
//
// The watch is a child subreaper: whatever the test leaves, even the children of a child it
// killed with SIGKILL (an X server, a broker), is re-parented to the watch instead of to init.
// Once the test has ended, those still running after a short grace are named on standard error,
// killed, and the run fails; on a CI machine they would pile up and hold ports and memory.
//
//   leftoverwatch <program> [arguments...]
//
// The exit status is the test's (a test that died of a signal is passed on as that signal), or
// 1 when the test passed but left a process behind.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

pid_t testPid = 0;

void forward(int signalNumber)
{
    if (testPid > 0)
        ::kill(testPid, signalNumber);
}

// A file of a process, "" when it cannot be read. Plain reads: a process may end while it is
// read (ESRCH), which a C++ stream turns into an exception.
std::string readProcFile(pid_t pid, const char *name)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, size_t(got));
    }
    ::close(fd);
    return text;
}

// The parent's process id from /proc/<pid>/stat; the name in parentheses may hold blanks and
// parentheses itself, so the fields are read after its last ')'.
pid_t parentOf(pid_t pid)
{
    const std::string line = readProcFile(pid, "stat");
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 4 >= line.size())
        return 0;
    const char state = line[close + 2];
    if (state == 'Z' || state == 'X') // ended, only waiting to be reaped
        return 0;
    return pid_t(std::strtol(line.c_str() + close + 4, nullptr, 10));
}

std::string commandLineOf(pid_t pid)
{
    std::string text = readProcFile(pid, "cmdline");
    for (char &c : text) {
        if (c == '\0')
            c = ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text.size() > 300 ? text.substr(0, 300) + "..." : text;
}

std::vector<pid_t> runningChildren()
{
    std::vector<pid_t> children;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return children;
    const pid_t self = ::getpid();
    while (dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid > 0 && end && *end == '\0' && parentOf(pid_t(pid)) == self)
            children.push_back(pid_t(pid));
    }
    ::closedir(proc);
    return children;
}

void reapEnded()
{
    while (::waitpid(-1, nullptr, WNOHANG) > 0) { }
}

void sleepMilliseconds(long ms)
{
    timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    ::nanosleep(&pause, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: leftoverwatch <program> [arguments...]\n");
        return 2;
    }
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("leftoverwatch: PR_SET_CHILD_SUBREAPER");
        return 2;
    }
    testPid = ::fork();
    if (testPid < 0) {
        std::perror("leftoverwatch: fork");
        return 2;
    }
    if (testPid == 0) {
        ::execvp(argv[1], argv + 1);
        std::fprintf(stderr, "leftoverwatch: %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    // CTest and a terminal stop the test through the watch.
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        ::signal(signalNumber, forward);

    int status = 0;
    for (;;) {
        int reaped = 0;
        const pid_t pid = ::waitpid(-1, &reaped, 0);
        if (pid == testPid) {
            status = reaped;
            break;
        }
        if (pid < 0 && errno != EINTR) {
            std::perror("leftoverwatch: waitpid");
            return 2;
        }
    }

    // What the test stopped may need a moment to end; what still runs after that was left.
    std::vector<pid_t> left;
    for (int waited = 0; waited < 50; ++waited) {
        reapEnded();
        left = runningChildren();
        if (left.empty())
            break;
        sleepMilliseconds(100);
    }
    bool leftSome = false;
    // A killed leftover's own children come to the watch in turn.
    for (int round = 0; round < 20 && !left.empty(); ++round) {
        for (pid_t pid : left) {
            std::fprintf(stderr, "leftoverwatch: the test left process %d running: %s\n", int(pid),
                         commandLineOf(pid).c_str());
            ::kill(pid, SIGKILL);
        }
        leftSome = true;
        sleepMilliseconds(100);
        reapEnded();
        left = runningChildren();
    }

    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        ::raise(WTERMSIG(status));
        return 128 + WTERMSIG(status);
    }
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (exitCode == 0 && leftSome)
        return 1;
    return exitCode;
}
