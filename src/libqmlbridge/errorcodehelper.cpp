/*
 * Turns the numeric results of file copies and deletions into error codes by casting each to its
 * controller's enum and letting that controller build the code.
 */
#include "libqmlbridge/errorcodehelper.h"

#include "libsharedbase/files/cfilecopycontroller.h"
#include "libsharedbase/files/cfiledeletecontroller.h"

namespace Tavrin::QmlWrapper {

ErrorCodeHelper::ErrorCodeHelper(QObject *parent) : QObject(parent) { }

ErrorCodeHelper::~ErrorCodeHelper() = default;

Base::CErrorCode ErrorCodeHelper::fileCopyErrorCode(int copyError) const
{
    // The cast checks nothing: copyError must already hold a CFileCopyController::Error value.
    return Shared::CFileCopyController::createErrorCode(
            static_cast<Shared::CFileCopyController::Error>(copyError));
}

Base::CErrorCode ErrorCodeHelper::fileDeleteErrorCode(int deleteError) const
{
    return Shared::CFileDeleteController::createErrorCode(
            static_cast<Shared::CFileDeleteController::Error>(deleteError));
}

} // namespace Tavrin::QmlWrapper
