#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QObject>
#include <QVariantMap>

namespace Tavrin::Database {

// Takes the logos of an imported address book into the global logos folder: the folder of that
// name beside the imported file, on a USB drive. Only regular files directly in it are copied;
// links are never followed, nothing is written outside the target folder, and a logo already
// there is never replaced: one with other contents is kept and reported. Any thread; the
// invokable form is for the contact import screen.
class LIBPROJECTDB_EXPORT ContactLogoImporter : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaximumLogoSize = 16 * 1024 * 1024;
    static constexpr int MaximumLogoCount = 1000;

    explicit ContactLogoImporter(QObject *parent = nullptr);
    ~ContactLogoImporter() override;

    // The folder beside the file named like the global logos folder, into that folder.
    Q_INVOKABLE QVariantMap importLogosBeside(const QString &importedFile) const;
    // "copied": names copied; "kept": names whose existing logo differs and stays; "refused":
    // entries that are no regular file (links, folders, devices), too large, or past the count;
    // "failed": names that could not be read or written.
    static QVariantMap importLogoFolder(const QString &sourceFolder, const QString &targetFolder);
};

} // namespace Tavrin::Database
