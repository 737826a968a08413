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

// Replaces the file whole or not at all; a failure is logged. Bytes over the bound that the
// file's reader takes are refused (see refuse), so no save makes a file its next read sets aside.
bool write(const QString &path, const QByteArray &bytes, qint64 maximumBytes,
           const QString &logSource);

// A change that is not written because the file could not hold it: logged, and the operator is
// told on the message bus that the legend profile was not saved. The file stays as it was.
void refuse(const QString &path, const QString &reason, const QString &messageKey,
            const QString &message, const QString &logSource);

// Makes sure the folder of the file exists (one level; the settings directory is not created).
void createFolderOf(const QString &path);

} // namespace Tavrin::Reporting::LegendProfileFiles
