// Runs a fuzz target's entry point once on each given input, without libFuzzer, so that the
// ordinary build replays every target's seeds as a test:
//   fuzz_replay_<target> <file or folder>...
// A folder stands for the files in it (and below), in name order. A crash or an abort of the
// target ends the run with the input's path on standard error; so does an input that cannot be
// read, and a run with no input at all, which would test nothing.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

// The input being run, for the signal handler: it may only write what is already there.
char current[4096];

void reportCrash(int signal)
{
    const char head[] = "fuzz replay: the target crashed on ";
    const char *name = strsignal(signal);
    ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
    ignored = write(STDERR_FILENO, current, std::strlen(current));
    ignored = write(STDERR_FILENO, " (", 2);
    ignored = write(STDERR_FILENO, name, std::strlen(name));
    ignored = write(STDERR_FILENO, ")\n", 2);
    (void)ignored;
    // The default action, so that the test sees the signal, and a core dump where one is kept.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool collect(const std::filesystem::path &path, std::vector<std::filesystem::path> &inputs)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::vector<std::filesystem::path> found;
        for (std::filesystem::recursive_directory_iterator it(path, error), end;
             !error && it != end; it.increment(error))
            if (it->is_regular_file())
                found.push_back(it->path());
        if (error) {
            std::fprintf(stderr, "fuzz replay: cannot list %s: %s\n", path.c_str(),
                         error.message().c_str());
            return false;
        }
        std::sort(found.begin(), found.end());
        inputs.insert(inputs.end(), found.begin(), found.end());
        return true;
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        std::fprintf(stderr, "fuzz replay: no file or folder %s\n", path.c_str());
        return false;
    }
    inputs.push_back(path);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
        if (!collect(argv[i], inputs))
            return 2;
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no input\n");
        return 2;
    }
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, reportCrash);

    // The program's name alone: the inputs are not the target's arguments.
    int initArgc = 1;
    char **initArgv = argv;
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&initArgc, &initArgv);

    for (const std::filesystem::path &input : inputs) {
        std::snprintf(current, sizeof current, "%s", input.c_str());
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        if (file.bad()) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", current);
            return 2;
        }
        // A copy of its own, as libFuzzer hands it: reads past the end stay past the end.
        const std::vector<uint8_t> data(bytes.begin(), bytes.end());
        static const uint8_t none = 0;
        LLVMFuzzerTestOneInput(data.empty() ? &none : data.data(), data.size());
    }
    std::fprintf(stderr, "fuzz replay: %zu inputs, no crash\n", inputs.size());
    return 0;
}
