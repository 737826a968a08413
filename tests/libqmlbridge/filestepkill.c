/* Preloaded into a child: kills it with SIGKILL right after its n-th successful file step (a
 * rename, link or removal) under a folder, so that a test can stop a process after every step
 * of an operation. FILE_STEP_KILL_ROOT names the folder, FILE_STEP_KILL_AFTER the step. */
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

static void readSettings(void)
{
    static int read;
    if (read)
        return;
    read = 1;
    root = getenv("FILE_STEP_KILL_ROOT");
    const char *after = getenv("FILE_STEP_KILL_AFTER");
    stepsLeft = after ? strtol(after, NULL, 10) : -1;
}

static int underRoot(const char *path)
{
    return path && root && *root && strncmp(path, root, strlen(root)) == 0;
}

static void stepDone(const char *what, const char *first, const char *second)
{
    readSettings();
    if (stepsLeft <= 0 || !(underRoot(first) || underRoot(second)))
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
