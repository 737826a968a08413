#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QObject>

namespace Tavrin::AppLogic {

// Creates the videos of inspections and observations. For now only its error vocabulary, which
// the recorder front's discovery signals carry; lives on the GUI thread.
class LIBAPPLOGIC_EXPORT CVideoCreationHandler : public QObject
{
    Q_OBJECT

public:
    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorRecordingInProgress = 2,
        ErrorInvalidMediaSource = 3,
        ErrorInvalidObject = 4,
        ErrorInvalidMediaCodec = 5,
        ErrorFileAccess = 6,
        ErrorMediaObjectRecordInternal = 7,
        ErrorDatabaseInternal = 8,
        ErrorFileMove = 9,
        ErrorInvalidFileName = 10,
        ErrorMergingOperation = 11,
        ErrorMergingRename = 12,
        ErrorDiscovererAllocation = 13,
        ErrorDiscovererInvalidUri = 14,
        ErrorDiscovererOperation = 15,
        ErrorDiscovererInvalidFormat = 16,
        ErrorDiscovererResolution = 17,
    };
    Q_ENUM(Error)

    explicit CVideoCreationHandler(QObject *parent = nullptr);
};

} // namespace Tavrin::AppLogic
