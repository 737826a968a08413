/*
 * Keeps the selected path apart from the path whose image may be loaded, so that quick movement
 * through a list does not load every file passed. The four preview properties share one notify
 * signal and are computed on reading from these two paths and the manager. Both previewEnabled and
 * a candidate file are needed before the timer can make the selection active.
 */
#pragma once

#include "libqmlbridge/libqmlbridge_export.h"
#include "libuitools/filedialogpreviewmanager.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Tavrin::QmlWrapper {

// The preview pane of the file dialog: the file selected in the list, whose preview starts only
// after it stayed selected for ActivationDelayMs, with the texts of its status, size and
// resolution. GUI thread.
class LIBQMLBRIDGE_EXPORT FileDialogListPreviewState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool previewEnabled READ previewEnabled WRITE setPreviewEnabled NOTIFY
                       previewEnabledChanged)
    Q_PROPERTY(
            QString selectedPath READ selectedPath WRITE setSelectedPath NOTIFY selectedPathChanged)
    Q_PROPERTY(QString previewSource READ previewSource NOTIFY previewChanged)
    Q_PROPERTY(int previewStatus READ previewStatus NOTIFY previewChanged)
    Q_PROPERTY(QString previewFileSize READ previewFileSize NOTIFY previewChanged)
    Q_PROPERTY(QString previewResolution READ previewResolution NOTIFY previewChanged)

public:
    // In milliseconds, counted anew for each selection: stepping on every 100 ms activates none of
    // the files passed, only the one where the selection rests.
    static constexpr int ActivationDelayMs = 180;

    explicit FileDialogListPreviewState(QObject *parent = nullptr);
    ~FileDialogListPreviewState() override;

    // In place of the application's manager (tests).
    void setPreviewManager(UiTools::FileDialogPreviewManager *manager);

    bool previewEnabled() const { return m_previewEnabled; }
    QString selectedPath() const { return m_selectedPath; }
    QString activePreviewPath() const { return m_activePreviewPath; }
    QString previewSource() const;
    int previewStatus() const;
    QString previewFileSize() const;
    QString previewResolution() const;

public slots:
    void clear();
    void setPreviewEnabled(bool enabled);
    void setSelectedPath(const QString &path);

signals:
    void previewEnabledChanged(bool previewEnabled);
    void selectedPathChanged(const QString &selectedPath);
    // Announces source, status, size and resolution together; it may be emitted when none of them
    // has a new value.
    void previewChanged();

private slots:
    void onPreviewTimerTimeout();
    void onMetadataChanged(const QString &filePath);
    void onPreviewImageChanged(const QString &filePath,
                               Tavrin::UiTools::FileDialogPreviewManager::PreviewKind kind);

private:
    bool isCandidate(const QString &path) const;
    UiTools::FileDialogPreviewManager::FileDialogPreviewInfo infoFor(const QString &path) const;
    void resetActivation();
    void scheduleActivation();

    // Becomes null by itself when the manager is destroyed, so it is tested before use.
    QPointer<UiTools::FileDialogPreviewManager> m_manager;
    QList<QMetaObject::Connection> m_connections;
    QTimer m_previewTimer;
    QString m_selectedPath;
    // Empty until the delay has passed, then equal to m_selectedPath until the selection changes
    // or previews are switched off.
    QString m_activePreviewPath;
    bool m_previewEnabled = false;
};

} // namespace Tavrin::QmlWrapper
