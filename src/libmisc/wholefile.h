#pragma once

#include "libmisc/libmisc_export.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QSaveFile;

namespace Tavrin::Misc {

// Replaces a file in one rename, or leaves it as it was: every saver of the program goes
// through here. The data is flushed before the commit, because QSaveFile::commit() renames a
// file whose last buffered write failed into place as if it were whole.
class LIBMISC_EXPORT WholeFile
{
public:
    struct Result
    {
        bool written = false;
        bool opened = false; // tells "cannot be created" apart from "cannot be written"
        QString reason; // the file's error text when not written
        explicit operator bool() const { return written; }
    };

    // `write` fills the open file and returns false to keep the old file (nothing replaced).
    using Writer = std::function<bool(QSaveFile &file)>;

    static Result write(const QString &path, const QByteArray &bytes);
    // Streams a regular file into the target; a source that cannot be read fully keeps it.
    static Result copy(const QString &sourcePath, const QString &targetPath);
    static Result save(const QString &path, const Writer &write);
};

} // namespace Tavrin::Misc
