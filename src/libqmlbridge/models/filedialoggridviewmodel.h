#pragma once

#include "libqmlbridge/models/filedialogviewmodelbase.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace Tavrin::QmlWrapper {

// The thumbnail grid of the file dialog: the sorted listing with three preview roles. Previews
// are asked for only for the items around the visible part, once the grid has rested for
// RangeDelayMs. GUI thread.
class LIBQMLBRIDGE_EXPORT FileDialogGridViewModel : public FileDialogViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(bool previewEnabled READ previewEnabled WRITE setPreviewEnabled NOTIFY
                       previewEnabledChanged)

public:
    enum Roles {
        RolePreviewSource = 357,
        RolePreviewVisible = 358,
        RolePreviewBlocked = 359,
    };
    Q_ENUM(Roles)

    static constexpr int RangeDelayMs = 80;
    // Items beyond each end of the visible range whose previews are loaded too.
    static constexpr int RangeMargin = 6;

    explicit FileDialogGridViewModel(QObject *parent = nullptr);
    ~FileDialogGridViewModel() override;

    // In place of the application's manager (tests).
    void setPreviewManager(UiTools::FileDialogPreviewManager *manager);

    bool previewEnabled() const { return m_previewEnabled; }
    Q_INVOKABLE void setVisibleRange(int firstIndex, int lastIndex);
    QSet<int> activeRows() const { return m_activeRows; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void setPreviewEnabled(bool enabled);

signals:
    void previewEnabledChanged(bool previewEnabled);

private slots:
    void applyVisibleRange();
    void onMetadataChanged(const QString &filePath);

private:
    int previewStatusForRow(int row) const;
    QString previewSourceForRow(int row) const;
    void emitPreviewDataChanged(const QSet<int> &rows);

    QPointer<UiTools::FileDialogPreviewManager> m_manager;
    QMetaObject::Connection m_metadataConnection;
    QTimer m_rangeTimer;
    int m_firstIndex = -1;
    int m_lastIndex = -1;
    QSet<int> m_activeRows;
    bool m_previewEnabled = false;
};

} // namespace Tavrin::QmlWrapper
