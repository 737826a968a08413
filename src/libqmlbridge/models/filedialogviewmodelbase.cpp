/*
 * Reads path, file flag and extension of a row through the proxy's own index, so that rows are
 * counted as the view sees them. A row outside the listing gives an invalid index, hence an empty
 * string or false instead of an error.
 */
#include "libqmlbridge/models/filedialogviewmodelbase.h"

#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/models/cfiledialoglistmodel.h"
#include "libqmlbridge/qmlwrapperlibrary.h"

namespace Tavrin::QmlWrapper {

FileDialogViewModelBase::~FileDialogViewModelBase() = default;

UiTools::FileDialogPreviewManager *FileDialogViewModelBase::applicationPreviewManager()
{
    MerivaneQmlNamespace *context = QmlWrapperLibrary::qmlNamespace();
    return context ? context->fileDialogPreviewManager() : nullptr;
}

QString FileDialogViewModelBase::pathForRow(int row) const
{
    return index(row, 0).data(CFileDialogListModel::RoleFullPath).toString();
}

bool FileDialogViewModelBase::isFileRow(int row) const
{
    return index(row, 0).data(CFileDialogListModel::RoleIsFile).toBool();
}

QString FileDialogViewModelBase::extensionForRow(int row) const
{
    return index(row, 0).data(CFileDialogListModel::RoleItemExtension).toString();
}

// Starts from the names the proxy already has, since returning only the extra ones would hide the
// listing's roles from QML. An extra name replaces an existing one with the same role number.
QHash<int, QByteArray> FileDialogViewModelBase::mergedRoleNames(
        const QHash<int, QByteArray> &extra) const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        names.insert(it.key(), it.value());
    return names;
}

} // namespace Tavrin::QmlWrapper
