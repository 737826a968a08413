/*
 * Makes six C++ classes creatable from QML by handing each to qmlRegisterType, the helpers under
 * one import name and the model types under another.
 */
#include "libuitools/uitoolsqmltypes.h"

#include "libuitools/cformathelper.h"
#include "libuitools/cqmlfilesystemhelper.h"
#include "libuitools/cqmlmodeldataaccessor.h"
#include "libuitools/cqmlobject.h"
#include "libuitools/cqmlsortfilterproxymodel.h"
#include "libuitools/curlhelper.h"

#include <QtQml>

namespace Tavrin::UiTools {

// Has to run before an engine loads QML that imports either module, because those imports resolve
// against the types registered here.
void registerQmlTypes()
{
    qmlRegisterType<CFormatHelper>("Tavrin.UiTools", 1, 0, "FormatHelper");
    qmlRegisterType<CUrlHelper>("Tavrin.UiTools", 1, 0, "UrlHelper");
    qmlRegisterType<CQmlFileSystemHelper>("Tavrin.UiTools", 1, 0, "FileSystemHelper");
    qmlRegisterType<CQmlObject>("Tavrin.UiTools", 1, 0, "QmlObject");
    qmlRegisterType<CQmlSortFilterProxyModel>("Tavrin.UiTools.Models", 1, 0,
                                              "SortFilterProxyModel");
    qmlRegisterType<CQmlModelDataAccessor>("Tavrin.UiTools.Models", 1, 0, "ModelDataAccessor");
}

} // namespace Tavrin::UiTools
