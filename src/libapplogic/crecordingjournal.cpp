#include "libapplogic/crecordingjournal.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedjson.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>

namespace Tavrin::AppLogic {

namespace {

const QString noteSuffix = QStringLiteral(".recording");
const QString inspectionKey = QStringLiteral("inspection");
// A note holds one id: anything larger is not one of ours.
constexpr qint64 maximumNoteBytes = 4096;

void logNote(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Warning,
                                 QStringLiteral("Tavrin::AppLogic::CRecordingJournal"), text);
}

QString readInspectionId(const QString &notePath)
{
    QFile file(notePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumNoteBytes)
        return QString();
    Misc::JsonLimits limits;
    limits.maximumBytes = maximumNoteBytes;
    limits.maximumDepth = 2;
    const QJsonDocument document =
            Misc::BoundedJson::parse(file.read(maximumNoteBytes), nullptr, limits);
    return document.object().value(inspectionKey).toString();
}

} // namespace

QString CRecordingJournal::notePath(const QString &clipPath)
{
    const QFileInfo clip(clipPath);
    return clip.path() + QStringLiteral("/.") + clip.fileName() + noteSuffix;
}

bool CRecordingJournal::write(const QString &clipPath, const QString &inspectionId)
{
    QSaveFile file(notePath(clipPath));
    const QByteArray text = QJsonDocument(QJsonObject{{inspectionKey, inspectionId}})
                                    .toJson(QJsonDocument::Compact);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    logNote(QStringLiteral("The recording note of %1 was not written: %2")
                    .arg(clipPath, file.errorString()));
    return false;
}

void CRecordingJournal::remove(const QString &clipPath)
{
    QFile::remove(notePath(clipPath));
}

QVector<CRecordingJournal::Entry> CRecordingJournal::find(const QString &projectPath)
{
    QVector<Entry> entries;
    const QString video = projectPath + Database::CFileSystemNames::videoPathPart();
    for (const QString &part : {Database::CFileSystemNames::sectionPathPart(),
                                Database::CFileSystemNames::nodePathPart()}) {
        const QDir folder(video + part);
        const bool nodeClip = part == Database::CFileSystemNames::nodePathPart();
        const QStringList notes =
                folder.entryList({QStringLiteral(".*") + noteSuffix},
                                 QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString &note : notes) {
            const QString clipName = note.mid(1, note.size() - 1 - noteSuffix.size());
            if (clipName.isEmpty() || clipName.contains(QLatin1Char('/')))
                continue;
            // A folder linked to another project's: its notes and clips are not ours to change.
            if (!Database::CMediaFileHelper::isInsideProjectFolder(projectPath,
                                                                   folder.filePath(note))) {
                logNote(QStringLiteral("A recording note outside the project is left alone: ")
                        + folder.filePath(note));
                continue;
            }
            entries.append(
                    {folder.filePath(clipName), readInspectionId(folder.filePath(note)), nodeClip});
        }
    }
    return entries;
}

} // namespace Tavrin::AppLogic
