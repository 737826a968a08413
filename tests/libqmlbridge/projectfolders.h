#pragma once

#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojecttokenizer.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libqmlbridge/ifreespaceprovider.h"
#include "libqmlbridge/iusbmounttable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// Project folders, drives and free space for the project management checks.
namespace ProjectFolders {

// Project files are read through the tokenizer, which the database library sets up in the
// program.
inline void initializeProjectFiles()
{
    Tavrin::Database::CProjectTokenizer::initialize();
}

// The bytes of an empty SQLite database as the sqlite3 tool makes it; made once.
inline QByteArray emptyDatabase()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("empty.db3"));
        QProcess::execute(QStringLiteral("sqlite3"),
                          {file, QStringLiteral("CREATE TABLE version (number INTEGER);")});
        QFile made(file);
        return made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray();
    }();
    return bytes;
}

inline bool writeFile(const QString &path, const QByteArray &bytes);

// A project folder with its project file and, when the project file names one, its database
// (an empty SQLite file); nothing else.
inline bool writeProject(const QString &folder, const QString &name,
                         const QString &dataFilePath = QStringLiteral("DB\\project.db3"),
                         const QString &id = QString(), const QDateTime &created = QDateTime(),
                         const QString &client = QString())
{
    Tavrin::Database::CProjectXMLData data;
    data.setApplicationName(QStringLiteral("corvane2"));
    data.setApplicationVersion(QStringLiteral("2.0.0"));
    data.setFileType(QStringLiteral("TavrinZDProjectfile"));
    data.setFileCreationDate(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    data.setProjectVersion(QStringLiteral("3"));
    data.setProjectName(name);
    data.setDataFilePath(dataFilePath);
    data.setProjectId(id);
    data.setProjectCreationDate(created);
    data.setClientName(client);
    const QString database = QString(dataFilePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir().mkpath(folder)
           && Tavrin::Database::CProjectXMLWriter().writeFile(
                   Tavrin::Database::CDBFileSystemUtils::projectXMLFileNameFromProjectPath(folder
                                                                                           + '/'),
                   data)
           && (database.isEmpty() || QDir::isAbsolutePath(database)
               || database.contains(QLatin1String(".."))
               || writeFile(folder + QLatin1Char('/') + database, emptyDatabase()));
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file of the given size that takes no room on the disk.
inline bool sparseFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

class Drives : public Tavrin::QmlWrapper::IUsbMountTable
{
public:
    QList<QList<Tavrin::QmlWrapper::UsbMount>> mountedUsbDrives() const override { return drives; }
    QList<QList<Tavrin::QmlWrapper::UsbMount>> drives;
};

class FreeSpace : public Tavrin::QmlWrapper::IFreeSpaceProvider
{
public:
    qint64 freeBytes(const QString &path) const override
    {
        asked.append(path);
        return bytes;
    }
    qint64 blockSize(const QString &) const override { return block; }
    QString fileSystemType(const QString &) const override { return type; }
    qint64 bytes = 0;
    qint64 block = 4096;
    QString type = QStringLiteral("ext4");
    mutable QStringList asked;
};

} // namespace ProjectFolders
