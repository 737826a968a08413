#include "libapplogic/cprojectpropertylistmodel.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectpropertylistmodelprivate.h"
#include "libapplogic/cprojectpropertylogic.h"
#include "libapplogic/cpropertyinputtype.h"

namespace Tavrin::AppLogic {

using Private = CProjectPropertyListModelPrivate;

CProjectPropertyListModel::CProjectPropertyListModel(QObject *parent)
    : CProjectPropertyListModel(CoreApplication::instance()
                                        ? CoreApplication::instance()->catalogTemplateRegistry()
                                        : nullptr,
                                parent)
{ }

CProjectPropertyListModel::CProjectPropertyListModel(
        CATManagement::CCatalogTemplateRegistry *registry, QObject *parent)
    : QAbstractListModel(parent)
{
    d = new CProjectPropertyListModelPrivate(*this, registry, nullptr);
}

CProjectPropertyListModel::~CProjectPropertyListModel()
{
    delete d;
}

int CProjectPropertyListModel::rowCount(const QModelIndex &parent) const
{
    // A list: its rows have no children.
    return parent.isValid() ? 0 : d->propertyCount();
}

QVariant CProjectPropertyListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= rowCount())
        return QVariant();
    const auto property = static_cast<Private::PropertyIndex>(row);
    switch (role) {
    case RoleColumnCaption: {
        const CPropertyInputType *type = d->inputType(property);
        return type ? type->caption() : QString();
    }
    case RoleInputType:
        return QVariant::fromValue<QObject *>(d->inputType(property));
    case RoleValidationResult:
        return int(d->validationResult(property));
    case RoleInputValue:
        return d->propertyValue(property);
    case RoleInputEnabled:
        return d->isInputEnabled(property);
    case RoleVisible:
        return d->isVisible(property);
    case RoleNewObjectReference:
        return QVariant();
    case RoleInputClient:
        return Private::isPropertyIndexClient(property);
    case RoleInputContractor:
        return Private::isPropertyIndexContractor(property);
    case RoleInputManager:
        return Private::isPropertyIndexManager(property);
    case RoleMapProjection:
        return property == Private::PropertyIndexProjection;
    case RoleMandatory:
        return d->isMandatory(property);
    case RoleInputComment:
        return property == Private::PropertyIndexComment;
    case RoleInputStudy:
        return property == Private::PropertyIndexProjectStudy;
    case RoleInputProjectDate:
        return property == Private::PropertyIndexProjectDate;
    case RoleInputSummary:
        return property == Private::PropertyIndexProjectSummary;
    case RoleInputDescription:
        return property == Private::PropertyIndexProjectDescription;
    default:
        return QVariant();
    }
}

bool CProjectPropertyListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != RoleInputValue)
        return false;
    return d->setPropertyValue(static_cast<Private::PropertyIndex>(index.row()), value);
}

Qt::ItemFlags CProjectPropertyListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QHash<int, QByteArray> CProjectPropertyListModel::roleNames() const
{
    return {{RoleColumnCaption, "modelData_ColumnCaption"},
            {RoleInputType, "modelData_InputType"},
            {RoleValidationResult, "modelData_ValidationResult"},
            {RoleInputValue, "modelData_InputValue"},
            {RoleInputEnabled, "modelData_InputEnabled"},
            {RoleVisible, "modelData_Visible"},
            {RoleNewObjectReference, "modelData_NewObjectReference"},
            {RoleInputClient, "modelData_isClientInput"},
            {RoleInputContractor, "modelData_isContractorInput"},
            {RoleInputManager, "modelData_isManagerInput"},
            {RoleMapProjection, "modelData_mapProjection"},
            {RoleMandatory, "modelData_Mandatory"},
            {RoleInputComment, "modelData_isComment"},
            {RoleInputStudy, "modelData_isStudy"},
            {RoleInputProjectDate, "modelData_isProjectDate"},
            {RoleInputSummary, "modelData_isSummary"},
            {RoleInputDescription, "modelData_isDescription"}};
}

bool CProjectPropertyListModel::hasValidationErrors() const
{
    return d->m_hasValidationErrors;
}

bool CProjectPropertyListModel::dataModified() const
{
    return d->m_dataModified;
}

void CProjectPropertyListModel::setDataModified(bool modified)
{
    d->setDataModified(modified);
}

bool CProjectPropertyListModel::simpleProjectOnly() const
{
    return d->m_simpleProjectOnly;
}

void CProjectPropertyListModel::setSimpleProjectOnly(bool simpleOnly)
{
    d->setSimpleProjectOnly(simpleOnly);
}

bool CProjectPropertyListModel::project3dAllowed() const
{
    return d->m_project3dAllowed;
}

void CProjectPropertyListModel::setProject3dAllowed(bool allowed)
{
    d->setProject3dAllowed(allowed);
}

bool CProjectPropertyListModel::isSimpleProject() const
{
    return d->isSimpleProject();
}

bool CProjectPropertyListModel::inEditMode() const
{
    return d->m_inEditMode;
}

void CProjectPropertyListModel::setInEditMode(bool editMode)
{
    if (editMode == d->m_inEditMode)
        return;
    d->setInEditMode(editMode);
    emit inEditModeChanged();
}

bool CProjectPropertyListModel::existingProject() const
{
    return d->m_hasLoadedProject;
}

bool CProjectPropertyListModel::isProjSystemCompatible() const
{
    return d->isProjSystemCompatible();
}

bool CProjectPropertyListModel::isPossibleToCreateProj() const
{
    const CProjectPropertyLogic *logic = d->m_logic;
    return logic->isSectionCatalogListAvailable() && logic->isSectionTemplateListAvailable()
           && logic->isLateralCatalogListAvailable() && logic->isLateralTemplateListAvailable()
           && logic->isNodeCatalogListAvailable() && logic->isNodeTemplateListAvailable();
}

bool CProjectPropertyListModel::isZDProject() const
{
    return d->isZDProject();
}

bool CProjectPropertyListModel::is3dproject() const
{
    return d->is3dproject();
}

Database::CDomainObjectChangeSet CProjectPropertyListModel::getChangeSet() const
{
    return d->m_logic->getChangeSet();
}

void CProjectPropertyListModel::validateModel()
{
    d->validateModel();
}

void CProjectPropertyListModel::updateProjectsList()
{
    d->updateProjectsList();
}

void CProjectPropertyListModel::setCountry(const QString &countryCode)
{
    if (!countryCode.isEmpty())
        d->setPropertyValue(Private::PropertyIndexCountry, countryCode);
}

bool CProjectPropertyListModel::showExtraProjectFields() const
{
    return d->isGlenmarProject();
}

CValidator *CProjectPropertyListModel::validator() const
{
    return d->m_validator;
}

QVector<CValidator::ValidationResult> CProjectPropertyListModel::validationResults() const
{
    return d->m_validationResults;
}

void CProjectPropertyListModel::setProjectAndJobData(
        const QSharedPointer<Database::CProjectObject> &project,
        const QSharedPointer<Database::CJobObject> &job)
{
    d->setProjectAndJobData(project, job);
}

void CProjectPropertyListModel::enable3DInspection(bool enable)
{
    d->enable3DInspection(enable);
}

void CProjectPropertyListModel::getLastProjectSetting()
{
    d->getLastProjectSetting();
}

void CProjectPropertyListModel::setLastProjectSetting() const
{
    d->setLastProjectSetting();
}

void CProjectPropertyListModel::updateValidationContextWithGlenmar(
        const QString &rootPath, const QString &currentProjectName)
{
    d->updateValidationContextWithGlenmar(rootPath, currentProjectName);
}

} // namespace Tavrin::AppLogic
