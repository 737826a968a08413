#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

class QSqlDatabase;

namespace Tavrin::Database {

class CDomainObjectChangeSetPrivate;

// Carries the client, contractor and manager of a create change set into a project: their rows
// in the meta database, their links to the job, and their logo files. Static; the row writers
// run on the executor thread with its connections, the logo copy on any thread.
class LIBPROJECTDB_EXPORT CParticipantHelper
{
public:
    CParticipantHelper() = delete;

    // "V_Client_REF", "V_Contractor_REF" or "V_Manager_REF" for "CLI", "CON" and "MAN".
    static QString getVRefStringForParticipantTypeString(const QString &type);
    static QString getLogoFileName(const CDomainObjectChangeSetPrivate &changeSet,
                                   const QString &type);
    // The name must be a bare file name: it comes from meta records that may be imported.
    static bool copyGlobalLogoToProject(const QString &logoFileName, const QString &projectPath);
    static bool copyGlobalLogosToProject(const CDomainObjectChangeSetPrivate &changeSet,
                                         const QString &projectPath);
    static bool createLogoBackupCopies(const QString &logoFileName, const QString &projectPath,
                                       const QString &existingFilePath);
    // The participant column of a placeholder key; empty outside the participant table.
    static QString placeholderKeyToSqlColumn(const QString &key);

    static bool writeParticipantRecord(CDomainObjectChangeSetPrivate &changeSet,
                                       const QString &type, QSqlDatabase &database);
    static bool writeClientRecord(CDomainObjectChangeSetPrivate changeSet, QSqlDatabase &database);
    static bool writeContractorRecord(CDomainObjectChangeSetPrivate changeSet,
                                      QSqlDatabase &database);
    static bool writeManagerRecord(CDomainObjectChangeSetPrivate changeSet, QSqlDatabase &database);

    // Links need the keys the participant rows got from writeParticipantRecord in this process.
    static bool writeJobParticipantLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                            const QString &type, QSqlDatabase &database);
    static bool writeJobClientLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                       QSqlDatabase &database);
    static bool writeJobContractorLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                           QSqlDatabase &database);
    static bool writeJobMangerLinkData(CDomainObjectChangeSetPrivate &changeSet,
                                       QSqlDatabase &database);
};

} // namespace Tavrin::Database
