#pragma once

#include "libapplogic/cvalidator.h"
#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libtemplatemodels/ccolumnlistmodel.h"

#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

namespace Tavrin::Database {
class CBaseDomainObjectDataAccessor;
}
namespace Tavrin::Templates {
class CCatalogTemplate;
class CTemplateColumn;
} // namespace Tavrin::Templates

namespace Tavrin::AppLogic {

class CObjectContentListModelPrivate;

// The fields of one domain object as rows, one per visible column of its type's program view,
// read from and written to a data accessor, which keeps the edits as a change set; nothing here
// touches a database on the calling thread (a key's name check is read on a pool thread and
// announced through nameCheckPending). Every edit goes through an edit handler, every row is
// checked by the validator in a context chosen by object type. GUI thread only, like the bound
// accessor.
class LIBAPPLOGIC_EXPORT CObjectContentListModel : public TemplateModels::CColumnListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::Database::CBaseDomainObjectDataAccessor *dataAccessor READ dataAccessor WRITE
                       setDataAccessor NOTIFY dataAccessorChanged)
    Q_PROPERTY(bool hasValidationErrors READ hasValidationErrors NOTIFY hasValidationErrorsChanged)
    // Set while a key's check against the project's other names is still being read: the results
    // are whole once it is false again.
    Q_PROPERTY(bool nameCheckPending READ nameCheckPending NOTIFY nameCheckPendingChanged)
    Q_PROPERTY(bool dataModified READ dataModified WRITE setDataModified NOTIFY dataModifiedChanged)
    Q_PROPERTY(QStringList dependencyFields READ getDependencyFields CONSTANT)
    Q_PROPERTY(QStringList referenceFields READ getReferenceFields CONSTANT)

public:
    enum ModelRoles {
        RoleValidationResult = 261,
        RoleInputValue = 262,
        RoleInputEnabled = 263,
        RoleNewObjectReference = 264,
        RoleDisplayFormat = 265,
        RoleTransferDataAllowed = 266,
        RoleReferenceId = 267,
        RoleBoundColumn = 268,
        RoleControlType = 269,
        RoleNameValue = 270
    };
    Q_ENUM(ModelRoles)

    explicit CObjectContentListModel(QObject *parent = nullptr);
    ~CObjectContentListModel() override;

    Database::CBaseDomainObjectDataAccessor *dataAccessor() const;
    void setDataAccessor(Database::CBaseDomainObjectDataAccessor *accessor);
    bool dataModified() const;
    void setDataModified(bool modified);
    bool hasValidationErrors() const;
    bool nameCheckPending() const;
    CValidator *validator() const;
    QVector<CValidator::ValidationResult> validationResults() const;
    QStringList getReferenceFields() const;
    QStringList getDependencyFields() const;
    void setCatalogTemplate(const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;
    TemplateModels::CColumnProxy *columnProxyForColumnBound(
            const QString &boundColumn) const override;

    QVariant dataReferenceId(const Templates::CTemplateColumn &column,
                             Database::CBaseDomainObjectDataAccessor *accessor) const;

    Q_INVOKABLE QVariantMap getSiblingColumns(const QString &referenceColumn) const;
    Q_INVOKABLE void validateModel();
    // Forgets the name checks' answers already in, so that the next validateModel reads them
    // again: a name stored since the answer (by another form, an import) counts.
    Q_INVOKABLE void recheckNames();
    Q_INVOKABLE Tavrin::Database::CDomainObjectChangeSet getChangeSet() const;
    Q_INVOKABLE void clearChanges();
    Q_INVOKABLE bool isEmptyRef();
    Q_INVOKABLE bool seekAndSet(int seekRole, const QVariant &seekRoleValue, int setRole,
                                const QVariant &setRoleValue);
    Q_INVOKABLE bool setColumn(const QString &columnBound, const QVariant &value);
    Q_INVOKABLE QVariant getValueByRoleValue(int roleToFindWith, const QVariant &roleValue,
                                             int resultRole) const;
    Q_INVOKABLE QVariant getValueByRoleValue(int roleToFindWith, const QVariant &roleValue) const;
    Q_INVOKABLE void setSectionNodePositionShapeWKT(const QString &nodeRefColumn,
                                                    const QString &wkt);
    Q_INVOKABLE QVariant getSectionNodePositionShapeWKT(const QString &nodeRefColumn) const;

signals:
    void hasValidationErrorsChanged();
    void nameCheckPendingChanged();
    void dataModifiedChanged();
    void autofillParametersChanged();
    void dataAccessorChanged();

protected:
    CObjectContentListModel(CObjectContentListModelPrivate &dd, QObject *parent = nullptr);

private:
    CObjectContentListModelPrivate *d() const;

    friend class CObjectContentListModelPrivate;
};

} // namespace Tavrin::AppLogic
