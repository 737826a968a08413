#pragma once

// What the fuzz targets share: a Qt application object for the code that asks for one, the
// log lines kept off the fuzzer's output, and a file for the readers that take a path.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

// Once per process, from LLVMFuzzerInitialize: the readers log to standard output, the fuzzer
// reports on standard error.
inline void setUp(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    if (!std::freopen("/dev/null", "w", stdout))
        std::perror("fuzz: standard output stays");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// A folder of this process's own, gone at its end.
inline const QTemporaryDir &folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/corvane-fuzz-XXXXXX"));
    return dir;
}

// Writes the input to `name` inside the process's folder (sub-folders made as needed) and
// returns the path; the readers are handed files as the program hands them.
inline QString inputFile(const uint8_t *data, size_t size, const QString &name)
{
    const QString path = folder().filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

} // namespace Fuzz

#define CORVANE_FUZZ_INITIALIZE \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) \
    { \
        Fuzz::setUp(argc, argv); \
        return 0; \
    }
