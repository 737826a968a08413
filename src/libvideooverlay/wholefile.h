#pragma once

#include <QByteArray>
#include <QString>

class QXmlStreamWriter;

namespace Tavrin::VideoOverlay {

// Replaces the file with the bytes in one rename, or leaves it as it was. The data is flushed
// before the commit: a write error found only by the flush would otherwise be ignored by
// QSaveFile and a cut file renamed into place. False with the reason on failure; whether the
// file could not be opened tells the caller's message apart.
// The library's XML files: UTF-8, each element on a line of its own, indented by 4 blanks.
void prepareXmlWriter(QXmlStreamWriter &writer);

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                    bool *opened = nullptr);

} // namespace Tavrin::VideoOverlay
