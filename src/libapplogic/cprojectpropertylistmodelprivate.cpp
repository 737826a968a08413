/*
 * Implements the rules behind the project form. A value entered in a row passes setPropertyValue
 * into m_logic, whose change signals call the slots here directly; these check the row, store the
 * result and announce it to the views. A row number always equals its PropertyIndex, because only
 * the last eight rows come and go. The customer variant is derived from the catalog ids, so a new
 * catalog id also refreshes visibility, mandatory flags, captions and the validation context.
 * Changes that touch many rows at once rebuild all row descriptions inside a model reset.
 */
#include "libapplogic/cprojectpropertylistmodelprivate.h"

#include "libapplogic/cglenmarprojectvalidationcontext.h"
#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectenumerator.h"
#include "libapplogic/cprojectpropertylistmodel.h"
#include "libapplogic/cprojectpropertylogic.h"
#include "libapplogic/cprojectvalidationcontext.h"
#include "libapplogic/cpropertyinputtype.h"
#include "libapplogic/projectpropertyrichtexthelper.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libscene3d/epsgareadataset.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/ccountrylanguagecodeconversion.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/types/projecttypeglobal.h"
#include "libtranslation/ctranslator.h"

#include <QLocale>

#include <algorithm>

#include <optional>

namespace Tavrin::AppLogic {

using Tavrin::Shared::CInputType;
using Model = CProjectPropertyListModel;

namespace {

// The number of descriptions buildPropertyInputTypes adds, for the indexes 0 to 25. A new property
// changes this together with the enum and the add calls, and TYPE_ROW_COUNT too if it joins the
// last rows. The variant captions are skipped while the number does not match.
constexpr int PROPERTY_COUNT = 26;
// Rows 18 to 25: the standard, the details switch and the six catalog and template rows.
constexpr int TYPE_ROW_COUNT = 8;
// Rows 20 to 25, which TYPE_ROW_COUNT includes as well: 8 is the standard, the switch and these
// six.
constexpr int DETAIL_ROW_COUNT = 6;

// These strings go to the logic and into the application settings. Changing one makes settings
// saved earlier unrecognised, and getLastProjectSetting then picks the standard type.
const QString PROJECT_TYPE_SIMPLE = QStringLiteral("PRO");
const QString PROJECT_TYPE_STANDARD = QStringLiteral("TVI");
const QString PROJECT_TYPE_3D = QStringLiteral("PRO3D");
const QString PROJECT_TYPE_ZD = QStringLiteral("PUB");

const char *const CAPTION_CONTEXT = "Tavrin.Merivane.App.CProjectPropertyListModelPrivate";

// Whether the details were shown when the simple project type took them away; shared by every
// model of the process, so that the next form shows them again.
std::optional<bool> &rememberedDetailsShown()
{
    // Empty until the first type change asks for it. A plain bool could not tell a state never
    // stored from details that were closed.
    static std::optional<bool> shown;
    return shown;
}

// The name under which the validator checks a row. Only the project name and the three name parts
// have one; the other rows are checked with an empty name, by their description and value.
QString fieldName(CProjectPropertyListModelPrivate::PropertyIndex index)
{
    switch (index) {
    case CProjectPropertyListModelPrivate::PropertyIndexProjectName:
        return QStringLiteral("PRJ_Key");
    case CProjectPropertyListModelPrivate::PropertyIndexGlenmarPrefix:
        return QStringLiteral("GlenmarPrefix");
    case CProjectPropertyListModelPrivate::PropertyIndexGlenmarMiddle:
        return QStringLiteral("GlenmarMiddle");
    case CProjectPropertyListModelPrivate::PropertyIndexGlenmarSuffix:
        return QStringLiteral("GlenmarSuffix");
    default:
        return QString();
    }
}

// Rows 2 to 4. The range test relies on the three parts following one another in PropertyIndex;
// the full name in row 1 is not one of them.
bool isGlenmarNamePart(int row)
{
    return row >= CProjectPropertyListModelPrivate::PropertyIndexGlenmarPrefix
           && row <= CProjectPropertyListModelPrivate::PropertyIndexGlenmarSuffix;
}

// The context is a lookup key and not a C++ name, so it stays as it is when a class or namespace
// is renamed.
QString caption(const char *key, const char *defaultText)
{
    return Translation::CTranslator::instance()->txt(
            QLatin1String(CAPTION_CONTEXT), QLatin1String(key), QLatin1String(defaultText));
}

// The dataset is asked by ISO code, so the form's short country code is converted first. The
// dataset object ends with the call; the result is returned by value and can be kept.
QVector<EpsgBounds> countryProjections(const QString &countryCode)
{
    const EpsgAreaDataset dataset;
    return dataset.getProjections(
            Shared::CCountryLanguageCodeConversion::convertShortCountryCodeToISO3166(countryCode));
}

} // namespace

// Sets the defaults in the logic before connecting its signals, so that no slot runs while the row
// descriptions are still missing. The descriptions follow, and last the check results, which take
// their number from them.
CProjectPropertyListModelPrivate::CProjectPropertyListModelPrivate(
        CProjectPropertyListModel &model, CATManagement::CCatalogTemplateRegistry *registry,
        QObject *parent)
    : QObject(parent), m_model(model)
{
    // Created without a Qt parent, as is the validator, so that the destructor decides the order
    // in which they go.
    m_logic = new CProjectPropertyLogic(registry, nullptr);
    m_logic->setProjectType(PROJECT_TYPE_STANDARD);
    const QLocale locale;
    // A new form starts with the country and language of the application's default locale; stored
    // settings or a loaded project can replace them later.
    m_logic->setCountryCode(
            Shared::CCountryLanguageCodeConversion::countryCodeFromCountry(locale.country()));
    m_logic->setLanguageCode(
            Shared::CCountryLanguageCodeConversion::languageCodeFromLanguage(locale.language()));
    m_validator = new CValidator(nullptr);

    // With a direct connection the slot runs inside the logic's setter: once the setter returns,
    // the row has already been checked and announced. The signals carry no value, so the slots
    // read it back from the logic.
    const auto wire = [this](void (CProjectPropertyLogic::*signal)(),
                             void (CProjectPropertyListModelPrivate::*slot)()) {
        connect(m_logic, signal, this, slot, Qt::DirectConnection);
    };
    using L = CProjectPropertyLogic;
    using P = CProjectPropertyListModelPrivate;
    wire(&L::projectNameChanged, &P::onProjectNameChanged);
    wire(&L::glenmarPrefixChanged, &P::onGlenmarPrefixChanged);
    wire(&L::glenmarMiddleChanged, &P::onGlenmarMiddleChanged);
    wire(&L::glenmarSuffixChanged, &P::onGlenmarSuffixChanged);
    wire(&L::glenmarFullNameChanged, &P::onGlenmarFullNameChanged);
    wire(&L::projectReferenceChanged, &P::onProjectReferenceChanged);
    wire(&L::projectSummaryChanged, &P::onProjectSummaryChanged);
    wire(&L::projectStudyChanged, &P::onProjectStudyChanged);
    wire(&L::projectDateChanged, &P::onProjectDateChanged);
    wire(&L::projectCommentChanged, &P::onProjectCommentChanged);
    wire(&L::projectDescriptionChanged, &P::onProjectDescriptionChanged);
    wire(&L::countryCodeChanged, &P::onCountryCodeChanged);
    wire(&L::languageCodeChanged, &P::onLanguageCodeChanged);
    wire(&L::standardChanged, &P::onStandardChanged);
    wire(&L::projectTypeChanged, &P::onProjectTypeChanged);
    wire(&L::projectionChanged, &P::onProjectionChanged);
    wire(&L::clientChanged, &P::onClientChanged);
    wire(&L::contractorChanged, &P::onContractorChanged);
    wire(&L::managerChanged, &P::onManagerChanged);
    wire(&L::sectionCatalogIdChanged, &P::onSectionCatalogIdChanged);
    wire(&L::lateralCatalogIdChanged, &P::onLateralCatalogIdChanged);
    wire(&L::nodeCatalogIdChanged, &P::onNodeCatalogIdChanged);
    wire(&L::sectionTemplateIdChanged, &P::onSectionTemplateIdChanged);
    wire(&L::lateralTemplateIdChanged, &P::onLateralTemplateIdChanged);
    wire(&L::nodeTemplateIdChanged, &P::onNodeTemplateIdChanged);
    wire(&L::countryListChanged, &P::onCountryListChanged);
    wire(&L::languageListChanged, &P::onLanguageListChanged);
    wire(&L::standardListChanged, &P::onStandardListChanged);
    wire(&L::sectionCatalogListChanged, &P::onSectionCatalogListChanged);
    wire(&L::sectionTemplateListChanged, &P::onSectionTemplateListChanged);
    wire(&L::lateralCatalogListChanged, &P::onLateralCatalogListChanged);
    wire(&L::lateralTemplateListChanged, &P::onLateralTemplateListChanged);
    wire(&L::nodeCatalogListChanged, &P::onNodeCatalogListChanged);
    wire(&L::nodeTemplateListChanged, &P::onNodeTemplateListChanged);
    // The translator announces a new locale from a pool thread.
    connect(Translation::CTranslator::instance(), &Translation::CTranslator::currentLocaleChanged,
            this, &P::onLocaleChanged);

    buildPropertyInputTypes();
    // Results are addressed by PropertyIndex, like the descriptions. Later rebuilds leave this
    // list alone, so results found earlier survive them, and the number of descriptions must stay
    // the same.
    m_validationResults.fill(CValidator::ValidationSuccess, m_inputTypes.size());
}

CProjectPropertyListModelPrivate::~CProjectPropertyListModelPrivate()
{
    // The logic goes first: its signals must not reach the half-destroyed form.
    delete m_logic;
    delete m_validator;
}

// ---- Read side --------------------------------------------------------------------------------

int CProjectPropertyListModelPrivate::propertyCount() const
{
    // Counts 26 - 8 = 18 fixed rows, then up to two type rows, then the six details rows: 18 for a
    // simple project, 20 with the details closed, 26 with them open. The optional rows stand at
    // the end, which is what keeps row number and PropertyIndex equal.
    const int base = m_inputTypes.size() - TYPE_ROW_COUNT;
    // Before the first build the list is empty and base is -8.
    if (base < 0)
        return 0;
    return base + m_typeRowsShown + (m_detailRowsShown ? DETAIL_ROW_COUNT : 0);
}

// Also answers for rows the views do not have at the moment, because all descriptions exist
// whether or not the details are open. An index out of range gives null, which callers have to
// test for.
CPropertyInputType *CProjectPropertyListModelPrivate::inputType(PropertyIndex index) const
{
    return index >= 0 && index < m_inputTypes.size() ? m_inputTypes.at(index) : nullptr;
}

// Reads straight from the logic, which holds the values; the details switch is the one value kept
// in this class. An index without a branch gives an invalid QVariant.
QVariant CProjectPropertyListModelPrivate::propertyValue(PropertyIndex index) const
{
    const CProjectPropertyLogic &logic = *m_logic;
    switch (index) {
    case PropertyIndexProjectName:
        return logic.projectName();
    case PropertyIndexGlenmarFullName:
        return logic.glenmarFullName();
    case PropertyIndexGlenmarPrefix:
        return logic.glenmarPrefix();
    case PropertyIndexGlenmarMiddle:
        return logic.glenmarMiddle();
    case PropertyIndexGlenmarSuffix:
        return logic.glenmarSuffix();
    case PropertyIndexProjectType:
        return logic.projectType();
    case PropertyIndexProjection:
        return logic.coordSystem();
    case PropertyIndexClient:
        return logic.clientRecord().toSqlValues();
    case PropertyIndexContractor:
        return logic.contractorRecord().toSqlValues();
    case PropertyIndexManager:
        return logic.managerRecord().toSqlValues();
    case PropertyIndexProjectReference:
        return logic.projectReference();
    case PropertyIndexProjectSummary:
        // Summary, study and comment can be held as RTF, so the row gets only their text,
        // extracted anew at each read. The project description is passed on as it is.
        return ProjectPropertyRichTextHelper::extractPlainTextFromRtf(logic.projectSummary());
    case PropertyIndexProjectStudy:
        return ProjectPropertyRichTextHelper::extractPlainTextFromRtf(logic.projectStudy());
    case PropertyIndexProjectDate:
        return logic.projectDate();
    case PropertyIndexComment:
        return ProjectPropertyRichTextHelper::extractPlainTextFromRtf(logic.projectComment());
    case PropertyIndexProjectDescription:
        return logic.projectDescription();
    case PropertyIndexCountry:
        return logic.countryCode();
    case PropertyIndexLanguage:
        return logic.languageCode();
    case PropertyIndexStandard:
        return logic.standard();
    case PropertyIndexCATDetails:
        return m_catDetailsShown;
    case PropertyIndexSectionCatalog:
        return logic.sectionCatalogId();
    case PropertyIndexSectionTemplate:
        return logic.sectionTemplateId();
    case PropertyIndexLateralCatalog:
        return logic.lateralCatalogId();
    case PropertyIndexLateralTemplate:
        return logic.lateralTemplateId();
    case PropertyIndexNodeCatalog:
        return logic.nodeCatalogId();
    case PropertyIndexNodeTemplate:
        return logic.nodeTemplateId();
    default:
        return QVariant();
    }
}

// An index without a stored result counts as successful, which also covers the time before the
// constructor has filled the list.
CValidator::ValidationResult CProjectPropertyListModelPrivate::validationResult(
        PropertyIndex index) const
{
    return index >= 0 && index < m_validationResults.size() ? m_validationResults.at(index)
                                                            : CValidator::ValidationSuccess;
}

// The tests go from type to variant. Projection depends on 3D alone; then the simple type hides
// its excluded rows; then the customer variant swaps the one name row for the four Glenmar rows
// and adds summary, study and date. Since the answer follows from the type and the catalog ids,
// refreshExtraFields has to announce RoleVisible after either changes. The details rows are opened
// and closed by inserting and removing them, not here.
bool CProjectPropertyListModelPrivate::isVisible(PropertyIndex index) const
{
    const bool threeD = is3dproject();
    if (index == PropertyIndexProjection)
        return threeD;
    if (isSimpleProject()) {
        if (index == PropertyIndexProjectName)
            return true;
        return !isExcludedFromSimpleProject(index);
    }
    const bool extra = isGlenmarProject();
    switch (index) {
    case PropertyIndexProjectName:
        return !extra;
    case PropertyIndexGlenmarFullName:
    case PropertyIndexGlenmarPrefix:
    case PropertyIndexGlenmarMiddle:
    case PropertyIndexGlenmarSuffix:
    case PropertyIndexProjectSummary:
    case PropertyIndexProjectStudy:
    case PropertyIndexProjectDate:
        return extra;
    case PropertyIndexProjectDescription:
        return false;
    default:
        return true;
    }
}

// Tells three situations apart: creating (nothing loaded), editing (loaded, in edit mode) and
// showing (loaded, not in edit mode). More than the look of the row hangs on the answer:
// setPropertyValue refuses a disabled row, and updateOverallValidationResult ignores its errors. A
// change here therefore also changes what can be written and what counts as an error.
bool CProjectPropertyListModelPrivate::isInputEnabled(PropertyIndex index) const
{
    const bool loaded = m_hasLoadedProject;
    // Showing an existing project: only the details switch stays operable.
    if (!m_inEditMode && loaded)
        return index == PropertyIndexCATDetails && isStandardProject();
    const CProjectPropertyLogic &logic = *m_logic;
    const bool standard = isStandardProject();
    // What an editor may not change once the project exists.
    const bool fixed = m_inEditMode && loaded;
    switch (index) {
    case PropertyIndexProjectName:
    case PropertyIndexGlenmarPrefix:
    case PropertyIndexGlenmarMiddle:
    case PropertyIndexGlenmarSuffix:
        return !fixed;
    case PropertyIndexProjectType:
    case PropertyIndexProjection:
        return isProjectTypeEditAvailable();
    case PropertyIndexClient:
    case PropertyIndexContractor:
    case PropertyIndexManager:
    case PropertyIndexProjectReference:
    case PropertyIndexProjectSummary:
    case PropertyIndexProjectStudy:
    case PropertyIndexProjectDate:
    case PropertyIndexComment:
    case PropertyIndexProjectDescription:
        return true;
    case PropertyIndexCountry:
        return !fixed && logic.isCountryListAvailable();
    case PropertyIndexLanguage:
        return !fixed && logic.isLanguageListAvailable();
    case PropertyIndexStandard:
        return !fixed && standard && logic.isStandardListAvailable();
    case PropertyIndexCATDetails:
        return standard;
    case PropertyIndexSectionCatalog:
        return !fixed && standard && logic.isSectionCatalogListAvailable();
    case PropertyIndexSectionTemplate:
        return !fixed && standard && logic.isSectionTemplateListAvailable();
    case PropertyIndexLateralCatalog:
        return !fixed && standard && logic.isLateralCatalogListAvailable();
    case PropertyIndexLateralTemplate:
        return !fixed && standard && logic.isLateralTemplateListAvailable();
    case PropertyIndexNodeCatalog:
        return !fixed && standard && logic.isNodeCatalogListAvailable();
    case PropertyIndexNodeTemplate:
        return !fixed && standard && logic.isNodeTemplateListAvailable();
    default:
        return false;
    }
}

// While the process-wide project type is 3D, the six rows listed here are mandatory whatever their
// descriptions say, and the catalog and template rows are not. Otherwise the flag in the
// description decides, as set by the last build or by refreshExtraFields. The state asked is that
// of ProjectTypeGlobal, not the type selected in this form.
bool CProjectPropertyListModelPrivate::isMandatory(PropertyIndex index) const
{
    const CPropertyInputType *type = inputType(index);
    if (!type)
        return false;
    if (ProjectTypeGlobal::instance()->is3d()) {
        switch (index) {
        case PropertyIndexProjectName:
        case PropertyIndexProjectType:
        case PropertyIndexProjection:
        case PropertyIndexCountry:
        case PropertyIndexLanguage:
        case PropertyIndexStandard:
            return true;
        default:
            return false;
        }
    }
    return type->isMandatory();
}

// Outside edit mode this sets no limit. In edit mode the type and the projection are open only for
// a project of type PUB whose coordinate system belongs to its country. isInputEnabled uses the
// answer for both rows.
bool CProjectPropertyListModelPrivate::isProjectTypeEditAvailable() const
{
    return !m_inEditMode || (isZDProject() && isProjSystemCompatible());
}

// The default branch relies on the enum order: everything from the standard (18) upwards is
// excluded, and so would be a property added after it. Nine rows remain for a simple project:
// name, type, client, contractor, manager, reference, comment, country and language.
bool CProjectPropertyListModelPrivate::isExcludedFromSimpleProject(PropertyIndex index)
{
    switch (index) {
    case PropertyIndexGlenmarFullName:
    case PropertyIndexGlenmarPrefix:
    case PropertyIndexGlenmarMiddle:
    case PropertyIndexGlenmarSuffix:
    case PropertyIndexProjection:
    case PropertyIndexProjectSummary:
    case PropertyIndexProjectStudy:
    case PropertyIndexProjectDate:
    case PropertyIndexProjectDescription:
    case PropertyIndexInvalid:
        return true;
    default:
        return index >= PropertyIndexStandard;
    }
}

bool CProjectPropertyListModelPrivate::isPropertyIndexClient(PropertyIndex index)
{
    return index == PropertyIndexClient;
}

bool CProjectPropertyListModelPrivate::isPropertyIndexContractor(PropertyIndex index)
{
    return index == PropertyIndexContractor;
}

bool CProjectPropertyListModelPrivate::isPropertyIndexManager(PropertyIndex index)
{
    return index == PropertyIndexManager;
}

bool CProjectPropertyListModelPrivate::isSimpleProject() const
{
    return m_logic->projectType() == PROJECT_TYPE_SIMPLE;
}

// Standard means not simple here: TVI, PRO3D and PUB all count, so the standard and catalog rows
// can be enabled for each of them.
bool CProjectPropertyListModelPrivate::isStandardProject() const
{
    return !isSimpleProject();
}

bool CProjectPropertyListModelPrivate::is3dproject() const
{
    return m_logic->projectType() == PROJECT_TYPE_3D;
}

bool CProjectPropertyListModelPrivate::isZDProject() const
{
    return m_logic->projectType() == PROJECT_TYPE_ZD;
}

// Not stored but worked out from the three catalog ids at each call, so the answer can turn as
// soon as one id changes. A simple project is never of this variant, whatever catalog ids the
// logic still holds.
bool CProjectPropertyListModelPrivate::isGlenmarProject() const
{
    return !isSimpleProject()
           && Database::isGlenmarProject(m_logic->sectionCatalogId(), m_logic->lateralCatalogId(),
                                         m_logic->nodeCatalogId());
}

// True if the coordinate system is a number that the dataset lists for the selected country. Text
// that is no number fails at once, and so does 0. The code 3857 is offered by setupProjections for
// all countries, but passes here only where the dataset itself lists it.
bool CProjectPropertyListModelPrivate::isProjSystemCompatible() const
{
    bool isNumber = false;
    const int code = m_logic->coordSystem().toInt(&isNumber);
    if (!isNumber || code == 0)
        return false;
    const QVector<EpsgBounds> projections = countryProjections(m_logic->countryCode());
    return std::any_of(projections.cbegin(), projections.cend(),
                       [code](const EpsgBounds &bounds) { return bounds.code == code; });
}

// Makes all row descriptions anew from the present state of the logic. The position of an add call
// is the row it describes, so the calls must keep the order of PropertyIndex. It is meant for
// changes that reach several rows, such as another mode or a newly loaded project; a change of a
// single value goes through processPropertyChanged and spares the views a reset.
void CProjectPropertyListModelPrivate::buildPropertyInputTypes()
{
    // The reset opens before the list is emptied and closes after the rows are counted, so the
    // views ask again only when everything is in place.
    m_model.beginResetModel();
    // The views may still hold the old descriptions: they stay children of this object.
    m_inputTypes.clear();
    const CProjectPropertyLogic &logic = *m_logic;
    const auto add = [this](CInputType::InputType type, bool mandatory) {
        auto *input = new CPropertyInputType(type, this);
        input->setIsMandatory(mandatory);
        m_inputTypes.append(input);
        return input;
    };
    add(CInputType::InputTypeText, true);
    add(CInputType::InputTypeText, false);
    // The name parts of the customer variant keep the mandatory flag its fields gave them: a
    // rebuild (3D or edit switch) is followed by no refresh of those fields.
    const bool extra = isGlenmarProject();
    for (int row = PropertyIndexGlenmarPrefix; row <= PropertyIndexGlenmarSuffix; ++row)
        add(CInputType::InputTypeText, extra);

    QVector<CPropertyListItem> types;
    if (m_inEditMode) {
        const QString current = logic.projectType();
        // In edit mode a project of type TVI or PRO3D is not offered the simple type; one of type
        // PRO or PUB is. For PRO this keeps its own type among the choices.
        const bool withSimple = current != PROJECT_TYPE_3D && current != PROJECT_TYPE_STANDARD;
        types = logic.projectTypeList(false, m_project3dAllowed, withSimple);
    } else {
        types = logic.projectTypeList(m_simpleProjectOnly, m_project3dAllowed, true);
    }
    add(CInputType::InputTypeText, true)->setListData(types);
    // Only a 3D project shows this row and must fill it in. When the type changes without a
    // rebuild, processPropertyChanged sets the flag instead.
    setupProjections(add(CInputType::InputTypeText, is3dproject()));
    for (int row = PropertyIndexClient; row <= PropertyIndexManager; ++row)
        add(CInputType::InputTypeParticipant, false);
    add(CInputType::InputTypeText, false);
    add(CInputType::InputTypeText, false)->setMaximumTextLength(500);
    add(CInputType::InputTypeText, false)->setMaximumTextLength(500);
    CPropertyInputType *date = add(CInputType::InputTypeDate, false);
    date->setDisplayFormat(Shared::CLocaleSupport::getDateFormat());
    date->setControlType(CInputType::DatePicker);
    add(CInputType::InputTypeText, false)->setMaximumTextLength(500);
    add(CInputType::InputTypeText, false)->setMaximumTextLength(50);
    add(CInputType::InputTypeText, true)->setListData(logic.countryList());
    add(CInputType::InputTypeText, true)->setListData(logic.languageList());
    add(CInputType::InputTypeText, true)
            ->setListData(choicesHoldingTheValue(PropertyIndexStandard, logic.standardList()));
    add(CInputType::InputTypeBoolean, true)->setProperty("alwaysInteractive", QVariant(true));
    add(CInputType::InputTypeText, true)
            ->setListData(choicesHoldingTheValue(PropertyIndexSectionCatalog,
                                                 logic.sectionCatalogList()));
    // Template lists are taken as the logic gives them; choicesHoldingTheValue adds entries for
    // the standard and the catalogs only.
    add(CInputType::InputTypeText, true)->setListData(logic.sectionTemplateList());
    add(CInputType::InputTypeText, true)
            ->setListData(choicesHoldingTheValue(PropertyIndexLateralCatalog,
                                                 logic.lateralCatalogList()));
    add(CInputType::InputTypeText, true)->setListData(logic.lateralTemplateList());
    add(CInputType::InputTypeText, true)
            ->setListData(
                    choicesHoldingTheValue(PropertyIndexNodeCatalog, logic.nodeCatalogList()));
    add(CInputType::InputTypeText, true)->setListData(logic.nodeTemplateList());
    // Tested in debug builds only. A missing or additional add call would shift the rows after it,
    // and they would show another property's description.
    Q_ASSERT(m_inputTypes.size() == PROPERTY_COUNT);

    // Needs the complete list, since the captions are set by row index.
    updateTranslations();
    // A reset tells the views everything anew, so the rows shown follow the rules directly.
    syncAnnouncedRows();
    m_model.endResetModel();
}

// The value of a choice is the code as text, which is what setCoordSystem later receives and
// isProjSystemCompatible parses. The EPSG 3857 entry is added after the country's own projections,
// so the list has an entry even for a country for which the dataset has none.
void CProjectPropertyListModelPrivate::setupProjections(CPropertyInputType *inputType) const
{
    QVector<CPropertyListItem> items;
    for (const EpsgBounds &bounds : countryProjections(m_logic->countryCode()))
        items.append(CPropertyListItem(QString::number(bounds.code), bounds.shortName));
    items.append(
            CPropertyListItem(QStringLiteral("3857"), QStringLiteral("EPSG 3857 [WebMercator]")));
    inputType->setListData(items);
}

// Sends no dataChanged. Inside a reset that is not needed; elsewhere the caller follows with
// notifyCaptionRoles.
void CProjectPropertyListModelPrivate::updateTranslations()
{
    if (isGlenmarProject())
        updateGlenmarTranslations();
    else
        updateStandardTranslations();
}

// Sets the captions that are worded alike in both variants, 19 of the 26. The other seven (the
// four Glenmar rows, reference, study and comment) are left to the two callers.
void CProjectPropertyListModelPrivate::updateCommonTranslations()
{
    struct Caption
    {
        PropertyIndex index;
        const char *key;
        const char *text;
    };
    static const Caption captions[] = {
            {PropertyIndexProjectName, "LabelProjectName", "Project Name"},
            {PropertyIndexProjectType, "LabelProjectType", "Project Type"},
            {PropertyIndexProjection, "LabelProjection", "Projection"},
            {PropertyIndexClient, "LabelClient", "Client"},
            {PropertyIndexContractor, "LabelContractor", "Contractor"},
            {PropertyIndexManager, "LabelManager", "Manager"},
            {PropertyIndexProjectSummary, "LabelProjectSummary", "Project Summary"},
            {PropertyIndexProjectDate, "LabelProjectDate", "Project Date"},
            {PropertyIndexProjectDescription, "LabelDescription", "Description"},
            {PropertyIndexCountry, "LabelCountry", "Country"},
            {PropertyIndexLanguage, "LabelLanguage", "Language"},
            {PropertyIndexStandard, "LabelStandard", "Standard"},
            {PropertyIndexCATDetails, "LabelShowDetails", "Show Catalog & Template Details"},
            {PropertyIndexSectionCatalog, "LabelSectionCatalog", "Section catalog"},
            {PropertyIndexSectionTemplate, "LabelSectionTemplate", "Section template"},
            {PropertyIndexLateralCatalog, "LabelLateralCatalog", "Lateral catalog"},
            {PropertyIndexLateralTemplate, "LabelLateralTemplate", "Lateral template"},
            {PropertyIndexNodeCatalog, "LabelNodeCatalog", "Node catalog"},
            {PropertyIndexNodeTemplate, "LabelNodeTemplate", "Node template"}};
    for (const Caption &entry : captions) {
        if (CPropertyInputType *type = inputType(entry.index))
            type->setCaption(caption(entry.key, entry.text));
    }
}

void CProjectPropertyListModelPrivate::updateGlenmarTranslations()
{
    updateCommonTranslations();
    // The rows below are reached by index without a test, so an incomplete list ends the method
    // here. The common captions went through inputType, which copes with missing rows.
    if (m_inputTypes.size() != PROPERTY_COUNT)
        return;
    m_inputTypes[PropertyIndexGlenmarFullName]->setCaption(
            caption("LabelFullNameGlenmar", "Full Project Name"));
    m_inputTypes[PropertyIndexGlenmarPrefix]->setCaption(
            caption("LabelPrefixGlenmar", "Postal Code"));
    m_inputTypes[PropertyIndexGlenmarMiddle]->setCaption(caption("LabelMiddleGlenmar", "Address"));
    m_inputTypes[PropertyIndexGlenmarSuffix]->setCaption(
            caption("LabelSuffixGlenmar", "Project Name"));
    // Reference, comment and study have a caption in both variants. updateStandardTranslations
    // must set the same three rows, or these texts would remain after a change back.
    m_inputTypes[PropertyIndexProjectReference]->setCaption(
            caption("LabelProjectReferenceGlenmar", "Order Number"));
    m_inputTypes[PropertyIndexComment]->setCaption(caption("LabelCommentGlenmar", "Remark"));
    m_inputTypes[PropertyIndexProjectStudy]->setCaption(
            caption("LabelProjectStudyGlenmar", "Investigation Reason"));
}

// Leaves the captions of the four Glenmar rows as they are, because isVisible hides those rows
// outside the customer variant.
void CProjectPropertyListModelPrivate::updateStandardTranslations()
{
    updateCommonTranslations();
    if (m_inputTypes.size() != PROPERTY_COUNT)
        return;
    m_inputTypes[PropertyIndexProjectReference]->setCaption(
            caption("LabelProjectReference", "Project reference"));
    m_inputTypes[PropertyIndexComment]->setCaption(caption("LabelComment", "Comment"));
    m_inputTypes[PropertyIndexProjectStudy]->setCaption(
            caption("LabelProjectStudy", "Investigation Reason"));
}

// The range ends at the rows the views have now: with the details closed it runs from 0 to 19.
// With no rows the last index would be -1 and invalid, hence the test.
void CProjectPropertyListModelPrivate::notifyCaptionRoles()
{
    const int count = propertyCount();
    if (count > 0)
        emit m_model.dataChanged(m_model.index(0), m_model.index(count - 1),
                                 {Model::RoleColumnCaption});
}

// Without a list of roles, Qt views take all roles as changed. Loading or dropping a project
// switches the enabled state of nearly all rows, so the whole range is announced.
void CProjectPropertyListModelPrivate::updateInputRestriction()
{
    const int count = propertyCount();
    if (count > 0)
        emit m_model.dataChanged(m_model.index(0), m_model.index(count - 1));
}

// The connection is an automatic one, so a signal from a pool thread is queued and this runs in
// the thread of this object. Made direct, it would change descriptions and model from the wrong
// thread.
void CProjectPropertyListModelPrivate::onLocaleChanged()
{
    updateTranslations();
    notifyCaptionRoles();
}

// ---- Write side -------------------------------------------------------------------------------

bool CProjectPropertyListModelPrivate::setPropertyValue(PropertyIndex index, const QVariant &value)
{
    // The refusal does not depend on the view: getLastProjectSetting comes through here too and
    // cannot fill a disabled row. The full name is never enabled, so it has no branch below.
    if (!isInputEnabled(index))
        return false;
    CProjectPropertyLogic &logic = *m_logic;
    const QString text = value.toString();
    bool changed = false;
    switch (index) {
    case PropertyIndexProjectName:
        changed = logic.setProjectName(text);
        break;
    case PropertyIndexGlenmarPrefix:
        changed = logic.setGlenmarPrefix(text);
        break;
    case PropertyIndexGlenmarMiddle:
        changed = logic.setGlenmarMiddle(text);
        break;
    case PropertyIndexGlenmarSuffix:
        changed = logic.setGlenmarSuffix(text);
        // In the customer variant the last name part is the project's name.
        if (changed && isGlenmarProject())
            logic.setProjectName(text);
        break;
    // The type decides which rows exist, not only what they show. After the row itself is
    // processed, the standard, switch and details rows are therefore inserted or removed, and this
    // happens after the logic holds the new type, since the row rules read it from there.
    case PropertyIndexProjectType:
        if (!logic.setProjectType(text))
            return false;
        processPropertyChanged(PropertyIndexProjectType);
        updateCATVisibilityOnProjectTypeChange();
        return true;
    case PropertyIndexProjection:
        changed = logic.setCoordSystem(text);
        break;
    case PropertyIndexClient:
        // A participant is a record of several values, so the QVariant itself is passed on and not
        // its text.
        changed = logic.setClientRecord(value);
        break;
    case PropertyIndexContractor:
        changed = logic.setContractorRecord(value);
        break;
    case PropertyIndexManager:
        changed = logic.setManagerRecord(value);
        break;
    case PropertyIndexProjectReference:
        changed = logic.setProjectReference(text);
        break;
    case PropertyIndexProjectSummary:
        changed = logic.setProjectSummary(text);
        break;
    case PropertyIndexProjectStudy:
        changed = logic.setProjectStudy(text);
        break;
    case PropertyIndexProjectDate:
        changed = logic.setProjectDate(text);
        break;
    case PropertyIndexComment:
        changed = logic.setProjectComment(text);
        break;
    case PropertyIndexProjectDescription:
        changed = logic.setProjectDescription(text);
        break;
    case PropertyIndexCountry:
        changed = logic.setCountryCode(text);
        break;
    case PropertyIndexLanguage:
        changed = logic.setLanguageCode(text);
        break;
    case PropertyIndexStandard:
        changed = logic.setStandard(text);
        break;
    // The switch is a state of the form and does not reach the logic. Turning it therefore leaves
    // the modified flag alone and sends its own signal.
    case PropertyIndexCATDetails: {
        const bool show = value.toBool();
        if (show == m_catDetailsShown)
            return false;
        processCATDetailsVisibilityChange(show);
        emit m_model.catVisibilityChanged();
        return true;
    }
    case PropertyIndexSectionCatalog:
        changed = logic.setSectionCatalogId(text);
        break;
    case PropertyIndexSectionTemplate:
        changed = logic.setSectionTemplateId(text);
        break;
    case PropertyIndexLateralCatalog:
        changed = logic.setLateralCatalogId(text);
        break;
    case PropertyIndexLateralTemplate:
        changed = logic.setLateralTemplateId(text);
        break;
    case PropertyIndexNodeCatalog:
        changed = logic.setNodeCatalogId(text);
        break;
    case PropertyIndexNodeTemplate:
        changed = logic.setNodeTemplateId(text);
        break;
    default:
        return false;
    }
    if (changed)
        setDataModified(true);
    return changed;
}

// An equal value ends here without a signal, so a two-way binding to the property does not keep
// triggering itself.
void CProjectPropertyListModelPrivate::setDataModified(bool modified)
{
    if (modified == m_dataModified)
        return;
    m_dataModified = modified;
    emit m_model.dataModifiedChanged();
}

// Works out a result without storing it; processPropertyChanged and validateModel compare it with
// the stored one. Name checks can depend on the context given to the validator, so a context has
// to be renewed before the rows are checked, as the handlers of the name parts do.
CValidator::ValidationResult CProjectPropertyListModelPrivate::checkRow(PropertyIndex index) const
{
    // A date that reads as no date is kept out of the change set; the row shows it.
    if (index == PropertyIndexProjectDate && !m_logic->isProjectDateValid())
        return CValidator::ValidationFailedIncorrectInput;
    return m_validator->validateField(inputType(index), fieldName(index), propertyValue(index));
}

void CProjectPropertyListModelPrivate::emitRowChanged(int row, const QVector<int> &roles)
{
    // A row the views do not have (the details rows while hidden) is not announced.
    if (row >= 0 && row < propertyCount())
        emit m_model.dataChanged(m_model.index(row), m_model.index(row), roles);
}

// The common end of most change signals from the logic: check the row, store a result that
// differs, announce the row. It does not set the modified flag, so values that come from loading a
// project pass through without counting as an edit.
void CProjectPropertyListModelPrivate::processPropertyChanged(PropertyIndex index)
{
    if (index < 0 || index >= m_inputTypes.size())
        return;
    // A project that is only shown is not checked. The details switch stays enabled in that state,
    // so isInputEnabled alone would let it through.
    if (isInputEnabled(index) && (m_inEditMode || !m_hasLoadedProject)) {
        const CValidator::ValidationResult result = checkRow(index);
        if (result != m_validationResults.at(index)) {
            m_validationResults[index] = result;
            updateOverallValidationResult();
        }
    }
    // Announced even if the result stayed the same, because the value has changed. It comes after
    // the result is stored, so a view that reads at once gets both new.
    emitRowChanged(index);
    // The projection row depends on the type: both its visibility and its mandatory flag turn with
    // 3D, so it is updated along with it.
    if (index == PropertyIndexProjectType) {
        m_inputTypes[PropertyIndexProjection]->setIsMandatory(is3dproject());
        emitRowChanged(PropertyIndexProjection);
    }
}

// Inserts or removes rows 20 to 25 (20 + 6 - 1 = 25) in one step. These numbers hold only while
// the standard and the switch are present as rows 18 and 19, so callers show the details only with
// both type rows in place.
void CProjectPropertyListModelPrivate::showDetailRows(bool shown)
{
    if (shown == m_detailRowsShown)
        return;
    const int first = PropertyIndexSectionCatalog;
    const int last = first + DETAIL_ROW_COUNT - 1;
    if (shown)
        m_model.beginInsertRows(QModelIndex(), first, last);
    else
        m_model.beginRemoveRows(QModelIndex(), first, last);
    // Set between begin and end, because propertyCount must give the old number before and the new
    // one afterwards. A count that does not match the announced change leaves the views with wrong
    // rows.
    m_detailRowsShown = shown;
    if (shown)
        m_model.endInsertRows();
    else
        m_model.endRemoveRows();
}

// Called with 0 or 2. The details rows lie behind these two, so they have to be removed before the
// type rows go and can be inserted only once the type rows are back.
void CProjectPropertyListModelPrivate::setTypeRowsShown(int shown)
{
    // One row at a time: 19 then 18 go, 18 then 19 come.
    while (m_typeRowsShown > shown) {
        const int row = PropertyIndexStandard + m_typeRowsShown - 1;
        m_model.beginRemoveRows(QModelIndex(), row, row);
        --m_typeRowsShown;
        m_model.endRemoveRows();
    }
    while (m_typeRowsShown < shown) {
        const int row = PropertyIndexStandard + m_typeRowsShown;
        m_model.beginInsertRows(QModelIndex(), row, row);
        ++m_typeRowsShown;
        m_model.endInsertRows();
    }
}

// Sets the counters without announcing rows, so it belongs inside a model reset; elsewhere the
// views would lose count. The details need the switch above them and therefore count only with
// both type rows.
void CProjectPropertyListModelPrivate::syncAnnouncedRows()
{
    // The condition binds more tightly than the choice: it reads as (simple project or simple
    // only) ? 0 : 2.
    m_typeRowsShown = isSimpleProject() || m_simpleProjectOnly ? 0 : 2;
    m_detailRowsShown = m_typeRowsShown == 2 && m_catDetailsShown;
}

// The value is set first, so that the switch row is checked and announced with its new state.
// While the switch row is absent, the new value is kept but no details rows appear.
void CProjectPropertyListModelPrivate::processCATDetailsVisibilityChange(bool show)
{
    m_catDetailsShown = show;
    processPropertyChanged(PropertyIndexCATDetails);
    showDetailRows(show && m_typeRowsShown == 2);
}

// Brings the last eight rows in line with the project type and carries the details state across a
// visit to the simple type. With the details open, going from TVI to PRO remembers true and takes
// the count from 26 to 20 to 18; going back gives 18, 20 and 26 again. With the details closed,
// false is remembered and the way back ends at 20.
void CProjectPropertyListModelPrivate::updateCATVisibilityOnProjectTypeChange()
{
    std::optional<bool> &remembered = rememberedDetailsShown();
    if (!remembered)
        remembered = m_catDetailsShown;
    const bool simple = isSimpleProject() || m_simpleProjectOnly;
    if (simple && !m_typeRowsRemoved) {
        // Must come before the details are closed, since closing them sets m_catDetailsShown to
        // false and the state to remember would be lost.
        remembered = m_catDetailsShown;
        if (m_catDetailsShown)
            processCATDetailsVisibilityChange(false);
        // The details are gone by now, so rows 18 and 19 are the last ones and can be removed
        // without moving others.
        setTypeRowsShown(0);
        // Says that the details state has been put away, which m_typeRowsShown cannot tell: a
        // rebuild sets that counter directly, without passing through here.
        m_typeRowsRemoved = true;
    } else if (!simple && m_typeRowsRemoved) {
        setTypeRowsShown(2);
        m_typeRowsRemoved = false;
        // The type rows are back at this point, so processCATDetailsVisibilityChange can insert
        // the details behind them.
        if (!m_catDetailsShown && *remembered)
            processCATDetailsVisibilityChange(true);
    }
    // Whatever the views were told before, they now get the rows the rules give.
    setTypeRowsShown(simple ? 0 : 2);
    showDetailRows(!simple && m_catDetailsShown);
}

// The choices are replaced before the row is processed, because the check receives the description
// and should see the new list.
void CProjectPropertyListModelPrivate::updateInputTypeList(PropertyIndex index,
                                                           const QVector<CPropertyListItem> &items)
{
    if (CPropertyInputType *type = inputType(index))
        type->setListData(items);
    processPropertyChanged(index);
}

// Brings the rows that depend on the customer variant up to date after the type, a catalog or the
// whole project has changed. Visibility is worked out on demand, so announcing the role is enough;
// the mandatory flag is stored in the descriptions and has to be rewritten for the three name
// parts.
void CProjectPropertyListModelPrivate::refreshExtraFields()
{
    for (PropertyIndex row :
         {PropertyIndexProjectName, PropertyIndexGlenmarFullName, PropertyIndexGlenmarPrefix,
          PropertyIndexGlenmarMiddle, PropertyIndexGlenmarSuffix, PropertyIndexProjectSummary,
          PropertyIndexProjectStudy, PropertyIndexProjectDate, PropertyIndexProjectDescription})
        emitRowChanged(row, {Model::RoleVisible});
    const bool extra = isGlenmarProject();
    for (int row = PropertyIndexGlenmarPrefix; row <= PropertyIndexGlenmarSuffix; ++row) {
        if (CPropertyInputType *type = inputType(PropertyIndex(row)))
            type->setIsMandatory(extra);
        emitRowChanged(row, {Model::RoleMandatory});
    }
    const QString suffix = m_logic->glenmarSuffix();
    // A suffix typed before the project became one of the customer variant takes over as project
    // name now. setPropertyValue does the same for a suffix typed afterwards.
    if (extra && !suffix.isEmpty())
        m_logic->setProjectName(suffix);
    // Needed even if no single result changed: whether errors in rows 2 to 4 count depends on the
    // variant.
    updateOverallValidationResult();
}

// Renews the context from the present state of the form. Without an application object the root
// path is an empty string.
void CProjectPropertyListModelPrivate::updateValidationContext()
{
    const CoreApplication *core = CoreApplication::instance();
    // A project being created has no folder yet: the name typed so far is not its own, or a
    // name taken by another project would pass once the context is renewed.
    updateValidationContextWithGlenmar(core ? core->projectsRootPath() : QString(),
                                       m_hasLoadedProject ? m_logic->projectName() : QString());
}

// The Glenmar context is used once at least one name part is filled in: a prefix alone is enough.
// With all three empty, or outside the customer variant, the plain project context applies. The
// parts are read from the logic at this moment, so a later change of a part needs another call.
void CProjectPropertyListModelPrivate::updateValidationContextWithGlenmar(
        const QString &rootPath, const QString &currentProjectName)
{
    const QString prefix = m_logic->glenmarPrefix();
    const QString middle = m_logic->glenmarMiddle();
    const QString suffix = m_logic->glenmarSuffix();
    if (!isSimpleProject() && isGlenmarProject()
        && (!prefix.isEmpty() || !middle.isEmpty() || !suffix.isEmpty())) {
        m_validator->setContext(CGlenmarProjectValidationContext(rootPath, currentProjectName,
                                                                 prefix, middle, suffix));
    } else {
        m_validator->setContext(CProjectValidationContext(rootPath, currentProjectName));
    }
}

// Checks all rows at once, for results that can change without a change of value, for instance
// after a new context. Nothing is checked for a project that is only shown. Only rows with a
// different result are announced, and the overall flag is recomputed once at the end.
void CProjectPropertyListModelPrivate::validateModel()
{
    if ((!m_inEditMode && m_hasLoadedProject) || m_inputTypes.isEmpty())
        return;
    bool changed = false;
    // Runs over the descriptions and not over the rows shown, so closed details are checked too;
    // emitRowChanged drops the announcement for rows the views lack.
    for (int row = 0; row < m_inputTypes.size() && row < m_validationResults.size(); ++row) {
        const CValidator::ValidationResult result = checkRow(PropertyIndex(row));
        if (result == m_validationResults.at(row))
            continue;
        m_validationResults[row] = result;
        emitRowChanged(row);
        changed = true;
    }
    if (changed)
        updateOverallValidationResult();
}

// Without an application object or an enumerator the call has no effect.
void CProjectPropertyListModelPrivate::updateProjectsList()
{
    const CoreApplication *core = CoreApplication::instance();
    if (core && core->projectEnumerator())
        core->projectEnumerator()->buildProjectList();
}

// Reduces the row results to the one flag of the form. An error counts only if the user can
// correct it: the row must be enabled, and a name part counts only in the customer variant. A
// failed result in row 2 is thus ignored for a standard project, and one in row 18 for a simple
// project. The loop ends at the first error that counts, and the signal is sent only when the flag
// turns.
void CProjectPropertyListModelPrivate::updateOverallValidationResult()
{
    const bool extra = isGlenmarProject();
    bool errors = false;
    for (int row = 0; row < m_validationResults.size() && !errors; ++row) {
        errors = m_validationResults.at(row) != CValidator::ValidationSuccess
                 && (extra || !isGlenmarNamePart(row)) && isInputEnabled(PropertyIndex(row));
    }
    if (errors == m_hasValidationErrors)
        return;
    m_hasValidationErrors = errors;
    emit m_model.hasValidationErrorsChanged();
}

// Only changes the stored results; it neither announces the rows nor recomputes the overall flag.
// Outside the customer variant that flag leaves these three rows out anyway.
void CProjectPropertyListModelPrivate::clearGlenmarValidationResults()
{
    for (int row = PropertyIndexGlenmarPrefix; row <= PropertyIndexGlenmarSuffix; ++row) {
        if (row < m_validationResults.size())
            m_validationResults[row] = CValidator::ValidationSuccess;
    }
}

// Moves to the matching type and then rebuilds. The flag is set first, because the rules for the
// type rows read it, and the rebuild is needed because the list of types offered depends on it
// too. Turning the flag off always selects the type TVI, not the one selected before.
void CProjectPropertyListModelPrivate::setSimpleProjectOnly(bool simpleOnly)
{
    if (simpleOnly == m_simpleProjectOnly)
        return;
    m_simpleProjectOnly = simpleOnly;
    m_logic->setProjectType(simpleOnly ? PROJECT_TYPE_SIMPLE : PROJECT_TYPE_STANDARD);
    processPropertyChanged(PropertyIndexProjectType);
    updateCATVisibilityOnProjectTypeChange();
    buildPropertyInputTypes();
}

// The permission only changes which types are offered, but that list is part of a description, so
// the descriptions are made anew. The selected type stays as it is.
void CProjectPropertyListModelPrivate::setProject3dAllowed(bool allowed)
{
    if (allowed == m_project3dAllowed)
        return;
    m_project3dAllowed = allowed;
    buildPropertyInputTypes();
}

// The list of types differs between creating and editing, and so does the enabled state of many
// rows; the rebuild covers both.
void CProjectPropertyListModelPrivate::setInEditMode(bool editMode)
{
    if (editMode == m_inEditMode)
        return;
    m_inEditMode = editMode;
    buildPropertyInputTypes();
}

// Sets the type in the logic directly, past the enabled test of setPropertyValue, so it also works
// while the type row is closed to the user. Turning it off gives TVI, whatever the type was
// before.
void CProjectPropertyListModelPrivate::enable3DInspection(bool enable)
{
    m_logic->setProjectType(enable ? PROJECT_TYPE_3D : PROJECT_TYPE_STANDARD);
    buildPropertyInputTypes();
}

void CProjectPropertyListModelPrivate::setProjectAndJobData(
        const QSharedPointer<Database::CProjectObject> &project,
        const QSharedPointer<Database::CJobObject> &job)
{
    // Either object alone counts as loaded; with both null the form goes back to a project being
    // created.
    const bool loaded = project || job;
    if (loaded != m_hasLoadedProject) {
        // Set before the logic gets its data: the slots called while it loads ask this flag
        // whether to check rows and whether the project name belongs to the project itself.
        m_hasLoadedProject = loaded;
        updateInputRestriction();
    }
    // Read before loading, because the logic answers with the new project's type afterwards.
    const bool wasStandard = isStandardProject();
    m_logic->setProjectAndJobData(project, job);
    buildPropertyInputTypes();
    // The rebuild has already set the right number of type rows. This call is still needed when
    // the type turns from or to simple, since it puts away or restores the state of the details
    // switch.
    if (isStandardProject() != wasStandard)
        updateCATVisibilityOnProjectTypeChange();
    refreshExtraFields();
    // Comes last, so that a freshly loaded project starts as unmodified whatever happened on the
    // way.
    setDataModified(false);
}

// Fills the form like a user would, through setPropertyValue. The type comes before the standard,
// because the standard row is enabled only for a type that is not simple. An empty setting leaves
// country, language or standard as it is.
void CProjectPropertyListModelPrivate::getLastProjectSetting()
{
    const CApplicationSettings *settings = CApplicationSettings::instance();
    const auto read = [settings](const char *key) {
        return settings->getCustomSetting(QLatin1String(key), QString());
    };
    const QString country = read("PROJECT_COUNTRY");
    if (!country.isEmpty())
        setPropertyValue(PropertyIndexCountry, country);
    const QString language = read("PROJECT_LANGUAGE");
    if (!language.isEmpty())
        setPropertyValue(PropertyIndexLanguage, language);
    QString type = read("PROJECT_TYPE");
    if (type == PROJECT_TYPE_SIMPLE) {
        setPropertyValue(PropertyIndexProjectType, type);
        // A simple project has no standard to restore, so the stored one is not read.
        return;
    }
    // Limits the stored type to what this form offers. PRO3D becomes TVI while 3D is not allowed,
    // and an empty or other text becomes TVI too. A form for simple projects only takes PRO in any
    // case.
    if (m_simpleProjectOnly)
        type = PROJECT_TYPE_SIMPLE;
    else if ((type != PROJECT_TYPE_STANDARD && type != PROJECT_TYPE_3D)
             || (type == PROJECT_TYPE_3D && !m_project3dAllowed))
        type = PROJECT_TYPE_STANDARD;
    setPropertyValue(PropertyIndexProjectType, type);
    const QString standard = read("PROJECT_STANDARD");
    if (!standard.isEmpty())
        setPropertyValue(PropertyIndexStandard, standard);
}

// Writes the four keys that getLastProjectSetting reads, so the key texts must agree in both
// methods. The standard is stored for a simple project too, but is not read back for one.
void CProjectPropertyListModelPrivate::setLastProjectSetting() const
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    settings->setCustomSetting(QStringLiteral("PROJECT_COUNTRY"),
                               propertyValue(PropertyIndexCountry).toString());
    settings->setCustomSetting(QStringLiteral("PROJECT_LANGUAGE"),
                               propertyValue(PropertyIndexLanguage).toString());
    settings->setCustomSetting(QStringLiteral("PROJECT_STANDARD"),
                               propertyValue(PropertyIndexStandard).toString());
    settings->setCustomSetting(QStringLiteral("PROJECT_TYPE"),
                               propertyValue(PropertyIndexProjectType).toString());
}

// ---- Reactions to the logic -------------------------------------------------------------------

void CProjectPropertyListModelPrivate::catalogIdChanged(PropertyIndex index, bool refreshCaptions)
{
    // The choices are built after the id has changed, so that a catalog the logic does not offer
    // is added by name, while an entry added for the previous id drops out.
    if (CPropertyInputType *type = inputType(index))
        type->setListData(choicesHoldingTheValue(index, catalogList(index)));
    processPropertyChanged(index);
    // A catalog id can carry the project into or out of the customer variant, so the rows of that
    // variant follow it.
    refreshExtraFields();
    if (refreshCaptions) {
        // Reference, comment and study are worded by variant, so the captions are chosen again
        // before the views are told.
        updateTranslations();
        notifyCaptionRoles();
    }
    if (!isGlenmarProject())
        clearGlenmarValidationResults();
    // Comes after the project name may have taken over the suffix in refreshExtraFields, so the
    // context gets the name valid from now on.
    updateValidationContext();
}

// Serves catalogs and templates alike. The signal goes out after the row has its new choices, so
// whoever asks again whether a project can be created finds the lists up to date.
void CProjectPropertyListModelPrivate::catalogListChanged(PropertyIndex index,
                                                          const QVector<CPropertyListItem> &items)
{
    updateInputTypeList(index, choicesHoldingTheValue(index, items));
    emit m_model.projCreationPossibilityChanged();
}

void CProjectPropertyListModelPrivate::onProjectNameChanged()
{
    processPropertyChanged(PropertyIndexProjectName);
}

// The context holds all three name parts, so it is renewed first, and then the other parts are
// checked again along with the changed one: a result can turn although its own text stayed the
// same. The handlers of the other two parts work the same way and differ only in the row they take
// first.
void CProjectPropertyListModelPrivate::onGlenmarPrefixChanged()
{
    updateValidationContext();
    for (PropertyIndex row : {PropertyIndexGlenmarPrefix, PropertyIndexGlenmarFullName,
                              PropertyIndexGlenmarMiddle, PropertyIndexGlenmarSuffix})
        processPropertyChanged(row);
}

void CProjectPropertyListModelPrivate::onGlenmarMiddleChanged()
{
    updateValidationContext();
    for (PropertyIndex row : {PropertyIndexGlenmarMiddle, PropertyIndexGlenmarFullName,
                              PropertyIndexGlenmarPrefix, PropertyIndexGlenmarSuffix})
        processPropertyChanged(row);
}

void CProjectPropertyListModelPrivate::onGlenmarSuffixChanged()
{
    updateValidationContext();
    for (PropertyIndex row : {PropertyIndexGlenmarSuffix, PropertyIndexGlenmarFullName,
                              PropertyIndexGlenmarPrefix, PropertyIndexGlenmarMiddle})
        processPropertyChanged(row);
}

// This row is never enabled, so it is announced but not checked.
void CProjectPropertyListModelPrivate::onGlenmarFullNameChanged()
{
    processPropertyChanged(PropertyIndexGlenmarFullName);
}

void CProjectPropertyListModelPrivate::onProjectReferenceChanged()
{
    processPropertyChanged(PropertyIndexProjectReference);
}

void CProjectPropertyListModelPrivate::onProjectSummaryChanged()
{
    processPropertyChanged(PropertyIndexProjectSummary);
}

void CProjectPropertyListModelPrivate::onProjectStudyChanged()
{
    processPropertyChanged(PropertyIndexProjectStudy);
}

void CProjectPropertyListModelPrivate::onProjectDateChanged()
{
    processPropertyChanged(PropertyIndexProjectDate);
}

void CProjectPropertyListModelPrivate::onProjectCommentChanged()
{
    processPropertyChanged(PropertyIndexComment);
}

void CProjectPropertyListModelPrivate::onProjectDescriptionChanged()
{
    processPropertyChanged(PropertyIndexProjectDescription);
}

// The projections offered depend on the country, so their list is replaced. The selected
// projection itself is not touched here.
void CProjectPropertyListModelPrivate::onCountryCodeChanged()
{
    processPropertyChanged(PropertyIndexCountry);
    if (CPropertyInputType *projection = inputType(PropertyIndexProjection))
        setupProjections(projection);
}

void CProjectPropertyListModelPrivate::onLanguageCodeChanged()
{
    processPropertyChanged(PropertyIndexLanguage);
}

// The list is built anew and not just the row announced, because a standard the logic does not
// offer has to appear among the choices, and one added for the previous value has to go.
void CProjectPropertyListModelPrivate::onStandardChanged()
{
    updateInputTypeList(PropertyIndexStandard,
                        choicesHoldingTheValue(PropertyIndexStandard, m_logic->standardList()));
}

// Old results of the name parts are dropped before refreshExtraFields recomputes the overall flag,
// so they cannot keep it set for a simple or 3D project.
void CProjectPropertyListModelPrivate::onProjectTypeChanged()
{
    if (isSimpleProject() || is3dproject())
        clearGlenmarValidationResults();
    processPropertyChanged(PropertyIndexProjectType);
    refreshExtraFields();
}

void CProjectPropertyListModelPrivate::onProjectionChanged()
{
    processPropertyChanged(PropertyIndexProjection);
}

void CProjectPropertyListModelPrivate::onClientChanged()
{
    processPropertyChanged(PropertyIndexClient);
}

void CProjectPropertyListModelPrivate::onContractorChanged()
{
    processPropertyChanged(PropertyIndexContractor);
}

void CProjectPropertyListModelPrivate::onManagerChanged()
{
    processPropertyChanged(PropertyIndexManager);
}

void CProjectPropertyListModelPrivate::onSectionCatalogIdChanged()
{
    catalogIdChanged(PropertyIndexSectionCatalog, true);
}

void CProjectPropertyListModelPrivate::onLateralCatalogIdChanged()
{
    catalogIdChanged(PropertyIndexLateralCatalog, true);
}

void CProjectPropertyListModelPrivate::onNodeCatalogIdChanged()
{
    catalogIdChanged(PropertyIndexNodeCatalog, false);
}

void CProjectPropertyListModelPrivate::onSectionTemplateIdChanged()
{
    processPropertyChanged(PropertyIndexSectionTemplate);
}

void CProjectPropertyListModelPrivate::onLateralTemplateIdChanged()
{
    processPropertyChanged(PropertyIndexLateralTemplate);
}

void CProjectPropertyListModelPrivate::onNodeTemplateIdChanged()
{
    processPropertyChanged(PropertyIndexNodeTemplate);
}

void CProjectPropertyListModelPrivate::onCountryListChanged()
{
    updateInputTypeList(PropertyIndexCountry, m_logic->countryList());
}

void CProjectPropertyListModelPrivate::onLanguageListChanged()
{
    updateInputTypeList(PropertyIndexLanguage, m_logic->languageList());
}

// The stored standard may be missing from the new list, so it is added again where needed.
void CProjectPropertyListModelPrivate::onStandardListChanged()
{
    updateInputTypeList(PropertyIndexStandard,
                        choicesHoldingTheValue(PropertyIndexStandard, m_logic->standardList()));
}

// Only the three catalog rows have a list here; other rows get an empty one.
QVector<CPropertyListItem> CProjectPropertyListModelPrivate::catalogList(PropertyIndex index) const
{
    switch (index) {
    case PropertyIndexSectionCatalog:
        return m_logic->sectionCatalogList();
    case PropertyIndexLateralCatalog:
        return m_logic->lateralCatalogList();
    case PropertyIndexNodeCatalog:
        return m_logic->nodeCatalogList();
    default:
        return {};
    }
}

// A row's choices from the logic; a stored standard or catalog that they do not hold (none are
// offered for a 3D project whose catalogs lack 3D support) is added with its name, so that the
// row shows the name instead of the stored key or id. The row's enabling still follows the
// logic's own lists.
QVector<CPropertyListItem> CProjectPropertyListModelPrivate::choicesHoldingTheValue(
        PropertyIndex index, QVector<CPropertyListItem> items) const
{
    const bool standard = index == PropertyIndexStandard;
    const bool catalog = index == PropertyIndexSectionCatalog
                         || index == PropertyIndexLateralCatalog
                         || index == PropertyIndexNodeCatalog;
    // Taken from the logic and not from the description, so this also works while the descriptions
    // are being built.
    const QString value = propertyValue(index).toString();
    if ((!standard && !catalog) || value.isEmpty())
        return items;
    // With the choices A and B, the value B leaves the list as it is, while the value C gives A, B
    // and C. Values are compared as text, the form in which the logic gives them.
    for (const CPropertyListItem &item : items) {
        if (item.value().toString() == value)
            return items;
    }
    // Only the local copy grows; the logic's own list, which decides whether the row is enabled,
    // stays without the entry.
    items.append(CPropertyListItem(value, standard ? m_logic->standardName(value)
                                                   : m_logic->catalogName(value)));
    return items;
}

void CProjectPropertyListModelPrivate::onSectionCatalogListChanged()
{
    catalogListChanged(PropertyIndexSectionCatalog, m_logic->sectionCatalogList());
}

// A template list passes through choicesHoldingTheValue unchanged. The shared path is used for the
// signal that the possibility to create a project may have changed.
void CProjectPropertyListModelPrivate::onSectionTemplateListChanged()
{
    catalogListChanged(PropertyIndexSectionTemplate, m_logic->sectionTemplateList());
}

void CProjectPropertyListModelPrivate::onLateralCatalogListChanged()
{
    catalogListChanged(PropertyIndexLateralCatalog, m_logic->lateralCatalogList());
}

void CProjectPropertyListModelPrivate::onLateralTemplateListChanged()
{
    catalogListChanged(PropertyIndexLateralTemplate, m_logic->lateralTemplateList());
}

void CProjectPropertyListModelPrivate::onNodeCatalogListChanged()
{
    catalogListChanged(PropertyIndexNodeCatalog, m_logic->nodeCatalogList());
}

void CProjectPropertyListModelPrivate::onNodeTemplateListChanged()
{
    catalogListChanged(PropertyIndexNodeTemplate, m_logic->nodeTemplateList());
}

} // namespace Tavrin::AppLogic
