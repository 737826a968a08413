/*
 * Keeps the rows of a project form in step with the logic behind them. A PropertyIndex value names
 * a row and is the key to its input description, value, check result and its visible, enabled and
 * mandatory state. Edits enter through setPropertyValue, while the private slots take in changed
 * properties and changed choice lists. The rows from 18 on can come and go, so two private members
 * record which of them the views already know.
 */
#pragma once

#include "libapplogic/cpropertylistitem.h"
#include "libapplogic/cvalidator.h"
#include "libapplogic/libapplogic_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QVariant>
#include <QVector>

namespace Tavrin::CATManagement {
class CCatalogTemplateRegistry;
}

namespace Tavrin::Database {
// Forward declarations are enough here, since these classes appear only behind pointers,
// references and shared pointers; code that uses their members has to include the full headers.
class CJobObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::AppLogic {

class CProjectPropertyListModel;
class CProjectPropertyLogic;
class CPropertyInputType;

// The state of the project form's list model: one input description and one check result per
// row, the logic it drives and the switches of its situation (creating, showing or editing a
// project). GUI thread only.
class LIBAPPLOGIC_EXPORT CProjectPropertyListModelPrivate : public QObject
{
    Q_OBJECT

public:
    // The values double as row numbers, and members further down count on them: 18 and 19 are the
    // type rows, 20 to 25 the detail rows. A value inserted in the middle shifts those behind it,
    // so such ranges must move along. The invalid value is -1 and fits no vector position, so it
    // has to be ruled out before indexing.
    enum PropertyIndex {
        PropertyIndexInvalid = -1,
        PropertyIndexProjectName = 0,
        PropertyIndexGlenmarFullName = 1,
        PropertyIndexGlenmarPrefix = 2,
        PropertyIndexGlenmarMiddle = 3,
        PropertyIndexGlenmarSuffix = 4,
        PropertyIndexProjectType = 5,
        PropertyIndexProjection = 6,
        PropertyIndexClient = 7,
        PropertyIndexContractor = 8,
        PropertyIndexManager = 9,
        PropertyIndexProjectReference = 10,
        PropertyIndexProjectSummary = 11,
        PropertyIndexProjectStudy = 12,
        PropertyIndexProjectDate = 13,
        PropertyIndexComment = 14,
        PropertyIndexProjectDescription = 15,
        PropertyIndexCountry = 16,
        PropertyIndexLanguage = 17,
        PropertyIndexStandard = 18,
        PropertyIndexCATDetails = 19,
        // From here on catalog and template alternate for section, lateral and node, so a
        // template's index is its catalog's plus one, as with 22 and 23.
        PropertyIndexSectionCatalog = 20,
        PropertyIndexSectionTemplate = 21,
        PropertyIndexLateralCatalog = 22,
        PropertyIndexLateralTemplate = 23,
        PropertyIndexNodeCatalog = 24,
        PropertyIndexNodeTemplate = 25
    };
    // Registers the names with Qt's meta-object system, so that QMetaEnum can turn 13 into
    // PropertyIndexProjectDate. The macro has to follow the enum.
    Q_ENUM(PropertyIndex)

    CProjectPropertyListModelPrivate(CProjectPropertyListModel &model,
                                     CATManagement::CCatalogTemplateRegistry *registry,
                                     QObject *parent);
    ~CProjectPropertyListModelPrivate() override;

    int propertyCount() const;
    CPropertyInputType *inputType(PropertyIndex index) const;
    QVariant propertyValue(PropertyIndex index) const;
    CValidator::ValidationResult validationResult(PropertyIndex index) const;
    bool isVisible(PropertyIndex index) const;
    bool isInputEnabled(PropertyIndex index) const;
    bool isMandatory(PropertyIndex index) const;
    bool isProjectTypeEditAvailable() const;
    // Static, as the answer depends on the index alone and not on the project type now chosen.
    static bool isExcludedFromSimpleProject(PropertyIndex index);
    static bool isPropertyIndexClient(PropertyIndex index);
    static bool isPropertyIndexContractor(PropertyIndex index);
    static bool isPropertyIndexManager(PropertyIndex index);
    bool isSimpleProject() const;
    bool isStandardProject() const;
    bool is3dproject() const;
    bool isZDProject() const;
    bool isGlenmarProject() const;
    bool isProjSystemCompatible() const;

    void buildPropertyInputTypes();
    // The const covers this object's members only; the input type passed in can still be changed
    // through its pointer.
    void setupProjections(CPropertyInputType *inputType) const;
    void updateTranslations();
    void updateCommonTranslations();
    void updateGlenmarTranslations();
    void updateStandardTranslations();
    void notifyCaptionRoles();
    void updateInputRestriction();

    bool setPropertyValue(PropertyIndex index, const QVariant &value);
    void setDataModified(bool modified);
    void processPropertyChanged(PropertyIndex index);
    void processCATDetailsVisibilityChange(bool show);
    void updateCATVisibilityOnProjectTypeChange();
    void updateInputTypeList(PropertyIndex index, const QVector<CPropertyListItem> &items);
    // The items come by value, so the method can alter its own list and hand it back while the
    // caller's list stays as it was.
    QVector<CPropertyListItem> choicesHoldingTheValue(PropertyIndex index,
                                                      QVector<CPropertyListItem> items) const;
    QVector<CPropertyListItem> catalogList(PropertyIndex index) const;
    void refreshExtraFields();
    void updateValidationContext();
    void updateValidationContextWithGlenmar(const QString &rootPath,
                                            const QString &currentProjectName);
    void validateModel();
    void updateProjectsList();
    void updateOverallValidationResult();
    void clearGlenmarValidationResults();
    void setSimpleProjectOnly(bool simpleOnly);
    void setProject3dAllowed(bool allowed);
    void setInEditMode(bool editMode);
    void enable3DInspection(bool enable);
    void setProjectAndJobData(const QSharedPointer<Database::CProjectObject> &project,
                              const QSharedPointer<Database::CJobObject> &job);
    void getLastProjectSetting();
    void setLastProjectSetting() const;

    // Plain pointers: clearing or destroying the vector deletes none of the input types.
    QVector<CPropertyInputType *> m_inputTypes;
    QVector<CValidator::ValidationResult> m_validationResults;
    CProjectPropertyLogic *m_logic = nullptr;
    CValidator *m_validator = nullptr;
    bool m_hasValidationErrors = false;
    bool m_catDetailsShown = false;
    // Rows 18 and 19 were taken away for the simple type (and not yet given back).
    bool m_typeRowsRemoved = false;
    bool m_hasLoadedProject = false;
    bool m_dataModified = false;
    // With this default and the one below, projectTypeList(true, false, ...) would offer the
    // simple type alone.
    bool m_simpleProjectOnly = true;
    bool m_project3dAllowed = false;
    bool m_inEditMode = false;
    // A reference cannot be reseated, so the model must live at least as long as this object makes
    // use of it.
    CProjectPropertyListModel &m_model;

public slots:
    void onLocaleChanged();

private slots:
    // These slots carry no argument, so a handler has to read the new value back from its source;
    // it can still be connected to a signal that does pass one.
    void onProjectNameChanged();
    void onGlenmarPrefixChanged();
    void onGlenmarMiddleChanged();
    void onGlenmarSuffixChanged();
    void onGlenmarFullNameChanged();
    void onProjectReferenceChanged();
    void onProjectSummaryChanged();
    void onProjectStudyChanged();
    void onProjectDateChanged();
    void onProjectCommentChanged();
    void onProjectDescriptionChanged();
    void onCountryCodeChanged();
    void onLanguageCodeChanged();
    void onStandardChanged();
    void onProjectTypeChanged();
    void onProjectionChanged();
    void onClientChanged();
    void onContractorChanged();
    void onManagerChanged();
    void onSectionCatalogIdChanged();
    void onLateralCatalogIdChanged();
    void onNodeCatalogIdChanged();
    void onSectionTemplateIdChanged();
    void onLateralTemplateIdChanged();
    void onNodeTemplateIdChanged();
    void onCountryListChanged();
    void onLanguageListChanged();
    void onStandardListChanged();
    void onSectionCatalogListChanged();
    void onSectionTemplateListChanged();
    void onLateralCatalogListChanged();
    void onLateralTemplateListChanged();
    void onNodeCatalogListChanged();
    void onNodeTemplateListChanged();

private:
    CValidator::ValidationResult checkRow(PropertyIndex index) const;
    // An empty role list is what QAbstractItemModel::dataChanged takes to mean that every role may
    // have changed.
    void emitRowChanged(int row, const QVector<int> &roles = {});
    void catalogIdChanged(PropertyIndex index, bool refreshCaptions);
    void catalogListChanged(PropertyIndex index, const QVector<CPropertyListItem> &items);
    void showDetailRows(bool shown);
    void setTypeRowsShown(int shown);
    void syncAnnouncedRows();

    // Rows the views have been told about: 0 to 2 of the project type rows 18 and 19, and
    // whether rows 20 to 25 follow them. The row count reads these, so that it changes only
    // between the begin and the end of an insertion or removal.
    int m_typeRowsShown = 0;
    bool m_detailRowsShown = false;
};

} // namespace Tavrin::AppLogic
