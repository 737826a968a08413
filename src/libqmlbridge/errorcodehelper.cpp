#include "libqmlbridge/errorcodehelper.h"

#include "libsharedbase/files/cfilecopycontroller.h"

namespace Tavrin::QmlWrapper {

ErrorCodeHelper::ErrorCodeHelper(QObject *parent) : QObject(parent) { }

ErrorCodeHelper::~ErrorCodeHelper() = default;

Base::CErrorCode ErrorCodeHelper::fileCopyErrorCode(int copyError) const
{
    return Shared::CFileCopyController::createErrorCode(
            static_cast<Shared::CFileCopyController::Error>(copyError));
}

} // namespace Tavrin::QmlWrapper
