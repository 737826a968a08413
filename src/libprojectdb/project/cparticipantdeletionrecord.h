#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace Tavrin::Database {

class CDomainOperation;

// The project file names the client and the contractor, and a deleted one is blanked there once
// the databases committed. This record, beside the project file and on the disk before the
// commit, names every deletion whose blanking may still be due: the next load reads the
// participant's row, blanks the name when the deletion committed and drops the entry when it did
// not. So the project file and the databases change together, or neither, at whatever moment the
// process ends. The record is outside input when read: bounded, and only known keys count.
class LIBPROJECTDB_EXPORT CParticipantDeletionRecord
{
public:
    struct Entry
    {
        QString participantId;
        // The project file's entry: "V_Client_REF" or "V_Contractor_REF".
        QString key;
    };

    CParticipantDeletionRecord() = delete;

    static QString fileName(const QString &projectPath);
    // Whether deleting a participant of that entry changes the project file.
    static bool namesProjectFileEntry(const QString &key);
    // The entry is on the disk when this returns true.
    static bool add(const QString &projectPath, const Entry &entry);
    static bool remove(const QString &projectPath, const QString &participantId);
    static QVector<Entry> read(const QString &projectPath);
    // Blanks the name of the entry's participant in the project file.
    static bool blankProjectFileName(const QString &projectPath, const QString &key);
    // The entries of deletions that committed are carried out, the others dropped; an entry whose
    // row cannot be read stays for the next time.
    static void settle(const QString &projectPath, const QSqlDatabase &metaDatabase);

    // Queues the removal of the entry for when the operation fails to commit.
    static void removeOnFailure(CDomainOperation &operation, const QString &projectPath,
                                const QString &participantId);
    // Queues the settling of the record, once the meta database of the loading project is open.
    static void settleWhenLoaded(CDomainOperation &operation, const QString &projectPath,
                                 const QString &metaDatabaseFileName);
};

} // namespace Tavrin::Database
