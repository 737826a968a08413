#pragma once

#include "libapplogic/cvalidator.h"
#include "libapplogic/libapplogic_export.h"
#include "libtemplatemodels/ccolumnlistmodelprivate.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

namespace Tavrin::Database {
class CBaseDomainObjectDataAccessor;
}

namespace Tavrin::AppLogic {

class CObjectContentListModel;

// The state of an object content list model: the bound accessor, the validator and one check
// result per row.
class LIBAPPLOGIC_EXPORT CObjectContentListModelPrivate
    : public TemplateModels::CColumnListModelPrivate
{
    Q_OBJECT

public:
    explicit CObjectContentListModelPrivate(CObjectContentListModel &model);
    ~CObjectContentListModelPrivate() override;

    void setDataAccessor(Database::CBaseDomainObjectDataAccessor *accessor);
    void setDataModified(bool modified);
    void updateProgramViewKey();
    void updateValidationContext();
    void updateOverallValidationResult();
    // Stores the row's result and announces the row when it changed.
    void storeResult(int row, CValidator::ValidationResult result);

    void endRebuildModel() override;

    CObjectContentListModel &contentModel() const;

    QVector<CValidator::ValidationResult> validationResults;
    CValidator *validator;
    // Guarded: an accessor destroyed while bound reads as none instead of crashing the form.
    QPointer<Database::CBaseDomainObjectDataAccessor> dataAccessor;
    bool hasValidationErrors = false;
    bool dataModified = false;
    QStringList referenceFields;
    QStringList dependencyFields;

private slots:
    void onDataAccessorObjectTypeChanged();
    void onDataAccessorDomainObjectChanged();
    void onDataAccessorColumnValueChanged(const QString &columnName);

private:
    void rebind();
};

} // namespace Tavrin::AppLogic
