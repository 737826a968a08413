#include "libqmlbridge/errorcodehelper.h"

namespace Tavrin::QmlWrapper {

ErrorCodeHelper::ErrorCodeHelper(QObject *parent) : QObject(parent) { }

ErrorCodeHelper::~ErrorCodeHelper() = default;

} // namespace Tavrin::QmlWrapper
