import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import projectoverview 1.0
import screens.screens 1.0
import utils 1.0

// The inspections overview: the project's sections, laterals and manholes with their
// inspections, the observations of the selection, and the commands that create, edit, delete
// and combine objects and enter an inspection.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var stateData: _merivane ? _merivane.appStateData : null
    property var contextObjects: typeof domainObjectValuesContainer !== "undefined"
                                 ? domainObjectValuesContainer : null
    property var messageBox: MessageBox
    // The program's checks before the 3D view.
    property var pipeRotationCheck: typeof manualPipeRotationCheck !== "undefined"
                                    ? manualPipeRotationCheck : null
    property var startNodeCheck: typeof startNode3dPositionCheck !== "undefined"
                                 ? startNode3dPositionCheck : null
    readonly property bool project3d: stateData !== null && stateData.project3dActive === true
                                      && pipeRotationCheck !== null && startNodeCheck !== null
    readonly property bool active3dProject: project3d && stateData.activeProject
                                            && stateData.activeProject.valid === true

    property var projectObject: DomainObjectProvider.invalidObject
    property var requestSelectedObject: undefined
    property var selectedDBObject: DomainObjectProvider.invalidObject
    readonly property var selectedDBObjectParent: {
        if (!selectedDBObject || !selectedDBObject.valid)
            return DomainObjectProvider.invalidObject
        var type = selectedDBObject.objectType
        if (type === DatabaseManager.ObjectTypeSection || type === DatabaseManager.ObjectTypeLateral)
            return DomainObjectProvider.invalidObject
        return selectedDBObject.parentObject()
    }
    property var selectedDBObjectOnSectionList: DomainObjectProvider.invalidObject
    property var selectedDBObjectOnLateralList: DomainObjectProvider.invalidObject
    // The choices of one project say nothing in the next (the screen outlives its project).
    property Connections _projectChange: Connections {
        target: screen.stateData
        ignoreUnknownSignals: true
        function onActiveProjectChanged() {
            screen.selectedDBObjectOnSectionList = DomainObjectProvider.invalidObject
            screen.selectedDBObjectOnLateralList = DomainObjectProvider.invalidObject
        }
    }
    property var selectedObservation: null
    property var inspectionObject: null
    property bool operationInProgress: false
    property bool observationPreviewVisible: false
    property string observationPreviewSource: ""
    property bool noInspectionPromptVisible: false

    readonly property bool manholesOn: stateData !== null && stateData.featureFlags
                                       && stateData.featureFlags.manholeInspection === true
    readonly property int shownTab: form.tabBar.currentIndex < 0 ? 0 : form.tabBar.currentIndex
    readonly property alias form: form
    readonly property alias sectionsModel: sectionsModel
    readonly property alias lateralsModel: lateralsModel
    readonly property alias nodesModel: nodesModel
    readonly property alias enterInspectionCommand: enterInspectionCommand
    readonly property alias combineCommand: combineCommand

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectOverviewScreen" }
    Translator { id: trForm; translationClassName: "Velk.Corvane.App.ProjectOverviewScreenForm" }

    caption: tr.txt("TxtInspectionsOverviewCaption", "Inspections overview")
    cacheable: false

    function tabCaptions() {
        return [{ text: tr.txt("TxtTabSections", "Sections"), visible: true },
                { text: tr.txt("TxtTabLaterals", "Laterals"), visible: true },
                { text: tr.txt("TxtTabManholes", "Manholes"), visible: manholesOn }]
    }

    function listOfTab(tab) {
        return tab === 0 ? form.sectionsList : tab === 1 ? form.lateralsList : form.nodesList
    }
    function searchOfTab(tab) {
        return tab === 0 ? form.sectionsSearch : tab === 1 ? form.lateralsSearch : form.nodesSearch
    }
    function inspectionTypeOfTab(tab) {
        return tab === 2 ? DatabaseManager.ObjectTypeNodeInspection
                         : DatabaseManager.ObjectTypePipeInspection
    }
    function tabOfList(list) {
        return list === form.sectionsList ? 0 : list === form.lateralsList ? 1 : 2
    }

    function rowObject(list, row) {
        var proxy = list.model
        if (!proxy || row < 0 || row >= proxy.rowCount())
            return DomainObjectProvider.invalidObject
        return proxy.data(proxy.index(row, 0), ObjectListModel.RoleObject)
    }

    function _setSelection(object) {
        selectedDBObject = object ? object : DomainObjectProvider.invalidObject
    }

    onSelectedDBObjectChanged: {
        var object = selectedDBObject
        var valid = object && object.valid
        var type = valid ? object.objectType : DatabaseManager.ObjectTypeInvalid
        if (type === DatabaseManager.ObjectTypePipeObservation
                || type === DatabaseManager.ObjectTypeNodeObservation) {
            selectedObservation = object
            inspectionObject = object.parentObject()
            listOfTab(shownTab).forceActiveFocus()
            return
        }
        selectedObservation = null
        inspectionObject = type === DatabaseManager.ObjectTypePipeInspection
                || type === DatabaseManager.ObjectTypeNodeInspection ? object : null
        var observations = shownTab === 0 ? sectionObservationsModel
                                          : shownTab === 1 ? lateralObservationsModel
                                                           : nodeObservationsModel
        observations.dbObject = valid ? object : DomainObjectProvider.invalidObject
        form.shownObservationList.currentIndex = -1
        if (valid) {
            if (shownTab === 0)
                selectedDBObjectOnSectionList = object
            else
                selectedDBObjectOnLateralList = object
        }
        if (contextObjects)
            contextObjects.contextDomainObject = valid ? object : undefined
        if (!valid)
            listOfTab(shownTab).currentIndex = -1
    }

    // Selects the requested object when this list holds it; true when it did.
    function selectRequested(list) {
        var wanted = requestSelectedObject
        if (!wanted || !wanted.valid || !list.model)
            return false
        var proxy = list.model
        for (var row = 0; row < proxy.rowCount(); ++row) {
            var object = proxy.data(proxy.index(row, 0), ObjectListModel.RoleObject)
            if (object && object.valid && object.id() === wanted.id()) {
                var tab = tabOfList(list)
                if (tab !== shownTab)
                    form.tabBar.currentIndex = tab
                list.currentIndex = row
                list.positionViewAtIndex(row, ListView.Contain)
                list.forceActiveFocus()
                requestSelectedObject = undefined
                _setSelection(object)
                return true
            }
        }
        return false
    }

    function selectDefaultRow(list) {
        var tab = tabOfList(list)
        if (searchOfTab(tab).inputFocus)
            return
        var proxy = list.model
        var count = proxy ? proxy.rowCount() : 0
        if (count === 0) {
            if (tab === shownTab)
                _setSelection(DomainObjectProvider.invalidObject)
            list.currentIndex = -1
            if (contextObjects)
                contextObjects.contextDomainObject = tab === 0 ? selectedDBObjectOnLateralList
                                                               : selectedDBObjectOnSectionList
            return
        }
        var chosen = count - 1
        var inspectionType = inspectionTypeOfTab(tab)
        for (var row = count - 1; row >= 0; --row) {
            if (proxy.data(proxy.index(row, 0), ObjectListModel.RoleObjectType) === inspectionType) {
                chosen = row
                break
            }
        }
        list.currentIndex = chosen
        if (tab === shownTab) {
            list.forceActiveFocus()
            _setSelection(rowObject(list, chosen))
        }
    }

    function rowsChanged(list) {
        if (selectRequested(list))
            return
        if (list === form.nodesList && (!manholesOn || !list.visible)) {
            // The list view makes its first row current by itself; a hidden manholes list
            // keeps none, so that it gets its default row when it shows.
            list.currentIndex = -1
            return
        }
        selectDefaultRow(list)
    }

    function onTabShown() {
        var list = listOfTab(shownTab)
        if (!selectRequested(list)) {
            if (list.currentIndex < 0)
                selectDefaultRow(list)
        }
        list.forceActiveFocus()
        _setSelection(list.currentIndex >= 0 ? rowObject(list, list.currentIndex)
                                             : DomainObjectProvider.invalidObject)
    }

    function toggleObservationPreview(source) {
        if (!source)
            return
        if (observationPreviewVisible && observationPreviewSource === source) {
            closeObservationPreview()
            return
        }
        observationPreviewSource = source
        observationPreviewVisible = true
    }

    function closeObservationPreview() {
        observationPreviewVisible = false
        observationPreviewSource = ""
    }

    // Lists the shown tab's pipes anew, as the combination of inspections asks.
    function rebuildPipeList() {
        if (shownTab === 0) {
            sectionsModel.displayOptions = ObjectListModel.DisplayOptionNone
            sectionsModel.displayOptions = ObjectListModel.DisplayOptionShowSections
                    | ObjectListModel.DisplayOptionShowSectionInspections
            sectionsModel.fetchAll()
        } else {
            lateralsModel.displayOptions = ObjectListModel.DisplayOptionNone
            lateralsModel.displayOptions = ObjectListModel.DisplayOptionShowLaterals
                    | ObjectListModel.DisplayOptionShowLateralInspections
            lateralsModel.fetchAll()
        }
    }

    function objectCreated(object) {
        requestSelectedObject = object
        selectRequested(listOfTab(shownTab))
    }

    function clearPipeSearches() {
        form.sectionsSearch.clear()
        form.lateralsSearch.clear()
    }

    function _structureList(list) {
        list.currentIndexChanged.connect(function() {
            if (list.visible && list.currentIndex >= 0) {
                var proxy = list.model
                proxy.setData(proxy.index(list.currentIndex, 0), true, ObjectListModel.RoleVisible)
                screen._setSelection(screen.rowObject(list, list.currentIndex))
            }
        })
        list.countChanged.connect(function() { screen.rowsChanged(list) })
    }

    onManholesOnChanged: form.tabBar.model = tabCaptions()
    Component.onCompleted: {
        form.tabBar.model = tabCaptions()
        form.tabBar.currentIndex = 0
        _structureList(form.sectionsList)
        _structureList(form.lateralsList)
        _structureList(form.nodesList)
        rowsChanged(form.sectionsList)
    }

    ObjectListModel {
        id: sectionsModel
        dbObject: screen.projectObject
        displayOptions: ObjectListModel.DisplayOptionShowSections
                        | ObjectListModel.DisplayOptionShowSectionInspections
        autoFetch: true
    }
    ObjectListModel {
        id: lateralsModel
        dbObject: screen.projectObject
        displayOptions: ObjectListModel.DisplayOptionShowLaterals
                        | ObjectListModel.DisplayOptionShowLateralInspections
        autoFetch: true
    }
    ObjectListModel {
        id: nodesModel
        dbObject: screen.projectObject
        displayOptions: ObjectListModel.DisplayOptionShowNodes
        autoFetch: true
    }
    ObjectListModel {
        id: sectionObservationsModel
        displayOptions: ObjectListModel.DisplayOptionShowPipeObservations
        autoFetch: true
    }
    ObjectListModel {
        id: lateralObservationsModel
        displayOptions: ObjectListModel.DisplayOptionShowPipeObservations
        autoFetch: true
    }
    ObjectListModel {
        id: nodeObservationsModel
        displayOptions: ObjectListModel.DisplayOptionShowNodeObservations
        autoFetch: true
    }
    SortFilterProxyModel {
        id: sectionsProxy
        sourceModel: sectionsModel
        filterRoleName: "modelData_ObjectName"
        caseSensitiveFilter: false
        filterWildcard: form.sectionsSearch.text !== "" ? form.sectionsSearch.text : "*"
    }
    SortFilterProxyModel {
        id: lateralsProxy
        sourceModel: lateralsModel
        filterRoleName: "modelData_ObjectName"
        caseSensitiveFilter: false
        filterWildcard: form.lateralsSearch.text !== "" ? form.lateralsSearch.text : "*"
    }
    SortFilterProxyModel {
        id: nodesProxy
        sourceModel: nodesModel
        filterRoleName: "modelData_ObjectName"
        caseSensitiveFilter: false
        filterWildcard: form.nodesSearch.text !== "" ? form.nodesSearch.text : "*"
    }

    OpenObjectCreationScreen {
        id: createSectionCommand
        available: screen.shownTab === 0
        projectObject: screen.projectObject
        parentObject: screen.projectObject
        newObjectType: DatabaseManager.ObjectTypeSection
        onObjectCreated: screen.objectCreated(result)
    }
    OpenObjectCreationScreen {
        id: createLateralCommand
        available: screen.shownTab === 1
        projectObject: screen.projectObject
        parentObject: screen.projectObject
        newObjectType: DatabaseManager.ObjectTypeLateral
        onObjectCreated: screen.objectCreated(result)
    }
    OpenObjectCreationScreen {
        id: createNodeCommand
        available: screen.shownTab === 2
        projectObject: screen.projectObject
        parentObject: screen.projectObject
        newObjectType: DatabaseManager.ObjectTypeNode
        onObjectCreated: screen.objectCreated(result)
    }
    DeleteObject {
        id: deleteCommand
        dbObject: screen.selectedDBObject
        onObjectDeleted: screen._setSelection(DomainObjectProvider.invalidObject)
    }
    EditObject { id: editCommand; dbObject: screen.selectedDBObject }
    OpenInspectionCombinationScreen {
        id: combineCommand
        pipeObject: screen.selectedDBObject
        // Listed anew first, so that the new inspection is selected once its row is back.
        onInspectionCreated: {
            screen.rebuildPipeList()
            screen.objectCreated(inspection)
        }
    }
    OpenObjectCreationScreen {
        id: createInspectionCommand
        projectObject: screen.projectObject
        parentObject: {
            var object = screen.selectedDBObject
            if (!object || !object.valid)
                return DomainObjectProvider.invalidObject
            var structure = object.queryStructure()
            return structure && structure.valid ? structure : object
        }
        newObjectType: DatabaseManager.ObjectTypePipeInspection
        onObjectCreated: screen.objectCreated(result)
    }
    RegenerateObservationPictureNumbering {
        id: regenerateCommand
        hostScreenController: screen
        projectObject: screen.projectObject
        operationInProgress: screen.operationInProgress
    }
    CommandBase {
        id: enterInspectionCommand
        readonly property var _selection: screen.selectedDBObject
        readonly property var _inspection: _selection && _selection.valid
                                           ? _selection.queryInspection()
                                           : DomainObjectProvider.invalidObject
        readonly property var _structure: _selection && _selection.valid
                                          ? _selection.queryStructure()
                                          : DomainObjectProvider.invalidObject
        readonly property int _inspectionKind: _structure && _structure.valid
                                               && _structure.objectType === DatabaseManager.ObjectTypeNode
                                               ? DatabaseManager.ObjectTypeNodeInspection
                                               : DatabaseManager.ObjectTypePipeInspection
        readonly property int _inspectionCount: _structure && _structure.valid
                                                ? _structure.getChildObjectCount(_inspectionKind) : 0
        text: trPanel.txt("TxtButtonEnterInspection", "Enter Inspection")
        icon: typeof design !== "undefined" ? design.icons.enterInspection : null
        executionEnabled: (!screen.project3d || screen.active3dProject)
                          && ((_inspection && _inspection.valid)
                              || (_selection && _selection.valid && _inspectionCount <= 1))
        function run() {
            running = false
            var inspection = _inspection
            var structure = _structure
            if (!inspection || !inspection.valid) {
                if (_inspectionCount === 0) {
                    screen.noInspectionPromptVisible = true
                    return
                }
                inspection = structure.getChildObject(_inspectionKind, 0)
            }
            if (screen.project3d) {
                // The 3D view opens beside the video once the start node has a place.
                screen.startNodeCheck.run(inspection, function() {
                    screen.stateData.activeStructure = structure
                    screen.stateData.activeInspection = inspection
                    screen.pipeRotationCheck.run("split3d")
                })
                return
            }
            screen.stateData.activeStructure = structure
            screen.stateData.activeInspection = inspection
            var home = screen.screens.findScreen ? screen.screens.findScreen("Screens::InspectionScreen")
                                                 : null
            if (home)
                home.whichPageToEnter = "main"
            screen.screens.close()
            screen.screens.close()
        }
    }
    // The home of a 3D project is its 3D view alone.
    CommandBase {
        id: homeFull3dCommand
        text: trPanel.txt("TxtButton3DHomeView", "Home\nFull\n3D\nview")
        icon: typeof design !== "undefined" ? design.icons.home : null
        function run() {
            running = false
            screen.pipeRotationCheck.run("full3d")
        }
    }
    Translator { id: trPanel; translationClassName: "Velk.Corvane.App.ProjectOverviewScreen" }
    ExitScreen {
        id: cancelCommand
        text: trPanel.txt("buttonCancelOperation", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
    }

    CommandPanel {
        id: panel
        anchors.fill: parent
        createStructureCommands: [createSectionCommand, createLateralCommand, createNodeCommand]
        deleteCommand: deleteCommand
        editCommand: editCommand
        combineCommand: combineCommand
        createInspectionCommand: createInspectionCommand
        regenerateCommand: regenerateCommand
        homeCommand: screen.project3d ? homeFull3dCommand
                                      : typeof globalCommands !== "undefined" ? globalCommands.goToHome
                                                                              : null
        enterInspectionCommand: enterInspectionCommand
        cancelCommand: cancelCommand
        onCreateStructureTapped: {
            if (screen.contextObjects && screen.selectedDBObject.valid)
                screen.contextObjects.rememberValidObject(screen.selectedDBObject)
        }

        ProjectOverviewScreenForm {
            id: form
            anchors.fill: parent
            shownTab: screen.shownTab
            tabBar.onTabChanged: screen.onTabShown()
            sectionsList.model: sectionsProxy
            lateralsList.model: lateralsProxy
            nodesList.model: nodesProxy
            sectionsList.delegate: structureRow
            lateralsList.delegate: structureRow
            nodesList.delegate: structureRow
            sectionObservations.delegate: observationRow
            lateralObservations.delegate: observationRow
            nodeObservations.delegate: observationRow
            sectionObservations.model: sectionObservationsModel
            lateralObservations.model: lateralObservationsModel
            nodeObservations.model: nodeObservationsModel
            observationsHeader: tr.txt("TxtLabelObservations", "Observations")
            observationsLoading: {
                var shown = screen.shownTab === 0 ? sectionObservationsModel
                          : screen.shownTab === 1 ? lateralObservationsModel
                                                  : nodeObservationsModel
                return shown.dbObject.valid && !shown.loaded
            }
            noObservationsText: tr.txt(screen.shownTab === 0 ? "NoSectionObservations"
                                       : screen.shownTab === 1 ? "NoLateralObservations"
                                                               : "NoNodeObservations",
                                       "No observations available.")
            sectionsSearch.onFocusEntered: screen._setSelection(DomainObjectProvider.invalidObject)
            lateralsSearch.onFocusEntered: screen._setSelection(DomainObjectProvider.invalidObject)
            nodesSearch.onFocusEntered: screen._setSelection(DomainObjectProvider.invalidObject)
            // The hidden laterals list never keeps the focus while the sections are shown.
            lateralsList.onActiveFocusChanged: {
                if (screen.shownTab === 0 && !form.sectionsList.activeFocus)
                    form.sectionsList.forceActiveFocus()
            }
            preview.visible: screen.observationPreviewVisible
            previewImage.source: screen.observationPreviewSource
            previewArea.onClicked: screen.closeObservationPreview()
            waiting.visible: screen.operationInProgress
        }
    }

    Component {
        id: structureRow
        ProjectOverviewTabItemDelegate {
            objectName: "structureRow" + index
            onTapped: {
                screen.clearPipeSearches()
                ListView.view.forceActiveFocus()
                ListView.view.currentIndex = index
            }
            onDoubleTapped: {
                ListView.view.currentIndex = index
                editCommand.execute()
            }
        }
    }
    Component {
        id: observationRow
        ObservationPanelItemDelegate {
            onTapped: {
                ListView.view.currentIndex = index
                screen._setSelection(model.modelData_Object)
            }
            onDoubleTapped: {
                ListView.view.currentIndex = index
                screen._setSelection(model.modelData_Object)
                editCommand.execute()
            }
            onPhotoTapped: screen.toggleObservationPreview(source)
        }
    }

    // Asks for the first inspection of a structure that has none.
    Rectangle {
        objectName: "noInspectionPrompt"
        anchors.fill: parent
        visible: screen.noInspectionPromptVisible
        z: 10
        color: "#A0000000"
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: 640
            height: 260
            radius: 8
            color: design.colors.backgroundClearGrey
            Text {
                objectName: "noInspectionText"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: design.colors.white
                font.pixelSize: 24
                text: screen.shownTab === 2
                      ? trForm.txt("TxtNoInspectionInManhole",
                                   "There is no inspection data for the selected Manhole.\nPlease enter it now.")
                      : screen.shownTab === 1
                        ? trForm.txt("TxtNoInspectionInLateral",
                                     "There is no inspection data for the selected Lateral.\nPlease enter it now.")
                        : trForm.txt("TxtNoInspectionInSection",
                                     "There is no inspection data for the selected Section.\nPlease enter it now.")
            }
            Rectangle {
                objectName: "noInspectionOkButton"
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter
                          bottomMargin: 20 }
                width: 160
                height: 60
                radius: 6
                color: design.colors.green
                Text { anchors.centerIn: parent; text: "OK"; color: design.colors.white
                       font.pixelSize: 26; font.bold: true }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        screen.noInspectionPromptVisible = false
                        createInspectionCommand.execute()
                    }
                }
            }
        }
    }
}
