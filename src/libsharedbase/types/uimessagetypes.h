#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>

namespace Tavrin::Base {

// Vocabulary of the UI message bus. Category and device type give only the
// base value and the range in which other libraries number their own values.
class LIBSHAREDBASE_EXPORT UiMessageTypes
{
    Q_GADGET

public:
    // A fixed type: levels arrive as numbers from QML and devices, also outside the list.
    enum MsgLevel : int { Error = 0, Warning = 1, Question = 2, Info = 3, Debug = 4 };
    Q_ENUM(MsgLevel)

    enum MsgResult { NoResult = 0, Accepted = 1, Rejected = 2, CustomActiontriggered = 3 };
    Q_ENUM(MsgResult)

    enum MsgCategory { General = 0, ExternalCategoryFirst = 0, ExternalCategoryLast = 10 };
    Q_ENUM(MsgCategory)

    enum DeviceType {
        WrongDevice = -1,
        NoDevice = 0,
        ExternalDeviceFirst = 0,
        ExternalDeviceLast = 40
    };
    Q_ENUM(DeviceType)
};

} // namespace Tavrin::Base
