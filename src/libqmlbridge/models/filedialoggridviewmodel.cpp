/*
 * Turns the visible part of the grid into a set of active rows and serves preview roles for them.
 * A reported range or a switch to enabled starts m_rangeTimer, whose timeout rebuilds
 * m_activeRows, requests metadata and hands the same files to the preview manager. data() gives a
 * preview source only for rows in that set, so the set has to be up to date before dataChanged
 * goes out. Metadata that arrives later is matched back to the active rows by path.
 */
#include "libqmlbridge/models/filedialoggridviewmodel.h"

#include "libuitools/filedialogpreviewmanager.h"

#include <QFileInfo>

namespace Tavrin::QmlWrapper {

using UiTools::FileDialogPreviewManager;

FileDialogGridViewModel::FileDialogGridViewModel(QObject *parent) : FileDialogViewModelBase(parent)
{
    m_rangeTimer.setSingleShot(true);
    m_rangeTimer.setInterval(RangeDelayMs);
    connect(&m_rangeTimer, &QTimer::timeout, this, &FileDialogGridViewModel::applyVisibleRange);
    setPreviewManager(applicationPreviewManager());
}

FileDialogGridViewModel::~FileDialogGridViewModel() = default;

void FileDialogGridViewModel::setPreviewManager(FileDialogPreviewManager *manager)
{
    disconnect(m_metadataConnection);
    m_manager = manager;
    if (manager)
        m_metadataConnection = connect(manager, &FileDialogPreviewManager::metadataChanged, this,
                                       &FileDialogGridViewModel::onMetadataChanged);
}

// Stores the range even while previews are off, so that setPreviewEnabled(true) can load it later.
// Starting a running QTimer restarts it, so steady scrolling keeps putting the load off.
void FileDialogGridViewModel::setVisibleRange(int firstIndex, int lastIndex)
{
    if (firstIndex == m_firstIndex && lastIndex == m_lastIndex)
        return;
    m_firstIndex = firstIndex;
    m_lastIndex = lastIndex;
    if (m_previewEnabled)
        m_rangeTimer.start();
}

void FileDialogGridViewModel::setPreviewEnabled(bool enabled)
{
    if (enabled == m_previewEnabled)
        return;
    // The copy is needed because the set is cleared below, and these rows must still be told to
    // drop their previews.
    const QSet<int> formerlyActive = m_activeRows;
    m_previewEnabled = enabled;
    if (enabled) {
        if (m_firstIndex >= 0 && m_lastIndex >= 0)
            m_rangeTimer.start();
    } else {
        m_rangeTimer.stop();
        m_activeRows.clear();
        if (m_manager)
            m_manager->setActiveGridFiles({});
    }
    emit previewEnabledChanged(enabled);
    emitPreviewDataChanged(formerlyActive);
}

void FileDialogGridViewModel::applyVisibleRange()
{
    const QSet<int> formerlyActive = m_activeRows;
    m_activeRows.clear();
    QStringList files;
    // With 24 rows and a visible range of 10 to 20, the margin of 6 gives rows 4 to 23: the upper
    // end, 26, is cut to the last row.
    if (m_previewEnabled && m_manager && m_firstIndex >= 0 && m_lastIndex >= m_firstIndex) {
        const int last = qMin(rowCount() - 1, m_lastIndex + RangeMargin);
        for (int row = qMax(0, m_firstIndex - RangeMargin); row <= last; ++row) {
            const QString path = pathForRow(row);
            if (!isFileRow(row) || path.isEmpty() || !QFileInfo(path).isFile()
                || !m_manager->isPreviewCandidate(path))
                continue;
            m_activeRows.insert(row);
            files.append(path);
            m_manager->requestMetadata(path);
        }
    }
    // Also runs with an empty list, which replaces the files of the former range.
    if (m_manager)
        m_manager->setActiveGridFiles(files);
    // The union covers rows that left the range and lose their source as well as rows that entered
    // it.
    emitPreviewDataChanged(formerlyActive + m_activeRows);
}

void FileDialogGridViewModel::onMetadataChanged(const QString &filePath)
{
    QSet<int> rows;
    for (int row : qAsConst(m_activeRows)) {
        if (pathForRow(row) == filePath)
            rows.insert(row);
    }
    emitPreviewDataChanged(rows);
}

void FileDialogGridViewModel::emitPreviewDataChanged(const QSet<int> &rows)
{
    const int count = rowCount();
    for (int row : rows) {
        // The listing may have shrunk since the rows were collected, so numbers past its end are
        // skipped.
        if (row < 0 || row >= count)
            continue;
        const QModelIndex changed = index(row, 0);
        emit dataChanged(changed, changed,
                         {RolePreviewSource, RolePreviewVisible, RolePreviewBlocked});
    }
}

// Does not look at m_previewEnabled or m_activeRows, so a file that is too large is reported as
// blocked even while previews are off or the row is out of range.
int FileDialogGridViewModel::previewStatusForRow(int row) const
{
    const QString path = pathForRow(row);
    if (!m_manager || !isFileRow(row) || path.isEmpty())
        return FileDialogPreviewManager::PreviewEmpty;
    return m_manager->previewInfo(path, FileDialogPreviewManager::GridPreview).status;
}

QString FileDialogGridViewModel::previewSourceForRow(int row) const
{
    if (!m_previewEnabled || !m_manager || !m_activeRows.contains(row) || !isFileRow(row))
        return QString();
    const QString path = pathForRow(row);
    return path.isEmpty() ? QString()
                          : m_manager->previewSource(path, FileDialogPreviewManager::GridPreview);
}

QVariant FileDialogGridViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case RolePreviewSource:
        return previewSourceForRow(index.row());
    case RolePreviewVisible:
        return !previewSourceForRow(index.row()).isEmpty();
    case RolePreviewBlocked:
        return previewStatusForRow(index.row()) == FileDialogPreviewManager::PreviewTooLarge;
    default:
        return FileDialogViewModelBase::data(index, role);
    }
}

QHash<int, QByteArray> FileDialogGridViewModel::roleNames() const
{
    return mergedRoleNames({{RolePreviewSource, "modelData_PreviewSource"},
                            {RolePreviewVisible, "modelData_PreviewVisible"},
                            {RolePreviewBlocked, "modelData_PreviewBlocked"}});
}

} // namespace Tavrin::QmlWrapper
