/*
 * Holds the state behind a QML form for one observation and offers it as a list model. QML hands
 * in the ids through loadData, the open defects are tracked as a read in m_defectRead, and the
 * rows are then served through the roles of data and setData. The chosen catalog item and its
 * parameters sit together in m_modelData, while m_values and m_loadedValues keep the value maps
 * beside them. Photo slots go through m_photoOrchestrator and the lateral through m_lateralHelper.
 * At the end one of the two change set builders, one for a new and one for an existing
 * observation, returns a set; openDefectsLoading has to be false before that set is stored.
 */
#pragma once

#include "libqmlbridge/observation/preparedlookup.h"

#include "libcatalogmodels/catalogobservationmodeldataprovider.h"
#include "libcatalogmodels/lateralsectionconnectionhelper.h"
#include "libcatalogmodels/observationeditmodeldata.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/models/observationtextprovider.h"
#include "libprojectdb/models/opencontinuousdefectmodel.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libprojectdb/sql/sqlresult.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSharedPointer>
#include <QVariant>

#include <memory>

namespace Tavrin::Database {
// Forward declarations are enough here because the class holds these types only through
// QSharedPointer, which fixes its deleter when the object is created. Code that dereferences
// activeProject() has to include the full definition itself.
class CJobObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::QmlWrapper {

class ObservationPhotoOrchestrator;

// The one observation that the operator codes or edits: the catalog menus that lead to its code,
// the parameters of the chosen item with their values and validity, the open continuous defect it
// closes, the lateral it names and its photo slots; it turns all that into the change set that the
// commands store. Rows: the open-defect row (only while there are open defects), the menus, the
// parameters. GUI thread only.
class LIBQMLBRIDGE_EXPORT ObservationEditModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString observationText READ observationText NOTIFY observationTextChanged)
    Q_PROPERTY(QString observationCode READ observationCode WRITE setObservationCode NOTIFY
                       observationCodeChanged)
    Q_PROPERTY(QString currentItemId READ currentItemId WRITE setCurrentItemId NOTIFY
                       currentItemChanged)
    Q_PROPERTY(bool inputComplete READ inputComplete NOTIFY inputCompleteChanged)
    Q_PROPERTY(bool isLateralConnValid READ isLateralConnValid NOTIFY isLateralConnValidChanged)
    Q_PROPERTY(bool dataModified READ dataModified WRITE setDataModified NOTIFY dataModifiedChanged)
    Q_PROPERTY(
            QString inspectionId READ inspectionId WRITE setInspectionId NOTIFY inspectionIdChanged)
    Q_PROPERTY(QString observationId READ observationId WRITE setObservationId NOTIFY
                       observationIdChanged)
    Q_PROPERTY(bool hasLateralConnection READ hasLateralConnection CONSTANT)
    Q_PROPERTY(QString inspectionParentId READ inspectionParentId WRITE setInspectionParentId NOTIFY
                       inspectionParentIdChanged)
    Q_PROPERTY(bool structureRenamingAllowed READ structureRenamingAllowed WRITE
                       setStructureRenamingAllowed NOTIFY structureRenamingAllowedChanged)
    Q_PROPERTY(bool pendingPhotoSlot1 READ pendingPhotoSlot1 NOTIFY pendingPhotoChanged)
    Q_PROPERTY(bool pendingPhotoSlot2 READ pendingPhotoSlot2 NOTIFY pendingPhotoChanged)
    Q_PROPERTY(bool bothPhotoSlotsFilled READ bothPhotoSlotsFilled NOTIFY pendingPhotoChanged)
    Q_PROPERTY(bool livePhotoAttachAllowed READ livePhotoAttachAllowed NOTIFY pendingPhotoChanged)
    Q_PROPERTY(bool livePhotoRequested READ livePhotoRequested WRITE setLivePhotoRequested NOTIFY
                       photoCoordinatorStateChanged)
    Q_PROPERTY(bool isNewObservation READ isNewObservation WRITE setIsNewObservation NOTIFY
                       isNewObservationChanged)
    Q_PROPERTY(QString currentCatalogKey READ currentCatalogKey NOTIFY currentItemChanged)
    Q_PROPERTY(bool usbPhotoAllowed READ usbPhotoAllowed NOTIFY currentItemChanged)
    // The stored observation asked for could not be read: the form does not hold it.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    // The inspection's open continuous defects are being read: the rows are not final yet (the
    // open-defect row may still come first) and the entry cannot be stored.
    Q_PROPERTY(bool openDefectsLoading READ openDefectsLoading NOTIFY openDefectsLoadingChanged)

public:
    static const QString CONNECTION_NODE_KEY;

    // Values run on from Qt::UserRole, which is 256, so RoleCatalogModel is 256, RoleInputType
    // 259, RoleInputValue 260 and RoleIsPhotoParameter 269. A role inserted in the middle shifts
    // those after it, which matters to any caller that passes a bare number; append new roles at
    // the end.
    enum Roles {
        RoleCatalogModel = Qt::UserRole,
        RoleMenuCaption,
        RoleNavigationEntryType,
        RoleInputType,
        RoleInputValue,
        RoleInputValid,
        RoleMandatoryInputValid,
        RoleInputValidHint,
        RoleInputMandatory,
        RoleNewObjectKey,
        RoleMeasurementType,
        RoleInputStep,
        RoleReadOnly,
        RoleIsPhotoParameter
    };
    // Q_ENUM has to follow the enum in the class body. It puts the names into the meta-object,
    // which lets QML use them instead of numbers once the type is registered.
    Q_ENUM(Roles)

    enum NavigationEntryType {
        // Zero is kept for the invalid type, so a null QVariant converted to int reads as invalid
        // and not as a menu.
        NavigationEntryTypeInvalid = 0,
        NavigationEntryTypeMenu = 1,
        NavigationEntryTypeInputType = 2,
        NavigationEntryTypeAutocomplete = 3,
        NavigationEntryTypeRemarks = 4
    };
    Q_ENUM(NavigationEntryType)

    enum PhotoAssistantOptions {
        // The values are consecutive numbers, not bits to be combined: 3 is PipeDiameter, not
        // WaterLevel together with CrackWidth. The enum is unscoped, so its None is a name of the
        // whole class.
        None = 0,
        WaterLevel = 1,
        CrackWidth = 2,
        PipeDiameter = 3,
        LateralDiameter = 4,
        BendAngle = 5,
        LateralAngle = 6,
        CrossSection = 7,
        ClockPositionFrom = 8,
        ClockPositionTo = 9
    };
    Q_ENUM(PhotoAssistantOptions)

    using ParameterPointer = QSharedPointer<Tavrin::CatalogModels::CatalogItemParameterModel>;

    explicit ObservationEditModel(QObject *parent = nullptr);
    ~ObservationEditModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Unlike the Qt base class, data and setData give the role no default here. Default arguments
    // follow the static type, so a call through ObservationEditModel must name the role, while a
    // call through QAbstractItemModel may leave it out.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Delegates reach a role by the name given here, so a value added to Roles also needs an entry
    // in this hash before QML can bind to it.
    QHash<int, QByteArray> roleNames() const override;

    QString observationText() const;
    QString observationCode() const;
    void setObservationCode(const QString &code);
    // The id has no member of its own but is read from m_modelData, so replacing that structure
    // changes the current item too, and bindings follow only if currentItemChanged is emitted.
    QString currentItemId() const { return m_modelData.catalogItemId; }
    void setCurrentItemId(const QString &id);
    // Returns the stored flag without checking the fields again; after a change of input it is
    // only as fresh as the last update of m_inputComplete.
    bool inputComplete() const { return m_inputComplete; }
    bool isLateralConnValid() const { return m_isLateralConnValid; }
    bool dataModified() const { return m_dataModified; }
    void setDataModified(bool modified);
    QString inspectionId() const { return m_inspectionId; }
    void setInspectionId(const QString &id);
    QString observationId() const { return m_observationId; }
    void setObservationId(const QString &id);
    QString inspectionParentId() const { return m_inspectionParentId; }
    void setInspectionParentId(const QString &id);
    // The property is declared CONSTANT and has no notify signal, so QML does not read it again.
    // The answer must stay the same for the life of the instance.
    bool hasLateralConnection() const;
    bool structureRenamingAllowed() const { return m_structureRenamingAllowed; }
    void setStructureRenamingAllowed(bool allowed);
    // The two slot properties, bothPhotoSlotsFilled and livePhotoAttachAllowed share
    // pendingPhotoChanged, so one emission makes QML read all four again. A change that affects
    // any of them must end in that signal.
    bool pendingPhotoSlot1() const;
    bool pendingPhotoSlot2() const;
    bool bothPhotoSlotsFilled() const;
    bool livePhotoAttachAllowed() const;
    // Notified by photoCoordinatorStateChanged and not by pendingPhotoChanged, so a change of the
    // request alone does not refresh the slot properties.
    bool livePhotoRequested() const;
    bool isNewObservation() const { return m_isNewObservation; }
    void setIsNewObservation(bool isNew);
    QString currentCatalogKey() const;
    // Like currentCatalogKey, it is announced through currentItemChanged. If the answer comes to
    // depend on anything besides the current item, that other change has to emit the signal as
    // well.
    bool usbPhotoAllowed() const;
    bool loadFailed() const { return m_loadFailed; }
    // Derived from the pointer, so there is no second flag to keep in step. The value changes only
    // when m_defectRead goes from null to set or back; putting a new read in place of a running
    // one leaves it true.
    bool openDefectsLoading() const { return m_defectRead != nullptr; }

    Q_INVOKABLE void cleanUp();
    Q_INVOKABLE void loadData(const QString &inspectionId, const QString &observationId);
    // Returns the set by value, and the call is not const, so building it may change the model.
    // The default of the last argument also reaches QML, since moc registers a shorter variant for
    // it. JavaScript numbers are doubles, so a videoTime from QML is exact only up to 2^53.
    Q_INVOKABLE Tavrin::Database::CDomainObjectChangeSet createNewObservationChangeSet(
            double distanceValue, qlonglong videoTime, const QString &lateralId,
            bool copyCurrentInspParamsInNewLateral = false);
    // The distance is a QVariant here, unlike the double for a new observation, so a caller can
    // also pass an empty value.
    Q_INVOKABLE Tavrin::Database::CDomainObjectChangeSet createExistingObservationChangeSet(
            const QVariant &distance, bool copyLateralParamsFromParentInspParams = false);
    Q_INVOKABLE bool validateDistance(double distanceValue) const;
    Q_INVOKABLE QVariant distanceValue() const;
    Q_INVOKABLE QVariant getLateralName() const;
    Q_INVOKABLE bool sectionRenamingDecisionIsNeeded();
    Q_INVOKABLE bool sectionRenamingIsAvailable();
    // Roles arrive as plain ints, for example RoleInputType (259) to find with and RoleInputValue
    // (260) to set with. The compiler does not notice when the two are swapped or when a number
    // lies outside Roles.
    Q_INVOKABLE void seekAndSet(int roleToFindWith, const QVariant &valueToFind, int roleToSetWith,
                                const QVariant &valueToSet);
    Q_INVOKABLE QVariant getValueByRoleValue(int roleToFindWith, const QVariant &roleValue) const;
    Q_INVOKABLE QString getBoundColumnForMeasurementType(int measurementType) const;
    Q_INVOKABLE bool hasParameterWithBoundColumn(const QString &boundColumn) const;
    Q_INVOKABLE QString findObservationIdByFlag(int flag);
    Q_INVOKABLE QVariantMap buildObservationPhotoFlowResult(const QVariant &observation,
                                                            bool livePhotoRequested);

    Q_INVOKABLE void addPendingUSBPhoto(const QString &photoPath);
    // The slot is a plain int in this group of methods, and the properties of the class speak of
    // slots 1 and 2. Methods with USB in their name are separate from those for a photo in
    // general, so choose by the kind of photo that is meant.
    Q_INVOKABLE void clearPendingUSBPhotoForSlot(int slot);
    Q_INVOKABLE void clearPendingPhotoForSlot(int slot);
    Q_INVOKABLE QString getPendingUSBPhotoForSlot(int slot) const;
    Q_INVOKABLE bool hasPendingUSBPhotoForSlot(int slot) const;
    Q_INVOKABLE bool hasPhotoForSlot(int slot) const;
    Q_INVOKABLE QString photoPreviewPathForSlot(int slot) const;
    Q_INVOKABLE QString moveUSBPhotoToProject(const QString &tempPath);
    // Reports by its return value whether the payload was taken, so the caller has to look at the
    // result before it treats the slot as filled.
    Q_INVOKABLE bool setPendingMeasurementPhoto(const QVariant &measurementPayload);
    Q_INVOKABLE void clearPendingMeasurementPhoto();
    Q_INVOKABLE QVariant pendingPhotoPayloadForSlot(int slot) const;
    Q_INVOKABLE bool hasTooManyPendingPhotos() const;
    Q_INVOKABLE void setLivePhotoRequested(bool requested);

    // For the photo slots and the tests.
    bool allMenuItemsSelected() const;
    void updateModel();
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> currentTemplate() const;
    bool isNodeInspectionActive() const;
    QString getObservationDataQuery() const;
    static QString getKeyQueryForTableType(Tavrin::Database::DBTableType tableType);
    QVariant getReferenceKey(const QString &referenceId, const QString &referenceColumn) const;
    // Hands out the model's own list. Changes made through it emit nothing, so views learn of them
    // only if the caller reports the row with parameterRowChanged.
    QList<ParameterPointer> &parameterModels() { return m_modelData.parameterModels; }
    // Only the list is const here: entries cannot be added or removed, but each shared pointer
    // still gives write access to its parameter.
    const QList<ParameterPointer> &parameterModels() const { return m_modelData.parameterModels; }
    // A reference to the live map: writing to it emits no signal and does not set dataModified.
    // The loaded values beside it are handed out read-only.
    QHash<QString, QVariant> &values() { return m_values; }
    const QHash<QString, QVariant> &loadedValues() const { return m_loadedValues; }
    QSharedPointer<Tavrin::Database::CProjectObject> activeProject() const { return m_project; }
    // Counts within the parameters, not in model rows. With the open-defect row shown and two
    // menus, parameter 0 stands in row 3; without the defect row it stands in row 2.
    void parameterRowChanged(int parameterIndex);
    // The caller gets the raw pointer without ownership and must not delete it.
    ObservationPhotoOrchestrator *photoOrchestrator() const { return m_photoOrchestrator; }
    // Gives a copy, so changes to the result do not reach the model; lateralHelper() in contrast
    // returns the member itself.
    Tavrin::Database::OpenContinuousDefectModelItem defectToClose() const
    {
        return m_defectToClose;
    }
    QHash<QString, QVariant> getChanges();
    bool latConnHasLoop(const QVariant &lateralSectionId) const;
    QVariant getConnecteNode(const QString &lateralSectionId) const;
    Tavrin::Database::LateralSectionConnectionHelper &lateralHelper() { return m_lateralHelper; }

signals:
    void observationTextChanged();
    void observationCodeChanged();
    void inputCompleteChanged();
    void dataModifiedChanged();
    // This signal, hasWaterLevelChanged, lateralReady, modelUpdated and pendingUSBPhotoChanged are
    // not the NOTIFY signal of a property. Bindings do not react to them, so a listener needs a
    // connection of its own.
    void paramChanged();
    void inspectionIdChanged();
    void observationIdChanged();
    void hasWaterLevelChanged();
    void lateralReady();
    void modelUpdated();
    void inspectionParentIdChanged();
    void structureRenamingAllowedChanged();
    void isLateralConnValidChanged();
    void pendingUSBPhotoChanged();
    void pendingPhotoChanged();
    void photoCoordinatorStateChanged();
    void isNewObservationChanged();
    void currentItemChanged();
    void loadFailedChanged();
    void openDefectsLoadingChanged();
    // A USB photo could not be taken over; the text is for the operator.
    void photoProcessingError(QString error);

private slots:
    bool areRequiredFieldsFilled();
    void updateModelData(const Tavrin::CatalogModels::ObservationEditModelData &data);

private:
    // Scoped, so that its None does not clash with the None of PhotoAssistantOptions in the same
    // class.
    enum class RowKind { None, Defect, Menu, Parameter };
    // The kind of a row depends on the rows ahead of it. With a defect row and three menus, row 0
    // is the defect, rows 1 to 3 are menus and row 4 is the first parameter; once the defect row
    // goes, that parameter is in row 3.
    RowKind rowKind(int row, int *position) const;
    // Asked of the list each time and not stored, so the moment the first open defect arrives or
    // the last one goes, all later rows move by one. Views must be told of that through the
    // insert, remove or reset calls of the base class. m_openDefects is dereferenced without a
    // check and must be set by then.
    bool hasDefectRow() const { return m_openDefects->rowCount() > 0; }
    QVariant parameterValue(const ParameterPointer &parameter) const;
    QVariant parameterInputValue(const ParameterPointer &parameter) const;
    static int measurementTypeOf(quint64 flags);
    void defaultValues();
    void updateDisplayedValues();

    void setupDomainObjects();
    bool ensureProject(const QString &what, const QString &id);
    Tavrin::Database::CDomainObjectPointer lookupInspection(const QString &id,
                                                            const QString &logPrefix, bool lazy);
    void loadObservationData();
    void setLoadFailed(bool failed);
    static QHash<QString, QVariant> sqlValuesToHash(const Tavrin::Database::SqlResult &result);

    QString projectDatabase() const;
    void prepareContinousDefectModel();
    // Only declared here. std::shared_ptr accepts an incomplete type as a member, so the
    // definition can stay in the source that creates the read; std::unique_ptr would need the full
    // type wherever it deletes.
    struct DefectRead;
    // Gets the read it reports on, which makes it possible to tell that read from a newer one in
    // m_defectRead.
    void onOpenDefectsRead(const std::shared_ptr<DefectRead> &read);
    void dropDefectRead();
    void startOpeningRead();
    std::shared_ptr<DefectRead> beginRead();
    // Static, so it works on the read alone and has no access to the model's members.
    static void handBack(const std::shared_ptr<DefectRead> &read);
    // The earlier state is passed in because openDefectsLoading() looks at m_defectRead: once that
    // pointer is assigned, the old answer is gone. Take it before the assignment, or the change
    // cannot be recognised.
    void readStarted(bool wasLoading);
    void applyObservationRecord(DefectRead &read);
    void applyOpeningRecord(const QHash<QString, QVariant> &opening);
    // This and readReferenceKey are static and get the database as an argument, so they use no
    // member of the model and do not need an instance.
    static QHash<QString, QVariant> readRecord(const QString &statement, const QString &id,
                                               const QString &database);
    static QVariant readReferenceKey(const QString &referenceId, const QString &referenceColumn,
                                     const QString &database);
    void updateContinuousDetectData();
    // Edits the given map in place, so it has to run before a change set is filled from that map.
    void updateContinuousDetectDataBeforeSave(QHash<QString, QVariant> &values);
    Tavrin::Database::OpenContinuousDefectModelItem getObservationToClose() const;
    static bool lateralReferenceChanged(const QHash<QString, QVariant> &values);
    void setLateralRef(const QString &id);
    // Adds to target and leaves linkSet as it is. Both have the same type, so only the const on
    // linkSet hints at the order of the arguments.
    void createLateralSectionLink(Tavrin::Database::CDomainObjectChangeSet &target,
                                  const Tavrin::Database::CDomainObjectChangeSet &linkSet,
                                  bool withInspection);
    void addLateralLink(Tavrin::Database::CDomainObjectChangeSet &target,
                        const Tavrin::Database::CDomainObjectChangeSet &linkSet,
                        const QString &sectionId,
                        const Tavrin::Database::CDomainObjectPointer &templateSource);
    void handleCreateNode(Tavrin::Database::CDomainObjectChangeSet &changeSet);
    // Const for the model only: the entries are altered in the map that the caller passes.
    void clearNotUsedFields(QHash<QString, QVariant> &changes) const;
    QString distanceColumn() const;
    QString remainingDistanceColumn() const;
    Tavrin::Database::ObjectType observationType() const;

    void addAdditionalParameters();
    void addLateralConnectionParameter();
    void addRemarkParameter();
    void addClockParameter();
    void addDamageClass();
    void addJointAngleParameter();
    // Column id, minimum, maximum, unit and column are all strings, so a mix-up in their order
    // still compiles. The fallback gets the field by mutable reference and sets it up in place;
    // hasColumn lets it treat the two cases differently.
    void addCatalogFieldParameter(int dataType, const QString &columnId, quint64 flag,
                                  const QString &minimum, const QString &maximum,
                                  const QString &unit, const QString &column,
                                  const std::function<void(Tavrin::Catalogs::CatalogInputField &,
                                                           bool hasColumn)> &fallback);
    bool hasParameter(const QString &column) const;
    void clearRemarkDefaultParam();
    void conditionalCopyToAnotherField(const ParameterPointer &parameter, const QVariant &value);
    QVariant runSingleValue(const QString &statement, const QString &id) const;

    // Holds the item id and the parameter list together, so both are exchanged in one assignment
    // and cannot come from different items. References taken from parameterModels() should not be
    // kept across such an exchange.
    Tavrin::CatalogModels::ObservationEditModelData m_modelData;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_loadedValues;
    QSharedPointer<Tavrin::Database::OpenContinuousDefectModel> m_openDefects;
    Tavrin::Database::OpenContinuousDefectModelItem m_defectToClose;
    // The read of the open defects under way; null when none is.
    std::shared_ptr<DefectRead> m_defectRead;
    Tavrin::CatalogModels::CatalogObservationModelDataProvider m_dataProvider;
    Tavrin::Database::ObservationTextProvider m_textProvider;
    Tavrin::Database::LateralSectionConnectionHelper m_lateralHelper;
    ObservationPhotoOrchestrator *m_photoOrchestrator = nullptr;
    // The lookups of a lateral choice, prepared once.
    mutable PreparedLookup m_lookup;
    // Members are destroyed in reverse order of declaration, so the structure and the inspection
    // are released before the job and the project.
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QSharedPointer<Tavrin::Database::CJobObject> m_job;
    Tavrin::Database::CDomainObjectPointer m_inspection;
    Tavrin::Database::CDomainObjectPointer m_structure;
    // The ids start as the text -1 and not as an empty string, so a test with isEmpty() does not
    // recognise an id that has not been set.
    QString m_inspectionId = QStringLiteral("-1");
    QString m_observationId = QStringLiteral("-1");
    QString m_inspectionParentId = QStringLiteral("-1");
    QString m_lastItemId;
    bool m_dataModified = false;
    bool m_inputComplete = false;
    bool m_structureRenamingAllowed = true;
    // Starts true, unlike m_inputComplete, so a fresh model reports a valid lateral connection
    // before any lateral has been chosen.
    bool m_isLateralConnValid = true;
    // A flag of its own, not derived from m_observationId: a fresh model holds the id -1 and still
    // counts as not new until setIsNewObservation is called.
    bool m_isNewObservation = false;
    bool m_loadFailed = false;
};

} // namespace Tavrin::QmlWrapper
