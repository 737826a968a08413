import QtQuick 2.15
import Tavrin.AppLogic.Models 1.0
import Tavrin.Database 1.0
import Tavrin.UiTools 1.0
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils.contactmanagement 1.0
import "../../utils"
import "../../utils/LogoFileHandlerCreator.js" as LogoFileHandlerCreator
import "../../controls" as Controls
import "../../projectmanagement"

// A project's data reviewed and changed. Outside participant edit mode the list is read-only;
// accepting hands back an empty object, cancelling nothing.
ScreenBase {
    id: screen

    property var screens: screenManager
    property var messageBox: MessageBox
    readonly property var stateData: typeof merivane !== "undefined" && merivane
                                     ? merivane.appStateData : null
    readonly property var settings: typeof merivane !== "undefined" && merivane
                                    ? merivane.appSettings : null
    property var cloud: typeof tavrinWebApiController !== "undefined" ? tavrinWebApiController : null
    property var projectObject: null
    property var jobObject: null
    property string acceptButtonText: ""
    property string rejectButtonText: ""
    property bool participantEditMode: true
    property var additionalLogoSaveAction: function() { }
    // Per participant kind, the hand-over of its project logo into the address book's logo
    // folder: one kind's hand-over does not replace another's.
    property var _logoHandOvers: ({})
    property bool saveAllowed: true
    property bool uploadBlocked: false
    property bool projectSaved: false
    // The records chosen in the address book for client, contractor and manager; written into
    // the project when it is saved.
    property var selectedParticipants: [null, null, null]
    readonly property var typeCodes: ["CLI", "CON", "MAN"]
    readonly property int clientRow: 7
    readonly property int _valueRole: 0x0100 + 3
    property var device: typeof Velk !== "undefined" ? Velk : null
    property var databaseManager: typeof merivane !== "undefined" && merivane ? merivane.databaseManager : null
    property int _participantDeletion: 0
    property int _deletedKind: -1
    readonly property bool metaModelsWorking: MetaModels.pendingProjectParticipantWrite
                                              || MetaModels.pendingProjectParticipantReload
                                              || MetaModels.projectParticipantsBusy
                                              || MetaModels.pendingDomainObjectOperationsNumber > 0
                                              || MetaModels.globalModelsWorking
    readonly property bool savedAndIdle: projectSaved && !metaModelsWorking
    readonly property alias propertyModel: propertyModel
    readonly property alias saveCommand: saveCommand
    readonly property alias list: list

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectDataScreen" }
    Translator { id: trPanel; translationClassName: "Velk.Corvane.App.ProjectEditCommandPanel" }

    caption: participantEditMode
             ? tr.txt("TxtCaptionProjectDataOverview", "Project Data Overview")
             : tr.txt("TxtCaptionProjectDataOverviewModeContactsPreview",
                      "Project Data Overview (contacts preview)")
    cacheable: false
    rememberThisScreen: false

    function isUploading() {
        var pending = cloud && cloud.pendingUploadProjects ? cloud.pendingUploadProjects : []
        return projectObject && pending.indexOf(projectObject.id()) >= 0
    }

    function enter() {
        MetaModels.reloadProjectModels(projectObject)
    }

    // Loaded once when the screen opens: coming back from a screen it opened (the memo, the map,
    // the address book) keeps what the operator has entered.
    function init() {
        if (isUploading()) {
            uploadBlocked = true
            saveAllowed = false
            return
        }
        propertyModel.displayProjectAndJobData(projectObject, jobObject)
        list.positionViewAtBeginning()
    }

    function shown() {
        if (uploadBlocked) {
            messageBox.info(tr.msg("UploadingInProgressTxt", "Project is currently being uploaded to the web"),
                            tr.msg("UploadingInProgress", "Warning"))
            return
        }
        var threeD = typeof is3dEnabled !== "undefined" && is3dEnabled === true
        if (!threeD && propertyModel.is3dproject())
            saveAllowed = false
        if (!propertyModel.isSimpleProject && settings && settings.easyProjectMode) {
            saveAllowed = false
            messageBox.info(tr.msg("EasyModeActiveMsg",
                                   "You can only work with Simple project while Easy mode enabled, Please disable Easy mode if you wish to work with Catalogue or 3D project"),
                            tr.msg("EasyModeActive", "Easy Mode Active"))
        } else if (propertyModel.isZDProject()) {
            messageBox.question(tr.msg("Enable3DInspection", "Would you like to enable 3D inspection?"),
                                tr.msg("MsgLoadingExternalProject", "Loading external project"),
                                function(answer) { screen.answer3d(answer === MessageBox.Action.Yes) })
        }
    }

    function answer3d(yes) {
        if (!yes) {
            propertyModel.enable3DInspection(false)
            return
        }
        if (propertyModel.isProjSystemCompatible) {
            propertyModel.enable3DInspection(true)
            return
        }
        saveAllowed = false
        messageBox.error(tr.msg("ProjSystemIncompatible",
                                "Unsupported projection system for the project's country. Please ensure the project uses a compatible coordinate system."),
                         tr.msg("WrongProjSystem", "Wrong coordinate system"))
    }

    function showRow(row) {
        var shown = proxy.mapFromSource(propertyModel.index(row, 0)).row
        if (shown < 0)
            return
        list.positionViewAtIndex(shown, ListView.Contain)
        list.currentIndex = shown
    }

    function participantValue(kind) {
        return propertyModel.data(propertyModel.index(clientRow + kind, 0),
                                  screen._valueRole)
    }
    function setParticipantValue(kind, record) {
        propertyModel.setData(propertyModel.index(clientRow + kind, 0), record,
                              screen._valueRole)
    }
    function selectParticipant(kind, record) {
        var list = selectedParticipants.slice()
        list[kind] = record
        selectedParticipants = list
    }

    // The address book link of a participant row.
    function openAddressBook(kind) {
        if (!participantEditMode) {
            if (!propertyModel.existingProject)
                openContactManagement(kind)
            return
        }
        var selected = selectedParticipants[kind]
        if (selected) {
            MetaModels.lastSelectedRecordKey = selected[MetaModels.p_guid]
            openContactManagement(kind)
            return
        }
        var projectRecord = MetaModels.getActiveProjectFirstRecord(MetaModels.projectModels[kind])
        if (!projectRecord) {
            openContactManagement(kind)
            return
        }
        var global = MetaModels.globalModels[kind]
        var fitting = global ? MetaModels.findFittingModelParticipant(global, projectRecord) : undefined
        if (fitting && fitting[MetaModels.p_guid]) {
            MetaModels.lastSelectedRecordKey = fitting[MetaModels.p_guid]
            openContactManagement(kind)
            return
        }
        messageBox.question(tr.msg("ParticipantNotInContactManagement",
                                   "Selected project participant record does not exist in address book (contact management) or differs in data. Please press 'Yes' button  to add the selected participant to address book, or 'No' button to go to address book without adding this participant."),
                            tr.msg("ParticipantNotInContactManagementCaption",
                                   "Participant not in address book"),
                            function(answer) {
                                if (answer !== MessageBox.Action.Yes) {
                                    screen.openContactManagement(kind)
                                    return
                                }
                                screen._openAfterInsertion = kind
                                MetaModels.createRecord(projectRecord)
                            })
    }
    property int _openAfterInsertion: -1
    Connections {
        target: MetaModels
        function onNewRecordInserted() {
            var kind = screen._openAfterInsertion
            screen._openAfterInsertion = -1
            if (kind >= 0)
                screen.openContactManagement(kind)
        }
    }

    // The project's logo of the row's participant goes along into the address book's logo folder
    // before the address book opens.
    function openContactManagement(kind) {
        var record = participantValue(kind)
        var logo = record && record[MetaModels.p_logo] ? String(record[MetaModels.p_logo]) : ""
        var folder = projectObject && projectObject.valid ? projectObject.queryProjectPath() : ""
        if (MetaModels.lastSelectedRecordKey === "" || logo === "" || folder === ""
                || !projectFiles.fileExists(folder)) {
            showContactManagement(kind)
            return
        }
        var projectLogo = folder + projectFiles.logoPathPart() + logo
        if (!projectFiles.fileExists(projectLogo)) {
            messageBox.warning(tr.msg("NoProjectLogoFileWarning",
                                      "The selected project participant has a logo file name specified, but a file with that name is not in the project folder. You can select a new logo file for this participant by editing it from address book."),
                               tr.msg("NoProjectLogoFileCaption", "Participant without logo file"),
                               function() { screen.showContactManagement(kind) },
                               { errorCode: device && device.uiHelper ? device.uiHelper.noLogoFileErrorCode : 0 })
            return
        }
        var handler = LogoFileHandlerCreator.createLogoFileHandler(projectLogo, screen)
        if (!handler) {
            showContactManagement(kind)
            return
        }
        var handOver = { additionalLogoSaveAction: null }
        var handOvers = _logoHandOvers
        handOvers[kind] = handOver
        _logoHandOvers = handOvers
        handler.saveTarget = handOver
        handler.fileNameExtracted = logo
        handler.dstPath = handler.getDestinationPath(logo)
        handler.filePathEstabilished.connect(function() { screen.showContactManagement(kind) })
        handler.actionCancelled.connect(function() { screen.showContactManagement(kind) })
        handler.handleLogoFile()
    }

    function showContactManagement(kind) {
        var shown = screens.show("ContactManagement::ContactManagementScreen", {
            activeTab: kind,
            projectParticipantSelectionInProgress: true,
            screenCallback: function(record) {
                if (record === undefined || record === null)
                    return
                screen.setParticipantValue(kind, record)
                screen.selectParticipant(kind, record)
            }
        })
        if (!shown)
            messageBox.error(tr.msg("ContactManagementNotOpened", "The address book could not be opened."),
                             tr.msg("ContactManagementNotOpenedCaption", "Address book"))
    }

    // A participant stored in the job goes from the project; one only chosen on the screen is
    // just taken off the row.
    function deleteParticipant(kind) {
        var projectRecord = MetaModels.getActiveProjectFirstRecord(MetaModels.projectModels[kind])
        var participant = projectRecord ? jobParticipant(projectRecord[MetaModels.p_guid]) : null
        if (!participant) {
            clearParticipant(kind)
            return
        }
        _deletedKind = kind
        _participantDeletion = databaseManager.deleteObject(participant)
        if (_participantDeletion === 0) {
            _deletedKind = -1
            messageBox.error(tr.msg("ParticipantNotDeleted",
                                    "The participant could not be deleted from the project."),
                             tr.msg("ErrorMessageCaption", "Error"))
        }
    }

    function jobParticipant(id) {
        if (!jobObject || !jobObject.valid || !id)
            return null
        var links = jobObject.getChildObjectCount(DatabaseManager.ObjectTypeJobParticipantLink)
        for (var l = 0; l < links; ++l) {
            var link = jobObject.getChildObject(DatabaseManager.ObjectTypeJobParticipantLink, l)
            var participant = link.getChildObject(DatabaseManager.ObjectTypeParticipant, 0)
            if (participant.valid && participant.id() === id)
                return participant
        }
        return null
    }

    function clearParticipant(kind) {
        setParticipantValue(kind, { ":p_type": typeCodes[kind], "__metaType": kind })
        selectParticipant(kind, null)
    }

    Connections {
        target: screen._participantDeletion !== 0 ? screen.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectDeletionFinished(operationId, object, errorCode) {
            if (operationId !== screen._participantDeletion)
                return
            var kind = screen._deletedKind
            screen._participantDeletion = 0
            screen._deletedKind = -1
            if (!errorCode.isNoError) {
                MetaModels.showError(errorCode)
                return
            }
            MetaModels.projectModels[kind].load()
            screen.clearParticipant(kind)
        }
    }

    function writeSelectedParticipants() {
        for (var kind = 0; kind < selectedParticipants.length; ++kind) {
            if (selectedParticipants[kind])
                MetaModels.updateProjectParticipantDB(selectedParticipants[kind])
        }
    }

    function finishSaving() {
        MetaModels.templateId = stateData && stateData.activeProject.valid
                ? stateData.activeProject.queryTemplateId() : projectObject.queryTemplateId()
        writeSelectedParticipants()
        if (!metaModelsWorking) {
            MetaModels.updateDomainObjectsAfterDBUpdate()
            leaveAfterSaving()
            return
        }
        projectSaved = true
    }

    // However the screen is left, saved or cancelled: the address book may already hold a record
    // naming the handed-over logo. A screen opened over this one does not count.
    function deinit() {
        runLogoSaveActions()
    }
    function runLogoSaveActions() {
        var actions = [additionalLogoSaveAction]
        for (var kind in _logoHandOvers)
            actions.push(_logoHandOvers[kind].additionalLogoSaveAction)
        additionalLogoSaveAction = function() { }
        _logoHandOvers = {}
        var failed = false
        for (var i = 0; i < actions.length; ++i) {
            if (typeof actions[i] === "function" && actions[i]() === false)
                failed = true
        }
        // Told once the screen is gone, not in the middle of its closing.
        if (failed)
            Qt.callLater(function(box, text, caption) { box.warning(text, caption) }, messageBox,
                         tr.msg("LogoNotHandedOverMessage",
                                "A participant's logo could not be copied from the project into the logo folder."),
                         tr.msg("LogoNotHandedOverCaption", "Logo not copied"))
    }

    function leaveAfterSaving() {
        projectSaved = false
        saveCommand.running = false
        screens.close()
        if (participantEditMode)
            return
        if (stateData && stateData.simpleProjectActive)
            screens.show("Screens::InspectionScreen", {})
        else
            screens.show("ProjectOverview::ProjectOverviewScreen", { projectObject: projectObject })
    }

    // Later, not inside the change: the reloads it starts make the models work again.
    onSavedAndIdleChanged: if (savedAndIdle) Qt.callLater(finishWhenIdle)
    function finishWhenIdle() {
        if (!savedAndIdle)
            return
        projectSaved = false
        MetaModels.updateDomainObjectsAfterDBUpdate()
        leaveAfterSaving()
    }

    FileSystemHelper { id: projectFiles }
    ProjectPropertyListModel {
        id: propertyModel
        inEditMode: screen.participantEditMode
        Component.onCompleted: {
            simpleProjectOnly = false
            project3dAllowed = true
        }
    }
    SortFilterProxyModel {
        id: proxy
        sourceModel: propertyModel
        filterRoleName: "modelData_Visible"
        filterWildcard: "true"
        caseSensitiveFilter: false
    }

    SaveProject {
        id: saveCommand
        projectPropertyListModel: propertyModel
        projectObject: screen.projectObject
        executionEnabled: screen.saveAllowed
        onValidationFailed: screen.showRow(index)
        onProjectSavingFailed: {
            screen.result = {}
            screen.screens.close()
        }
        onProjectSaved: {
            screen.result = {}
            screen.finishSaving()
        }
    }
    FilterMandatoryFields { id: filterCommand; parentContextKey: "ProjectEdit" }
    CommandBase {
        id: validateCommand
        text: trPanel.txt("TxtButtonValidateProject", "Validate\nProject")
        icon: typeof design !== "undefined" ? design.icons.buttonValidateProject : null
        executionEnabled: screen.participantEditMode
        function run() {
            var shown = screen.screens.show("Validator::ValidateProject", {
                screenCallback: function() { validateCommand.running = false }
            })
            if (!shown)
                running = false
        }
    }
    Cancel { id: cancelCommand; discardInputQuery: propertyModel.dataModified }

    ProjectPropertyCommandPanel {
        id: panel
        anchors.fill: parent
        filterCommand: filterCommand
        validateCommand: validateCommand
        acceptCommand: saveCommand
        cancelCommand: cancelCommand
        acceptText: screen.acceptButtonText
        cancelText: screen.rejectButtonText

        Item {
            // Between the button columns.
            anchors.fill: parent
            ListView {
                id: list
                objectName: "propertyList"
                anchors.fill: parent
                clip: true
                visible: !screen.uploadBlocked
                model: proxy
                property bool displayOptional: !filterCommand.active
                delegate: ObjectContentListItem {
                    id: row
                    readonly property int participantKind: model.modelData_isClientInput === true ? 0
                                                           : model.modelData_isContractorInput === true ? 1
                                                           : model.modelData_isManagerInput === true ? 2 : -1
                    projectEdition: screen.participantEditMode
                    readonly property var templateCaption: participantKind >= 0
                                 ? MetaModels.templateParticipantStringMap[screen.typeCodes[participantKind]]
                                 : undefined
                    // The template's name of the participant kind, where it names it.
                    captionText: templateCaption !== undefined && templateCaption !== null
                                 ? String(templateCaption)
                                 : (model.modelData_ColumnCaption !== undefined && model.modelData_ColumnCaption !== null
                                    ? model.modelData_ColumnCaption : "")
                    onInputDelegateClicked: screen.openAddressBook(participantKind)
                    onEnsureVisibility: list.positionViewAtIndex(index, ListView.Contain)
                    ParticipantButtons {
                        kind: row.participantKind
                        row: row
                        record: model.modelData_InputValue
                        editMode: screen.participantEditMode
                        onLinkClicked: screen.openAddressBook(kind)
                        onDeleteClicked: screen.deleteParticipant(kind)
                    }
                    ProjectionMapButton {
                        parent: row.listItemButton
                        rowModel: model
                        propertyModel: screen.propertyModel
                    }
                    MemoEditButton {
                        parent: row.listItemButton
                        rowModel: model
                        editMode: screen.participantEditMode
                    }
                }
                // Rows that come (a catalog's rows shown) are scrolled to; rows that go are not.
                property int _shownCount: 0
                onCountChanged: {
                    if (count > _shownCount)
                        positionViewAtEnd()
                    _shownCount = count
                }
            }
            // Outside participant edit mode the data is only shown.
            Rectangle {
                objectName: "readOnlyCover"
                anchors.fill: list
                visible: !screen.participantEditMode && !screen.uploadBlocked
                color: "#30000000"
                MouseArea { anchors.fill: parent }
            }
            Controls.WaitingAnimation {
                anchors.centerIn: parent
                visible: saveCommand.running || screen.metaModelsWorking
            }
        }
    }
}
