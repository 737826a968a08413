import QtQuick 2.15
import Tavrin.Dialogs.Models 1.0
import Tavrin.Projects.Models 1.0
import commandobjects 1.0
import screens.screens 1.0
import "../../utils"
import "../../controls"
import "../../projectmanagement"

// The projects on the unit, where every project operation starts. The commands act on the
// ticked rows, or on the current row alone while none is ticked.
ScreenBase {
    id: screen

    property var screens: screenManager
    readonly property var stateData: typeof merivane !== "undefined" && merivane
                                     ? merivane.appStateData : null
    property bool tickAll: false
    readonly property int tickedCount: listModel.selectedNum
    property var selectedPaths: []
    property var selectedNames: []
    readonly property int selectedCount: selectedPaths.length
    property bool slideOutOpen: false
    readonly property alias listModel: listModel
    readonly property alias proxyModel: proxyModel
    readonly property alias list: list
    readonly property alias panel: panel
    readonly property alias commands: commands
    // The tick, then name, client, size and date sharing the rest of the list's width.
    readonly property var columnWidths: {
        var rest = Math.max(0, list.width - 64)
        return [64, rest * 0.32, rest * 0.22, rest * 0.22, rest * 0.24]
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectManagementScreen" }
    Translator { id: trHeader; translationClassName: "Tavrin.Merivane.App.ProjectListViewHeader" }
    Translator { id: trPanel; translationClassName: "Velk.Corvane.App.ProjectManagementCommandPanelNew" }

    caption: tr.txt("TxtCaption", "Project Management")
    cacheable: false

    // Only when opened: a return from a screen above (a message box, a rename) keeps the ticks.
    function init() {
        listModel.refreshModel()
    }

    function rowValue(row, role) {
        return proxyModel.data(proxyModel.index(row, 0), role)
    }

    // The names before the paths: the count follows the paths, and what reads both must not see
    // a new count with the old names.
    function recomputeSelection() {
        if (tickedCount > 0) {
            selectedNames = listModel.getSelectedProjectsNames()
            selectedPaths = listModel.getSelectedProjectsPaths()
        } else if (list.currentIndex >= 0 && list.currentIndex < list.count) {
            selectedNames = [String(rowValue(list.currentIndex, ProjectListModel.RoleProjectName))]
            selectedPaths = [String(rowValue(list.currentIndex, ProjectListModel.RoleProjectPath))]
        } else {
            selectedNames = []
            selectedPaths = []
        }
    }

    function sortBy(role) {
        proxyModel.sortRole = role
        proxyModel.toggleSortingOrder()
        proxyModel.sort(0)
        recomputeSelection()
    }

    function tickRow(row, checked) {
        proxyModel.setData(proxyModel.index(row, 0), checked, ProjectListModel.RoleSelected)
        list.currentIndex = row
    }

    function tapTickAll(checked) {
        tickAll = checked
        listModel.selectAllItems(checked)
        if (!checked)
            list.currentIndex = list.count > 0 ? 0 : -1
    }

    function loadRow(row) {
        list.currentIndex = row
        if (tickedCount > 0)
            return
        commands.doubleTapLoad.projectPath = String(rowValue(row, ProjectListModel.RoleProjectPath))
        commands.doubleTapLoad.execute()
    }

    // A project was created or loaded: it is the one to continue, and this screen is done.
    function projectOpened(project) {
        if (stateData && project && project.valid)
            stateData.lastProjectPath = project.queryProjectPath()
        screens.close()
    }

    // A rebuild clears the ticks before the tick-all state is applied again: that is no change
    // of the operator's.
    property bool _rebuilding: false
    onTickedCountChanged: {
        if (_rebuilding)
            return
        // An empty list leaves the box clear: checked, it would tick the next imported project.
        tickAll = listModel.rowCount() > 0 && tickedCount === listModel.rowCount()
        recomputeSelection()
    }

    ProjectListModel {
        id: listModel
        onModelAboutToBeReset: screen._rebuilding = true
        onModelReset: {
            screen._rebuilding = false
            selectAllItems(screen.tickAll)
        }
    }
    ProjectsProxyModel {
        id: proxyModel
        sourceModel: listModel
    }

    QtObject {
        id: commands
        property OpenProjectCreationScreen newProject: OpenProjectCreationScreen {
            onProjectCreated: screen.projectOpened(project)
        }
        property DeleteProject deleteProject: DeleteProject {
            projectPath: screen.selectedPaths
            projectName: screen.selectedNames
            projectsItemNumber: screen.tickedCount
            executionEnabled: screen.selectedCount > 0
            onProjectDeleted: {
                screen.tickAll = false
                listModel.refreshModel()
                listModel.selectAllItems(false)
                list.currentIndex = list.count > 0 ? 0 : -1
            }
        }
        property RenameProject rename: RenameProject {
            projectPath: screen.selectedCount === 1 ? screen.selectedPaths[0] : ""
            // The names follow the paths: between the two changes they differ in length.
            projectName: screen.selectedNames.length === 1 ? screen.selectedNames[0] : ""
            executionEnabled: screen.selectedCount === 1
            onRunningChanged: if (!running) listModel.refreshModel()
        }
        property CommandBase cloud: CommandBase {
            text: trPanel.txt("OpenTavrinWeb", "Tavrin Web")
            icon: typeof design !== "undefined" ? design.icons.openTavrinWeb : null
            function run() {
                var shown = screen.screens.show("Web::TavrinWebScreen", {
                    screenCallback: function() { commands.cloud.running = false }
                })
                if (!shown)
                    running = false
            }
        }
        property ExportProject exportProject: ExportProject {
            projectPath: screen.selectedPaths
            projectName: screen.selectedNames
            projectsItemNumber: screen.tickedCount
            executionEnabled: screen.selectedCount > 0
        }
        property ImportProject importProject: ImportProject {
            onRunningChanged: if (!running) listModel.refreshModel()
        }
        property ExportToSildra viewerExport: ExportToSildra {
            projectPath: screen.selectedPaths
            projectName: screen.selectedNames
            projectsItemNumber: screen.tickedCount
            executionEnabled: screen.selectedCount > 0
        }
        property LoadProject load: LoadProject {
            projectPath: screen.selectedCount === 1 ? screen.selectedPaths[0] : ""
            executionEnabled: screen.selectedCount === 1
            onProjectLoaded: screen.projectOpened(project)
        }
        property LoadProject doubleTapLoad: LoadProject {
            onProjectLoaded: screen.projectOpened(project)
        }
    }

    ProjectManagementCommandPanel {
        id: panel
        anchors.fill: parent
        newProjectCommand: commands.newProject
        deleteCommand: commands.deleteProject
        renameCommand: commands.rename
        cloudCommand: commands.cloud
        exportCommand: commands.exportProject
        importCommand: commands.importProject
        viewerExportCommand: commands.viewerExport
        loadCommand: commands.load
        slideOutOpen: screen.slideOutOpen
        onSlideOutToggled: screen.slideOutOpen = !screen.slideOutOpen
        onCommandTapped: screen.slideOutOpen = togglesSlideOut ? !screen.slideOutOpen : false
        onCancelClicked: screen.screens.close()

        Item {
            // Between the button columns.
            anchors.fill: parent

            Rectangle {
                id: header
                objectName: "header"
                width: parent.width
                height: 56
                color: "#202020"
                Row {
                    anchors.fill: parent
                    Item {
                        width: screen.columnWidths[0]
                        height: header.height
                        CheckBox {
                            objectName: "tickAll"
                            anchors.centerIn: parent
                            checked: screen.tickAll
                            onClicked: {
                                screen.tapTickAll(checked)
                                checked = Qt.binding(function() { return screen.tickAll })
                            }
                        }
                    }
                    Repeater {
                        model: [
                            { text: trHeader.txt("TxtProjectName", "Project Name"),
                              role: ProjectListModel.RoleProjectName },
                            { text: trHeader.txt("TxtClientName", "Client"),
                              role: ProjectListModel.RoleClientName },
                            { text: trHeader.txt("TxtProjectSize", "Project Size [MB]"),
                              role: ProjectListModel.RoleProjectSizeRaw },
                            { text: trHeader.txt("TxtCreationDate", "Creation Date"),
                              role: ProjectListModel.RoleCreationDateRaw }
                        ]
                        Item {
                            objectName: "sort" + index
                            width: screen.columnWidths[index + 1]
                            height: header.height
                            Text {
                                anchors { fill: parent; leftMargin: 8 }
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                color: "white"
                                font.pixelSize: 20
                                font.bold: true
                                text: modelData.text
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: screen.sortBy(modelData.role)
                            }
                        }
                    }
                }
            }

            // An empty list says what to do.
            Text {
                objectName: "noProjectsHint"
                anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 24 }
                visible: list.count === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "#c0c0c0"
                font.pixelSize: 22
                text: tr.txt("TxtNoProjects", "There are no projects on the unit yet. \"Create Project\" starts one; \"Import Export\" brings one from a USB drive.")
            }

            ListView {
                id: list
                objectName: "projectList"
                anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
                clip: true
                model: proxyModel
                currentIndex: -1
                onCurrentIndexChanged: screen.recomputeSelection()
                onCountChanged: screen.recomputeSelection()
                delegate: ProjectListRow {
                    width: list.width
                    columnWidths: screen.columnWidths
                    isCurrent: ListView.isCurrentItem
                    ticked: model.modelData_Selected === true
                    projectName: model.modelData_ProjectName || ""
                    clientName: model.modelData_ClientName || ""
                    projectSize: model.modelData_ProjectSize || ""
                    creationDate: model.modelData_CreationDate || ""
                    onTickChanged: screen.tickRow(index, checked)
                    onTapped: list.currentIndex = index
                    onDoubleTapped: screen.loadRow(index)
                }
            }
        }
    }
}
