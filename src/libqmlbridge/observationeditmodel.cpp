/*
 * Keeps one observation under edit as a hash from column name to value and shows it as a flat
 * list: an optional open-defect row, then the catalog's menus, then the input parameters. Setting
 * the ids leads to loadData(), which starts a read on a pool thread; its answer comes back as a
 * queued call, fills the values and rebuilds the rows through updateModel(). Edits arrive in
 * setData(), change m_values and renew the text and the completeness. For storing, m_values is
 * compared with m_loadedValues, and lateral and node work joins the same change set. While
 * m_defectRead is set, the entry counts as incomplete.
 */
#include "libqmlbridge/observationeditmodel.h"

#include "libapplogic/coreapplication.h"
#include "libcatalog/catalog.h"
#include "libcatalog/cataloginputfield.h"
#include "libcatalog/catalogitem.h"
#include "libcatmanager/ccatalogdescriptor.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "liblogging/clogger.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cdatabasedataconversionhelper.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/models/continuousdefecthelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/poolreads.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libqmlbridge/observationphotoorchestrator.h"
#include "libsettings/appstate.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessenger.h"

#include <QQmlEngine>
#include <QSet>
#include <QTimer>

#include <QSqlRecord>
#include <mutex>
#include <utility>

using namespace Tavrin::Database;
using Tavrin::CatalogModels::CatalogItemParameterModel;
using Tavrin::CatalogModels::ObservationEditModelData;
using Tavrin::Catalogs::CatalogInputField;
using Tavrin::Logging::CLogger;

namespace Tavrin::QmlWrapper {

// Keys that contain "V_" are working values of the entry: getChanges() leaves them out of what is
// stored.
const QString ObservationEditModel::CONNECTION_NODE_KEY = QStringLiteral("V_ConnectionNodeKey");

namespace {

// The rows' objects live in shared pointers of the model. Script that reads one through
// `data()` would otherwise take it over, and the garbage collector would delete it.
template<typename T>
T *ownedHere(T *object)
{
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

const QString editModelLogSource = QStringLiteral("VideoOverlayLibrary");
const QString editModelContext =
        QStringLiteral("Tavrin.Merivane.CatalogModels.ObservationEditModel");
// This key and the next also contain "V_", so the typed names stay in m_values until the change
// set is built and are not written as columns.
const QString newLateralKey = QStringLiteral("V_NewLateralKey");
const QString endNodeKey = QStringLiteral("V_COL_ID_END_NODE");
const QString lateralColumn = QStringLiteral("OBS_LateralSection_REF");
const QString connectedNodeColumn = QStringLiteral("OBS_ConnectedNode_REF");
const QString code1Column = QStringLiteral("OBS_CD_Code1");
const QString code2Column = QStringLiteral("OBS_CD_Code2");
// For this catalog observationCode() puts the code together from several columns, and
// conditionalCopyToAnotherField() copies the class to two further columns.
const QString danDasLite = QStringLiteral("DAS_DANDAS-lite_DK_DAN_SEC");

void editModelLog(CLogger::LogLevel level, const QString &text)
{
    CLogger::logMessage(level, editModelLogSource, text);
}

// Without a translator instance the fallback is shown, so a message still has its words.
QString editModelText(const QString &key, const QString &fallback)
{
    const Translation::CTranslator *translator = Translation::CTranslator::instance();
    return translator ? translator->txt(editModelContext, key, fallback) : fallback;
}

// Two spellings stand for no id: the empty text and "-1", which cleanUp() enters. For an
// observation the two differ, since loadObservationData() takes the empty id as a new observation.
bool isNone(const QString &id)
{
    return id.isEmpty() || id == QLatin1String("-1");
}

// A list may offer a dash as its blank entry, so "-" and " - " count as nothing chosen, like the
// empty text.
bool blankOrDash(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() || text.trimmed() == QLatin1String("-");
}

// In these catalogs addAdditionalParameters() adds a damage class row when the catalog has brought
// no OBS_RateValue parameter itself.
const QSet<QString> &damageClassCatalogs()
{
    static const QSet<QString> keys{QStringLiteral("EN13508_NEN13508-2-2020_NL_NLD_SEC"),
                                    QStringLiteral("EN13508_NEN3399-2015_NL_NLD_SEC"),
                                    QStringLiteral("EN13508_NEN3399_NL_NLD_SEC"),
                                    QStringLiteral("EN13508_FRANCE_F_FRE_SEC"),
                                    QStringLiteral("EN13508_A1-2011_F_FRE_SEC"),
                                    QStringLiteral("NORVAR_RAPPORT-145_N_NOR_SEC"),
                                    QStringLiteral("NORVAR_RAPPORT-234_N_NOR_SEC")};
    return keys;
}

// Catalog items that take a USB photo also outside the two catalogs that usbPhotoAllowed() admits
// as a whole.
const QSet<QString> &usbPhotoItems()
{
    static const QSet<QString> ids{QStringLiteral("eda8f7d0-4a49-4660-b07b-a09f955fbc34"),
                                   QStringLiteral("13304a6d-f6bb-4771-897c-9759b0f538a5")};
    return ids;
}

// The continuous-defect code: the prefix and the number with two digits at least.
QString defectCode(const QString &prefix, int number)
{
    // Prefix "A" with 7 gives "A07", with 12 "A12". The number is taken back with mid(1), which
    // counts on a prefix of one character.
    return prefix + (number < 10 ? QStringLiteral("0") : QString()) + QString::number(number);
}

// Null without a template, without its "grid_so" view or without the column. Callers must then
// supply a caption of their own or leave the row out.
Templates::CTemplateColumn *gridColumn(
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate, const QString &column)
{
    if (!catalogTemplate)
        return nullptr;
    Templates::CProgramView *view = catalogTemplate->programViewByKey(QStringLiteral("grid_so"));
    return view ? view->column(column) : nullptr;
}

} // namespace

// A read of the entry on the pool, handed back to the model that asked while it still waits: on
// opening, the open defects and a stored observation's own record; on the choice of a defect to
// close, its opening observation's record.
struct ObservationEditModel::DefectRead
{
    // Guards the fields between the pool thread and the model. It is held while the answer is
    // posted, so the model cannot be destroyed between the test of the owner and the call on it.
    std::mutex mutex;
    // Null once the answer is no longer wanted: the read was replaced or dropped, its answer has
    // arrived, or the model is gone.
    ObservationEditModel *owner = nullptr;
    // True for the read of a chosen defect's opening observation. onOpenDefectsRead() then passes
    // on the record and leaves the list of open defects as it is.
    bool opening = false;
    QList<OpenContinuousDefectModelItem> defects;
    QHash<QString, QVariant> record;
    // The readable key of the connected node or, without one, of the lateral that the record
    // refers to. It is read on the pool so that applying the record needs no further statement.
    QVariant referenceKey;
    // Photo slots count from 1: slot 1 is at index 0, slot 2 at index 1.
    QString photoPaths[2];
};

ObservationEditModel::ObservationEditModel(QObject *parent)
    : QAbstractListModel(parent), m_openDefects(QSharedPointer<OpenContinuousDefectModel>::create())
{
    // Created before the connections below and before setupDomainObjects(), which hands it the
    // project.
    m_photoOrchestrator = new ObservationPhotoOrchestrator(this, this);
    connect(&m_dataProvider, &CatalogModels::CatalogObservationModelDataProvider::catalogChanged,
            this, &ObservationEditModel::updateModel);
    connect(&m_lateralHelper, &LateralSectionConnectionHelper::lateralReady, this,
            &ObservationEditModel::lateralReady);
    connect(m_photoOrchestrator, &ObservationPhotoOrchestrator::pendingUSBPhotoChanged, this,
            &ObservationEditModel::pendingUSBPhotoChanged);
    connect(m_photoOrchestrator, &ObservationPhotoOrchestrator::stateChanged, this,
            &ObservationEditModel::photoCoordinatorStateChanged);
    // Passed on so that the screens can tell the operator.
    connect(m_photoOrchestrator, &ObservationPhotoOrchestrator::photoProcessingError, this,
            &ObservationEditModel::photoProcessingError);
    setupDomainObjects();
}

ObservationEditModel::~ObservationEditModel()
{
    // Taking the mutex waits for a pool thread that is just posting its answer. One that comes
    // later finds no owner and posts nothing, and a call already queued is discarded by Qt
    // together with its receiver.
    if (m_defectRead) {
        std::lock_guard<std::mutex> lock(m_defectRead->mutex);
        m_defectRead->owner = nullptr;
    }
    // updateModel() reaches into the photo orchestrator, so the catalog's signal is cut before the
    // orchestrator is deleted.
    disconnect(&m_dataProvider, &CatalogModels::CatalogObservationModelDataProvider::catalogChanged,
               this, &ObservationEditModel::updateModel);
    delete m_photoOrchestrator;
    m_photoOrchestrator = nullptr;
}

// --- rows ---------------------------------------------------------------------------------

ObservationEditModel::RowKind ObservationEditModel::rowKind(int row, int *position) const
{
    // Sets *position for menu and parameter rows alone; for the others the caller's value stays.
    // With a defect row, 2 menus and 3 parameters, row 0 is the defect, rows 1 and 2 are menus 0
    // and 1, and rows 3 to 5 are parameters 0 to 2.
    if (row < 0 || row >= rowCount())
        return RowKind::None;
    int menuIndex = row;
    if (hasDefectRow()) {
        if (row == 0)
            return RowKind::Defect;
        --menuIndex;
    }
    if (menuIndex < m_modelData.menuModels.size()) {
        *position = menuIndex;
        return RowKind::Menu;
    }
    *position = menuIndex - m_modelData.menuModels.size();
    return RowKind::Parameter;
}

int ObservationEditModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_modelData.parameterModels.size() + m_modelData.menuModels.size()
           + (hasDefectRow() ? 1 : 0);
}

// A photo row gets the same flags as the others; that it is read-only is told through
// RoleReadOnly.
Qt::ItemFlags ObservationEditModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

// QML finds the roles by these names, so a renamed one shows up as an undefined value at run time
// and not as a build error.
QHash<int, QByteArray> ObservationEditModel::roleNames() const
{
    return {{RoleCatalogModel, "modelData_CatalogModel"},
            {RoleMenuCaption, "modelData_MenuCaption"},
            {RoleNavigationEntryType, "modelData_NavigationEntryType"},
            {RoleInputType, "modelData_InputType"},
            {RoleInputValue, "modelData_InputValue"},
            {RoleInputValid, "modelData_InputValid"},
            {RoleMandatoryInputValid, "modelData_MandatoryInputValid"},
            {RoleInputValidHint, "modelData_InputValidHint"},
            {RoleInputMandatory, "modelData_InputMandatory"},
            {RoleNewObjectKey, "modelData_NewObjectKey"},
            {RoleMeasurementType, "modelData_MeasurementType"},
            {RoleInputStep, "modelData_InputStep"},
            {RoleReadOnly, "modelData_ReadOnly"},
            {RoleIsPhotoParameter, "modelData_IsPhotoParameter"}};
}

QVariant ObservationEditModel::parameterValue(const ParameterPointer &parameter) const
{
    return m_values.value(parameter->boundColumn());
}

// Turns the stored value into what the row's editor shows: the end node's name from its working
// key, a reference as its readable key, a list value as its position, and anything else unchanged.
QVariant ObservationEditModel::parameterInputValue(const ParameterPointer &parameter) const
{
    const QVariant value = parameterValue(parameter);
    if (parameter->m_isEndNode)
        return m_values.value(endNodeKey);
    if (parameter->inputType() == Shared::CInputType::InputTypeAutocomplete && !value.isNull()) {
        // A new lateral has no row in the database until the observation is stored, so the typed
        // name is shown and no lookup is made.
        if (m_values.contains(newLateralKey))
            return m_values.value(newLateralKey);
        return getReferenceKey(value.toString(), parameter->boundColumn());
    }
    if (parameter->hasList()) {
        const int index = parameter->listIndexFromValue(value);
        if (index >= 0)
            return index;
        // A value that the list does not hold shows as the first entry in a mandatory list and as
        // no selection in an optional one. This touches the display alone: m_values keeps what it
        // has, and the validity roles judge that.
        return parameter->isMandatory() ? QVariant(0) : QVariant();
    }
    return value;
}

int ObservationEditModel::measurementTypeOf(quint64 flags)
{
    // The first flag set decides; bits 29 and 34 mark values measured by no assistant.
    static const std::pair<int, PhotoAssistantOptions> order[] = {
            {28, WaterLevel},   {33, CrackWidth},       {29, None},          {30, CrossSection},
            {31, BendAngle},    {32, LateralAngle},     {34, None},          {35, LateralDiameter},
            {36, PipeDiameter}, {8, ClockPositionFrom}, {9, ClockPositionTo}};
    // The order of the table counts, not the order of the bits: with bits 8 and 28 both set the
    // result is WaterLevel, because 28 stands first.
    for (const auto &[bit, type] : order) {
        if (flags & (quint64(1) << bit))
            return type;
    }
    return None;
}

QVariant ObservationEditModel::data(const QModelIndex &index, int role) const
{
    int position = -1;
    const RowKind kind = index.isValid() ? rowKind(index.row(), &position) : RowKind::None;
    // Defect rows, menu rows and invalid indexes give neutral answers to the roles made for
    // parameters, so a delegate may ask any row for any role.
    if (kind != RowKind::Parameter) {
        switch (role) {
        case RoleInputValid:
        case RoleMandatoryInputValid:
        case RoleInputValidHint:
            return true;
        case RoleInputMandatory:
        case RoleReadOnly:
        case RoleIsPhotoParameter:
            return false;
        case RoleMeasurementType:
            return 0;
        default:
            break;
        }
        if (kind == RowKind::Defect) {
            switch (role) {
            case RoleCatalogModel:
                return QVariant::fromValue<QAbstractItemModel *>(ownedHere(m_openDefects.data()));
            case RoleMenuCaption:
                return editModelText(QStringLiteral("TxtLabelContinuousDefectToClose"),
                                     QStringLiteral("Continuous defect to close"));
            case RoleNavigationEntryType:
                return NavigationEntryTypeMenu;
            case RoleInputValue:
                // The choice is kept as a unique id and its position is looked up here, because
                // positions may shift when the list of open defects is set again.
                return m_openDefects->getOpenDefectItemIndex(m_defectToClose.m_uniqueId);
            default:
                return QVariant();
            }
        }
        if (kind == RowKind::Menu) {
            const auto &menu = m_modelData.menuModels.at(position);
            switch (role) {
            case RoleCatalogModel:
                return QVariant::fromValue<QAbstractItemModel *>(ownedHere(menu.data()));
            case RoleMenuCaption:
                return menu->caption();
            case RoleNavigationEntryType:
                return NavigationEntryTypeMenu;
            case RoleInputValue:
                // A menu without a choice gives an invalid value, not -1, so that the view does
                // not take it for a position.
                return menu->getSelectedIndex() >= 0 ? QVariant(menu->getSelectedIndex())
                                                     : QVariant();
            default:
                return QVariant();
            }
        }
        return QVariant();
    }
    const ParameterPointer &parameter = m_modelData.parameterModels.at(position);
    const QVariant value = parameterValue(parameter);
    // Photo rows are known by the prefix of their column; this answer serves both RoleReadOnly and
    // RoleIsPhotoParameter.
    const bool photo =
            parameter->boundColumn().startsWith(ObservationPhotoOrchestrator::PHOTO_SLOT_PREFIX);
    switch (role) {
    case RoleMenuCaption:
        return parameter->caption();
    case RoleNavigationEntryType:
        if (parameter->inputType() == Shared::CInputType::InputTypeAutocomplete)
            return NavigationEntryTypeAutocomplete;
        if (parameter->boundColumn() == QLatin1String("OBS_Memo"))
            return NavigationEntryTypeRemarks;
        return NavigationEntryTypeInputType;
    case RoleInputType:
        return QVariant::fromValue<Shared::CInputType *>(ownedHere(parameter.data()));
    case RoleInputValue:
        return parameterInputValue(parameter);
    case RoleInputValid:
        // A lateral is judged by the loop test made when it was chosen, not by its text.
        if (parameter->boundColumn() == lateralColumn)
            return m_isLateralConnValid;
        // A mandatory list left blank or at a dash is unfilled whatever the parameter's own
        // validator would say to the text.
        if (parameter->hasList() && parameter->isMandatory() && blankOrDash(value))
            return false;
        return parameter->isValid(value.toString());
    case RoleMandatoryInputValid:
        // Looser than RoleInputValid: an optional row passes with any content, and a mandatory
        // list passes with any entry that is not blank. A mandatory field outside a list still
        // goes through its validator.
        if (parameter->hasList())
            return !(parameter->isMandatory() && blankOrDash(value));
        return parameter->isMandatory() ? parameter->isValid(value.toString()) : true;
    case RoleInputValidHint:
        if (parameter->boundColumn() == lateralColumn)
            return true;
        return parameter->validatorHint();
    case RoleInputMandatory:
        return parameter->isMandatory();
    case RoleMeasurementType:
        return measurementTypeOf(parameter->typeFlags());
    case RoleInputStep:
        return parameter->step();
    case RoleReadOnly:
    case RoleIsPhotoParameter:
        return photo;
    default:
        return QVariant();
    }
}

// Takes the edits of the screens, one branch for each kind of row. The result does not tell
// whether something changed: an ignored role or an unchanged value returns true, while an edit of
// the end node returns false even when it was taken.
bool ObservationEditModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.row() < 0)
        return true;
    int position = -1;
    const RowKind kind = rowKind(index.row(), &position);
    if (kind == RowKind::Parameter && role == RoleNewObjectKey) {
        const ParameterPointer &parameter = m_modelData.parameterModels.at(position);
        if (parameter->boundColumn() != lateralColumn)
            return true;
        // The lateral is still to be created, so it and its node get fresh ids now. The typed name
        // goes under two working keys, one for showing and creating the lateral and one for the
        // observation text and its node key.
        m_values.insert(lateralColumn, CGuidHelper::createGuid());
        m_values.insert(connectedNodeColumn, CGuidHelper::createGuid());
        m_values.insert(newLateralKey, value.toString());
        m_values.insert(CONNECTION_NODE_KEY, value.toString());
        // A fresh id cannot occur among the parents of the current section, so no loop test is
        // made.
        m_isLateralConnValid = true;
        emit isLateralConnValidChanged();
        setDataModified(true);
        emit dataChanged(index, index);
        updateDisplayedValues();
        return true;
    }
    if (role != RoleInputValue || kind == RowKind::None)
        return true;
    if (kind == RowKind::Defect) {
        const OpenContinuousDefectModelItem chosen =
                m_openDefects->getOpenDefectItem(value.toInt());
        // Choosing the same defect again must not replace the entered values with those of its
        // opening observation once more.
        if (chosen.m_uniqueId != m_defectToClose.m_uniqueId) {
            m_defectToClose = chosen;
            updateContinuousDetectData();
            setDataModified(true);
            emit paramChanged();
        }
        return true;
    }
    if (kind == RowKind::Menu) {
        // updateModel() below replaces the list of menus. The copied pointer keeps this menu alive
        // until the branch ends.
        const auto menu = m_modelData.menuModels.at(position);
        const int choice = value.toInt();
        if (choice == menu->getSelectedIndex())
            return true;
        const QString key = menu->getListItem(choice).key().toString();
        const bool same = key == m_modelData.catalogItemId;
        m_modelData.catalogItemId = key;
        // The values of the former item do not carry over; the rebuild enters the defaults of the
        // new one. m_loadedValues stays, so getChanges() still compares with what the database
        // holds.
        m_values.clear();
        updateModel();
        setDataModified(true);
        emit paramChanged();
        if (!same)
            emit currentItemChanged();
        return true;
    }
    const ParameterPointer parameter = m_modelData.parameterModels.at(position);
    // The end node is not a column of the observation. Its name waits under a working key until
    // handleCreateNode() uses it, so it must not reach the column handling below.
    if (parameter->m_isEndNode) {
        if (!parameter->hasList() && m_values.value(endNodeKey) != value) {
            m_values.insert(endNodeKey, value);
            emit dataChanged(index, index);
            updateDisplayedValues();
            setDataModified(true);
            emit paramChanged();
        }
        return false;
    }
    const QString column = parameter->boundColumn();
    if (column.trimmed().isEmpty()) {
        editModelLog(CLogger::Error, QStringLiteral("Field column bound is empty."));
        return false;
    }
    QVariant newValue = value;
    if (parameter->hasList()) {
        // A list editor hands over a position, while the column stores the value of the entry at
        // that position.
        newValue = parameter->valueFromListIndex(value.toInt());
    } else if ((parameter->inputType() == Shared::CInputType::InputTypeInteger
                || parameter->inputType() == Shared::CInputType::InputTypeDecimal)
               && !parameter->isMandatory()) {
        // An emptied optional number is entered as an invalid QVariant, so that it is stored as no
        // value and not as an empty text.
        newValue = value.toString().trimmed().isEmpty() ? QVariant() : value;
    }
    // Asking for the column first matters: an absent column also compares equal to an invalid new
    // value, and without the test the emptied field would not be entered and would get its default
    // back on the next rebuild.
    if (m_values.contains(column) && m_values.value(column) == newValue)
        return true;
    m_values.insert(column, newValue);
    if (column == lateralColumn && !newValue.isNull()) {
        // Choosing an existing lateral takes its key and its node from the database. The name
        // typed for a new one is removed below, since parameterInputValue() would otherwise go on
        // showing it.
        m_values.insert(CONNECTION_NODE_KEY, getReferenceKey(newValue.toString(), lateralColumn));
        m_values.insert(connectedNodeColumn, getConnecteNode(newValue.toString()));
        m_values.remove(newLateralKey);
        m_isLateralConnValid = !latConnHasLoop(newValue);
        emit isLateralConnValidChanged();
    }
    // Gets the value as the editor sent it, because the copy of OBS_Class turns a list position
    // into its value itself.
    conditionalCopyToAnotherField(parameter, value);
    emit dataChanged(index, index);
    updateDisplayedValues();
    setDataModified(true);
    emit paramChanged();
    return true;
}

// The index counts parameters alone and is moved past the rows above them: with a defect row and 2
// menus, parameter 0 is row 3.
void ObservationEditModel::parameterRowChanged(int parameterIndex)
{
    const int row = parameterIndex + m_modelData.menuModels.size() + (hasDefectRow() ? 1 : 0);
    emit dataChanged(index(row), index(row));
}

// --- rebuilding ---------------------------------------------------------------------------

bool ObservationEditModel::allMenuItemsSelected() const
{
    // No menus at all counts as not selected, so the additional rows and the USB photos wait until
    // the catalog has brought its menus.
    if (m_modelData.menuModels.isEmpty())
        return false;
    for (const auto &menu : m_modelData.menuModels) {
        if (menu->getSelectedIndex() == -1)
            return false;
    }
    return true;
}

// Rebuilds the rows for the current item. It runs after a change of catalog, code, item or defect,
// and again when a read has come in.
void ObservationEditModel::updateModel()
{
    const Catalogs::CatalogSptr catalog = m_dataProvider.getCatalog();
    // Without a catalog the present rows stay. The provider's catalogChanged signal calls this
    // method again.
    if (!catalog)
        return;
    m_textProvider.setCatalog(catalog);
    // While a defect is being closed, the provider is told so and can offer the choices for
    // closing.
    const bool closing = !m_defectToClose.m_continuousDefectCode.isEmpty();
    // The item id comes first. The code is used just when it is set and the id is empty, as after
    // setObservationCode(); with both empty the request goes out with the empty id.
    const ObservationEditModelData data =
            (!m_modelData.catalogItemId.isEmpty() || m_modelData.observationCode.isEmpty())
                    ? m_dataProvider.getDataForCatalogById(m_modelData.catalogItemId, closing)
                    : m_dataProvider.getDataForCatalogByCode(m_modelData.observationCode, closing);
    updateModelData(data);
    emit modelUpdated();
    emit currentItemChanged();
}

void ObservationEditModel::updateModelData(const ObservationEditModelData &data)
{
    // The defaults are entered before the reset ends, because the views read the rows anew at that
    // moment and would otherwise see empty fields.
    beginResetModel();
    m_modelData.menuModels = data.menuModels;
    m_modelData.parameterModels = data.parameterModels;
    m_modelData.observationCode = data.observationCode;
    m_modelData.catalogItemId = data.catalogItemId;
    if (const Catalogs::CatalogSptr catalog = m_dataProvider.getCatalog()) {
        const auto item = catalog->getCatalogItems().value(data.catalogItemId);
        // The column takes the flags as an unsigned 32-bit number, so bits 32 and above are left
        // out.
        if (item)
            m_values.insert(QStringLiteral("OBS_CodeTypeFlags"),
                            QString::number(quint32(item->typeFlags())));
    }
    // The order of these steps counts. The additional rows need the new menus and parameters, the
    // remark's default can be cleared once its row exists, and defaultValues() copies the defaults
    // into m_values last.
    addAdditionalParameters();
    clearRemarkDefaultParam();
    m_values.insert(QStringLiteral("OBS_OpCode"), m_modelData.observationCode);
    m_values.insert(QStringLiteral("OBS_Code_REF"), m_modelData.catalogItemId);
    defaultValues();
    endResetModel();
    updateDisplayedValues();
    emit paramChanged();
    emit hasWaterLevelChanged();
}

void ObservationEditModel::defaultValues()
{
    for (const ParameterPointer &parameter : qAsConst(m_modelData.parameterModels)) {
        // A column that is present but holds no value counts as entered, so a field emptied by the
        // operator stays empty through a rebuild.
        if (!m_values.contains(parameter->boundColumn()))
            m_values.insert(parameter->boundColumn(), parameter->defaultValue());
        // Only where nothing is typed yet: a rebuild (a photo added, say) keeps the end node.
        if (parameter->m_isEndNode && m_values.value(endNodeKey).toString().isEmpty())
            m_values.insert(endNodeKey, parameter->defaultValue());
    }
}

// To be called after a change of m_values. It makes the observation text anew and puts it among
// the values, so that it is stored like any other column. The completeness is signalled on a
// change, the code and the text at each call.
void ObservationEditModel::updateDisplayedValues()
{
    const QString text = isNodeInspectionActive()
                                 ? m_textProvider.generateObservationTextForNodeObservation(
                                         m_values, m_modelData.catalogItemId)
                                 : m_textProvider.generateObservationTextForPipeObservation(
                                         m_values, m_modelData.catalogItemId);
    m_values.insert(QStringLiteral("OBS_Observation"), text);
    const bool complete = areRequiredFieldsFilled();
    if (complete != m_inputComplete) {
        m_inputComplete = complete;
        emit inputCompleteChanged();
    }
    emit observationCodeChanged();
    emit observationTextChanged();
}

bool ObservationEditModel::areRequiredFieldsFilled()
{
    // Until the open defects are in, a closing observation would be stored without its defect.
    if (m_defectRead)
        return false;
    if (m_modelData.parameterModels.isEmpty()) {
        editModelLog(CLogger::Debug,
                     QStringLiteral("Required fields not filled - parameters count = 0"));
        return false;
    }
    // Optional rows are validated too: an invalid text in one of them keeps the entry incomplete
    // just as a missing mandatory value does. The first failure ends the check and is logged with
    // its column.
    for (const ParameterPointer &parameter : qAsConst(m_modelData.parameterModels)) {
        const QString text = m_values.value(parameter->boundColumn()).toString();
        if (!parameter->isValid(text)) {
            editModelLog(CLogger::Info,
                         QStringLiteral("Required fields not filled - boundColumn:%1 caption:%2 "
                                        "isMandatory:%3 value:%4 isValid:0")
                                 .arg(parameter->boundColumn(), parameter->caption())
                                 .arg(parameter->isMandatory() ? 1 : 0)
                                 .arg(text));
            return false;
        }
    }
    return true;
}

// --- properties ---------------------------------------------------------------------------

QString ObservationEditModel::observationText() const
{
    return m_values.value(QStringLiteral("OBS_Observation")).toString();
}

// For one catalog the class and two characteristics are appended up to the first empty one. Code
// "AB" with class "2", an empty OBS_Char1 and "X" in OBS_Char2 gives "AB2", since a part after a
// gap would be read as the part before it.
QString ObservationEditModel::observationCode() const
{
    QString code = m_modelData.observationCode;
    if (currentCatalogKey() != danDasLite)
        return code;
    for (const char *column : {"OBS_Class", "OBS_Char1", "OBS_Char2"}) {
        const QString part = m_values.value(QLatin1String(column)).toString();
        if (part.isEmpty())
            break;
        code += part;
    }
    return code;
}

void ObservationEditModel::setObservationCode(const QString &code)
{
    // The id must be empty for updateModel() to go by the code. updateModelData() then enters the
    // id that the catalog gives for it.
    m_modelData.catalogItemId = QString();
    m_modelData.observationCode = code;
    emit currentItemChanged();
    emit observationCodeChanged();
    updateModel();
}

void ObservationEditModel::setCurrentItemId(const QString &id)
{
    // Pending USB photos belong to the item they were taken for, so a change from one item to
    // another drops them. The first choice, while m_lastItemId is empty, keeps them.
    if (!m_lastItemId.isEmpty() && m_lastItemId != id
        && (m_photoOrchestrator->hasPendingUSBPhotoForSlot(1)
            || m_photoOrchestrator->hasPendingUSBPhotoForSlot(2))) {
        m_photoOrchestrator->clearPendingUSBPhotoForSlot(1);
        m_photoOrchestrator->clearPendingUSBPhotoForSlot(2);
    }
    m_lastItemId = id;
    m_modelData.catalogItemId = id;
    // A code left over from the former item would contradict the new id; updateModelData() enters
    // the one that belongs to it.
    m_modelData.observationCode = QString();
    emit currentItemChanged();
    updateModel();
}

void ObservationEditModel::setDataModified(bool modified)
{
    if (modified == m_dataModified)
        return;
    m_dataModified = modified;
    emit dataModifiedChanged();
}

void ObservationEditModel::setIsNewObservation(bool isNew)
{
    if (isNew == m_isNewObservation)
        return;
    m_isNewObservation = isNew;
    emit isNewObservationChanged();
}

// The decision is used when handleCreateNode() adds the end node to the change set. The signal
// goes out even when the value is the same.
void ObservationEditModel::setStructureRenamingAllowed(bool allowed)
{
    m_structureRenamingAllowed = allowed;
    emit structureRenamingAllowedChanged();
}

bool ObservationEditModel::hasLateralConnection() const
{
    return m_dataProvider.isLateralConnection(m_modelData.catalogItemId);
}

// Empty without the application, its registry or a descriptor. Callers compare the result with
// fixed keys, so an unknown catalog gets none of the special treatment.
QString ObservationEditModel::currentCatalogKey() const
{
    AppLogic::CoreApplication *application = AppLogic::CoreApplication::instance();
    if (!application || !application->catalogTemplateRegistry())
        return QString();
    const CATManagement::CCatalogDescriptor *descriptor =
            application->catalogTemplateRegistry()->catalogByUniqueId(
                    m_dataProvider.getCatalogId());
    return descriptor ? descriptor->key() : QString();
}

bool ObservationEditModel::usbPhotoAllowed() const
{
    // The item is settled once a choice is made in each menu; before that no USB photo is offered.
    if (!allMenuItemsSelected())
        return false;
    const QString key = currentCatalogKey();
    // In these two catalogs the item does not matter; in the others the list of items decides.
    if (key == QLatin1String("CUSTOM_GLENMAR_A_DEU_SEC")
        || key == QLatin1String("CUSTOM_GLENMAR_A_DEU_NOD"))
        return true;
    return usbPhotoItems().contains(m_modelData.catalogItemId);
}

// Empty without a project or template manager. addCatalogFieldParameter() then adds no row.
QSharedPointer<Templates::CCatalogTemplate> ObservationEditModel::currentTemplate() const
{
    AppLogic::CoreApplication *application = AppLogic::CoreApplication::instance();
    if (!m_project || !application || !application->templateManager())
        return {};
    return application->templateManager()->getTemplateFromCache(m_project->templateID());
}

// False also while no inspection is set, so the pipe's tables and columns are the default.
bool ObservationEditModel::isNodeInspectionActive() const
{
    return m_inspection && m_inspection->objectType() == ObjectTypeNodeInspection;
}

QString ObservationEditModel::getObservationDataQuery() const
{
    return isNodeInspectionActive() ? QStringLiteral("SELECT * FROM NODOBS WHERE OBS_PK = :id")
                                    : QStringLiteral("SELECT * FROM SECOBS WHERE OBS_PK = :id");
}

// Table and column names cannot be bound in SQL, so they are put into the text and must come from
// the table descriptors. The id alone is bound.
QString ObservationEditModel::getKeyQueryForTableType(DBTableType tableType)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id")
            .arg(CTableDescriptors::keyFieldFromTable(tableType),
                 CTableDescriptors::tableNameFromTableType(tableType),
                 CTableDescriptors::primaryKeyFieldFromTable(tableType));
}

QVariant ObservationEditModel::runSingleValue(const QString &statement, const QString &id) const
{
    return m_lookup.firstValue(projectDatabase(), statement, id);
}

// For the model's own thread: it goes through m_lookup, which keeps the statement prepared between
// calls. The pool side uses readReferenceKey().
QVariant ObservationEditModel::getReferenceKey(const QString &referenceId,
                                               const QString &referenceColumn) const
{
    const DBTableType type = CTableDescriptors::queryExternalTableTypeFromRefName(referenceColumn);
    // Names only from the descriptors: an unknown column gives no statement at all.
    if (CTableDescriptors::tableNameFromTableType(type).isEmpty()
        || CTableDescriptors::keyFieldFromTable(type).isEmpty())
        return QVariant();
    return runSingleValue(getKeyQueryForTableType(type), referenceId);
}

// --- operations for QML -------------------------------------------------------------------

QVariant ObservationEditModel::distanceValue() const
{
    return m_values.value(distanceColumn());
}

QVariant ObservationEditModel::getValueByRoleValue(int roleToFindWith,
                                                   const QVariant &roleValue) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (data(index(row), roleToFindWith) == roleValue)
            return data(index(row), RoleInputValue);
    }
    return QVariant();
}

void ObservationEditModel::seekAndSet(int roleToFindWith, const QVariant &valueToFind,
                                      int roleToSetWith, const QVariant &valueToSet)
{
    // Sets all matching rows, not just the first. Setting a menu rebuilds the list, so the row
    // count is asked again on each round and must not be taken once before the loop.
    for (int row = 0; row < rowCount(); ++row) {
        if (data(index(row), roleToFindWith) == valueToFind)
            setData(index(row), valueToSet, roleToSetWith);
    }
}

// The column of the first parameter row with this measurement type, or an empty text. Other kinds
// of row answer 0 for that role, which is why the row's kind is tested first.
QString ObservationEditModel::getBoundColumnForMeasurementType(int measurementType) const
{
    for (int row = 0; row < rowCount(); ++row) {
        int position = -1;
        if (rowKind(row, &position) == RowKind::Parameter
            && data(index(row), RoleMeasurementType).toInt() == measurementType)
            return m_modelData.parameterModels.at(position)->boundColumn();
    }
    return QString();
}

bool ObservationEditModel::hasParameterWithBoundColumn(const QString &boundColumn) const
{
    return hasParameter(boundColumn);
}

// The first match in the provider's order, or an empty text when no item carries the flag.
QString ObservationEditModel::findObservationIdByFlag(int flag)
{
    const QVector<QString> ids = m_dataProvider.findObservationIdByFlag(flag);
    return ids.isEmpty() ? QString() : ids.first();
}

QVariantMap ObservationEditModel::buildObservationPhotoFlowResult(const QVariant &observation,
                                                                  bool livePhotoRequested)
{
    // The orchestrator builds the result, and this model is added so that the receiver can go on
    // working with the same entry.
    QVariantMap result = m_photoOrchestrator->buildFlowResult(observation, livePhotoRequested);
    result.insert(QStringLiteral("model"), QVariant::fromValue<QObject *>(this));
    return result;
}

// --- photo operations ---------------------------------------------------------------------

void ObservationEditModel::addPendingUSBPhoto(const QString &photoPath)
{
    m_photoOrchestrator->addPendingUSBPhoto(photoPath);
}

void ObservationEditModel::clearPendingUSBPhotoForSlot(int slot)
{
    m_photoOrchestrator->clearPendingUSBPhotoForSlot(slot);
}

void ObservationEditModel::clearPendingPhotoForSlot(int slot)
{
    m_photoOrchestrator->clearPendingPhotoForSlot(slot);
}

QString ObservationEditModel::getPendingUSBPhotoForSlot(int slot) const
{
    return m_photoOrchestrator->getPendingUSBPhotoForSlot(slot);
}

bool ObservationEditModel::hasPendingUSBPhotoForSlot(int slot) const
{
    return m_photoOrchestrator->hasPendingUSBPhotoForSlot(slot);
}

bool ObservationEditModel::hasPhotoForSlot(int slot) const
{
    return m_photoOrchestrator->hasOccupiedPhotoForSlot(slot);
}

QString ObservationEditModel::photoPreviewPathForSlot(int slot) const
{
    return m_photoOrchestrator->photoPreviewPathForSlot(slot);
}

QString ObservationEditModel::moveUSBPhotoToProject(const QString &tempPath)
{
    return m_photoOrchestrator->moveUSBPhotoToProject(tempPath);
}

bool ObservationEditModel::setPendingMeasurementPhoto(const QVariant &measurementPayload)
{
    return m_photoOrchestrator->setPendingMeasurementPhoto(measurementPayload);
}

void ObservationEditModel::clearPendingMeasurementPhoto()
{
    m_photoOrchestrator->clearPendingMeasurementPhoto();
}

QVariant ObservationEditModel::pendingPhotoPayloadForSlot(int slot) const
{
    return m_photoOrchestrator->pendingPayloadForSlot(slot);
}

bool ObservationEditModel::hasTooManyPendingPhotos() const
{
    // More than the two slots can take: false with 2 pending photos, true with 3.
    return m_photoOrchestrator->pendingPhotoCount() > 2;
}

void ObservationEditModel::setLivePhotoRequested(bool requested)
{
    m_photoOrchestrator->setLivePhotoRequested(requested);
}

bool ObservationEditModel::pendingPhotoSlot1() const
{
    return m_photoOrchestrator->hasPendingPhotoForSlot(1);
}

bool ObservationEditModel::pendingPhotoSlot2() const
{
    return m_photoOrchestrator->hasPendingPhotoForSlot(2);
}

bool ObservationEditModel::bothPhotoSlotsFilled() const
{
    return m_photoOrchestrator->bothPhotoSlotsFilled();
}

bool ObservationEditModel::livePhotoAttachAllowed() const
{
    // Needs room for one more photo: allowed with 1 pending, refused with 2, although 2 are not
    // yet too many for hasTooManyPendingPhotos().
    return m_photoOrchestrator->pendingPhotoCount() < 2;
}

bool ObservationEditModel::livePhotoRequested() const
{
    return m_photoOrchestrator->livePhotoRequested();
}

// --- identity and loading -----------------------------------------------------------------

void ObservationEditModel::setupDomainObjects()
{
    // The cast gives null for an object of another type, which is then reported like a project
    // that is not set.
    m_project = AppState::instance()->getActiveProject().dynamicCast<CProjectObject>();
    if (!m_project) {
        editModelLog(CLogger::Error, QStringLiteral("Active project is not set"));
        return;
    }
    m_job = AppState::instance()->getActiveJob().dynamicCast<CJobObject>();
    if (!m_job) {
        editModelLog(CLogger::Error, QStringLiteral("Job is not set"));
        return;
    }
    m_photoOrchestrator->setActiveProject(m_project);
}

// The id does not tell the kind of inspection, so pipe inspections are asked first and node
// inspections after them. The lazy flag changes the wording of the log and nothing else. The
// project must be set before the call.
CDomainObjectPointer ObservationEditModel::lookupInspection(const QString &id,
                                                            const QString &logPrefix, bool lazy)
{
    const QString pipeText = lazy ? QStringLiteral("%1 PipeInspection: %2")
                                  : QStringLiteral("%1 PipeInspection lookup: %2");
    const QString nodeText = lazy ? QStringLiteral("%1 NodeInspection: %2")
                                  : QStringLiteral("%1 NodeInspection lookup: %2");
    CDomainObjectPointer found = m_project->lookupObject(ObjectTypePipeInspection, id);
    editModelLog(CLogger::Info, pipeText.arg(logPrefix, found ? "FOUND" : "null"));
    if (!found) {
        found = m_project->lookupObject(ObjectTypeNodeInspection, id);
        editModelLog(CLogger::Info, nodeText.arg(logPrefix, found ? "FOUND" : "null"));
    }
    return found;
}

// The active project, looked up once it is first needed; logged when there is none.
bool ObservationEditModel::ensureProject(const QString &what, const QString &id)
{
    if (!m_project)
        setupDomainObjects();
    if (!m_project)
        editModelLog(
                CLogger::Error,
                QStringLiteral("Active project is not set (cannot resolve %1 %2)").arg(what, id));
    return bool(m_project);
}

// The id is kept even when the lookup fails, so that setInspectionParentId() or loadData() can try
// again later. A failed lookup leaves the present rows alone.
void ObservationEditModel::setInspectionId(const QString &id)
{
    if (id == m_inspectionId)
        return;
    m_inspectionId = id;
    if (isNone(id)) {
        m_inspection.reset();
        emit inspectionIdChanged();
        return;
    }
    if (!ensureProject(QStringLiteral("inspection"), id)) {
        emit inspectionIdChanged();
        return;
    }
    editModelLog(CLogger::Info, QStringLiteral("[setInspectionId] looking up id=%1").arg(id));
    m_inspection = lookupInspection(id, QStringLiteral("[setInspectionId]"), false);
    if (!m_inspection) {
        editModelLog(CLogger::Error, QStringLiteral("Inspection is not set (id=%1)").arg(id));
        emit inspectionIdChanged();
        return;
    }
    editModelLog(CLogger::Info,
                 QStringLiteral("[setInspectionId] success: type=%1")
                         .arg(isNodeInspectionActive() ? "NodeInspection" : "PipeInspection"));
    // When the observation is already named, its record can be read now. The empty id of a new
    // observation counts as none here; that entry is set up when setObservationId() brings the id.
    if (!isNone(m_observationId))
        loadData(id, m_observationId);
    emit inspectionIdChanged();
}

void ObservationEditModel::setObservationId(const QString &id)
{
    if (id == m_observationId)
        return;
    m_observationId = id;
    // An empty observation id passes on purpose: loadData() then sets up a new entry. Without an
    // inspection there is nothing to load for, and setInspectionId() starts the load later.
    if (!isNone(m_inspectionId))
        loadData(m_inspectionId, id);
    emit observationIdChanged();
}

void ObservationEditModel::setInspectionParentId(const QString &id)
{
    if (id == m_inspectionParentId)
        return;
    m_inspectionParentId = id;
    if (isNone(id)) {
        // The orchestrator is released from the former section together with the model.
        m_photoOrchestrator->setSection(nullptr);
        m_structure.reset();
        emit inspectionParentIdChanged();
        return;
    }
    if (!ensureProject(QStringLiteral("parent"), id)) {
        emit inspectionParentIdChanged();
        return;
    }
    // The kind of the inspection decides whether the parent is looked up among the nodes or the
    // sections, so an inspection not found before is tried once more here. Without it the parent
    // cannot be resolved.
    if (!m_inspection && !isNone(m_inspectionId)) {
        editModelLog(CLogger::Info,
                     QStringLiteral("[setInspectionParentId] lazy resolution for inspId=%1")
                             .arg(m_inspectionId));
        m_inspection =
                lookupInspection(m_inspectionId, QStringLiteral("[setInspectionParentId]"), true);
    }
    if (!m_inspection) {
        editModelLog(CLogger::Error,
                     QStringLiteral("Inspection is not set (cannot resolve parent %1)").arg(id));
        emit inspectionParentIdChanged();
        return;
    }
    m_structure = m_project->lookupObject(
            isNodeInspectionActive() ? DBTableTypeNode : DBTableTypeSection, id);
    if (m_structure)
        m_photoOrchestrator->setSection(m_structure);
    else
        editModelLog(CLogger::Error, QStringLiteral("Structure is not set (id=%1)").arg(id));
    emit inspectionParentIdChanged();
}

// The entry's starting point, called by the two id setters or directly. It sets the ids without
// their change signals; the setters send those themselves.
void ObservationEditModel::loadData(const QString &inspectionId, const QString &observationId)
{
    m_inspectionId = inspectionId;
    m_observationId = observationId;
    if (isNone(inspectionId)) {
        editModelLog(CLogger::Warning, QStringLiteral("loadData called with invalid inspectionId"));
        return;
    }
    editModelLog(CLogger::Info,
                 QStringLiteral("[loadData] inspectionId=%1 observationId=%2 m_inspection=%3")
                         .arg(inspectionId, observationId, m_inspection ? "set" : "null"));
    if (!m_project)
        setupDomainObjects();
    CDomainObjectPointer inspection = m_inspection;
    if (!inspection && m_project) {
        inspection = m_project->lookupObject(ObjectTypePipeInspection, inspectionId);
        if (!inspection)
            inspection = m_project->lookupObject(ObjectTypeNodeInspection, inspectionId);
    }
    if (!inspection) {
        editModelLog(CLogger::Error,
                     QStringLiteral("Inspection is not set (cannot load data, id=%1)")
                             .arg(inspectionId));
        return;
    }
    // Must be set before the read is started, which takes the table and the kind of photo record
    // from the inspection.
    m_inspection = inspection;
    // Comes before the two calls below. With the read registered, a rebuild set off by
    // setInspection() cannot report the entry as complete. The answer arrives as a queued call, so
    // it cannot overtake loadObservationData(), which clears the old values.
    prepareContinousDefectModel();
    m_dataProvider.setInspection(m_inspection);
    loadObservationData();
}

void ObservationEditModel::setLoadFailed(bool failed)
{
    if (failed == m_loadFailed)
        return;
    m_loadFailed = failed;
    emit loadFailedChanged();
}

// Takes the first row. A failed statement and a missing row both give an empty hash, which the
// callers treat as a record that could not be read.
QHash<QString, QVariant> ObservationEditModel::sqlValuesToHash(const SqlResult &result)
{
    QHash<QString, QVariant> values;
    if (!result.isValid() || result.data().isEmpty())
        return values;
    const QSqlRecord &record = result.data().first();
    for (int field = 0; field < record.count(); ++field) {
        // A NULL field is left out, so contains() means that a value is stored, and
        // defaultValues() treats the column as not entered yet.
        if (!record.isNull(field))
            values.insert(record.fieldName(field), record.value(field));
    }
    return values;
}

void ObservationEditModel::loadObservationData()
{
    // The defect chosen in the former entry must not make this one a closing observation.
    m_defectToClose = OpenContinuousDefectModelItem();
    // The empty id is a new observation: no code and no photos, and its rows are built at once
    // from the catalog without waiting for a record.
    if (m_observationId.isEmpty()) {
        setLoadFailed(false);
        setObservationCode(QString());
        m_photoOrchestrator->clearPhotoPaths();
        // With no last item, the first code chosen in the new entry does not count as a change of
        // item in setCurrentItemId().
        m_lastItemId = QString();
        m_photoOrchestrator->reset();
        for (int slot = 1; slot <= 2; ++slot) {
            if (m_photoOrchestrator->hasPendingUSBPhotoForSlot(slot))
                m_photoOrchestrator->clearPendingUSBPhotoForSlot(slot);
        }
        emit pendingPhotoChanged();
        return;
    }
    // The record comes with the open defects; until then the entry's rows are not shown.
    m_loadedValues.clear();
    m_values.clear();
    setLoadFailed(false);
    // The photos of the observation shown before must not stand in the new entry while its record
    // is still being read.
    m_photoOrchestrator->setPersistedPhotoPath(1, QString());
    m_photoOrchestrator->setPersistedPhotoPath(2, QString());
}

// Fills the entry from the answer of the pool. It expects the open defects to be set already, and
// an empty record means that the read has failed.
void ObservationEditModel::applyObservationRecord(DefectRead &read)
{
    m_loadedValues = std::move(read.record);
    // From here on the two part: edits go to m_values, while m_loadedValues stays as the database
    // has it for getChanges() to compare with.
    m_values = m_loadedValues;
    // A stored observation always has a row: without one the form would come up empty and a
    // save would write it over the observation.
    setLoadFailed(m_loadedValues.isEmpty());
    if (m_loadFailed) {
        editModelLog(CLogger::Error,
                     QStringLiteral("Observation %1 could not be read").arg(m_observationId));
        // After the entry screen is up: a message shown while it opens would lie under it.
        QTimer::singleShot(0, this, [] {
            UiMessenger::UiMessenger::instance()->warning(
                    editModelText(QStringLiteral("ObservationNotLoadedCaption"),
                                  QStringLiteral("Observation not loaded")),
                    editModelText(QStringLiteral("ObservationNotLoadedText"),
                                  QStringLiteral("The observation could not be read from the "
                                                 "project database. Its values are not shown and "
                                                 "it cannot be saved; close the entry and open it "
                                                 "again.")));
        });
    }
    if (m_values.contains(connectedNodeColumn) || m_values.contains(lateralColumn))
        m_values.insert(CONNECTION_NODE_KEY, read.referenceKey);
    // An absent mark is entered as an invalid value, so the defaults leave it empty.
    const QString mark = m_values[code2Column].toString();
    // Any mark other than "1" belongs to a defect that is being closed, which is found among the
    // open defects by the number in the stored code.
    if (!mark.isEmpty() && mark != QLatin1String("1"))
        m_defectToClose = getObservationToClose();
    setDataModified(false);
    // The paths must be in before setCurrentItemId(), whose rebuild adds a photo row for each of
    // the two slots that is occupied.
    m_photoOrchestrator->setPersistedPhotoPath(1, read.photoPaths[0]);
    m_photoOrchestrator->setPersistedPhotoPath(2, read.photoPaths[1]);
    const QString itemId = m_loadedValues.value(QStringLiteral("OBS_Code_REF")).toString();
    setCurrentItemId(itemId);
    m_lastItemId = itemId;
    emit pendingPhotoChanged();
}

// Takes the model back to the state without an entry. The project and the job stay, so the next
// entry need not look them up.
void ObservationEditModel::cleanUp()
{
    m_lookup.clear();
    // An answer already queued finds that its read is no longer m_defectRead and is ignored, so it
    // cannot fill the emptied model.
    dropDefectRead();
    editModelLog(
            CLogger::Info,
            QStringLiteral("[cleanUp] called, currentItemId before clear=%1").arg(m_lastItemId));
    beginResetModel();
    // Uses "-1" and not the empty text: an empty observation id means a new observation, and
    // setting it after this must count as a change, or setObservationId() would return without
    // loading.
    m_inspectionId = m_observationId = m_inspectionParentId = QStringLiteral("-1");
    m_inspection.reset();
    m_structure.reset();
    m_modelData = ObservationEditModelData();
    m_values.clear();
    m_loadedValues.clear();
    m_lastItemId = QString();
    setLoadFailed(false);
    m_photoOrchestrator->clearPhotoPaths();
    m_photoOrchestrator->reset();
    endResetModel();
    emit pendingPhotoChanged();
    emit currentItemChanged();
    emit observationCodeChanged();
    editModelLog(CLogger::Info, QStringLiteral("[cleanUp] done"));
}

// --- continuous defects and laterals ------------------------------------------------------

// The edited project's database: another loaded project may be the one the data role names.
QString ObservationEditModel::projectDatabase() const
{
    return m_project ? m_project->databaseFileName() : QString();
}

// A new read replaces the one under way, whose answer is then dropped.
std::shared_ptr<ObservationEditModel::DefectRead> ObservationEditModel::beginRead()
{
    if (m_defectRead) {
        std::lock_guard<std::mutex> lock(m_defectRead->mutex);
        m_defectRead->owner = nullptr;
    }
    auto read = std::make_shared<DefectRead>();
    // No lock is needed yet, since the pool has not been given the read.
    read->owner = this;
    m_defectRead = read;
    return read;
}

// On the pool thread, with the read's mutex held: the answer goes to the model if it is still
// there.
void ObservationEditModel::handBack(const std::shared_ptr<DefectRead> &read)
{
    // The caller holds the mutex that the destructor takes too, so the owner stays valid until the
    // call is posted. The queued call keeps its own reference to the read and runs on the model's
    // thread.
    if (ObservationEditModel *owner = read->owner)
        QMetaObject::invokeMethod(
                owner, [owner, read] { owner->onOpenDefectsRead(read); }, Qt::QueuedConnection);
}

// Until the answer is in, the entry cannot be stored.
void ObservationEditModel::readStarted(bool wasLoading)
{
    // A read that replaces another leaves the loading state as it was, so there is nothing to
    // signal.
    if (!wasLoading)
        emit openDefectsLoadingChanged();
    // Sets what areRequiredFieldsFilled() would return while a read is under way, without
    // validating the rows or making the text anew.
    if (m_inputComplete) {
        m_inputComplete = false;
        emit inputCompleteChanged();
    }
}

// Read off the screens' thread. Until the answer is in, the entry shows no open-defect row and
// cannot be stored; the answer then adds the row in one rebuild.
void ObservationEditModel::prepareContinousDefectModel()
{
    if (m_inspectionId == QLatin1String("-1"))
        return;
    // To be noted before beginRead(), which sets m_defectRead.
    const bool wasLoading = m_defectRead != nullptr;
    std::shared_ptr<DefectRead> read = beginRead();
    // Another inspection's defects are not offered meanwhile.
    if (m_openDefects->rowCount() > 0) {
        beginResetModel();
        m_openDefects->setOpenDefects({});
        endResetModel();
    }
    // What the statements need is copied here, on the model's thread. The pool side must not touch
    // the members, which may change or be gone while it runs.
    PoolReads::start([read, inspection = m_inspectionId, observation = m_observationId,
                      database = projectDatabase(), query = getObservationDataQuery(),
                      node = isNodeInspectionActive()]() mutable {
        QList<OpenContinuousDefectModelItem> defects =
                ContinuousDefectHelper::getOpenContinuousDefects(inspection, observation, database);
        QHash<QString, QVariant> record;
        QVariant referenceKey;
        QString photoPaths[2];
        // A new observation has no record, so its read brings the open defects alone.
        if (!observation.isEmpty()) {
            record = readRecord(query, observation, database);
            // NULL fields are not in the record. With both references stored the connected node
            // gives the key; without a connected node the lateral does.
            const QString column =
                    record.contains(connectedNodeColumn) ? connectedNodeColumn : lateralColumn;
            if (record.contains(column))
                referenceKey = readReferenceKey(record.value(column).toString(), column, database);
            // Without a record the loop does not run, and both paths stay empty.
            for (int slot = 1; slot <= 2 && !record.isEmpty(); ++slot)
                photoPaths[slot - 1] = ObservationPhotoOrchestrator::readPhotoPath(
                        database, node, slot, observation);
        }
        {
            // The statements above ran without the lock, so the screens' thread does not wait for
            // the database when it drops or replaces the read. The fields are filled and the
            // answer is posted under one lock.
            std::lock_guard<std::mutex> lock(read->mutex);
            read->defects = std::move(defects);
            read->record = std::move(record);
            read->referenceKey = std::move(referenceKey);
            read->photoPaths[0] = std::move(photoPaths[0]);
            read->photoPaths[1] = std::move(photoPaths[1]);
            handBack(read);
        }
        // The task gives up its reference as soon as the answer is posted, which is why the lambda
        // is mutable.
        read.reset();
    });
    readStarted(wasLoading);
}

// Runs on a pool thread: only its arguments and the database file are used.
QHash<QString, QVariant> ObservationEditModel::readRecord(const QString &statement,
                                                          const QString &id,
                                                          const QString &database)
{
    SqlUserTask task(statement, {}, database);
    task.boundValue(QStringLiteral(":id"), id);
    task.executeNow();
    return sqlValuesToHash(task.result());
}

// For pool threads: it runs a task of its own, because the queries in m_lookup belong to the
// model's thread. A column without a known table or key field gives an invalid value and no
// statement.
QVariant ObservationEditModel::readReferenceKey(const QString &referenceId,
                                                const QString &referenceColumn,
                                                const QString &database)
{
    const DBTableType type = CTableDescriptors::queryExternalTableTypeFromRefName(referenceColumn);
    if (CTableDescriptors::tableNameFromTableType(type).isEmpty()
        || CTableDescriptors::keyFieldFromTable(type).isEmpty())
        return QVariant();
    SqlUserTask task(getKeyQueryForTableType(type), {}, database);
    task.boundValue(QStringLiteral(":id"), referenceId);
    task.executeNow();
    const SqlResult result = task.result();
    if (!result.isValid() || result.data().isEmpty())
        return QVariant();
    return result.data().first().value(0);
}

// Reads the observation that began the chosen defect. The answer comes back through
// onOpenDefectsRead(), like that of the opening of an entry, and goes on to applyOpeningRecord().
void ObservationEditModel::startOpeningRead()
{
    const bool wasLoading = m_defectRead != nullptr;
    std::shared_ptr<DefectRead> read = beginRead();
    // Set before the pool gets the read, so it needs no lock and tells the two kinds of answer
    // apart on return.
    read->opening = true;
    PoolReads::start([read, id = m_defectToClose.m_uniqueId,
                      database = projectDatabase()]() mutable {
        QHash<QString, QVariant> record =
                readRecord(QStringLiteral("SELECT * FROM SECOBS WHERE OBS_PK = :id"), id, database);
        {
            std::lock_guard<std::mutex> lock(read->mutex);
            read->record = std::move(record);
            handBack(read);
        }
        read.reset();
    });
    readStarted(wasLoading);
}

// The single place where answers of the pool arrive, on the model's thread.
void ObservationEditModel::onOpenDefectsRead(const std::shared_ptr<DefectRead> &read)
{
    // An answer posted just before its read was replaced or dropped still gets here. It belongs to
    // a former request and must not fill the present entry.
    if (read != m_defectRead)
        return;
    {
        // The pool side has handed its answer over: nothing writes it any more.
        std::lock_guard<std::mutex> lock(read->mutex);
        read->owner = nullptr;
    }
    // Ends the waiting before the steps below, or areRequiredFieldsFilled() would go on reporting
    // the entry as incomplete. The queued call still holds the read, so its fields stay usable.
    m_defectRead.reset();
    if (read->opening) {
        emit openDefectsLoadingChanged();
        applyOpeningRecord(read->record);
        return;
    }
    beginResetModel();
    m_openDefects->setOpenDefects(read->defects);
    endResetModel();
    // Comes after the open defects are set, since the record's defect to close is looked up among
    // them.
    if (!m_observationId.isEmpty())
        applyObservationRecord(*read);
    emit openDefectsLoadingChanged();
    // The open-defect row, and for a closing observation its mark's closing choices.
    if (m_dataProvider.getCatalog())
        updateModel();
    else
        updateDisplayedValues();
}

void ObservationEditModel::dropDefectRead()
{
    if (!m_defectRead)
        return;
    {
        // The inner block releases the mutex before the reset below, which may free the read and
        // the mutex with it.
        std::lock_guard<std::mutex> lock(m_defectRead->mutex);
        m_defectRead->owner = nullptr;
    }
    m_defectRead.reset();
    emit openDefectsLoadingChanged();
}

// Follows a new choice in the defect row. An item without an observation code means that no defect
// is to be closed.
void ObservationEditModel::updateContinuousDetectData()
{
    if (m_defectToClose.m_observationCode.isEmpty()) {
        // A defect chosen a moment before no longer brings its values.
        if (m_defectRead && m_defectRead->opening)
            dropDefectRead();
        // The mark is entered as an empty text and not removed, so that defaultValues() does not
        // bring a default back. The other values of the entry stay.
        m_values.insert(code2Column, QString());
        updateModel();
        return;
    }
    // The opening observation's values are read on the pool; the entry's rows and commands wait.
    startOpeningRead();
}

void ObservationEditModel::applyOpeningRecord(const QHash<QString, QVariant> &opening)
{
    // A mark other than "1" makes updateContinuousDetectDataBeforeSave() treat the observation as
    // a closing one. It is set before the rebuild below, which leaves columns that are already
    // present alone.
    m_values.insert(code2Column, 9);
    // A closing observation carries the code of its opening one. The rows must be those of that
    // code before the values are taken over by row.
    if (m_modelData.observationCode != m_defectToClose.m_observationCode)
        setObservationCode(m_defectToClose.m_observationCode);
    if (opening.isEmpty()) {
        // An unread opening observation would blank every value the operator entered.
        editModelLog(CLogger::Error, QStringLiteral("Opening observation %1 could not be read")
                                             .arg(m_defectToClose.m_uniqueId));
        UiMessenger::UiMessenger::instance()->warning(
                editModelText(QStringLiteral("DefectValuesNotReadCaption"),
                              QStringLiteral("Defect values not taken over")),
                editModelText(QStringLiteral("DefectValuesNotReadText"),
                              QStringLiteral("The values of the continuous defect to close could "
                                             "not be read from the project database. The values "
                                             "entered so far are kept.")));
        updateModel();
        return;
    }
    // Takes over the values for the columns that have a row now; a column that the opening record
    // lacks is emptied. The mark is left out, or the opening observation's mark would replace the
    // closing one set above.
    for (const ParameterPointer &parameter : qAsConst(m_modelData.parameterModels)) {
        if (parameter->boundColumn() != code2Column)
            m_values.insert(parameter->boundColumn(), opening.value(parameter->boundColumn()));
    }
    updateModel();
}

// A defect must end beyond its beginning: one opened at 12.5 may be closed at 12.6 but not at
// 12.5. With no defect chosen any distance passes.
bool ObservationEditModel::validateDistance(double distanceValue) const
{
    return m_defectToClose.m_observationCode.isEmpty()
           || m_defectToClose.m_distance < distanceValue;
}

OpenContinuousDefectModelItem ObservationEditModel::getObservationToClose() const
{
    const QString code = m_values.value(code1Column).toString();
    // A stored code is a letter and at least two digits: "A07" asks for number "07". Anything
    // shorter gives an empty item, which means no defect to close.
    if (code.size() <= 2)
        return OpenContinuousDefectModelItem();
    return m_openDefects->getOpenDefectItemByNumber(code.mid(1));
}

// Settles the defect's code and length from the mark just before storing. It reads the mark, the
// code and the distance from the given values, so getChanges() has to supply them even when they
// are unchanged.
void ObservationEditModel::updateContinuousDetectDataBeforeSave(QHash<QString, QVariant> &values)
{
    const QString code1 = values.value(code1Column).toString();
    const QString code2 = values.value(code2Column).toString();
    // No mark now and none stored before: the observation has nothing to do with a continuous
    // defect.
    if (code2.isEmpty() && !m_loadedValues.contains(code2Column))
        return;
    // The stored mark was taken away, so the code that went with it is cleared as well.
    if (code2.isEmpty()) {
        values.insert(code1Column, QVariant());
        return;
    }
    const QString prefix = m_dataProvider.getContinousDefectCode(code2);
    // The provider knows no prefix for this mark, so neither the mark nor a code is stored.
    if (prefix.isEmpty()) {
        values.insert(code1Column, QVariant());
        values.insert(code2Column, QVariant());
        return;
    }
    if (code2 != QLatin1String("1") && !m_defectToClose.m_observationCode.isEmpty()) {
        // The closing observation keeps the number of its defect under its own prefix. Closing
        // "A07", opened at 10.0, with prefix "B" at 14.5 gives "B07" and a length of 4.5.
        const int number = m_defectToClose.m_continuousDefectCode.mid(1).toInt();
        values.insert(code1Column, defectCode(prefix, number));
        values.insert(QStringLiteral("OBS_ContDefectLength"),
                      values.value(distanceColumn()).toDouble() - m_defectToClose.m_distance);
        return;
    }
    // Reached with mark "1", and with another mark when no defect is chosen. A code already given
    // stays, so storing again does not renumber the defect. Otherwise the next number is taken:
    // after a highest number of 3, prefix "A" gives "A04".
    if (code1.isEmpty()) {
        const int number = ContinuousDefectHelper::getHighestContinuousDefectsNumber(
                                   m_inspectionId, projectDatabase())
                           + 1;
        values.insert(code1Column, defectCode(prefix, number));
    }
}

QVariant ObservationEditModel::getLateralName() const
{
    return m_values.value(newLateralKey);
}

// The node from which the lateral section starts, read by the section's id. An unknown table or
// section gives an invalid value.
QVariant ObservationEditModel::getConnecteNode(const QString &lateralSectionId) const
{
    const DBTableType type = CTableDescriptors::queryExternalTableTypeFromRefName(lateralColumn);
    const QString table = CTableDescriptors::tableNameFromTableType(type);
    if (table.isEmpty())
        return QVariant();
    return runSingleValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id")
                                  .arg(QStringLiteral("OBJ_FromNode_REF"), table,
                                       CTableDescriptors::primaryKeyFieldFromTable(type)),
                          lateralSectionId);
}

// Follows the parents of the current section upwards and reports whether the lateral is among
// them. From S3 with the parents S2 and S1, choosing S1 is found at the third step and gives true,
// while S9 runs to the end of the chain and gives false.
bool ObservationEditModel::latConnHasLoop(const QVariant &lateralSectionId) const
{
    const QString start =
            m_structure ? m_structure->readValue(QStringLiteral("OBJ_PK")).toString() : QString();
    // Without a section of its own the entry has no chain that the lateral could close.
    if (start.isEmpty())
        return false;
    // The chain of parent sections in one statement: the 15 lookups one after another cost a
    // statement each on every choice of a lateral.
    const QString table = CTableDescriptors::tableNameFromTableType(DBTableTypeSection);
    const QString key = CTableDescriptors::primaryKeyFieldFromTable(DBTableTypeSection);
    // The limit on the depth ends the recursion after 16 rows even where the stored parents form a
    // circle, which UNION ALL would follow without end.
    const QVariantList ids = m_lookup.firstColumn(
            projectDatabase(),
            QStringLiteral("WITH RECURSIVE chain(id, depth) AS (SELECT :id, 1 UNION ALL "
                           "SELECT s.%1, chain.depth + 1 FROM %2 s JOIN chain ON "
                           "s.%3 = chain.id WHERE chain.depth < 16) "
                           "SELECT id FROM chain ORDER BY depth")
                    .arg(QStringLiteral("OBJ_Section_REF"), table, key),
            start);
    QStringList chain;
    for (const QVariant &id : ids)
        chain.append(id.toString());
    // Starting with the lateral itself makes one test find both cases: the lateral among the
    // parents, and parents that already form a circle.
    QSet<QString> visited{lateralSectionId.toString()};
    QString current = start;
    // A chain of 14 sections can still reach its end and pass. One of 15 or more uses up the steps
    // and counts as a loop.
    for (int step = 0; step < 15; ++step) {
        if (current.isEmpty())
            return false;
        if (visited.contains(current))
            return true;
        visited.insert(current);
        // A missing row and a NULL parent both come out as an empty text, which ends the chain on
        // the next step.
        current = step + 1 < chain.size() ? chain.at(step + 1) : QString();
    }
    return true;
}

bool ObservationEditModel::lateralReferenceChanged(const QHash<QString, QVariant> &values)
{
    // Expects the changes, not all values: an unchanged reference is not in them, and one that was
    // removed is there without a value. Neither asks for a new link.
    return !values.value(lateralColumn).isNull();
}

void ObservationEditModel::setLateralRef(const QString &id)
{
    // Replaces a reference that the entry already has. An observation without a lateral does not
    // get one from here.
    if (!m_values.value(lateralColumn).isNull() && !id.isEmpty())
        m_values.insert(lateralColumn, id);
}

// The lateral and node work goes into the observation's change set: nothing of it reaches the
// database before the observation is stored, and then all of it in the same transaction.
void ObservationEditModel::createLateralSectionLink(CDomainObjectChangeSet &target,
                                                    const CDomainObjectChangeSet &linkSet,
                                                    bool withInspection)
{
    // The parent is passed by the id that was set for the entry. The inspection goes along when
    // its parameters are to be taken for the lateral, and null otherwise.
    addLateralLink(target, linkSet, m_inspectionParentId, withInspection ? m_inspection : nullptr);
}

void ObservationEditModel::addLateralLink(CDomainObjectChangeSet &target,
                                          const CDomainObjectChangeSet &linkSet,
                                          const QString &sectionId,
                                          const CDomainObjectPointer &templateSource)
{
    const QString lateralKey = m_values.value(newLateralKey).toString();
    // The structure is tested first because its key is read among the arguments. A false result of
    // the helper leads to the same handling as a missing structure.
    if (m_structure
        && m_lateralHelper.addLateralSectionLink(
                target, *CDomainObjectChangeSetPrivate::fromChangeSet(linkSet), lateralKey,
                sectionId, m_structure->readValue(QStringLiteral("OBJ_Key")).toString(), m_project,
                m_job, templateSource))
        return;
    editModelLog(CLogger::Error,
                 QStringLiteral("[addLateralLink] no structure or project, no lateral link"));
    // With no name typed there is no new lateral to withdraw, and the operator need not be told of
    // one.
    if (lateralKey.isEmpty())
        return;
    // The observation is stored without the lateral that cannot be made, and the operator
    // learns it.
    LateralSectionConnectionHelper::withdrawNewLateral(target);
    UiMessenger::UiMessenger::instance()->warning(
            editModelText(QStringLiteral("LateralNotCreatedCaption"),
                          QStringLiteral("Lateral not created")),
            editModelText(QStringLiteral("LateralNotCreatedText"),
                          QStringLiteral("The lateral %1 could not be created: no project or "
                                         "pipe is open. The observation is stored without it."))
                    .arg(lateralKey));
}

// Adds the end node for a row marked as such. An empty name adds nothing, so an end node left
// blank does not create a node.
void ObservationEditModel::handleCreateNode(CDomainObjectChangeSet &changeSet)
{
    for (const ParameterPointer &parameter : qAsConst(m_modelData.parameterModels)) {
        if (!parameter->m_isEndNode)
            continue;
        const QString name = m_values.value(endNodeKey).toString();
        if (!name.isEmpty())
            m_lateralHelper.addEndNode(changeSet, m_project, name, m_inspection,
                                       m_structureRenamingAllowed);
    }
}

bool ObservationEditModel::sectionRenamingIsAvailable()
{
    if (!m_inspection)
        return false;
    // For a node inspection the cast hands the helper a null pointer.
    return m_lateralHelper.isSettingStructureNameAvailable(
            m_inspection.dynamicCast<CPipeInspectionObject>());
}

bool ObservationEditModel::sectionRenamingDecisionIsNeeded()
{
    // Without an end node entered there is no name to decide about, so the operator is not asked.
    const QVariant endNode = m_values.value(endNodeKey);
    if (!endNode.isValid() || endNode.toString().isEmpty() || !m_inspection)
        return false;
    return m_lateralHelper.sectionRenamingDecisionIsNeeded(
            m_inspection.dynamicCast<CPipeInspectionObject>(), endNode.toString());
}

// --- change sets --------------------------------------------------------------------------

QString ObservationEditModel::distanceColumn() const
{
    // Storing, the defect's length and the columns to keep all ask here, so that a node
    // observation works with its depth throughout.
    return isNodeInspectionActive() ? QStringLiteral("OBS_Depth") : QStringLiteral("OBS_Distance");
}

QString ObservationEditModel::remainingDistanceColumn() const
{
    return isNodeInspectionActive() ? QStringLiteral("OBS_DepthToGo")
                                    : QStringLiteral("OBS_DistanceToGo");
}

ObjectType ObservationEditModel::observationType() const
{
    return isNodeInspectionActive() ? ObjectTypeNodeObservation : ObjectTypePipeObservation;
}

// The columns that differ from the stored record. For a stored observation whose code has changed,
// the columns that the new code does not use are added without a value.
QHash<QString, QVariant> ObservationEditModel::getChanges()
{
    QHash<QString, QVariant> changes;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it.key().contains(QLatin1String("V_")))
            continue;
        // A column that the record did not hold is compared with an invalid QVariant.
        if (it.value() != m_loadedValues.value(it.key()))
            changes.insert(it.key(), it.value());
    }
    // The marks and the distance go along unchanged, because
    // updateContinuousDetectDataBeforeSave() reads them from here. Without them an untouched mark
    // would look like one taken away, and the stored defect code would be cleared.
    for (const QString &column : {code1Column, code2Column, distanceColumn()}) {
        if (!changes.contains(column))
            changes.insert(column, m_loadedValues.value(column));
    }
    if (!m_observationId.isEmpty())
        clearNotUsedFields(changes);
    return changes;
}

// Empties what the former code has left behind. If the stored observation has a value in
// OBS_Q1_Value and the new code has no row for that column, the column is added without a value,
// and storing clears it.
void ObservationEditModel::clearNotUsedFields(QHash<QString, QVariant> &changes) const
{
    const QString opCode = QStringLiteral("OBS_OpCode");
    // The code is among the changes when it differs from the stored one. With the same code the
    // columns stay as they are.
    if (!changes.contains(opCode) || !m_loadedValues.contains(opCode))
        return;
    // These columns describe the observation itself, its place and its time, and remain right
    // under another code. The columns of the present rows are added below.
    QSet<QString> kept{QStringLiteral("OBS_PK"),
                       opCode,
                       QStringLiteral("OBS_Inspection_FK"),
                       distanceColumn(),
                       remainingDistanceColumn(),
                       QStringLiteral("OBS_VideoCtr"),
                       QStringLiteral("OBS_FrameRate"),
                       QStringLiteral("OBS_TimeFrame"),
                       QStringLiteral("OBS_TimeStamp"),
                       QStringLiteral("OBS_TimeCtr"),
                       code1Column,
                       code2Column,
                       QStringLiteral("OBS_ContDefectLength"),
                       QStringLiteral("OBS_Shape_WKT"),
                       QStringLiteral("OBS_SortOrder"),
                       QStringLiteral("OBS_CodeTypeFlags")};
    for (const ParameterPointer &parameter : m_modelData.parameterModels)
        kept.insert(parameter->boundColumn());
    for (auto it = m_loadedValues.cbegin(); it != m_loadedValues.cend(); ++it) {
        // A stored empty text has nothing to clear and would just make the change set longer.
        if (it.value().userType() == QMetaType::QString && it.value().toString().isEmpty())
            continue;
        // A column already among the changes has a new value, which must not be overwritten with
        // none.
        if (kept.contains(it.key()) || changes.contains(it.key()) || it.key().contains("V_"))
            continue;
        changes.insert(it.key(), QVariant());
    }
}

CDomainObjectChangeSet ObservationEditModel::createNewObservationChangeSet(
        double distanceValue, qlonglong videoTime, const QString &lateralId,
        bool copyCurrentInspParamsInNewLateral)
{
    // An empty id names no lateral: QML hands the text of no key as empty, not null.
    if (!lateralId.isEmpty())
        setLateralRef(lateralId);
    // Taken after setLateralRef(), so that the lateral handed in is among the changes.
    QHash<QString, QVariant> changes = getChanges();
    changes.insert(distanceColumn(), distanceValue);
    // A video time of -1 means that there is none, and the column is then left alone.
    if (videoTime != -1)
        changes.insert(QStringLiteral("OBS_TimeCtr"),
                       CDatabaseDataConversionHelper::videoTimeToString(videoTime));
    // Comes after the distance is entered, since the length of a closed defect is worked out from
    // it.
    updateContinuousDetectDataBeforeSave(changes);
    CDomainObjectChangeSet changeSet;
    changeSet.writeValues(observationType(), changes);
    // The node's set ends here with these columns at 0. Laterals and end nodes are handled for
    // pipe observations below.
    if (isNodeInspectionActive()) {
        for (const char *column : {"OBS_DepthToGo", "OBS_Control", "OBS_ContDefectLength"})
            changes.insert(QLatin1String(column), 0);
        changeSet.writeValues(observationType(), changes);
        return changeSet;
    }
    if (lateralReferenceChanged(changes)) {
        // Without an id from the caller the link is made from the entry's own lateral, which may
        // be a new one with a typed name. With an id the helper gets the reference that
        // setLateralRef() has taken over.
        if (lateralId.isEmpty()) {
            // The set as it stands now serves as the source of the observation's values, while the
            // helper adds its work to changeSet.
            const CDomainObjectChangeSet observation = changeSet;
            addLateralLink(changeSet, observation, m_structure ? m_structure->id() : QString(),
                           copyCurrentInspParamsInNewLateral
                                   ? AppState::instance()->getActiveInspection()
                                   : nullptr);
        } else if (!m_structure) {
            editModelLog(CLogger::Error,
                         QStringLiteral("[createNewObservationChangeSet] structure is null, "
                                        "cannot create lateral link"));
        } else {
            const CDomainObjectChangeSet observation = changeSet;
            m_lateralHelper.addLateralSectionData(
                    changeSet, m_structure->id(), changes.value(lateralColumn).toString(),
                    m_project, *CDomainObjectChangeSetPrivate::fromChangeSet(observation), false);
        }
    }
    handleCreateNode(changeSet);
    return changeSet;
}

CDomainObjectChangeSet ObservationEditModel::createExistingObservationChangeSet(
        const QVariant &distance, bool copyLateralParamsFromParentInspParams)
{
    if (m_loadFailed) {
        // The form holds no stored values: its changes would overwrite the whole observation.
        editModelLog(
                CLogger::Error,
                QStringLiteral("Observation %1 not read, nothing to save").arg(m_observationId));
        UiMessenger::UiMessenger::instance()->warning(
                editModelText(QStringLiteral("ObservationNotSavedCaption"),
                              QStringLiteral("Observation not saved")),
                editModelText(QStringLiteral("ObservationNotSavedText"),
                              QStringLiteral("The observation could not be read from the project "
                                             "database, so nothing was saved over it.")));
        // An empty set carries no values, so storing it leaves the observation as it is in the
        // database.
        return CDomainObjectChangeSet();
    }
    QHash<QString, QVariant> changes = getChanges();
    // An invalid distance means that the caller names none, and the entry's own stays.
    if (distance.isValid())
        changes.insert(distanceColumn(), distance);
    updateContinuousDetectDataBeforeSave(changes);
    CDomainObjectChangeSet changeSet;
    changeSet.writeValues(observationType(), changes);
    if (isNodeInspectionActive())
        return changeSet;
    if (lateralReferenceChanged(changes)) {
        // The changes alone lack the untouched columns, but the link needs the whole observation.
        // They are laid over m_values, because the distance and the defect columns may have been
        // settled in them alone.
        QHash<QString, QVariant> all = m_values;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            all.insert(it.key(), it.value());
        CDomainObjectChangeSet linkSet;
        linkSet.writeValues(observationType(), all);
        createLateralSectionLink(changeSet, linkSet, copyLateralParamsFromParentInspParams);
    } else if (hasLateralConnection() && m_project && m_structure) {
        // The lateral is not newly chosen, so its reference is not in the changes and comes from
        // m_values. The helper is called so that the section's data can follow the edited
        // observation.
        const CDomainObjectChangeSet observation = changeSet;
        m_lateralHelper.addLateralSectionData(
                changeSet, m_structure->id(), m_values.value(lateralColumn).toString(), m_project,
                *CDomainObjectChangeSetPrivate::fromChangeSet(observation), true);
    }
    handleCreateNode(changeSet);
    return changeSet;
}

// --- additional parameters ----------------------------------------------------------------

bool ObservationEditModel::hasParameter(const QString &column) const
{
    for (const ParameterPointer &parameter : m_modelData.parameterModels) {
        if (parameter->boundColumn() == column)
            return true;
    }
    return false;
}

// Adds the rows that the catalog has not brought itself. It runs inside the reset of
// updateModelData(), and the hasParameter() tests keep a column of the catalog from appearing a
// second time.
void ObservationEditModel::addAdditionalParameters()
{
    // Until the menus are chosen to the end the item is not settled, and rows for it would be
    // premature.
    if (!allMenuItemsSelected())
        return;
    const QString item = m_modelData.catalogItemId;
    const bool lateral = m_dataProvider.isLateralConnection(item);
    if (lateral)
        addLateralConnectionParameter();
    if (!hasParameter(QStringLiteral("OBS_Memo")))
        addRemarkParameter();
    // A photo slot gets its row when it is occupied, so an entry without photos shows none.
    if (!m_photoOrchestrator->hasPhotoParameterSlot1()
        && m_photoOrchestrator->hasOccupiedPhotoForSlot(1))
        m_photoOrchestrator->addPhotoParameter(1);
    if (!m_photoOrchestrator->hasPhotoParameterSlot2()
        && m_photoOrchestrator->hasOccupiedPhotoForSlot(2))
        m_photoOrchestrator->addPhotoParameter(2);
    // The third row is for a measurement photo that goes beyond the two slots.
    if (!m_photoOrchestrator->hasPhotoParameterSlot3()
        && m_photoOrchestrator->hasOverflowMeasurementPhoto())
        m_photoOrchestrator->addPhotoParameter(3);
    if ((m_dataProvider.isBendObservation(item) || lateral)
        && !hasParameter(QStringLiteral("OBS_ClockPos1")))
        addClockParameter();
    if (lateral && !hasParameter(QStringLiteral("OBS_JointAngle")))
        addJointAngleParameter();
    if (!hasParameter(QStringLiteral("OBS_RateValue"))
        && damageClassCatalogs().contains(currentCatalogKey()))
        addDamageClass();
}

void ObservationEditModel::addLateralConnectionParameter()
{
    auto parameter = QSharedPointer<CatalogItemParameterModel>::create();
    parameter->setInputType(
            CatalogItemParameterModel::DataType(int(Shared::CInputType::InputTypeAutocomplete)));
    // Optional, so that an observation can be stored without naming the lateral.
    parameter->setIsMandatory(false);
    parameter->setBoundColumn(lateralColumn);
    AppLogic::CoreApplication *application = AppLogic::CoreApplication::instance();
    if (m_project && application && application->templateManager()) {
        const auto catalogTemplate =
                application->templateManager()->loadTemplateSync(m_project->templateID());
        // The caption comes from the template's grid; without the column the row is still added,
        // with no caption set.
        if (Templates::CTemplateColumn *column = gridColumn(catalogTemplate, lateralColumn))
            parameter->setCaption(column->caption());
    }
    m_modelData.parameterModels.append(parameter);
}

// Builds a field as a catalog would describe it and turns it into a row. columnId is the name the
// field is bound by, while column names the grid column that gives the caption and the mandatory
// mark. An empty limit or unit is not set.
void ObservationEditModel::addCatalogFieldParameter(
        int dataType, const QString &columnId, quint64 flag, const QString &minimum,
        const QString &maximum, const QString &unit, const QString &column,
        const std::function<void(CatalogInputField &, bool)> &fallback)
{
    const auto catalogTemplate = currentTemplate();
    if (!catalogTemplate)
        return;
    CatalogInputField field;
    field.setDataType(Shared::InputField::DataType(dataType));
    field.setBoundColumn(columnId);
    field.setTypeFlags(field.typeFlags() | qint64(flag));
    if (!minimum.isEmpty())
        field.setMinimumValue(minimum);
    if (!maximum.isEmpty())
        field.setMaximumValue(maximum);
    if (!unit.isEmpty())
        field.setUnit(unit);
    Templates::CTemplateColumn *templateColumn = gridColumn(catalogTemplate, column);
    if (templateColumn) {
        field.setCaption(templateColumn->caption());
        field.setIsMandatory(templateColumn->isMandatory());
    }
    // Runs after the template's settings, so it can fill in what is missing or override them. The
    // flag tells it whether the template has the column.
    if (fallback)
        fallback(field, templateColumn != nullptr);
    // A fallback can cancel the row by emptying the bound column, as addDamageClass() does.
    if (field.boundColumn().isEmpty())
        return;
    auto parameter = QSharedPointer<CatalogItemParameterModel>::create();
    parameter->fillData(field, true);
    m_modelData.parameterModels.append(parameter);
}

void ObservationEditModel::addRemarkParameter()
{
    addCatalogFieldParameter(1, QStringLiteral("COL_ID_REMARKS"), quint64(1) << 17, {}, {}, {},
                             QStringLiteral("OBS_Memo"), [](CatalogInputField &field, bool has) {
                                 // Without the grid's column the row would have no caption,
                                 // an empty row the operator cannot tell apart; the remark
                                 // stays to be written.
                                 if (!has)
                                     field.setCaption(
                                             editModelText(QStringLiteral("ObservationRemark"),
                                                           QStringLiteral("Remark")));
                             });
}

void ObservationEditModel::addClockParameter()
{
    // Asked now and captured by value for the fallback, which runs inside the call below.
    const bool project3d = AppState::instance()->is3dProjectActive();
    addCatalogFieldParameter(
            2, QStringLiteral("COL_ID_BEND_CLK_H"), quint64(1) << 8, QStringLiteral("1"),
            QStringLiteral("12"), {}, QStringLiteral("OBS_BendClkH"),
            [project3d](CatalogInputField &field, bool has) {
                if (!has) {
                    field.setCaption(editModelText(QStringLiteral("ObservationBendClock"),
                                                   QStringLiteral("Clock Position")));
                    // While a 3D project is active the position is mandatory, but just where the
                    // template has no such column. Otherwise the template's own setting stands.
                    field.setIsMandatory(project3d);
                }
            });
}

void ObservationEditModel::addDamageClass()
{
    addCatalogFieldParameter(2, QStringLiteral("COL_ID_GRADE"), quint64(1) << 17, {}, {}, {},
                             QStringLiteral("OBS_RateValue"),
                             [](CatalogInputField &field, bool has) {
                                 // Without the template's column the row is cancelled: an empty
                                 // bound column makes addCatalogFieldParameter() leave it out.
                                 if (!has)
                                     field.setBoundColumn(QString());
                             });
}

void ObservationEditModel::addJointAngleParameter()
{
    const bool project3d = AppState::instance()->is3dProjectActive();
    addCatalogFieldParameter(
            2, QStringLiteral("COL_ID_JOINT_ANGLE"), quint64(1) << 32, QStringLiteral("0"),
            QStringLiteral("360"), QStringLiteral("°"), QStringLiteral("OBS_JointAngle"),
            [project3d](CatalogInputField &field, bool has) {
                if (!has)
                    field.setCaption(editModelText(QStringLiteral("ObservationJointAngle"),
                                                   QStringLiteral("Joint Angle")));
                // Stands outside the test for the column, unlike with the clock position: while a
                // 3D project is active the angle is mandatory even where the template makes it
                // optional.
                if (project3d)
                    field.setIsMandatory(true);
            });
}

// A default remark with the "#NodeInspection" mark in it is emptied before defaultValues() runs,
// which would otherwise enter it as the operator's remark. The first OBS_Memo row ends the search.
void ObservationEditModel::clearRemarkDefaultParam()
{
    for (const ParameterPointer &parameter : qAsConst(m_modelData.parameterModels)) {
        if (parameter->boundColumn() != QLatin1String("OBS_Memo"))
            continue;
        if (!parameter->defaultValue().isNull()
            && parameter->defaultValue().trimmed().contains(QLatin1String("#NodeInspection")))
            parameter->setDefaultValue(QStringLiteral(""));
        return;
    }
}

// Keeps columns that carry the same figure in step when one of them is edited. They are written
// straight into m_values, before setData() makes the text anew, so the text already has the
// copies.
void ObservationEditModel::conditionalCopyToAnotherField(const ParameterPointer &parameter,
                                                         const QVariant &value)
{
    if (parameter->boundColumn() == QLatin1String("OBS_Q1_Value")
        && m_dataProvider.isBendObservation(m_modelData.catalogItemId)) {
        m_values.insert(QStringLiteral("OBS_JointAngle"), value);
    } else if (parameter->boundColumn() == QLatin1String("OBS_Class")
               && currentCatalogKey() == danDasLite) {
        // The value is still the editor's. Choosing position 2 of a list must copy the value of
        // that entry and not the number 2.
        const QVariant copied =
                parameter->hasList() ? parameter->valueFromListIndex(value.toInt()) : value;
        m_values.insert(QStringLiteral("OBS_RateValue"), copied);
        m_values.insert(QStringLiteral("OBS_Q1_Value"), copied);
    }
}

} // namespace Tavrin::QmlWrapper
