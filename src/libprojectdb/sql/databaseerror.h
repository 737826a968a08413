#pragma once

#include <QMetaType>

#include <cstdint>

namespace Tavrin::Database {

// The error of a finished request of the access manager; the detail code of its error code.
enum Error : int32_t {
    ErrorNone = 0,
    ErrorInternal = 1,
    ErrorProjectCreationInternal = 10,
    ErrorProjectCreationFileAccess = 11,
    ErrorProjectCreationProjectExistsAlready = 12,
    ErrorProjectCreationInvalidName = 13,
    ErrorProjectCreationNameTooLong = 14,
    ErrorProjectLoadingInternal = 20,
    ErrorProjectLoadingFileAccess = 21,
    ErrorProjectLoadingProjectAlreadyLoaded = 22,
    ErrorProjectUnloadingInternal = 30,
    ErrorObjectCreationInternal = 45,
    ErrorHistoryCreationFailed = 46,
    ErrorObjectNameTooLong = 47,
    ErrorObjectNameEmpty = 48,
    ErrorObjectDeletionInternal = 50,
    ErrorOperationInternal = 55,
    ErrorObjectChangeSetWritingInternal = 60,
    ErrorSaveExternalObjectsFailed = 61,
    ErrorInspectionCombinationInternal = 80,
    ErrorProjectRenamingInternal = 90,
    ErrorProjectRenamingFileAccess = 91,
    ErrorProjectRenamingProjectExistsAlready = 92,
    ErrorProjectRenamingProjectTooOld = 93,
    ErrorProjectRenamingProjectTooNew = 94,
    ErrorProjectRenamingInvalidName = 95,
    ErrorProjectRenamingProjectCurrentlyOpen = 96,
    ErrorProjectRenamingNameTooLong = 98,
    ErrorWrongProjectDatabaseConversion = 97
};

// The database format of a new project; SQLite is the only one.
enum DatabaseFormat : int32_t { DatabaseFormatSqlite = 1 };

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(Tavrin::Database::Error)
