/*
 * Presents the columns of one domain object as rows of a form, reading and writing values through
 * a data accessor. The private object holds the state: the column proxies, one per row, the
 * validation results by row, and the modified flag. Edits enter through setData, where a handler
 * chosen by role does the write and may refuse it; validateModel checks all rows again. Without an
 * accessor there are no values to show, and edits are turned down.
 */
#include "libapplogic/cobjectcontentlistmodel.h"
#include "libapplogic/cobjectcontentlistmodelprivate.h"
#include "libapplogic/editmodelhandler.h"

#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"
#include "libprojectdb/accessors/stranghelper.h"
#include "libsharedbase/units/cbasetypeconversion.h"
#include "libtemplatemodels/ccolumnproxy.h"
#include "libtemplates/ctemplatecolumn.h"

#include <memory>

namespace Tavrin::AppLogic {

using Database::CBaseDomainObjectDataAccessor;
using ObjectContentListHandlers::EditModelHandler;

namespace {

const QString flowDirection = QStringLiteral("OBJ_FlowDir");
const QString shapeWktSuffix = QStringLiteral(".OBJ_Shape_WKT");

// The inspection's job fields stay editable although they lie behind a foreign key.
bool isJobField(const QString &bound)
{
    return bound == QLatin1String("INS_Job_FK.JOB_Number")
           || bound == QLatin1String("INS_Job_FK.JOB_Description")
           || bound == QLatin1String("INS_Job_FK.JOB_ContractNumber");
}

} // namespace

CObjectContentListModel::CObjectContentListModel(QObject *parent)
    : CObjectContentListModel(*new CObjectContentListModelPrivate(*this), parent)
{ }

CObjectContentListModel::CObjectContentListModel(CObjectContentListModelPrivate &dd,
                                                 QObject *parent)
    : CColumnListModel(dd, parent)
{ }

CObjectContentListModel::~CObjectContentListModel() = default;

CObjectContentListModelPrivate *CObjectContentListModel::d() const
{
    // Valid because both constructors hand the base a CObjectContentListModelPrivate; a derived
    // class has to pass one as well.
    return static_cast<CObjectContentListModelPrivate *>(d_ptr);
}

CBaseDomainObjectDataAccessor *CObjectContentListModel::dataAccessor() const
{
    return d()->dataAccessor;
}

void CObjectContentListModel::setDataAccessor(CBaseDomainObjectDataAccessor *accessor)
{
    d()->setDataAccessor(accessor);
    // Sent on each call, even when the accessor is the one already set.
    emit dataAccessorChanged();
}

bool CObjectContentListModel::dataModified() const
{
    return d()->dataModified;
}

void CObjectContentListModel::setDataModified(bool modified)
{
    d()->setDataModified(modified);
}

bool CObjectContentListModel::hasValidationErrors() const
{
    return d()->hasValidationErrors;
}

bool CObjectContentListModel::nameCheckPending() const
{
    return d()->nameCheckPending();
}

CValidator *CObjectContentListModel::validator() const
{
    return d()->validator;
}

QVector<CValidator::ValidationResult> CObjectContentListModel::validationResults() const
{
    return d()->validationResults;
}

QStringList CObjectContentListModel::getReferenceFields() const
{
    return d()->referenceFields;
}

QStringList CObjectContentListModel::getDependencyFields() const
{
    return d()->dependencyFields;
}

void CObjectContentListModel::setCatalogTemplate(
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    d()->setCatalogTemplate(catalogTemplate);
}

QHash<int, QByteArray> CObjectContentListModel::roleNames() const
{
    QHash<int, QByteArray> names = CColumnListModel::roleNames();
    names.insert({{RoleValidationResult, "modelData_ValidationResult"},
                  {RoleInputValue, "modelData_InputValue"},
                  {RoleInputEnabled, "modelData_InputEnabled"},
                  {RoleNewObjectReference, "modelData_NewObjectReference"},
                  {RoleDisplayFormat, "modelData_DisplayFormat"},
                  {RoleReferenceId, "modelData_RefId"},
                  {RoleBoundColumn, "modelData_BoundColumn"},
                  {RoleControlType, "modelData_ControlType"},
                  {RoleNameValue, "modelData_NameValue"}});
    return names;
}

Qt::ItemFlags CObjectContentListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A valid row is reported editable whatever its column says; whether its input is enabled is
    // told by RoleInputEnabled.
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QVariant CObjectContentListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // Also catches an invalid index, whose row is -1.
    if (row < 0 || row >= rowCount())
        return QVariant();
    // The column can be null, so the roles below test it before use.
    const Templates::CTemplateColumn *column = d()->columnFromIndex(row);
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    const QString bound = column ? column->boundColumn() : QString();
    switch (role) {
    case RoleValidationResult:
        // A row without a stored result reads as success.
        return int(d()->validationResults.value(row, CValidator::ValidationSuccess));
    case RoleInputValue: {
        if (!accessor || !column)
            return QVariant();
        const QVariant value = accessor->readValue(bound, false);
        // A null is passed on unconverted, so an unset value stays distinct from false.
        if (column->columnType() == Templates::CTemplateColumn::Boolean && value.isValid()
            && !value.isNull())
            return Base::CBaseTypeConversion::tavrinBoolToBool(value);
        // A read-only flow direction is never left empty.
        if (bound == flowDirection && column->isReadOnly() && value.isNull()) {
            // The 1 goes into the accessor as well as to the caller, so reading this role can
            // change the data. The modified flag is not set here.
            accessor->writeValue(flowDirection, 1);
            return 1;
        }
        return value;
    }
    case RoleInputEnabled:
        if (!column)
            return false;
        // Tested first, so the job fields stay enabled even where the template marks them
        // read-only.
        if (isJobField(bound))
            return true;
        // Locks the reference itself, such as INS_Job_FK. A field behind it, such as
        // INS_Job_FK.JOB_Number, does not end in _FK and follows its column's read-only flag,
        // unless it is a job field.
        if (bound.endsWith(QLatin1String("_FK")))
            return false;
        return !column->isReadOnly();
    case RoleDisplayFormat:
        // Only a date column has a display format; asking any other column logs a warning for
        // every row a form shows, and answers the same empty text.
        return column && column->columnType() == Templates::CTemplateColumn::Date
                       ? column->displayFormat()
                       : QString();
    case RoleTransferDataAllowed:
        return column ? column->isValueTransfer() : false;
    case RoleReferenceId: {
        if (!accessor || !column)
            return QVariant();
        const QVariant id = dataReferenceId(*column, accessor);
        // Where there is no reference id, the column's own value stands in. The test is isValid,
        // so a null that is a valid QVariant is returned as it is.
        return id.isValid() ? id : accessor->readValue(bound, false);
    }
    case RoleBoundColumn:
        return bound;
    case RoleControlType:
        return d()->proxies.at(row)->controlType();
    // RoleNewObjectReference and RoleNameValue have names in roleNames but no case here, so the
    // base model answers them.
    default:
        return CColumnListModel::data(index, role);
    }
}

QVariant CObjectContentListModel::dataReferenceId(const Templates::CTemplateColumn &column,
                                                  CBaseDomainObjectDataAccessor *accessor) const
{
    const QString bound = column.boundColumn();
    if (!accessor || !Database::StrangHelper::isKeyColumn(bound))
        return QVariant();
    // Reads the part before the first dot: INS_Job_FK for INS_Job_FK.JOB_Number. A name without a
    // dot is read whole.
    return accessor->readValue(bound.section(QLatin1Char('.'), 0, 0), true);
}

bool CObjectContentListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    const Templates::CTemplateColumn *column = d()->columnFromIndex(index.row());
    if (!accessor || !column)
        return false;
    // A handler serves a single edit and is freed on return. It gets all the proxies, not just the
    // edited column's.
    const std::unique_ptr<EditModelHandler> handler(
            EditModelHandler::getHandler(role, *column, value, accessor, d()->proxies));
    // Must run before isRefused is asked, as the outcome of the edit is known only afterwards.
    const bool changed = handler->exec();
    // An edit that changes nothing leaves the flag as it was; it is not cleared here.
    if (changed)
        d()->setDataModified(true);
    // Asked separately from changed: a refusal is recorded on the row even if nothing was written.
    // In the other branch the two input results are checked again against the value now held,
    // while other stored results are left for validateModel.
    if (handler->isRefused()) {
        d()->storeResult(index.row(), handler->refusal());
    } else if (d()->validationResults.value(index.row())
                       == CValidator::ValidationFailedIncorrectInput
               || d()->validationResults.value(index.row())
                          == CValidator::ValidationFailedNameTooLong) {
        // A refused entry stays flagged only until the row holds an acceptable value again.
        d()->storeResult(index.row(),
                         d()->checkRow(index.row(), column->boundColumn(),
                                       accessor->readValue(column->boundColumn(), false)));
    }
    return changed;
}

TemplateModels::CColumnProxy *CObjectContentListModel::columnProxyForColumnBound(
        const QString &boundColumn) const
{
    // Searches through data(), so the first row bound to the column wins. The result is null if no
    // row matches.
    for (int row = 0; row < rowCount(); ++row) {
        if (data(index(row), RoleBoundColumn).toString() == boundColumn)
            return data(index(row), InputTypeRole).value<TemplateModels::CColumnProxy *>();
    }
    return nullptr;
}

QVariantMap CObjectContentListModel::getSiblingColumns(const QString &referenceColumn) const
{
    QVariantMap siblings;
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    if (!accessor)
        return siblings;
    const QString prefix = referenceColumn + QLatin1Char('.');
    for (const TemplateModels::CColumnProxy *proxy : qAsConst(d()->proxies)) {
        const QString bound = proxy->column()->boundColumn();
        // Compared without the dot, so the row of the reference column itself is included too.
        if (!bound.startsWith(referenceColumn))
            continue;
        QString key = bound;
        // For INS_Job_FK the bound INS_Job_FK.JOB_Number gets the key JOB_Number. The reference's
        // own row has no dot to match and keeps its full name as key.
        key.remove(prefix);
        siblings.insert(key, accessor->readValue(bound, false));
    }
    return siblings;
}

void CObjectContentListModel::validateModel()
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    if (!accessor)
        return;
    bool anyChanged = false;
    for (int row = 0; row < d()->proxies.size(); ++row) {
        const QString bound = d()->proxies.at(row)->column()->boundColumn();
        const CValidator::ValidationResult result =
                d()->checkRow(row, bound, accessor->readValue(bound, false));
        // Rows whose result is unchanged send no signal, so validating again without a change is
        // silent.
        if (d()->validationResults.value(row) == result)
            continue;
        // QVector's operator[] does not grow the vector, so validationResults must already have an
        // entry for this row.
        d()->validationResults[row] = result;
        anyChanged = true;
        // An empty role list tells views that all roles may have changed.
        emit dataChanged(index(row), index(row), {});
    }
    // Worked out once after the loop, since a single row cannot settle the overall result.
    if (anyChanged)
        d()->updateOverallValidationResult();
}

void CObjectContentListModel::recheckNames()
{
    d()->forgetNameAnswers();
}

Database::CDomainObjectChangeSet CObjectContentListModel::getChangeSet() const
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    // Without an accessor the caller gets an empty change set.
    return accessor ? accessor->getChangeSet() : Database::CDomainObjectChangeSet();
}

void CObjectContentListModel::clearChanges()
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    if (!accessor)
        return;
    // The clear can alter values in many rows at once, so it is wrapped in a reset and views read
    // all of them again.
    beginResetModel();
    accessor->clearChanges();
    endResetModel();
}

// Collects the captions of empty references and of the columns that depend on them, and returns
// true if at least one pair was recorded. The two lists grow together, so equal positions in
// getReferenceFields and getDependencyFields belong together. Without an accessor the lists of the
// previous call are kept.
bool CObjectContentListModel::isEmptyRef()
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    if (!accessor)
        return false;
    d()->referenceFields.clear();
    d()->dependencyFields.clear();
    bool recorded = false;
    // The captions carry over from one pair to the next on purpose: a form lists the reference
    // row once, before the rows of the referenced object.
    QString referenceCaption;
    QString dependentCaption;
    const auto pairs = accessor->getEmptyRef();
    for (const auto &pair : pairs) {
        const QString &reference = pair.first;
        const QString &columnPart = pair.second;
        // An empty column part would be contained in any bound name and so match too much.
        if (columnPart.isEmpty())
            continue;
        for (const TemplateModels::CColumnProxy *proxy : qAsConst(d()->proxies)) {
            const QString bound = proxy->column()->boundColumn();
            // For the pair INS_Job_FK and JOB_Number, the row INS_Job_FK gives the reference
            // caption. The row INS_Job_FK.JOB_Number contains both parts, gives the dependent
            // caption and completes the entry.
            const bool both = bound.contains(columnPart) && bound.contains(reference);
            if (both)
                dependentCaption = proxy->caption();
            if (bound == reference)
                referenceCaption = proxy->caption();
            // Requiring both on this very row keeps a caption carried over from an earlier row
            // from being recorded again. Dependent fields are told apart by caption, so two
            // columns with the same caption give one entry.
            if (!referenceCaption.isEmpty() && !dependentCaption.isEmpty()
                && !d()->dependencyFields.contains(dependentCaption) && both) {
                d()->referenceFields.append(referenceCaption);
                d()->dependencyFields.append(dependentCaption);
                recorded = true;
            }
        }
    }
    return recorded;
}

bool CObjectContentListModel::seekAndSet(int seekRole, const QVariant &seekRoleValue, int setRole,
                                         const QVariant &setRoleValue)
{
    bool result = false;
    for (int row = 0; row < rowCount(); ++row) {
        // Does not stop at the first match: all matching rows are set, and the result is that of
        // the last one. Each row is tested just before its turn, so an earlier write can influence
        // whether a later row matches.
        if (data(index(row), seekRole) == seekRoleValue)
            result = setData(index(row), setRoleValue, setRole);
    }
    return result;
}

bool CObjectContentListModel::setColumn(const QString &columnBound, const QVariant &value)
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    if (!accessor)
        return false;
    const QVariant before = accessor->readValue(columnBound, false);
    accessor->writeValue(columnBound, value);
    // Reads back instead of comparing with the argument, so a write that leaves the stored value
    // as it was counts as no change. This path uses no edit handler, so no refusal is recorded for
    // the row.
    if (accessor->readValue(columnBound, false) == before)
        return false;
    d()->setDataModified(true);
    return true;
}

QVariant CObjectContentListModel::getValueByRoleValue(int roleToFindWith, const QVariant &roleValue,
                                                      int resultRole) const
{
    for (int row = 0; row < rowCount(); ++row) {
        // The first matching row decides. An invalid QVariant means that no row matched, or that
        // the row found has no value for resultRole.
        if (data(index(row), roleToFindWith) == roleValue)
            return data(index(row), resultRole);
    }
    return QVariant();
}

QVariant CObjectContentListModel::getValueByRoleValue(int roleToFindWith,
                                                      const QVariant &roleValue) const
{
    return getValueByRoleValue(roleToFindWith, roleValue, RoleInputValue);
}

void CObjectContentListModel::setSectionNodePositionShapeWKT(const QString &nodeRefColumn,
                                                             const QString &wkt)
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    if (!accessor || !accessor->projectObject())
        return;
    // Cuts at the first dot, so both A_FK and A_FK.B write to A_FK.OBJ_Shape_WKT. The model is
    // then marked modified without comparing old and new text.
    accessor->writeValue(nodeRefColumn.section(QLatin1Char('.'), 0, 0) + shapeWktSuffix, wkt);
    d()->setDataModified(true);
}

QVariant CObjectContentListModel::getSectionNodePositionShapeWKT(const QString &nodeRefColumn) const
{
    CBaseDomainObjectDataAccessor *accessor = d()->dataAccessor;
    // Nothing is cut off here, so pass the bare reference column: A_FK reads A_FK.OBJ_Shape_WKT.
    return accessor ? accessor->readValue(nodeRefColumn + shapeWktSuffix, false) : QVariant();
}

} // namespace Tavrin::AppLogic
