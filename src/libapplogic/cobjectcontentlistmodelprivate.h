#pragma once

#include "libapplogic/cvalidator.h"
#include "libapplogic/libapplogic_export.h"
#include "libtemplatemodels/ccolumnlistmodelprivate.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>
#include <mutex>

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
    // The row's result for the value. A key checked against the project's other names is read on
    // a pool thread: the answer for the same text is taken when one is in, else a read starts and
    // the row shows no mark until its answer is stored.
    CValidator::ValidationResult checkRow(int row, const QString &columnName,
                                          const QVariant &value);
    bool nameCheckPending() const;
    // The checks still out stay: they read after the call.
    void forgetNameAnswers();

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
    // Shared with the running name checks, which hand their answers to the owner while it lives.
    struct NameChecks
    {
        std::mutex mutex;
        CObjectContentListModelPrivate *owner = nullptr;
    };
    struct PendingName
    {
        quint64 generation = 0;
        QString text;
    };
    struct NameAnswer
    {
        QString text;
        CValidator::ValidationResult result = CValidator::ValidationSuccess;
    };

    void rebind();
    void startNameCheck(int row, const QString &text, CValidator::NameCheck check);
    void onNameChecked(const std::shared_ptr<NameChecks> &checks, int row, quint64 generation,
                       CValidator::ValidationResult result);
    void forgetNameCheck(int row);
    // Forgets every answer and drops the checks still out: the rows or the object changed.
    void dropNameChecks();

    std::shared_ptr<NameChecks> m_nameChecks;
    // Row to its check still out; a late answer for an older text of the row is dropped.
    QHash<int, PendingName> m_pendingNames;
    QHash<int, NameAnswer> m_nameAnswers;
    quint64 m_nameGeneration = 0;
};

} // namespace Tavrin::AppLogic
