#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QIdentityProxyModel>

namespace Tavrin::UiTools {
class FileDialogPreviewManager;
}

namespace Tavrin::QmlWrapper {

// The row accessors of the file dialog's view models over its sorted listing. GUI thread.
class LIBQMLBRIDGE_EXPORT FileDialogViewModelBase : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;
    ~FileDialogViewModelBase() override;

    // The application's preview manager, from the context object; null without one.
    static UiTools::FileDialogPreviewManager *applicationPreviewManager();

protected:
    QString pathForRow(int row) const;
    bool isFileRow(int row) const;
    QString extensionForRow(int row) const;
    QHash<int, QByteArray> mergedRoleNames(const QHash<int, QByteArray> &extra) const;
};

} // namespace Tavrin::QmlWrapper
