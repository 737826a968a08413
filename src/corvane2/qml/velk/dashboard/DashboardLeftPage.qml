import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.commands 1.0
import velk.controls 1.0 as Controls
import view3d 1.0
import "DashboardLogic.js" as Logic

// The 3D page: shown with a 3D project, left of the video page. Its 3D pop-ups wait for the 3D
// network view; the recording, photo, observation, light, zoom and focus buttons work as on the
// video page.
DashboardLeftPageForm {
    id: page

    property bool viewSwitchingDisabled: false
    // The 3D page opens on the 3D view alone unless the split view was left there.
    property bool viewfull3D: true
    property Item homeScreen: null
    property bool splitVideo: false
    property Item overlapExternalPanel: null
    property alias overlapHandler: overlap
    readonly property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property bool simpleProject: _merivane !== null && _merivane.appStateData !== null
                                          && _merivane.appStateData.simpleProjectActive === true
    readonly property int recorderState: _merivane && _merivane.videoRecorder
                                         ? _merivane.videoRecorder.state : 0
    // The 3D window's scene root; tests hand in theirs.
    property var sceneRoot: typeof window3d !== "undefined" && window3d && window3d.scene3d
                            ? window3d.scene3d.sceneRoot : null
    readonly property var selectedRenderable: sceneRoot ? sceneRoot.selectedRenderable : null
    readonly property bool isRenderableObjectSelected: selectedRenderable !== null
                                                       && selectedRenderable !== undefined
    // True while the home screen's page view shows this page: only then the layout follows the
    // selection.
    property bool shown: false
    readonly property alias fullPipeViewCommand: commands3d.fullPipeView

    Translator { id: tr; translationClassName: "Velk.Corvane.App.DashboardLeftPage" }

    function updateLayout() {
        if (shown)
            layout = isRenderableObjectSelected ? "selected" : "normal"
    }
    onIsRenderableObjectSelectedChanged: updateLayout()

    function init() {
        shown = true
        updateLayout()
        if (!homeScreen)
            return
        homeScreen.restoreSplitVideoSize()
        if (_merivane)
            _merivane.appSettings.setShowExtraInfo("inactive")
        if (splitVideo)
            homeScreen.showVideoAnd3dView()
        else if (viewfull3D)
            homeScreen.show3DViewOnly()
        else
            homeScreen.showVideoOnly()
    }
    function leave() {
        shown = false
        if (!homeScreen)
            return
        splitVideo = homeScreen.isSplitView()
        if (_merivane)
            _merivane.appSettings.setShowExtraInfo("active")
        homeScreen.showVideoOnly()
    }

    CommandBase { id: waitsFor3D; executionEnabled: false }
    ToggleSlidingPanel { id: toggleLight; panel: page.lightPanel
        text: tr.txt("CameraLightLaserControlPopup", "Light\nLaser\nControl\nPopup")
        icon: design.icons.buttonPopupLightLaser
        executionEnabled: Logic.anyOf(page.capability, Logic.lightNames) }
    ToggleSlidingPanel { id: toggleZoom; panel: page.zoomPanel
        text: tr.txt("ZoomPopup", "Zoom\nPopup"); icon: design.icons.zoomPopup
        onActiveChanged: page.zoomPanel.initJoystickZoomControl(active) }
    ToggleSlidingPanel { id: toggleFocus; panel: page.focusPanel
        text: tr.txt("FocusPopup", "Focus\nPopup"); icon: design.icons.focus
        executionEnabled: Logic.anyOf(page.capability, Logic.focusNames) }

    readonly property var _window3d: typeof window3d !== "undefined" ? window3d : null
    readonly property bool _splitView: _window3d !== null && _window3d.splitViewMode === true
    readonly property var _stateData: _merivane ? _merivane.appStateData : null
    // The active structure as the scene knows it: a pipe by the inspection it is drawn for.
    readonly property string _activeStructureId: {
        var structure = _stateData ? _stateData.activeStructure : null
        if (!structure || !structure.valid)
            return ""
        var inspection = _stateData.activeInspection
        return inspection && inspection.valid ? inspection.id() : structure.id()
    }
    // The pipe tools work on the active structure, the positioning tools on the selection;
    // none of them beside the video.
    Essential3DCommands {
        id: commands3d
        homeScreen: page.homeScreen
        map: page._window3d && page._window3d.map ? page._window3d.map : null
        pipeRotationRenderableId: page._splitView ? null : page._activeStructureId
        pipeInclinationRenderableId: page._splitView ? null : page._activeStructureId
        nodeCoordinatesRenderableId: page._splitView
                                     ? null : (page.selectedRenderable ? page.selectedRenderable.guid
                                                                       : "")
        fromInspectionScreen: true
    }
    Binding { target: commands3d.nodeCoordinates; property: "enabled"; value: true }
    Binding { target: commands3d.nodeElevation; property: "enabled"; value: true }
    Binding { target: commands3d.pipeDirection; property: "enabled"; value: true }
    Binding { target: commands3d.pipeInclination; property: "enabled"; value: true }
    // The address the hold of the address button goes to: the current structure's, taken when
    // the panel opens.
    function _setMapAddress() {
        var map = commands3d.map
        if (!map)
            return
        var state = _merivane ? _merivane.appStateData : null
        var structure = state ? state.activeStructure : null
        var address = structure && structure.valid ? structure.queryAddressDetails() : []
        map.valueStreet = address.length > 0 ? address[0] : ""
        map.valueCity = address.length > 1 ? address[1] : ""
        map.valueCountry = address.length > 2 ? address[2] : ""
    }
    // The view switch is for the 3D view alone.
    Connections {
        target: commands3d.fullPipeView
        function onFullChanged() {
            if (page.homeScreen && page.homeScreen.isOnLeftDashboard())
                page.viewfull3D = commands3d.fullPipeView.full
        }
    }
    // One of the 3D panels open at a time: they open over the same bottom row.
    function _closeOtherPanels(panel) {
        var panels = [layersPanel, operationToolsPanel, goToPanel, switchViewPanel]
        for (var i = 0; i < panels.length; ++i) {
            if (panels[i] !== panel)
                panels[i].expanded = false
        }
    }
    Connections { target: page.layersPanel
        function onExpandedChanged() { if (page.layersPanel.expanded) page._closeOtherPanels(page.layersPanel) } }
    Connections { target: page.operationToolsPanel
        function onExpandedChanged() {
            if (page.operationToolsPanel.expanded) page._closeOtherPanels(page.operationToolsPanel) } }
    Connections { target: page.goToPanel
        function onExpandedChanged() {
            if (!page.goToPanel.expanded)
                return
            page._closeOtherPanels(page.goToPanel)
            page._setMapAddress()
        } }
    Connections { target: page.switchViewPanel
        function onExpandedChanged() {
            if (page.switchViewPanel.expanded) page._closeOtherPanels(page.switchViewPanel) } }

    layersPopupButton.commandObject: ToggleSlidingPanel {
        panel: page.layersPanel
        text: tr.txt("LayersPopUp", "Layers\nPopup")
        icon: design.icons.button3DLayersPopup
    }
    operationToolsPopupButton.commandObject: ToggleSlidingPanel {
        panel: page.operationToolsPanel
        text: tr.txt("OperationToolsPopupButton", "Operation\nTools")
        icon: design.icons.buttonOperationToolsEdit
    }
    layersPanel.togglePlanLayerButton.commandObject: commands3d.togglePlanLayer
    layersPanel.planLoadChangeButton.commandObject: commands3d.backgroundPlanLoader
    layersPanel.openPlanSettingsButton.commandObject: commands3d.openPlanSettings
    layersPanel.toggleAllLabelsButton.commandObject: commands3d.toggleAllLabels
    layersPanel.toggleObsLabelsButton.commandObject: commands3d.toggleObsLabels
    layersPanel.resetLabelsPositions.commandObject: commands3d.resetLabelsPositions
    layersPanel.setManholeFullInfoVisible.commandObject: commands3d.setManholeFullInfoVisible
    layersPanel.setLabelLineHeight.commandObject: commands3d.setLabelLineHeight
    layersPanel.create3DPhotoButton.commandObject: commands3d.create3DPhoto
    layersPanel.toggleMapLayerButton.commandObject: commands3d.toggleMapLayer
    layersPanel.gridLayerButton.commandObject: commands3d.toggleGrid
    layersPanel.saveOfflinePositionButton.commandObject: commands3d.saveOfflinePosition
    layersPanel.offlinePositionManagementButton.commandObject: commands3d.offlinePositionManagement
    operationToolsPanel.xyPositioningButton.commandObject: commands3d.nodeCoordinates
    operationToolsPanel.elevationButton.commandObject: commands3d.nodeElevation
    operationToolsPanel.triangulationButton.commandObject: commands3d.nodeTriangulation
    operationToolsPanel.pipeRotationButton.commandObject: commands3d.pipeDirection
    operationToolsPanel.pipeInclinationButton.commandObject: commands3d.pipeInclination
    operationToolsPanel.pipeConnectionButton.commandObject: commands3d.pipeConnect
    operationToolsPanel.nodeDeletionButton.commandObject: commands3d.nodeDelete
    goToPopupButton.commandObject: ToggleSlidingPanel {
        panel: page.goToPanel
        text: tr.txt("GoToTargetPopupButton", "Go-To\nTarget\nPopup")
        icon: design.icons.button3DGotoTargetPopup
    }
    switchViewPopupButton.commandObject: ToggleSlidingPanel {
        id: toggleSwitchView
        panel: page.switchViewPanel
        text: tr.txt("Switch3D_2DPipeViewButton", "Switch\n3D/2D\nPipe view")
        icon: design.icons.button3DSwitchView
        executionEnabled: !page.viewSwitchingDisabled && page.viewfull3D
        onExecutionEnabledChanged: if (!executionEnabled) page.switchViewPanel.expanded = false
    }
    goToCameraButton.commandObject: commands3d.goToCamera
    goToCurrentInspectionButton.commandObject: commands3d.goToCurrentInspection
    goToAddressButton.commandObject: commands3d.gpsAddressEdit
    goToAddressButton.commandObject2: commands3d.gpsAddressAdd
    goToGpsButton.commandObject: commands3d.gpsPosition
    goToPositionButton.commandObject: commands3d.gpsPositionEdit
    goToSectionButton.commandObject: commands3d.goToSection
    goToNodeUpstreamButton.commandObject: commands3d.goToUpstreamNode
    goToNodeDownstreamButton.commandObject: commands3d.goToDownstreamNode
    view2dTopButton.commandObject: commands3d.switch2dView
    view2dFrontButton.commandObject: commands3d.switchFrontView
    view3dButton.commandObject: commands3d.switch3dView
    videoRecordingButton.commandObject: globalCommands[Logic.recordingCommandName(recorderState,
                                                                                  simpleProject)]
    videoRecordingButton.commandObject2: globalCommands.stopVideoRecording
    photoButton.commandObject: simpleProject ? globalCommands.takePhotoFromLiveVideo
                                             : globalCommands.openPhotoManagement
    // With the plumber catalog the observation button offers its quick observations.
    ToggleSlidingPanel {
        id: togglePlumber
        panel: page.plumberPanel
        text: tr.txt("CreateObservationSlidingPanel", "Create observation")
        icon: design.icons.newObservation
    }
    CommandBase { id: disabledCommand; executionEnabled: false }
    readonly property bool plumberCatalog: typeof ProjectTypeGlobal !== "undefined"
                                           && ProjectTypeGlobal.isPlumberCatalog === true
    newObservationButton.commandObject: plumberCatalog
                                        ? globalCommands.replaceButtonCommand(
                                              globalCommands.openProjectManagement
                                              || globalCommands.openObservationInput,
                                              globalCommands.openProjectOverview
                                              || globalCommands.openObservationInput,
                                              disabledCommand, togglePlumber)
                                        : globalCommands.openObservationInput
    infoBox.setHeaderLine: tr.txt("TxtInfoBoxHeaderStructureName", "Structure name: ")
                           + (selectedRenderable ? selectedRenderable.name : "")
    infoBox.setBodyText: tr.txt("TxtInfoBoxSelectOperatingTools",
                                "TIP: Select the desired operating tools to make changes")
    // A pop-up button that goes collapses its panel.
    Connections {
        target: page.newObservationButton
        function onVisibleChanged() {
            if (!page.newObservationButton.visible)
                page.plumberPanel.expanded = false
        }
    }
    Connections {
        target: page.operationToolsPopupButton
        function onVisibleChanged() {
            if (!page.operationToolsPopupButton.visible)
                page.operationToolsPanel.expanded = false
        }
    }
    Connections {
        target: page.lightPopupButton
        function onVisibleChanged() {
            if (!page.lightPopupButton.visible)
                page.lightPanel.expanded = false
        }
    }
    Connections {
        target: page.zoomPopupButton
        function onVisibleChanged() {
            if (!page.zoomPopupButton.visible)
                page.zoomPanel.expanded = false
        }
    }
    Connections {
        target: page.focusPopupButton
        function onVisibleChanged() {
            if (!page.focusPopupButton.visible)
                page.focusPanel.expanded = false
        }
    }
    lightPopupButton.commandObject: toggleLight
    zoomPopupButton.commandObject: toggleZoom
    focusPopupButton.commandObject: toggleFocus
    videoRecordingButton.imageBackgroundSource: videoRecordingButton.selectPhotoVideoOrObservationBackground()
    photoButton.imageBackgroundSource: photoButton.selectPhotoVideoOrObservationBackground()
    newObservationButton.imageBackgroundSource: newObservationButton.selectPhotoVideoOrObservationBackground()
    lightPopupButton.imageBackgroundSource: lightPopupButton.selectCameraBackground()
    zoomPopupButton.imageBackgroundSource: zoomPopupButton.selectCameraBackground()
    focusPopupButton.imageBackgroundSource: focusPopupButton.selectCameraBackground()

    Component.onCompleted: overlap.initPanels(page.children)
    Controls.PopupOverlappingHandler {
        id: overlap
        externalPanel: page.overlapExternalPanel
    }
}
