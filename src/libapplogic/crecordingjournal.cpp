/*
 * Keeps a small JSON note beside a clip and reads it back after an interruption. The three write
 * functions all go through writeNote, which replaces the whole note, so a later stage has to
 * repeat the inspection id and whatever else must survive. Reading goes through readNote, which
 * drops an unusable field and keeps the rest. While notePath derives the note's name from the
 * clip's, find takes the reverse way and lists notes without checking that their clips exist.
 */
#include "libapplogic/crecordingjournal.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedjson.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libsharedbase/files/cdurablefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace Tavrin::AppLogic {

namespace {

const QString noteSuffix = QStringLiteral(".recording");
const QString inspectionKey = QStringLiteral("inspection");
const QString mergedBytesKey = QStringLiteral("mergedBytes");
const QString documentKey = QStringLiteral("document");
const QString renamedToKey = QStringLiteral("renamedTo");
// A note holds one id: anything larger is not one of ours.
constexpr qint64 maximumNoteBytes = 4096;

void logNote(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Warning,
                                 QStringLiteral("Tavrin::AppLogic::CRecordingJournal"), text);
}

// An unreadable note gives an empty inspection id; a size that is no whole number of bytes
// counts as no merge noted.
CRecordingJournal::Entry readNote(const QString &clipPath, const QString &notePath)
{
    CRecordingJournal::Entry entry;
    entry.clipPath = clipPath;
    QFile file(notePath);
    // The size is tested before anything is parsed; a missing or oversized note returns an entry
    // that holds nothing but the clip path.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumNoteBytes)
        return entry;
    Misc::JsonLimits limits;
    limits.maximumBytes = maximumNoteBytes;
    limits.maximumDepth = 2;
    const QJsonObject note =
            Misc::BoundedJson::parse(file.read(maximumNoteBytes), nullptr, limits).object();
    entry.inspectionId = note.value(inspectionKey).toString();
    // Kept as decimal text: a JSON number does not hold every size exactly.
    bool ok = false;
    const qint64 bytes = note.value(mergedBytesKey).toString().toLongLong(&ok);
    // Zero, a negative number or text such as "12x" leaves mergedBytes at -1, which readers take
    // as no finished merge.
    if (ok && bytes > 0)
        entry.mergedBytes = bytes;
    // Only a name within the documentation folder.
    const QString document = note.value(documentKey).toString();
    // A name with a folder part is dropped and the field stays empty, as if no move had been
    // noted, so the note cannot steer a move to another folder.
    if (Database::CMediaFileHelper::isBareFileName(document))
        entry.documentFile = document;
    const QString renamedTo = note.value(renamedToKey).toString();
    if (Database::CMediaFileHelper::isBareFileName(renamedTo))
        entry.renamedTo = renamedTo;
    return entry;
}

bool writeNote(const QString &clipPath, const QJsonObject &content)
{
    const QString path = CRecordingJournal::notePath(clipPath);
    // The text goes to a temporary file that takes the note's name only at commit; when opening or
    // writing fails, the former note stays as it was.
    QSaveFile file(path);
    const QByteArray text = QJsonDocument(content).toJson(QJsonDocument::Compact);
    // The note's new name must be on the disk before the step it announces.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()
        && Shared::CDurableFiles::syncFolder(QFileInfo(path).absolutePath()))
        return true;
    // Also reached when only the folder sync failed. The new note may then already be in place, so
    // false means not known to be on the disk, rather than unchanged.
    logNote(QStringLiteral("The recording note of %1 was not written: %2")
                    .arg(clipPath, file.errorString()));
    return false;
}

} // namespace

QString CRecordingJournal::notePath(const QString &clipPath)
{
    const QFileInfo clip(clipPath);
    // The clip /p/a.mp4 has its note at /p/.a.mp4.recording; the clip's extension stays, so a.mp4
    // and a.avi do not share a note.
    return clip.path() + QStringLiteral("/.") + clip.fileName() + noteSuffix;
}

bool CRecordingJournal::write(const QString &clipPath, const QString &inspectionId)
{
    return writeNote(clipPath, QJsonObject{{inspectionKey, inspectionId}});
}

bool CRecordingJournal::writeMerged(const QString &clipPath, const QString &inspectionId,
                                    qint64 mergedBytes, const QString &renamedTo)
{
    QJsonObject content{{inspectionKey, inspectionId},
                        {mergedBytesKey, QString::number(mergedBytes)}};
    // The key is left out while no rename is planned, and reading then gives an empty renamedTo.
    if (!renamedTo.isEmpty())
        content.insert(renamedToKey, renamedTo);
    return writeNote(clipPath, content);
}

bool CRecordingJournal::writeDocument(const QString &clipPath, const QString &inspectionId,
                                      const QString &documentFile)
{
    return writeNote(clipPath,
                     QJsonObject{{inspectionKey, inspectionId}, {documentKey, documentFile}});
}

CRecordingJournal::Entry CRecordingJournal::read(const QString &clipPath)
{
    return readNote(clipPath, notePath(clipPath));
}

void CRecordingJournal::remove(const QString &clipPath)
{
    Shared::CDurableFiles::remove(notePath(clipPath));
}

QVector<CRecordingJournal::Entry> CRecordingJournal::find(const QString &projectPath)
{
    QVector<Entry> entries;
    const QString video = projectPath + Database::CFileSystemNames::videoPathPart();
    for (const QString &part : {Database::CFileSystemNames::sectionPathPart(),
                                Database::CFileSystemNames::nodePathPart()}) {
        const QDir folder(video + part);
        const bool nodeClip = part == Database::CFileSystemNames::nodePathPart();
        // The names start with a dot, so without QDir::Hidden the listing would miss them on Unix.
        const QStringList notes =
                folder.entryList({QStringLiteral(".*") + noteSuffix},
                                 QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString &note : notes) {
            // Undoes notePath: ".a.mp4.recording" has 16 characters, less the dot and the 10 of
            // the suffix leaves 5, "a.mp4". A file named just ".recording" is too short to match
            // or gives no name.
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
            Entry entry = readNote(folder.filePath(clipName), folder.filePath(note));
            entry.nodeClip = nodeClip;
            entries.append(entry);
        }
    }
    return entries;
}

} // namespace Tavrin::AppLogic
