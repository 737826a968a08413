/* Preloaded into a child: kills it with SIGKILL right after its n-th successful file step (a
 * rename, link or removal) under a folder, so that a test can stop a process after every step
 * of an operation. FILE_STEP_KILL_ROOT names the folder, FILE_STEP_KILL_AFTER the step. With
 * FILE_STEP_LOG it also writes each step and each sync of a file or folder there to that file,
 * one line each, in the order they happened. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long stepsLeft = -1;
static const char *root;
static const char *logPath;

static void readSettings(void)
{
    static int read;
    if (read)
        return;
    read = 1;
    root = getenv("FILE_STEP_KILL_ROOT");
    logPath = getenv("FILE_STEP_LOG");
    const char *after = getenv("FILE_STEP_KILL_AFTER");
    stepsLeft = after ? strtol(after, NULL, 10) : -1;
}

static int underRoot(const char *path)
{
    return path && root && *root && strncmp(path, root, strlen(root)) == 0;
}

static void logStep(const char *what, const char *first, const char *second)
{
    if (!logPath)
        return;
    char line[8192];
    const int size = snprintf(line, sizeof line, "%s\t%s\t%s\n", what, first,
                              second ? second : "");
    const int file = open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    /* One write: the lines of several threads do not mix. */
    if (size > 0 && size < (int)sizeof line && write(file, line, (size_t)size) < 0)
        perror("file step log");
    close(file);
}

static void stepDone(const char *what, const char *first, const char *second)
{
    readSettings();
    if (!(underRoot(first) || underRoot(second)))
        return;
    logStep(what, first, second);
    if (stepsLeft <= 0)
        return;
    if (--stepsLeft > 0)
        return;
    dprintf(2, "killed after %s %s%s%s\n", what, first, second ? " -> " : "",
            second ? second : "");
    raise(SIGKILL);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int rename(const char *from, const char *to)
{
    const int result = REAL(rename)(from, to);
    if (result == 0)
        stepDone("rename", from, to);
    return result;
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    const int result = REAL(renameat)(fromFolder, from, toFolder, to);
    if (result == 0)
        stepDone("renameat", from, to);
    return result;
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    const int result = REAL(renameat2)(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        stepDone("renameat2", from, to);
    return result;
}

int link(const char *from, const char *to)
{
    const int result = REAL(link)(from, to);
    if (result == 0)
        stepDone("link", from, to);
    return result;
}

int unlink(const char *path)
{
    const int result = REAL(unlink)(path);
    if (result == 0)
        stepDone("unlink", path, NULL);
    return result;
}

int unlinkat(int folder, const char *path, int flags)
{
    const int result = REAL(unlinkat)(folder, path, flags);
    if (result == 0)
        stepDone("unlinkat", path, NULL);
    return result;
}

static void syncDone(int file)
{
    readSettings();
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const ssize_t size = readlink(link, path, sizeof path - 1);
    if (size <= 0)
        return;
    path[size] = 0;
    if (underRoot(path))
        logStep("fsync", path, NULL);
}

int fsync(int file)
{
    const int result = REAL(fsync)(file);
    if (result == 0)
        syncDone(file);
    return result;
}

int fdatasync(int file)
{
    const int result = REAL(fdatasync)(file);
    if (result == 0)
        syncDone(file);
    return result;
}
