/*
 * Keeps the validation results and the view choice of an object content list model in step with
 * its bound accessor. Binding an accessor, or a change of its object or type, goes through rebind,
 * which drops the name checks, picks the program view and validation context and clears the
 * modified flag. A changed column value is checked through checkRow, which either answers at once
 * or starts a pool read whose answer comes back through onNameChecked to storeResult. The row
 * hashes and results belong to the GUI thread; the NameChecks block is shared with the pool under
 * its mutex.
 */
#include "libapplogic/cobjectcontentlistmodelprivate.h"
#include "libapplogic/cgenericvalidationcontext.h"
#include "libapplogic/cnodevalidationcontext.h"
#include "libapplogic/cobjectcontentlistmodel.h"
#include "libapplogic/cobjectdefaultvalueprovider.h"
#include "libapplogic/cpipevalidationcontext.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/sql/poolreads.h"
#include "libtemplatemodels/ccolumnproxy.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::AppLogic {

using Database::CBaseDomainObjectDataAccessor;
using Database::CDomainObjectDataAccessor;

namespace {

// A change of a node's key or asset number is shown on the row of the reference itself.
QString aliasedColumn(const QString &changed)
{
    static const QHash<QString, QString> aliases = {
            {QStringLiteral("OBJ_FromNode_REF.OBJ_Key"), QStringLiteral("OBJ_FromNode_REF")},
            {QStringLiteral("OBJ_ToNode_REF.OBJ_Key"), QStringLiteral("OBJ_ToNode_REF")},
            {QStringLiteral("OBJ_FromNode_REF.OBJ_AssetNumber"),
             QStringLiteral("OBJ_FromNode_REF")},
            {QStringLiteral("OBJ_ToNode_REF.OBJ_AssetNumber"), QStringLiteral("OBJ_ToNode_REF")},
    };
    // A column without an entry gives an empty string, which the caller takes as no alias.
    return aliases.value(changed);
}

} // namespace

CObjectContentListModelPrivate::CObjectContentListModelPrivate(CObjectContentListModel &model)
    : CColumnListModelPrivate(model), validator(new CValidator)
{ }

CObjectContentListModelPrivate::~CObjectContentListModelPrivate()
{
    // A pool thread posts its answer while holding this mutex, so once the lock is taken here no
    // check is halfway through using the owner. Checks that finish later see null and post
    // nothing; their own shared pointer keeps the mutex alive after this object is gone.
    if (m_nameChecks) {
        std::lock_guard<std::mutex> lock(m_nameChecks->mutex);
        m_nameChecks->owner = nullptr;
    }
    delete validator;
}

CObjectContentListModel &CObjectContentListModelPrivate::contentModel() const
{
    // The cast holds because the constructor accepts nothing but a CObjectContentListModel.
    return *static_cast<CObjectContentListModel *>(model);
}

void CObjectContentListModelPrivate::setDataAccessor(CBaseDomainObjectDataAccessor *accessor)
{
    if (accessor == dataAccessor)
        return;
    if (CBaseDomainObjectDataAccessor *old = dataAccessor) {
        disconnect(old, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                   &CObjectContentListModelPrivate::onDataAccessorColumnValueChanged);
        // A domain accessor is followed through domainObjectChanged, other accessors through
        // objectTypeChanged. The disconnect has to make the same choice as the connect below, or
        // the old accessor would go on triggering rebinds.
        if (auto *domain = qobject_cast<CDomainObjectDataAccessor *>(old))
            disconnect(domain, &CDomainObjectDataAccessor::domainObjectChanged, this,
                       &CObjectContentListModelPrivate::onDataAccessorDomainObjectChanged);
        else
            disconnect(old, &CBaseDomainObjectDataAccessor::objectTypeChanged, this,
                       &CObjectContentListModelPrivate::onDataAccessorObjectTypeChanged);
    }
    dataAccessor = accessor;
    if (accessor) {
        connect(accessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                &CObjectContentListModelPrivate::onDataAccessorColumnValueChanged);
        if (auto *domain = qobject_cast<CDomainObjectDataAccessor *>(accessor))
            connect(domain, &CDomainObjectDataAccessor::domainObjectChanged, this,
                    &CObjectContentListModelPrivate::onDataAccessorDomainObjectChanged);
        else
            connect(accessor, &CBaseDomainObjectDataAccessor::objectTypeChanged, this,
                    &CObjectContentListModelPrivate::onDataAccessorObjectTypeChanged);
    }
    rebind();
}

void CObjectContentListModelPrivate::rebind()
{
    // Pending checks and answers are keyed by row number, so they go before the rows can change
    // their meaning.
    dropNameChecks();
    updateProgramViewKey();
    updateValidationContext();
    setDataModified(false);
}

void CObjectContentListModelPrivate::onDataAccessorObjectTypeChanged()
{
    rebind();
}

void CObjectContentListModelPrivate::onDataAccessorDomainObjectChanged()
{
    rebind();
}

void CObjectContentListModelPrivate::setDataModified(bool modified)
{
    if (modified == dataModified)
        return;
    dataModified = modified;
    emit contentModel().dataModifiedChanged();
}

void CObjectContentListModelPrivate::updateProgramViewKey()
{
    const Database::ObjectType type =
            dataAccessor ? dataAccessor->objectType() : Database::ObjectTypeInvalid;
    if (type != Database::ObjectTypeInvalid)
        setProgramViewKey(CObjectDefaultValueProvider::programViewKeyForObjectType(type), true);
    else
        setProgramViewKey(QString(), false);
}

void CObjectContentListModelPrivate::updateValidationContext()
{
    if (!dataAccessor) {
        validator->setContext(CGenericValidationContext());
        return;
    }
    // Stays empty when the accessor is not a domain accessor or has no object.
    QString id;
    if (auto *domain = qobject_cast<CDomainObjectDataAccessor *>(dataAccessor.data())) {
        if (const Database::CDomainObjectPointer object = domain->domainObject())
            id = object->id();
    }
    switch (dataAccessor->objectType()) {
    case Database::ObjectTypeSection:
    case Database::ObjectTypeLateral:
        validator->setContext(CPipeValidationContext(dataAccessor->projectObject(), id));
        break;
    case Database::ObjectTypeNode:
        validator->setContext(CNodeValidationContext(dataAccessor->projectObject(), id));
        break;
    default:
        validator->setContext(CGenericValidationContext());
        break;
    }
}

void CObjectContentListModelPrivate::updateOverallValidationResult()
{
    bool errors = false;
    // Any result other than success counts as an error, and the signal goes out only when the
    // summary flips: with two bad rows, mending one announces nothing.
    for (CValidator::ValidationResult result : qAsConst(validationResults))
        errors = errors || result != CValidator::ValidationSuccess;
    if (errors == hasValidationErrors)
        return;
    hasValidationErrors = errors;
    emit contentModel().hasValidationErrorsChanged();
}

void CObjectContentListModelPrivate::storeResult(int row, CValidator::ValidationResult result)
{
    if (row < 0 || row >= validationResults.size() || validationResults.at(row) == result)
        return;
    validationResults[row] = result;
    updateOverallValidationResult();
    const QModelIndex index = model->index(row);
    emit model->dataChanged(index, index, {});
}

CValidator::ValidationResult CObjectContentListModelPrivate::checkRow(int row,
                                                                      const QString &columnName,
                                                                      const QVariant &value)
{
    CValidator::FieldCheck check = validator->checkField(proxies.value(row), columnName, value);
    if (!check.nameCheck) {
        // This value needs no name check, so one still out for an earlier text of the row must not
        // overwrite its result. With the pending entry gone, onNameChecked drops the late answer.
        forgetNameCheck(row);
        return check.result;
    }
    // The screens' thread never waits on the database for a name.
    const QString text = value.toString();
    // Asking again for a text whose check is still out starts no second read.
    const auto pending = m_pendingNames.constFind(row);
    if (pending != m_pendingNames.constEnd() && pending->text == text)
        return CValidator::ValidationSuccess;
    // An answer counts only for exactly the text it was read for. If "A1" was answered and the
    // value becomes "A12", a new read starts and discards the "A1" answer, so going back to "A1"
    // reads again.
    const auto answer = m_nameAnswers.constFind(row);
    if (pending == m_pendingNames.constEnd() && answer != m_nameAnswers.constEnd()
        && answer->text == text)
        return answer->result;
    startNameCheck(row, text, std::move(check.nameCheck));
    return CValidator::ValidationSuccess;
}

bool CObjectContentListModelPrivate::nameCheckPending() const
{
    return !m_pendingNames.isEmpty();
}

void CObjectContentListModelPrivate::forgetNameAnswers()
{
    m_nameAnswers.clear();
}

void CObjectContentListModelPrivate::startNameCheck(int row, const QString &text,
                                                    CValidator::NameCheck check)
{
    if (!m_nameChecks) {
        m_nameChecks = std::make_shared<NameChecks>();
        m_nameChecks->owner = this;
    }
    // Taken before the insert, because the signal is due when the first check goes out, not when a
    // second row joins it.
    const bool wasPending = nameCheckPending();
    // If generation 4 for "A1" is still running when "A12" starts generation 5, the row's entry is
    // replaced, and 4 no longer matches when it arrives.
    const quint64 generation = ++m_nameGeneration;
    m_pendingNames.insert(row, {generation, text});
    m_nameAnswers.remove(row);
    std::shared_ptr<NameChecks> checks = m_nameChecks;
    Database::PoolReads::start([checks, row, generation, check = std::move(check)]() mutable {
        const CValidator::ValidationResult result = check();
        // The project it held goes before the answer is handed over.
        check = nullptr;
        // Reading the owner and posting to it happen under one lock, so the owner cannot be
        // destroyed between the two.
        std::lock_guard<std::mutex> lock(checks->mutex);
        if (CObjectContentListModelPrivate *owner = checks->owner) {
            // Queued to the model's own object: a call still waiting when it goes is dropped.
            QMetaObject::invokeMethod(
                    owner,
                    [owner, checks, row, generation, result] {
                        owner->onNameChecked(checks, row, generation, result);
                    },
                    Qt::QueuedConnection);
        }
    });
    if (!wasPending)
        emit contentModel().nameCheckPendingChanged();
}

void CObjectContentListModelPrivate::onNameChecked(const std::shared_ptr<NameChecks> &checks,
                                                   int row, quint64 generation,
                                                   CValidator::ValidationResult result)
{
    const auto pending = m_pendingNames.constFind(row);
    // The generation catches an answer for a replaced text. The block comparison catches answers
    // queued before dropNameChecks, whose row numbers may now mean other fields; the queued call
    // still holds the old block, so a new one cannot have the same address.
    if (checks != m_nameChecks || pending == m_pendingNames.constEnd()
        || pending->generation != generation)
        return;
    // The text is copied before the removal, which invalidates the iterator.
    m_nameAnswers.insert(row, {pending->text, result});
    m_pendingNames.remove(row);
    // Stored before the pending signal, so that a listener told that nothing is pending finds the
    // result in place.
    storeResult(row, result);
    if (!nameCheckPending())
        emit contentModel().nameCheckPendingChanged();
}

void CObjectContentListModelPrivate::forgetNameCheck(int row)
{
    m_nameAnswers.remove(row);
    // Silent when the row had nothing pending or when other rows still have.
    if (!m_pendingNames.remove(row) || nameCheckPending())
        return;
    emit contentModel().nameCheckPendingChanged();
}

void CObjectContentListModelPrivate::dropNameChecks()
{
    // The inner scope releases the mutex before the reset below, which may destroy the block and
    // the mutex with it.
    if (m_nameChecks) {
        std::lock_guard<std::mutex> lock(m_nameChecks->mutex);
        m_nameChecks->owner = nullptr;
    }
    m_nameChecks.reset();
    m_nameAnswers.clear();
    if (m_pendingNames.isEmpty())
        return;
    m_pendingNames.clear();
    emit contentModel().nameCheckPendingChanged();
}

void CObjectContentListModelPrivate::endRebuildModel()
{
    dropNameChecks();
    // Sized to the new proxies before the base class ends the rebuild, so that a reader reacting
    // to it finds a result for each row.
    validationResults.fill(CValidator::ValidationSuccess, proxies.size());
    if (hasValidationErrors) {
        hasValidationErrors = false;
        emit contentModel().hasValidationErrorsChanged();
    }
    CColumnListModelPrivate::endRebuildModel();
}

void CObjectContentListModelPrivate::onDataAccessorColumnValueChanged(const QString &columnName)
{
    if (!dataAccessor)
        return;
    const QString alias = aliasedColumn(columnName);
    for (int row = 0; row < proxies.size(); ++row) {
        const QString bound = proxies.at(row)->column()->boundColumn();
        // Without the test for an empty alias, a change of a column that has none would match a
        // row whose bound column is empty.
        if (bound != columnName && (alias.isEmpty() || bound != alias))
            continue;
        // The column that changed is checked, not the one the row is bound to: a change of
        // OBJ_ToNode_REF.OBJ_Key is read and checked under that name, and its result lands on the
        // OBJ_ToNode_REF row.
        const CValidator::ValidationResult result =
                checkRow(row, columnName, dataAccessor->readValue(columnName, false));
        if (validationResults.value(row) != result) {
            validationResults[row] = result;
            updateOverallValidationResult();
        }
        // Announced even if the result stayed the same, since the value has changed. The search
        // ends at the first matching row.
        const QModelIndex index = model->index(row);
        emit model->dataChanged(index, index, {});
        return;
    }
}

} // namespace Tavrin::AppLogic
