/*
 * Carries the client, contractor and manager chosen for a job into the project: their logo files,
 * their participant rows and the rows linking them to the job. Each role has a virtual reference
 * column in the change set, holding the participant record as a map under placeholder keys.
 * Writing a participant gives it a new key and notes old and new key in a process-wide map, and
 * writing the link looks the new key up there. Participant rows must therefore be written before
 * their links. A role without a record counts as success in all of these steps.
 */
#include "libprojectdb/io/cparticipanthelper.h"

#include "libmisc/wholefile.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QVariantMap>

#include <mutex>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// An entry of the record map that is not a column value; the row writer passes over it.
const QString participantMetaTypeKey = QStringLiteral("__metaType");

void logParticipantHelper(CLogger::LogLevel level, const QString &text)
{
    CLogger::logMessage(level, QStringLiteral("Tavrin::ParticipantHelper"), text);
}

// The key a participant record had in a create change set, to the key its row was written
// under; read back when the job links are written.
struct ParticipantPrimaryKeyMap
{
    // Guards keys; both the record writer and the link writer hold it while they touch the hash.
    std::mutex mutex;
    QHash<QString, QString> keys;
};

// A function-local static, so it is built on first use, with thread-safe initialisation, and lives
// until the process ends. Entries are not removed here.
ParticipantPrimaryKeyMap &participantPrimaryKeyMap()
{
    static ParticipantPrimaryKeyMap map;
    return map;
}

// Accepts a plain file name only, since the name is appended to folder paths: "a.png" passes,
// while "../a.png" and ".." do not. An empty name passes too; the caller has dealt with that case
// before.
bool isBareLogoFileName(const QString &name)
{
    return name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

int newParticipantSortOrder(QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT MAX(P_SortOrder) FROM PARTICIPANT;"))) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return -1;
    }
    // MAX over an empty table still yields one row, holding NULL, which toInt() turns into 0, so
    // the first participant gets 1. With a highest value of 5 the next is 6. A negative answer
    // means failure.
    return query.next() ? query.value(0).toInt() + 1 : -1;
}

} // namespace

QString CParticipantHelper::getVRefStringForParticipantTypeString(const QString &type)
{
    if (type == PARTICIPANT_TYPE_CLIENT)
        return V_CLIENT_REF;
    if (type == PARTICIPANT_TYPE_CONTRACTOR)
        return V_CONTRACTOR_REF;
    if (type == PARTICIPANT_TYPE_MANAGER)
        return V_MANAGER_REF;
    CLogger::logMessage(CLogger::Error, QStringLiteral("Participant type to V ref type conversion"),
                        QStringLiteral("Wrong participant type string passed: ") + type);
    // An unknown type gives this text rather than an empty string, so a caller cannot detect it
    // with isEmpty(); the log entry is the only sign.
    return QStringLiteral("UNKNOWN_REF_STRING");
}

// The logo name sits inside the role's record map, under the placeholder form of the column name.
// A role without a record, or a record without a logo, gives an empty string, which
// copyGlobalLogoToProject() takes as nothing to do.
QString CParticipantHelper::getLogoFileName(const CDomainObjectChangeSetPrivate &changeSet,
                                            const QString &type)
{
    const QString column = getVRefStringForParticipantTypeString(type);
    if (!changeSet.containsValue(ObjectTypeParticipant, column))
        return QString();
    return changeSet.readValue(ObjectTypeParticipant, column)
            .toMap()
            .value(MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_LOGOFILE_COLUMN))
            .toString();
}

// Stops at the first role whose logo fails; logos copied for earlier roles stay in the project.
bool CParticipantHelper::copyGlobalLogosToProject(const CDomainObjectChangeSetPrivate &changeSet,
                                                  const QString &projectPath)
{
    for (const QLatin1String &type :
         {PARTICIPANT_TYPE_CLIENT, PARTICIPANT_TYPE_CONTRACTOR, PARTICIPANT_TYPE_MANAGER}) {
        if (!copyGlobalLogoToProject(getLogoFileName(changeSet, type), projectPath))
            return false;
    }
    return true;
}

// Ends with the global logo in the project, or with false. An existing file of that name is kept
// if its contents are the same; otherwise it has to be moved aside before the copy starts.
bool CParticipantHelper::copyGlobalLogoToProject(const QString &logoFileName,
                                                 const QString &projectPath)
{
    if (logoFileName.isEmpty())
        return true;
    if (!isBareLogoFileName(logoFileName)) {
        logParticipantHelper(CLogger::Error,
                             QStringLiteral("Logo file name refused: ") + logoFileName);
        return false;
    }
    // Both paths are built by plain concatenation, so the global folder and projectPath have to
    // end with "/".
    const QString source = CApplicationDirectories::globalLogosDirectory() + logoFileName;
    const QString destination = projectPath + CFileSystemNames::logoPathPart() + logoFileName;
    if (!QFile::exists(source)) {
        logParticipantHelper(CLogger::Error,
                             QStringLiteral("The source logo file does not exist: ") + source);
        return false;
    }
    if (QFile::exists(destination)) {
        logParticipantHelper(CLogger::Warning,
                             QStringLiteral("Logo file with that name alrady exists: ") + source);
        bool compared = true;
        const bool identical =
                Tavrin::Shared::CFileSystemHelper::compareFiles(source, destination, compared);
        // Checked before the result is used: after a failed comparison, "not identical" would say
        // nothing about the files, and the old logo would be moved for no reason.
        if (!compared) {
            logParticipantHelper(
                    CLogger::Error,
                    QStringLiteral("Could not compare file contents. Cancelling logo file copy."));
            return false;
        }
        if (identical) {
            logParticipantHelper(CLogger::Info,
                                 QStringLiteral("Files are identical, leaving the old logo file."));
            return true;
        }
        // Success here can mean that only one of the two backups was made, which is why the
        // destination is tested once more afterwards.
        if (!createLogoBackupCopies(logoFileName, projectPath, destination))
            return false;
        // A backup in the global folder alone leaves the project without its old logo.
        if (QFile::exists(destination)) {
            logParticipantHelper(CLogger::Error,
                                 QStringLiteral("The original logo file stays in place, its "
                                                "backup in the project failed. Cancelling logo "
                                                "file copy."));
            return false;
        }
    }
    if (!Misc::WholeFile::copy(source, destination)) {
        logParticipantHelper(CLogger::Error,
                             QStringLiteral("Could not copy logo file to project logo folder: ")
                                     + destination);
        return false;
    }
    return true;
}

// Tries two backups of the old logo, a copy in the global logos folder and a rename within the
// project, and fails only if both fail. Only the rename frees the original name; after a copy
// alone the file is still in place.
bool CParticipantHelper::createLogoBackupCopies(const QString &logoFileName,
                                                const QString &projectPath,
                                                const QString &existingFilePath)
{
    const QString backupName = logoFileName + QStringLiteral(".bak");
    logParticipantHelper(
            CLogger::Warning,
            QStringLiteral(
                    "The existing logo file with that name has different contents. Storing it "
                    "as backup in the project folder and/or in global logos folder: ")
                    + backupName);
    // QFile::copy() does not overwrite. If "a.png.bak" is already in the global folder, this
    // attempt fails and the rename has to succeed.
    const bool copied = QFile::copy(existingFilePath,
                                    CApplicationDirectories::globalLogosDirectory() + backupName);
    if (!copied) {
        logParticipantHelper(CLogger::Error,
                             QStringLiteral("Could not copy logo file to project logo folder: ")
                                     + existingFilePath);
    }
    const QString renamed = projectPath + CFileSystemNames::logoPathPart() + backupName;
    // QFile::rename() likewise refuses an existing target, so an older backup in the project is
    // not lost to a newer one.
    if (!QFile::rename(existingFilePath, renamed)) {
        logParticipantHelper(CLogger::Error,
                             QStringLiteral("Could not rename the original logo file to: ")
                                     + renamed);
        if (!copied) {
            logParticipantHelper(
                    CLogger::Error,
                    QStringLiteral("Logo file backup failed. Cancelling logo file copy."));
            return false;
        }
    }
    return true;
}

// The reverse of sqlColumnToPlaceholderKey(), limited to the columns of the PARTICIPANT table. An
// unknown key gives an empty string, which the row writer takes as "not a column".
QString CParticipantHelper::placeholderKeyToSqlColumn(const QString &key)
{
    // Built once, on the first call, by running the forward conversion over the column list, so
    // the two directions cannot drift apart.
    static const QHash<QString, QString> columns = [] {
        QHash<QString, QString> map;
        const QStringList names = GetTableColumnList_PARTICIPANT();
        for (const QString &name : names)
            map.insert(MetaBaseModel::sqlColumnToPlaceholderKey(name), name);
        return map;
    }();
    return columns.value(key);
}

// Unpacks the role's record into real columns of the change set, replaces the identifying ones
// with new values and inserts the row. The change set passed in is modified along the way.
bool CParticipantHelper::writeParticipantRecord(CDomainObjectChangeSetPrivate &changeSet,
                                                const QString &type, QSqlDatabase &database)
{
    const QString column = getVRefStringForParticipantTypeString(type);
    if (!changeSet.containsValue(ObjectTypeParticipant, column))
        return true;
    const QVariantMap record = changeSet.readValue(ObjectTypeParticipant, column).toMap();
    // Empty texts, the meta type entry and keys that match no column are left out of the row. The
    // record's own primary key does pass this loop, so the new key has to be written after it.
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        const QString text = it.value().toString();
        const QString name = placeholderKeyToSqlColumn(it.key());
        if (!text.isEmpty() && it.key() != participantMetaTypeKey && !name.isEmpty())
            changeSet.writeValue(ObjectTypeParticipant, name, text);
    }
    // Taken once and used for both the key column and the time stamp column, so the two agree
    // exactly.
    const QString timeStamp = CDatabaseHelper::createTimeStamp();
    const QString primaryKey = CGuidHelper::createGuid();
    {
        ParticipantPrimaryKeyMap &map = participantPrimaryKeyMap();
        std::lock_guard<std::mutex> lock(map.mutex);
        // Files the new key under the key the record came with, which is what the link writer will
        // still find in the change set. If the same record is written again, the later row
        // replaces the earlier one in the map. The surrounding block frees the lock before any SQL
        // runs.
        map.keys.insert(
                record.value(MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_PK_COLUMN))
                        .toString(),
                primaryKey);
    }
    // A failed query ends the method before the insert, so no row gets a negative sort order.
    const int sortOrder = newParticipantSortOrder(database);
    if (sortOrder < 0)
        return false;
    // Overwrites what the record may have brought for these columns; keeping the old primary key
    // would defeat the mapping just stored.
    changeSet.writeValue(ObjectTypeParticipant, PARTICIPANT_PK_COLUMN, primaryKey);
    changeSet.writeValue(ObjectTypeParticipant, PARTICIPANT_KEY_COLUMN, timeStamp);
    changeSet.writeValue(ObjectTypeParticipant, PARTICIPANT_TIMESTAMP_COLUMN, timeStamp);
    changeSet.writeValue(ObjectTypeParticipant, PARTICIPANT_SORTORDER_COLUMN, sortOrder);
    // The virtual reference columns are skipped by the writer.
    return CDatabaseIO::writeNewObjectToDatabase(
            DBTableTypeParticipant, *changeSet.dataForTable(DBTableTypeParticipant), database);
}

// writeParticipantRecord() fills row columns into the change set it is given. Here that is this
// parameter, taken by value, not the caller's object.
bool CParticipantHelper::writeClientRecord(CDomainObjectChangeSetPrivate changeSet,
                                           QSqlDatabase &database)
{
    return writeParticipantRecord(changeSet, PARTICIPANT_TYPE_CLIENT, database);
}

bool CParticipantHelper::writeContractorRecord(CDomainObjectChangeSetPrivate changeSet,
                                               QSqlDatabase &database)
{
    return writeParticipantRecord(changeSet, PARTICIPANT_TYPE_CONTRACTOR, database);
}

bool CParticipantHelper::writeManagerRecord(CDomainObjectChangeSetPrivate changeSet,
                                            QSqlDatabase &database)
{
    return writeParticipantRecord(changeSet, PARTICIPANT_TYPE_MANAGER, database);
}

// Finds the participant key for the role in one of two ways and inserts the row that ties it to
// the job. Unlike the record writers, this works on the caller's change set, which holds the
// link's values afterwards.
bool CParticipantHelper::writeJobParticipantLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                                     const QString &type, QSqlDatabase &database)
{
    const QString column = getVRefStringForParticipantTypeString(type);
    const bool fromRecord = changeSet.containsValue(ObjectTypeParticipant, column);
    // The second way in: without a record for the role, the change set may describe a participant
    // directly by key and type. The type must match, so a change set for a client creates no link
    // when contractor or manager is asked for.
    const bool fromObject =
            !fromRecord && changeSet.containsValue(ObjectTypeParticipant, PARTICIPANT_PK_COLUMN)
            && changeSet.containsValue(ObjectTypeParticipant, PARTICIPANT_TYPE_COLUMN)
            && changeSet.readValue(ObjectTypeParticipant, PARTICIPANT_TYPE_COLUMN).toString()
                       == type;
    // The role is not filled, which is a normal case and no error.
    if (!fromRecord && !fromObject)
        return true;
    QString participant;
    if (fromRecord) {
        const QString sourceKey =
                changeSet.readValue(ObjectTypeParticipant, column)
                        .toMap()
                        .value(MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_PK_COLUMN))
                        .toString();
        ParticipantPrimaryKeyMap &map = participantPrimaryKeyMap();
        std::lock_guard<std::mutex> lock(map.mutex);
        // value() gives an empty string for a key never stored, for instance when the link is
        // written before its participant.
        participant = map.keys.value(sourceKey);
        // A link without its participant row would point at nothing.
        if (participant.isEmpty()) {
            logParticipantHelper(CLogger::Error,
                                 QStringLiteral("No participant row written for the record ")
                                         + sourceKey
                                         + QStringLiteral("; the job link is not written."));
            return false;
        }
    } else {
        // A participant described directly already has its final key, so the map is not consulted.
        participant = changeSet.readValue(ObjectTypeParticipant, PARTICIPANT_PK_COLUMN).toString();
    }
    // All five link columns are set anew on every call, so writing client, contractor and manager
    // in turn through one change set leaves nothing of the previous link behind.
    changeSet.writeValue(ObjectTypeJobParticipantLink, JOBPX_TYPE_COLUMN, type);
    changeSet.writeValue(ObjectTypeJobParticipantLink, JOBPX_PK_COLUMN, CGuidHelper::createGuid());
    // The job's own key has to be in the change set by now, as this is what ties the link to its
    // job.
    changeSet.writeValue(ObjectTypeJobParticipantLink, JOBPX_JOB_FK_COLUMN,
                         changeSet.readValue(ObjectTypeJob, JOB_PK_COLUMN).toString());
    changeSet.writeValue(ObjectTypeJobParticipantLink, JOBPX_TIMESTAMP_COLUMN,
                         CDatabaseHelper::createTimeStamp());
    changeSet.writeValue(ObjectTypeJobParticipantLink, JOBPX_PARTICIPANT_REF_COLUMN, participant);
    return CDatabaseIO::writeNewObjectToDatabase(
            DBTableTypeJobPx, *changeSet.dataForTable(DBTableTypeJobPx), database);
}

bool CParticipantHelper::writeJobClientLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                                QSqlDatabase &database)
{
    return writeJobParticipantLinkData(changeSet, PARTICIPANT_TYPE_CLIENT, database);
}

bool CParticipantHelper::writeJobContractorLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                                    QSqlDatabase &database)
{
    return writeJobParticipantLinkData(changeSet, PARTICIPANT_TYPE_CONTRACTOR, database);
}

bool CParticipantHelper::writeJobMangerLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                                QSqlDatabase &database)
{
    return writeJobParticipantLinkData(changeSet, PARTICIPANT_TYPE_MANAGER, database);
}

} // namespace Tavrin::Database
