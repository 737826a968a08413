#pragma once

#include "libuimessenger/libuimessenger_export.h"

#include <QObject>

namespace Tavrin::UiMessenger {

// The outcomes of exporting and importing settings and the contact book to and from a USB drive.
class LIBUIMESSENGER_EXPORT IFileTransferMessage : public QObject
{
    Q_OBJECT

public:
    enum EDetailCode {
        ErrorNoUsbDriveDetected = 0,
        ErrorUnsupportedFileSystem = 1,
        ErrorWrongDirectoryPathDefinition = 2,
        ErrorOperationAbordedForSystemThreadsSynchronization = 3,
        ErrorNotAbleToWriteToUSB = 4,
        ErrorNotEnoughSpaceToExportDabatase = 5,
        ErrorFileAlreadyExists = 6,
        ErrorUnableToOpenDirectory = 7,
        InfoUsbExportSuccess = 8
    };
    Q_ENUM(EDetailCode)

    enum EComponentId { None = 0 };
    Q_ENUM(EComponentId)

    using QObject::QObject;
};

} // namespace Tavrin::UiMessenger
