#pragma once

#include <QByteArray>
#include <QString>

namespace Tavrin::Reporting::LegendProfileFiles {

// The file of a template's legend profiles: settings directory, folder, separator, template id
// and suffix. The id comes from the project database and becomes a file name, so an id that
// could leave the folder (a separator, "..", a control character) is refused with a log line and
// answered with an empty path, on which every read is empty and every write does nothing.
QString filePath(const QString &folderName, const QString &templateId, const QString &suffix,
                 const QString &logSource);

// Moves a file that cannot be read as a legend file out of the way ("<name>.bad", numbered when
// taken) so that the next write does not replace what it held; false when it stays in place.
bool setAside(const QString &path, const QString &reason, const QString &logSource);

// Replaces the file whole or not at all; a failure is logged.
bool write(const QString &path, const QByteArray &bytes, const QString &logSource);

// Makes sure the folder of the file exists (one level; the settings directory is not created).
void createFolderOf(const QString &path);

} // namespace Tavrin::Reporting::LegendProfileFiles
