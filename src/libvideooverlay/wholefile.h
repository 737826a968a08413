#pragma once

#include <QByteArray>
#include <QString>

namespace Tavrin::VideoOverlay {

// Replaces the file with the bytes in one rename, or leaves it as it was. The data is flushed
// before the commit: a write error found only by the flush would otherwise be ignored by
// QSaveFile and a cut file renamed into place. False with the reason on failure; whether the
// file could not be opened tells the caller's message apart.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                    bool *opened = nullptr);

} // namespace Tavrin::VideoOverlay
