/*
 * Keeps a small text file beside the project file: a header line, then one line per entry with a
 * participant id and a key, split by a tab. add() and remove() read the whole file, change the
 * list and write all of it back; an empty list deletes the file. settle() compares the entries
 * with the PARTICIPANT rows and acts on each. Two commands tie this to an operation: one drops a
 * participant's entries when it fails, the other settles the record during a load. The file is the
 * only state; nothing is cached between calls.
 */
#include "libprojectdb/project/cparticipantdeletionrecord.h"

#include "libprojectdb/commands/cpostrunobjectdeletecommand.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"
#include "libmisc/wholefile.h"
#include "libsharedbase/files/cdurablefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// The first line must match this exactly, newline included, or read() takes nothing from the file.
// A changed format needs another header.
const QByteArray DeletionRecordHeader = QByteArrayLiteral("corvane2 participant deletions 1");
// In bytes, 65536: a record of that size is still read, a larger one is refused whole.
constexpr qint64 MaxDeletionRecordSize = 64 * 1024;
constexpr int MaxParticipantIdLength = 128;

QString deletionRecordLogSource()
{
    return QStringLiteral("Tavrin::Database::ParticipantDeletionRecord");
}

// Checked by add() and again by read(), so nothing is written that reading would drop. Control
// characters are refused because a tab or newline inside an id would break the line format. The
// length counts UTF-16 units: 128 pass, 129 do not.
bool validParticipantId(const QString &id)
{
    if (id.isEmpty() || id.size() > MaxParticipantIdLength)
        return false;
    for (const QChar c : id) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char('\t'))
            return false;
    }
    return true;
}

// Replaces the whole record. With one entry for id p7 and the client key, the file holds the
// header and the line p7, tab, V_Client_REF. The result is true only when the write, the sync of
// the file and the sync of its folder succeeded, in that order; the folder's sync is what makes a
// newly created name last.
bool writeDeletionEntries(const QString &projectPath,
                          const QVector<CParticipantDeletionRecord::Entry> &entries)
{
    const QString file = CParticipantDeletionRecord::fileName(projectPath);
    if (entries.isEmpty())
        return Shared::CDurableFiles::remove(file);
    QByteArray bytes = DeletionRecordHeader + '\n';
    for (const CParticipantDeletionRecord::Entry &entry : entries)
        bytes += entry.participantId.toUtf8() + '\t' + entry.key.toUtf8() + '\n';
    return Misc::WholeFile::write(file, bytes) && Shared::CDurableFiles::syncFile(file)
           && Shared::CDurableFiles::syncFolder(QFileInfo(file).absolutePath());
}

// 1 when the participant's deletion committed, 0 when it did not, -1 when the row cannot be read.
int deletionCommitted(const QSqlDatabase &metaDatabase, const QString &participantId)
{
    QSqlQuery query(metaDatabase);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT P_Deleted FROM PARTICIPANT WHERE P_PK = :id;"));
    query.bindValue(QStringLiteral(":id"), participantId);
    // A failed query must stay distinct from a deletion that did not commit: on 0 settle() drops
    // the entry, on -1 it keeps it.
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return -1;
    }
    // A row that is gone was deleted too.
    return !query.next() || !query.value(0).isNull() ? 1 : 0;
}

// Runs from the operation's failure list. The deletion did not happen then, so its entry has
// nothing left to announce. Path and id are held as copies because execute() runs long after the
// constructor's caller has moved on.
class DeletionRecordRemoveCommand : public CDomainCommand
{
public:
    DeletionRecordRemoveCommand(CDomainOperation &operation, const QString &projectPath,
                                const QString &participantId)
        : CDomainCommand(operation, CommandExecutionFailure),
          m_projectPath(projectPath),
          m_participantId(participantId)
    { }
    int execute() override
    {
        return CParticipantDeletionRecord::remove(m_projectPath, m_participantId)
                       ? OperationResultSuccess
                       : OperationResultFileAccessFailed;
    }
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_projectPath;
    QString m_participantId;
};

// Holds the name of the meta database instead of a connection, since the connection is only asked
// for in execute(), when the command's turn has come.
class DeletionRecordSettleCommand : public CDomainCommand
{
public:
    DeletionRecordSettleCommand(CDomainOperation &operation, const QString &projectPath,
                                const QString &metaDatabaseFileName)
        : CDomainCommand(operation, CommandExecutionMain),
          m_projectPath(projectPath),
          m_metaDatabaseFileName(metaDatabaseFileName)
    { }
    // Never fails the load: what cannot be settled now is settled at the next one.
    int execute() override
    {
        // A project without a record needs no connection and no query.
        if (QFileInfo::exists(CParticipantDeletionRecord::fileName(m_projectPath)))
            CParticipantDeletionRecord::settle(
                    m_projectPath,
                    ConnectionManager::instance()->connection(m_metaDatabaseFileName));
        return OperationResultSuccess;
    }
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_projectPath;
    QString m_metaDatabaseFileName;
};

} // namespace

QString CParticipantDeletionRecord::fileName(const QString &projectPath)
{
    // The folder is taken from the project XML file's own path, so the record follows that file
    // and not projectPath itself.
    return QFileInfo(CDBFileSystemUtils::projectXMLFileNameFromProjectPath(projectPath))
                   .absolutePath()
           + QStringLiteral("/.participant-deletions");
}

bool CParticipantDeletionRecord::namesProjectFileEntry(const QString &key)
{
    return key == V_CLIENT_REF || key == V_CONTRACTOR_REF;
}

// Returns false without touching the file when the id or the key is not acceptable. Otherwise the
// new entry goes after those already held.
bool CParticipantDeletionRecord::add(const QString &projectPath, const Entry &entry)
{
    if (!validParticipantId(entry.participantId) || !namesProjectFileEntry(entry.key))
        return false;
    QVector<Entry> entries = read(projectPath);
    for (const Entry &held : qAsConst(entries)) {
        // Id and key are compared together: the same participant may stand once as client and once
        // as contractor. A repeated pair counts as success and causes no second write.
        if (held.participantId == entry.participantId && held.key == entry.key)
            return true;
    }
    entries.append(entry);
    return writeDeletionEntries(projectPath, entries);
}

// Drops the participant's entries under both keys, not just one.
bool CParticipantDeletionRecord::remove(const QString &projectPath, const QString &participantId)
{
    QVector<Entry> entries = read(projectPath);
    const int before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&participantId](const Entry &entry) {
                                     return entry.participantId == participantId;
                                 }),
                  entries.end());
    // With entries for A and B, removing C leaves 2 of 2 and ends here without a write, while
    // removing A leaves 1 and rewrites the file. An empty list goes on, so that the file itself is
    // deleted.
    if (entries.size() == before && !entries.isEmpty())
        return true;
    return writeDeletionEntries(projectPath, entries);
}

QVector<CParticipantDeletionRecord::Entry> CParticipantDeletionRecord::read(
        const QString &projectPath)
{
    QVector<Entry> entries;
    QFile file(fileName(projectPath));
    // A missing record is the normal case and gives an empty list without a log entry.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray bytes = Misc::readBounded(file, MaxDeletionRecordSize);
    if (bytes.size() > MaxDeletionRecordSize || !bytes.startsWith(DeletionRecordHeader + '\n')) {
        CLogger::logMessage(CLogger::Error, deletionRecordLogSource(),
                            QStringLiteral("Record of participant deletions not readable: ")
                                    + file.fileName());
        return entries;
    }
    // The text after the header and its newline. The last entry ends with a newline too, so the
    // split yields an empty last piece; it has one field instead of two and is skipped below, as
    // is any other malformed line.
    const QList<QByteArray> lines = bytes.mid(DeletionRecordHeader.size() + 1).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 2)
            continue;
        const Entry entry{QString::fromUtf8(fields.at(0)), QString::fromUtf8(fields.at(1))};
        if (validParticipantId(entry.participantId) && namesProjectFileEntry(entry.key))
            entries.append(entry);
    }
    return entries;
}

bool CParticipantDeletionRecord::blankProjectFileName(const QString &projectPath,
                                                      const QString &key)
{
    CDomainObjectChangeSet changes;
    // The value is filed under the participant type although the update is for the project table.
    // The key stays in the project file and only its content becomes the empty participant record.
    changes.writeValue(ObjectTypeParticipant, key,
                       CPostRunObjectDeleteCommand::emptyParticipantRecord());
    return CProjectXMLWriter::updateProjectZDFile(
            DBTableTypeProject, *CDomainObjectChangeSetPrivate::fromChangeSet(changes),
            projectPath);
}

// Goes through the list read at the start, so the rewrites done by remove() do not disturb the
// loop. One entry that has to wait does not hold up the others.
void CParticipantDeletionRecord::settle(const QString &projectPath,
                                        const QSqlDatabase &metaDatabase)
{
    for (const Entry &entry : read(projectPath)) {
        const int committed = deletionCommitted(metaDatabase, entry.participantId);
        if (committed < 0)
            continue;
        // If the project file cannot be written, the entry is skipped before its removal.
        if (committed == 1 && !blankProjectFileName(projectPath, entry.key)) {
            CLogger::logMessage(CLogger::Error, deletionRecordLogSource(),
                                QStringLiteral("Project file not updated for a deleted "
                                               "participant: ")
                                        + projectPath);
            continue;
        }
        if (committed == 1)
            CLogger::logMessage(CLogger::Warning, deletionRecordLogSource(),
                                QStringLiteral("A participant's deletion cut short was carried "
                                               "into the project file: ")
                                        + projectPath);
        // Reached for deletions carried out and for those that never committed. It must follow the
        // blanking: if the process ends between the two, the entry is still there and the next
        // load blanks the name again.
        remove(projectPath, entry.participantId);
    }
    // Nothing usable left in it: it goes.
    if (read(projectPath).isEmpty() && QFileInfo::exists(fileName(projectPath)))
        Shared::CDurableFiles::remove(fileName(projectPath));
}

void CParticipantDeletionRecord::removeOnFailure(CDomainOperation &operation,
                                                 const QString &projectPath,
                                                 const QString &participantId)
{
    // The pointer is not kept here; the command is tied to the operation through its base class
    // constructor.
    new DeletionRecordRemoveCommand(operation, projectPath, participantId);
}

void CParticipantDeletionRecord::settleWhenLoaded(CDomainOperation &operation,
                                                  const QString &projectPath,
                                                  const QString &metaDatabaseFileName)
{
    new DeletionRecordSettleCommand(operation, projectPath, metaDatabaseFileName);
}

} // namespace Tavrin::Database
