// Calls one exported function of the pipe geometry library with the arguments
// of the command line, as an outside host would, and prints its result, or
// the exception that left it ("exception: ..." and exit code 3).
//   pipegeometry_host <export> <arguments...>
#include "libpipegeometry/torviklib.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// "-" marks a value as absent, so a later argument can still be given. Text that is no number
// becomes 0, because strtod reports nothing here.
std::optional<double> optionalNumber(const std::string &text)
{
    if (text == "-")
        return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

// The same marker for text, which means that a literal "-" cannot be passed on.
std::optional<std::string> optionalText(const std::string &text)
{
    if (text == "-")
        return std::nullopt;
    return text;
}

// Widens byte by byte, so the arguments of the wide commands must be plain ASCII.
std::wstring wide(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

// Exit code 2 keeps a wrong call apart from a false result (1) and an exception (3).
int usage()
{
    std::cerr << "usage: pipegeometry_host <export> <arguments...>\n"
                 "  video VIDEO VIF OUT CAMERA PROCESSING NAME [START END [SLOPE INTERCEPT "
                 "[RUN]]]\n"
                 "  video-wide VIDEO VIF OUT CAMERA PROCESSING NAME [START END]\n"
                 "  video-wide-null\n"
                 "  video-wide-unpaired\n"
                 "  distances CSV PARAMS CAMERA NAME VIF OUT RUN|-\n"
                 "  raw CSV OUT\n"
                 "  tof INI OUT [RUN|- STRATEGY|-]\n"
                 "  recalculated CSV OUT\n"
                 "  times VIF OUT\n";
    return 2;
}

// The command name and the exact number of arguments select the call. Trailing arguments that are
// missing are left out of the call, not filled in here, so the library's own defaults apply. Any
// other count, such as seven for "video", ends in the usage text.
int run(int argc, char **argv)
{
    using namespace Tavrin::Torvik;
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    // Relies on the check above: with one argument, argv + 2 would lie past argc. With the command
    // alone, the range is empty.
    const std::vector<std::string> a(argv + 2, argv + argc);
    bool result = false;
    if (command == "video" && a.size() == 6) {
        result = generatePipeGeometryObjFileFromVideo(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (command == "video" && a.size() == 8) {
        result = generatePipeGeometryObjFileFromVideo(a[0], a[1], a[2], a[3], a[4], a[5],
                                                      std::strtod(a[6].c_str(), nullptr),
                                                      std::strtod(a[7].c_str(), nullptr));
    } else if (command == "video" && a.size() == 10) {
        // START and END are plain numbers, so "-" would become 0 there; it means absent for SLOPE
        // and INTERCEPT.
        result = generatePipeGeometryObjFileFromVideo(
                a[0], a[1], a[2], a[3], a[4], a[5], std::strtod(a[6].c_str(), nullptr),
                std::strtod(a[7].c_str(), nullptr), optionalNumber(a[8]), optionalNumber(a[9]));
    } else if (command == "video" && a.size() == 11) {
        result = generatePipeGeometryObjFileFromVideo(
                a[0], a[1], a[2], a[3], a[4], a[5], std::strtod(a[6].c_str(), nullptr),
                std::strtod(a[7].c_str(), nullptr), optionalNumber(a[8]), optionalNumber(a[9]),
                a[10]);
    } else if (command == "video-wide" && (a.size() == 6 || a.size() == 8)) {
        // The array keeps the wide strings alive while the call uses their c_str() pointers. The
        // sixth argument, NAME, stays narrow in this overload.
        const std::wstring w[] = {wide(a[0]), wide(a[1]), wide(a[2]), wide(a[3]), wide(a[4])};
        result = a.size() == 6
                         ? generatePipeGeometryObjFileFromVideo(w[0].c_str(), w[1].c_str(),
                                                                w[2].c_str(), w[3].c_str(),
                                                                w[4].c_str(), a[5].c_str())
                         : generatePipeGeometryObjFileFromVideo(
                                 w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str(),
                                 w[4].c_str(), a[5].c_str(), std::strtod(a[6].c_str(), nullptr),
                                 std::strtod(a[7].c_str(), nullptr));
    } else if (command == "video-wide-null" && a.empty()) {
        // Puts a null in the first, the third and the last argument in turn. The || goes on to the
        // next call just while the result is false, so "result: false" means that all three calls
        // returned false and none threw.
        result = generatePipeGeometryObjFileFromVideo(nullptr, L"v.txt", L"out", L"c.json",
                                                      L"p.json", "cam")
                 || generatePipeGeometryObjFileFromVideo(L"a.avi", L"v.txt", nullptr, L"c.json",
                                                         L"p.json", "cam", 0.0, 1.0)
                 || generatePipeGeometryObjFileFromVideo(L"a.avi", L"v.txt", L"out", L"c.json",
                                                         L"p.json", nullptr);
    } else if (command == "video-wide-unpaired" && a.empty()) {
        // A lone surrogate names no character.
        const wchar_t bad[] = {L'o', L'u', L't', static_cast<wchar_t>(0xD800), L'\0'};
        // The lone surrogate sits in the output path, and the other arguments are ordinary text,
        // so the outcome depends on it alone.
        result = generatePipeGeometryObjFileFromVideo(L"a.avi", L"v.txt", bad, L"c.json", L"p.json",
                                                      "cam");
    } else if (command == "distances" && a.size() == 7) {
        // RUN must be present in the count of seven, with "-" for none.
        result = generatePipeGeometryObjFileFromDistancesCsv(a[0], a[1], a[2], a[3], a[4], a[5],
                                                             optionalText(a[6]));
    } else if (command == "raw" && a.size() == 2) {
        result = generatePipeGeometryObjFileFromRawCsv(a[0], a[1]);
    } else if (command == "tof" && a.size() == 2) {
        result = generatePipeGeometryObjFileFromTofData(a[0], a[1]);
    } else if (command == "tof" && a.size() == 4) {
        // Either of the two can be absent: "tof INI OUT - STRATEGY" gives a strategy without a
        // run.
        result = generatePipeGeometryObjFileFromTofData(a[0], a[1], optionalText(a[2]),
                                                        optionalText(a[3]));
    } else if (command == "recalculated" && a.size() == 2) {
        result = generateRecalculatedCsvFromRawCsv(a[0], a[1]);
    } else if (command == "times" && a.size() == 2) {
        result = generateStartAndStopTimesForParallelLaser(a[0], a[1]);
    } else {
        return usage();
    }
    std::cout << "result: " << (result ? "true" : "false") << std::endl;
    // A false result is a normal outcome with its own exit code, so a calling test can tell it
    // from a usage error or an exception.
    return result ? 0 : 1;
}

} // namespace

// Catches whatever leaves the library, so an exception becomes a line of output instead of ending
// the process through std::terminate.
int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        // Goes to standard output like the result line, so a caller finds either outcome in the
        // same stream.
        std::cout << "exception: " << error.what() << std::endl;
    } catch (...) {
        std::cout << "exception: unknown" << std::endl;
    }
    // Reached just after a caught exception, since the normal path returns from inside the try
    // block.
    return 3;
}
