import QtQuick 2.15
import Tavrin.AppLogic.Models 1.0
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils.contactmanagement 1.0
import "../../utils"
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
    property bool saveAllowed: true
    property bool uploadBlocked: false
    property bool projectSaved: false
    readonly property bool metaModelsWorking: MetaModels.pendingProjectParticipantWrite
                                              || MetaModels.pendingProjectParticipantReload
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
        MetaModels.reloadProjectModels()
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

    function finishSaving() {
        MetaModels.templateId = stateData && stateData.activeProject.valid
                ? stateData.activeProject.queryTemplateId() : projectObject.queryTemplateId()
        if (!metaModelsWorking) {
            MetaModels.updateDomainObjectsAfterDBUpdate()
            leaveAfterSaving()
            return
        }
        projectSaved = true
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

    onSavedAndIdleChanged: {
        if (savedAndIdle) {
            MetaModels.updateDomainObjectsAfterDBUpdate()
            leaveAfterSaving()
        }
    }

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
            // A logo chosen on the way is copied only for a saved project, not when a screen
            // opens over this one or the operator cancels.
            screen.additionalLogoSaveAction()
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
            anchors { fill: parent; leftMargin: panel.rasterWidth; rightMargin: panel.rasterWidth }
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
                    projectEdition: screen.participantEditMode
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
                onCountChanged: positionViewAtEnd()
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
