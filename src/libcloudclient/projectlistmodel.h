#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QAbstractListModel>
#include <QList>

namespace Tavrin::Web {

class ProjectListItem;

// The rows of one cloud screen list; owns its items. A merge keeps the row objects of the
// projects that stay, so views, selections and transfer states survive a refresh.
// GUI thread only.
class LIBCLOUDCLIENT_EXPORT ProjectListModel : public QAbstractListModel
{
    Q_OBJECT
    // The ticked rows, whoever ticked or cleared them (the operator, or a transfer that took
    // them), so that a screen's counters never drift from what its rows show.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
public:
    static constexpr int ItemRole = Qt::UserRole; // 256, "modelData_ProjectItem"

    explicit ProjectListModel(QObject *parent = nullptr);
    ~ProjectListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Takes ownership of the fresh items it keeps and deletes the others.
    void updateModel(QList<ProjectListItem *> items);
    void resetProjectModel();
    QList<ProjectListItem *> getSelectedProjects() const;
    void insertProjectsRange(const QList<ProjectListItem *> &items);
    void removeProjectRow(int row);
    const QList<ProjectListItem *> &items() const { return m_items; }
    int selectedCount() const;

signals:
    void selectedCountChanged();

public slots:
    void onGotSizeOfPath(const QString &path, qulonglong size);

private:
    QList<ProjectListItem *> m_items;
};

} // namespace Tavrin::Web
