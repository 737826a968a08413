/*
 * Declares the list model a form binds to, as a thin public face over one private object, d. That
 * object works out values, rules and checks, and sends the model's signals and row announcements
 * itself through a reference to the model. Two kinds of interface meet here: per-row data goes
 * through the roles, while state of the whole form goes through the Qt properties. A project being
 * created needs no project data; for an existing one setProjectAndJobData hands it over, and
 * inEditMode decides whether it is edited or only shown.
 */
#pragma once

#include "libapplogic/cvalidator.h"
#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"

#include <QAbstractListModel>
#include <QSharedPointer>
#include <QVector>

namespace Tavrin::CATManagement {
// A forward declaration is enough because only a pointer to the class crosses this interface.
// CValidator is included instead, since its nested ValidationResult cannot be named from an
// incomplete type.
class CCatalogTemplateRegistry;
}

namespace Tavrin::Database {
class CJobObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::AppLogic {

class CProjectPropertyListModelPrivate;

// The rows of the project creation and edit screens: one row per project property with its
// caption, value, input description, visibility, enabled state, mandatory flag and check
// result. Values entered through setData reach the project property logic; its changes come
// back as dataChanged. GUI thread only.
class LIBAPPLOGIC_EXPORT CProjectPropertyListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasValidationErrors READ hasValidationErrors NOTIFY hasValidationErrorsChanged)
    Q_PROPERTY(bool dataModified READ dataModified WRITE setDataModified NOTIFY dataModifiedChanged)
    Q_PROPERTY(bool simpleProjectOnly READ simpleProjectOnly WRITE setSimpleProjectOnly)
    Q_PROPERTY(bool project3dAllowed READ project3dAllowed WRITE setProject3dAllowed)
    Q_PROPERTY(bool isSimpleProject READ isSimpleProject)
    Q_PROPERTY(bool inEditMode READ inEditMode WRITE setInEditMode NOTIFY inEditModeChanged)
    Q_PROPERTY(bool existingProject READ existingProject)
    Q_PROPERTY(bool isProjSystemCompatible READ isProjSystemCompatible)
    Q_PROPERTY(bool isPossibleToCreateProj READ isPossibleToCreateProj NOTIFY
                       projCreationPossibilityChanged)

public:
    // Numbering starts at Qt::UserRole (256), above the range Qt keeps for its own roles, and
    // counts up from there: RoleColumnCaption is 256, RoleInputType 257. A role put in the middle
    // shifts the numbers of those after it, so code should use the names and not the numbers.
    enum Roles {
        RoleColumnCaption = Qt::UserRole,
        RoleInputType,
        RoleValidationResult,
        RoleInputValue,
        RoleInputEnabled,
        RoleVisible,
        RoleNewObjectReference,
        RoleInputClient,
        RoleInputContractor,
        RoleInputManager,
        RoleMapProjection,
        RoleMandatory,
        RoleInputComment,
        RoleInputStudy,
        RoleInputProjectDate,
        RoleInputSummary,
        RoleInputDescription
    };
    Q_ENUM(Roles)

    // Reads the core application's registry.
    explicit CProjectPropertyListModel(QObject *parent = nullptr);
    CProjectPropertyListModel(CATManagement::CCatalogTemplateRegistry *registry, QObject *parent);
    ~CProjectPropertyListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasValidationErrors() const;
    bool dataModified() const;
    void setDataModified(bool modified);
    bool simpleProjectOnly() const;
    void setSimpleProjectOnly(bool simpleOnly);
    bool project3dAllowed() const;
    void setProject3dAllowed(bool allowed);
    bool isSimpleProject() const;
    bool inEditMode() const;
    void setInEditMode(bool editMode);
    bool existingProject() const;
    bool isProjSystemCompatible() const;
    bool isPossibleToCreateProj() const;
    bool isZDProject() const;
    bool is3dproject() const;

    Q_INVOKABLE Tavrin::Database::CDomainObjectChangeSet getChangeSet() const;
    Q_INVOKABLE void validateModel();
    Q_INVOKABLE void updateProjectsList();
    Q_INVOKABLE void setCountry(const QString &countryCode);
    Q_INVOKABLE bool showExtraProjectFields() const;

    CValidator *validator() const;
    QVector<CValidator::ValidationResult> validationResults() const;
    void setProjectAndJobData(const QSharedPointer<Database::CProjectObject> &project,
                              const QSharedPointer<Database::CJobObject> &job);
    void enable3DInspection(bool enable);
    // The country, language, standard and project type of the last project created.
    void getLastProjectSetting();
    void setLastProjectSetting() const;
    void updateValidationContextWithGlenmar(const QString &rootPath,
                                            const QString &currentProjectName);

signals:
    void hasValidationErrorsChanged();
    void dataModifiedChanged();
    void catVisibilityChanged();
    void inEditModeChanged();
    void projCreationPossibilityChanged();

private:
    // The private object calls beginResetModel, beginInsertRows and beginRemoveRows on the model.
    // Those are protected in QAbstractItemModel, so without this friendship it could not announce
    // its row changes.
    friend class CProjectPropertyListModelPrivate;
    // Keeps the data members out of this exported class: the private class can gain or lose fields
    // without changing the size of the model or forcing users of the header to rebuild.
    CProjectPropertyListModelPrivate *d;
};

} // namespace Tavrin::AppLogic
