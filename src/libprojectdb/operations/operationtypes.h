#pragma once

#include <QSharedPointer>

#include <cstdint>

namespace Tavrin::Database {

class CDomainOperation;

// Names one queued request until its finished signal; 0 never names a request.
using OperationId = quint32;

// Queued operations travel between the threads in shared pointers.
using CDomainOperationPointer = QSharedPointer<CDomainOperation>;

// The kind of an operation, carried by the operation and its finished event.
enum OperationType : int32_t {
    OperationTypeNone = 0,
    OperationTypeCreateProject = 1,
    OperationTypeLoadProject = 2,
    OperationTypeUnloadProject = 3,
    OperationTypeCreateObject = 4,
    OperationTypeDeleteObject = 5,
    OperationTypeCompactifyObject = 6,
    OperationTypeWriteChangeSet = 7,
    OperationTypeCombineInspections = 8,
    OperationTypeRegeneratePictureNumbering = 9,
    OperationTypeRenameProject = 10,
    OperationTypeFixProjectDatabase = 11
};

// The result of a command and of an operation: 0 success, else the first failure's code.
enum OperationResult : int32_t {
    OperationResultSuccess = 0,
    OperationResultFailed = 1,
    OperationResultAlreadyLoaded = 2,
    OperationResultProjectTransactionFailed = 3,
    OperationResultMetaTransactionFailed = 4,
    OperationResultProjectCommitFailed = 5,
    OperationResultMetaCommitFailed = 6,
    OperationResultInvalidData = 7,
    OperationResultFileAccessFailed = 8,
    OperationResultTargetExists = 9,
    OperationResultProjectLoaded = 10,
    OperationResultHistoryFailed = 11,
    OperationResultExternalObjectsNotSaved = 12,
    OperationResultWrongConversion = 13,
    // A typed or composed name over its bound, or composed empty; nothing was written.
    OperationResultNameTooLong = 14,
    OperationResultNameEmpty = 15
};

// The phase in which a command runs; any other value counts as the main phase.
enum CommandExecution : int32_t {
    CommandExecutionMain = 0,
    CommandExecutionPostRun = 1,
    CommandExecutionFailure = 2
};

} // namespace Tavrin::Database
