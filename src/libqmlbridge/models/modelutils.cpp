/*
 * Checks names typed for media files in two independent steps: one builds the new file name, the
 * other compares folders after the path has been normalised.
 */
#include "libqmlbridge/models/modelutils.h"

#include <QDir>
#include <QFileInfo>

namespace Tavrin::QmlWrapper::ModelUtils {

QString renamedMediaFileName(const QString &oldName, const QString &typedName)
{
    if (typedName.isEmpty())
        return QString();
    // Only the last dot counts, and a leading one does not start an extension. Renaming "a.jpg" to
    // " b " gives "b.jpg"; typing "b.jpg" gives "b.jpg.jpg".
    const int dot = oldName.lastIndexOf(QLatin1Char('.'));
    // Blanks alone would leave the bare extension, a hidden file without a name.
    if (dot > 0 && typedName.trimmed().isEmpty())
        return QString();
    const QString name = dot > 0 ? typedName.trimmed() + oldName.mid(dot) : typedName;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.trimmed() != name)
        return QString();
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format || c.unicode() == 0x2028
            || c.unicode() == 0x2029)
            return QString();
    }
    return name;
}

bool staysInFolder(const QString &fullPath, const QString &newName)
{
    if (fullPath.isEmpty() || newName.isEmpty())
        return false;
    const QFileInfo old(fullPath);
    const QString folder = QDir::cleanPath(old.absolutePath());
    // For "/p/video/a.mp4" the name "../b.mp4" becomes "/p/b.mp4", whose folder "/p" differs from
    // "/p/video", so the result is false.
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + newName);
    return QFileInfo(target).absolutePath() == folder;
}

} // namespace Tavrin::QmlWrapper::ModelUtils
