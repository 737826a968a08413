/*
 * Drives the preview of one selected file in two stages. Selecting a candidate requests its
 * metadata at once and starts the timer; the timeout copies the selected path to
 * m_activePreviewPath, and only then does previewSource() ask the manager for an image. Size and
 * resolution follow the selected path, while the image follows the active one. Manager signals are
 * filtered by path and passed on as previewChanged.
 */
#include "libqmlbridge/models/filedialoglistpreviewstate.h"

#include "libqmlbridge/models/filedialogviewmodelbase.h"

#include <QFileInfo>

namespace Tavrin::QmlWrapper {

using UiTools::FileDialogPreviewManager;

FileDialogListPreviewState::FileDialogListPreviewState(QObject *parent) : QObject(parent)
{
    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(ActivationDelayMs);
    connect(&m_previewTimer, &QTimer::timeout, this,
            &FileDialogListPreviewState::onPreviewTimerTimeout);
    setPreviewManager(FileDialogViewModelBase::applicationPreviewManager());
}

FileDialogListPreviewState::~FileDialogListPreviewState() = default;

// The old connections are cut before the null check, so a former manager can no longer trigger
// updates even when none takes its place.
void FileDialogListPreviewState::setPreviewManager(FileDialogPreviewManager *manager)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_manager = manager;
    if (!manager)
        return;
    m_connections << connect(manager, &FileDialogPreviewManager::metadataChanged, this,
                             &FileDialogListPreviewState::onMetadataChanged)
                  << connect(manager, &FileDialogPreviewManager::previewChanged, this,
                             &FileDialogListPreviewState::onPreviewImageChanged);
}

// Checks the manager first, so callers may use m_manager without a further null check once this
// returns true.
bool FileDialogListPreviewState::isCandidate(const QString &path) const
{
    return m_manager && !path.isEmpty() && QFileInfo(path).isFile()
           && m_manager->isPreviewCandidate(path);
}

FileDialogPreviewManager::FileDialogPreviewInfo FileDialogListPreviewState::infoFor(
        const QString &path) const
{
    FileDialogPreviewManager::FileDialogPreviewInfo info;
    if (path.isEmpty())
        return info;
    if (!isCandidate(path)) {
        info.status = FileDialogPreviewManager::PreviewUnsupported;
        return info;
    }
    return m_manager->previewInfo(path, FileDialogPreviewManager::ListPreview);
}

void FileDialogListPreviewState::resetActivation()
{
    // Stopping the timer and clearing the path belong together: a timer left running would
    // activate the new selection before its full delay.
    m_previewTimer.stop();
    m_activePreviewPath.clear();
}

void FileDialogListPreviewState::scheduleActivation()
{
    if (isCandidate(m_selectedPath))
        m_previewTimer.start();
}

void FileDialogListPreviewState::setSelectedPath(const QString &path)
{
    if (path == m_selectedPath)
        return;
    m_selectedPath = path;
    emit selectedPathChanged(path);
    resetActivation();
    if (m_previewEnabled && isCandidate(path)) {
        m_manager->requestMetadata(path);
        scheduleActivation();
    }
    emit previewChanged();
}

void FileDialogListPreviewState::setPreviewEnabled(bool enabled)
{
    if (enabled == m_previewEnabled)
        return;
    m_previewEnabled = enabled;
    if (enabled) {
        // Metadata too: a file selected while the pane was off has none asked for yet.
        if (isCandidate(m_selectedPath))
            m_manager->requestMetadata(m_selectedPath);
        scheduleActivation();
    } else {
        resetActivation();
    }
    emit previewEnabledChanged(enabled);
    emit previewChanged();
}

void FileDialogListPreviewState::clear()
{
    resetActivation();
    const bool hadPath = !m_selectedPath.isEmpty();
    m_selectedPath.clear();
    if (m_manager)
        m_manager->clear();
    if (hadPath)
        emit selectedPathChanged(QString());
    emit previewChanged();
}

void FileDialogListPreviewState::onPreviewTimerTimeout()
{
    // Checked again because the file may have been removed, or the manager destroyed, during the
    // delay.
    if (!m_previewEnabled || !isCandidate(m_selectedPath))
        return;
    m_activePreviewPath = m_selectedPath;
    emit previewChanged();
}

void FileDialogListPreviewState::onMetadataChanged(const QString &filePath)
{
    if (filePath == m_selectedPath)
        emit previewChanged();
}

void FileDialogListPreviewState::onPreviewImageChanged(const QString &filePath,
                                                       FileDialogPreviewManager::PreviewKind kind)
{
    // The manager reports other preview kinds too, and an image matters here only once its path is
    // active.
    if (kind == FileDialogPreviewManager::ListPreview && filePath == m_activePreviewPath)
        emit previewChanged();
}

QString FileDialogListPreviewState::previewSource() const
{
    if (!m_previewEnabled || m_activePreviewPath.isEmpty() || !m_manager)
        return QString();
    return m_manager->previewSource(m_activePreviewPath, FileDialogPreviewManager::ListPreview);
}

// An oversized file is reported at once, without waiting for the delay. Otherwise the status stays
// PreviewEmpty until activation, and from then on PreviewEmpty from the manager is shown as
// PreviewLoading. A small image thus goes from empty to loading to whatever status the manager
// reports.
int FileDialogListPreviewState::previewStatus() const
{
    if (infoFor(m_selectedPath).status == FileDialogPreviewManager::PreviewTooLarge)
        return FileDialogPreviewManager::PreviewTooLarge;
    if (m_activePreviewPath.isEmpty())
        return FileDialogPreviewManager::PreviewEmpty;
    const int status = infoFor(m_activePreviewPath).status;
    return status == FileDialogPreviewManager::PreviewEmpty
                   ? FileDialogPreviewManager::PreviewLoading
                   : status;
}

QString FileDialogListPreviewState::previewFileSize() const
{
    return infoFor(m_selectedPath).fileSize;
}

QString FileDialogListPreviewState::previewResolution() const
{
    return infoFor(m_selectedPath).resolution;
}

} // namespace Tavrin::QmlWrapper
