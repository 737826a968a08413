/*
 * Defines two sets of outcome codes and makes them known to Qt's meta-object system.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QObject>

namespace Velk::Backend {

// The outcomes of the update client, shared by its classes and screens.
class LIBDEVICEBACKEND_EXPORT UpdateTypes
{
    // Supplies the meta-object Q_ENUM needs without making the class a QObject.
    Q_GADGET

public:
    // Failures are negative and success is 1.
    enum UpdateErrors {
        DEVICE_INFO_NOT_VALIDE = -6,
        WRONG_SERVER_RESPONSE = -5,
        NETWORK_ERROR = -4,
        UPDATEPACKAGE_TO_BIG = -3,
        PACKAGE_NOT_VALIDE = -2,
        CONNECTION_ERROR = -1,
        UNDEFINED = 0,
        SUCCESS = 1
    };
    Q_ENUM(UpdateErrors)

    enum DownloadErrors {
        // Unlike UpdateErrors, zero is an error here and -1 means none, so compare with the names,
        // not with zero.
        DL_NO_ERROR = -1,
        DL_UNKNOWN_ERROR = 0,
        DL_NOT_ENOUGH_DISK_SPACE = 1,
        DL_FAILED_WRITING_FILE = 2,
        DL_FAILED_CREATING_FILE = 3,
        DL_FAILED_CONTACTING_SERVER = 4,
        DL_ONGOING_DOWNLOAD = 5,
        DL_CHECKSUM_INCORRECT = 6,
        DL_NETWORK_ERROR = 7,
        DL_SSL_ERROR = 8
    };
    Q_ENUM(DownloadErrors)
};

} // namespace Velk::Backend

Q_DECLARE_METATYPE(Velk::Backend::UpdateTypes::UpdateErrors)
Q_DECLARE_METATYPE(Velk::Backend::UpdateTypes::DownloadErrors)
