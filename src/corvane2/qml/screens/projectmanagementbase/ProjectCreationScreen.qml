import QtQuick 2.15
import Tavrin.AppLogic.Models 1.0
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils.contactmanagement 1.0
import "../../utils"
import "../../controls" as Controls
import "../../projectmanagement"

// A new project entered on its property form; the created project is the screen's result.
ScreenBase {
    id: screen

    property var screens: screenManager
    readonly property var stateData: typeof merivane !== "undefined" && merivane
                                     ? merivane.appStateData : null
    readonly property var settings: typeof merivane !== "undefined" && merivane
                                    ? merivane.appSettings : null
    property bool participantEditMode: true
    readonly property alias propertyModel: propertyModel
    readonly property alias createCommand: createCommand
    readonly property alias cancelCommand: cancelCommand
    readonly property alias list: list
    property bool _leaving: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectCreationScreen" }

    caption: tr.txt("TxtCaption", "New Project")
    cacheable: false
    rememberThisScreen: false

    // Once, when the screen opens: coming back from the address book keeps the place.
    function init() {
        list.positionViewAtBeginning()
    }

    readonly property var typeCodes: ["CLI", "CON", "MAN"]
    readonly property int clientRow: 7
    property var messageBox: MessageBox

    // A new project has no participants yet: the address book opens at once as the picker of
    // the row's kind, and its choice becomes the row's value.
    function showContactManagement(kind) {
        var shown = screens.show("ContactManagement::ContactManagementScreen", {
            activeTab: kind,
            projectParticipantSelectionInProgress: true,
            screenCallback: function(record) {
                if (record !== undefined && record !== null)
                    screen.setParticipantValue(kind, record)
            }
        })
        if (!shown)
            messageBox.error(tr.msg("ContactManagementNotOpened", "The address book could not be opened."),
                             tr.msg("ContactManagementNotOpenedCaption", "Address book"))
    }
    function setParticipantValue(kind, record) {
        propertyModel.setData(propertyModel.index(clientRow + kind, 0), record, 0x0100 + 3)
    }

    function showRow(row) {
        var shown = proxy.mapFromSource(propertyModel.index(row, 0)).row
        if (shown < 0)
            return
        list.positionViewAtIndex(shown, ListView.Contain)
        list.currentIndex = shown
    }

    // Not named leave(): the screen manager calls that whenever the screen goes, also by home
    // or cancel, and the project overview must open only after a creation.
    function leaveAfterCreation() {
        if (_leaving)
            return
        _leaving = true
        createCommand.running = false
        screens.close()
        if (screens.topScreenKey && screens.topScreenKey() === "Velk::DashboardMenuScreen")
            screens.close()
        if (stateData && stateData.simpleProjectActive)
            screens.show("Screens::InspectionScreen", {})
        else if (stateData)
            screens.show("ProjectOverview::ProjectOverviewScreen",
                         { projectObject: stateData.activeProject })
    }

    ProjectPropertyListModel {
        id: propertyModel
        Component.onCompleted: {
            simpleProjectOnly = screen.settings ? screen.settings.easyProjectMode === true : false
            project3dAllowed = typeof is3dEnabled !== "undefined" && is3dEnabled === true
            getLastProjectSettings()
        }
    }
    SortFilterProxyModel {
        id: proxy
        sourceModel: propertyModel
        filterRoleName: "modelData_Visible"
        filterWildcard: "true"
        caseSensitiveFilter: false
    }

    CreateProject {
        id: createCommand
        projectPropertyListModel: propertyModel
        executionEnabled: propertyModel.isPossibleToCreateProj
        onValidationFailed: screen.showRow(index)
        onProjectCreationFailed: screen.screens.close()
        onProjectCreated: {
            screen.result = project
            propertyModel.setLastProjectSettings()
            MetaModels.templateId = project.queryTemplateId()
            if (!MetaModels.pendingProjectParticipantWrite)
                screen.leaveAfterCreation()
        }
    }
    Connections {
        target: MetaModels
        function onPendingProjectParticipantWriteChanged() {
            if (screen.result && !MetaModels.pendingProjectParticipantWrite)
                screen.leaveAfterCreation()
        }
    }
    FilterMandatoryFields { id: filterCommand; parentContextKey: "ProjectCreation" }
    Cancel {
        id: cancelCommand
        discardInputQuery: propertyModel.dataModified
        // A screen that came over the creation screen while the question was open goes too,
        // unless the menu lies below it: the cancel then closes the creation screen itself.
        onOperationCancelled: {
            if (screen.screens.currentItemName() !== screen._key
                    && screen.screens.previousItemName() !== "Velk::DashboardMenuScreen")
                screen.screens.close()
        }
    }

    ProjectPropertyCommandPanel {
        id: panel
        anchors.fill: parent
        filterCommand: filterCommand
        acceptCommand: createCommand
        cancelCommand: cancelCommand

        Item {
            // Between the button columns.
            anchors.fill: parent
            ListView {
                id: list
                objectName: "propertyList"
                anchors.fill: parent
                clip: true
                model: proxy
                property bool displayOptional: !filterCommand.active
                delegate: ObjectContentListItem {
                    id: row
                    readonly property int participantKind: model.modelData_isClientInput === true ? 0
                                                           : model.modelData_isContractorInput === true ? 1
                                                           : model.modelData_isManagerInput === true ? 2 : -1
                    readonly property var templateCaption: participantKind >= 0
                                 ? MetaModels.templateParticipantStringMap[screen.typeCodes[participantKind]]
                                 : undefined
                    projectEdition: true
                    captionText: templateCaption !== undefined && templateCaption !== null
                                 ? String(templateCaption)
                                 : (model.modelData_ColumnCaption !== undefined && model.modelData_ColumnCaption !== null
                                    ? model.modelData_ColumnCaption : "")
                    onInputDelegateClicked: screen.showContactManagement(participantKind)
                    onEnsureVisibility: list.positionViewAtIndex(index, ListView.Contain)
                    ParticipantButtons {
                        kind: row.participantKind
                        row: row
                        record: model.modelData_InputValue
                        editMode: true
                        onLinkClicked: screen.showContactManagement(kind)
                        onDeleteClicked: screen.setParticipantValue(kind, { ":p_type": screen.typeCodes[kind],
                                                                            "__metaType": kind })
                    }
                    ProjectionMapButton {
                        parent: row.listItemButton
                        rowModel: model
                        propertyModel: screen.propertyModel
                    }
                    MemoEditButton {
                        parent: row.listItemButton
                        rowModel: model
                        editMode: true
                    }
                }
            }
            Controls.WaitingAnimation {
                objectName: "waiting"
                anchors.centerIn: parent
                visible: createCommand.running
            }
        }
    }

    Connections {
        target: propertyModel
        ignoreUnknownSignals: true
        function onCatVisibilityChanged() { list.positionViewAtEnd() }
    }
}
