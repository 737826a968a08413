#pragma once

#include "libqmlbridge/ilocalprojectsource.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>

namespace Tavrin::AppLogic {
class CProjectEnumerator;
}

namespace Tavrin::Database {
class CProjectXMLData;
}

namespace Tavrin::QmlWrapper {

// The projects stored on the unit, one row per project of the project enumerator, with a
// check box per row. Keeps no project data of its own, only the ticks; every rebuild of the
// enumerator resets the model and clears them. Also what the cloud controller sees of the
// unit's projects. GUI thread.
class LIBQMLBRIDGE_EXPORT CProjectListModel : public QAbstractListModel, public ILocalProjectSource
{
    Q_OBJECT
    Q_PROPERTY(int selectedNum READ selectedNum NOTIFY selectedNumChanged)

public:
    enum Roles {
        RoleProjectName = Qt::UserRole,
        RoleProjectPath,
        RoleClientName,
        RoleContractorName,
        RoleDescription,
        RoleCreationDate,
        RoleCreationDateRaw,
        RoleProjectSize,
        RoleProjectSizeRaw,
        RoleSelected
    };
    Q_ENUM(Roles)

    // Over the core application's enumerator.
    explicit CProjectListModel(QObject *parent = nullptr);
    CProjectListModel(AppLogic::CProjectEnumerator *enumerator, QObject *parent = nullptr);
    ~CProjectListModel() override;

    int selectedNum() const { return m_selectedNum; }

    Q_INVOKABLE void refreshModel();
    Q_INVOKABLE void selectAllItems(bool check = true);
    Q_INVOKABLE QStringList getSelectedProjectsPaths() const;
    Q_INVOKABLE QStringList getSelectedProjectsNames() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString extractProjectNameFromDataFilePath(const QString &dataFilePath);
    static bool shouldUseFullName(const QString &projectName, const QString &dataFilePath);
    static QString getDisplayName(const Database::CProjectXMLData *data);

    // ILocalProjectSource
    int projectCount() const override;
    QString projectPath(int index) const override;
    QString projectId(int index) const override;
    QString projectName(int index) const override;
    QDateTime projectCreationDate(int index) const override;
    void buildProjectList() override;
    QString projectsRootPath() const override;

signals:
    void selectedNumChanged(int selectedNum);

private slots:
    void onProjectEnumerationStarted();
    void onProjectEnumerationEnded();
    void onProjectSizeCalculated(int projectIndex);

private:
    Database::CProjectXMLData *projectData(int row) const;

    QPointer<AppLogic::CProjectEnumerator> m_enumerator;
    QHash<int, bool> m_checkStates;
    int m_selectedNum = 0;
};

} // namespace Tavrin::QmlWrapper
