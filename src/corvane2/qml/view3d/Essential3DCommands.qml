import QtQuick 2.15
import QtPositioning 5.15
import Tavrin.Database 1.0
import Tavrin.Geo 1.0
import com.tavrin.view3d 1.0 as Tavrin3d
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import "tools"
import "plans"

// The commands of the 3D page: layers, labels, plans, saved map positions, the camera's jumps,
// the full pipe view and the structure tools. The page's panels lay them out; every command
// waits for the 3D window's scene.
QtObject {
    id: commands

    // The main window's 3D window; tests hand in theirs.
    property var window: typeof window3d !== "undefined" ? window3d : null
    readonly property var scene: window && window.scene3d ? window.scene3d : null
    readonly property var sceneRoot: scene && scene.sceneRoot ? scene.sceneRoot : null
    property var map: window && window.map ? window.map : null
    // The entities of the pipe direction and inclination tools and of the XY positioning and
    // elevation tools, by domain id: undefined for the selected entity, null for none.
    property var pipeRotationRenderableId: undefined
    property var pipeInclinationRenderableId: undefined
    property var nodeCoordinatesRenderableId: undefined
    // Set by the home screen's 3D page.
    property bool fromInspectionScreen: false
    readonly property bool _split: window !== null && window.splitViewMode === true
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var _stateData: _merivane ? _merivane.appStateData : null
    readonly property var _activeProject: _stateData && _stateData.activeProject
                                          && _stateData.activeProject.valid
                                          ? _stateData.activeProject : null
    readonly property bool _inspectionActive: _stateData !== null && _stateData.activeInspection
                                              && _stateData.activeInspection.valid === true
    readonly property var _recorder: _merivane ? _merivane.videoRecorder : null
    // The home screen whose views the full pipe view switches; the 3D page hands it in.
    property var homeScreen: null

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.Essential3DCommands"
    }

    readonly property CommandBase toggleMapLayer: CommandBase {
        text: commands.tr.txt("MapOnOffButtonCaption", "MAP\nOn/Off")
        icon: design.icons.button3DLayerMapOnOff
        executionEnabled: commands.map !== null && commands.map.ready === true
        hasActiveState: true
        active: commands.window !== null && commands.window.mapVisible
        function run() {
            commands.window.toggleMap()
            running = false
        }
    }
    readonly property CommandBase toggleGrid: CommandBase {
        text: commands.tr.txt("GridOnOffButtonCaption", "GRID\nOn/Off")
        icon: design.icons.button3DLayerGridOnOff
        executionEnabled: commands.scene !== null && !commands.window.gridDisabled
        hasActiveState: true
        active: commands.window !== null && commands.window.gridVisible
        function run() {
            commands.window.toggleGrid()
            running = false
        }
    }
    readonly property CommandBase toggleObsLabels: CommandBase {
        text: commands.tr.txt("ObsLabelsOnOffButtonCaption", "Observation\nLabels\nOn/Off")
        icon: design.icons.button3DLayerObsLabelOnOff
        executionEnabled: commands.scene !== null
        hasActiveState: true
        active: commands.window !== null && commands.window.obsVisible
        function run() {
            commands.window.obsVisible = !commands.window.obsVisible
            running = false
        }
    }
    readonly property CommandBase toggleAllLabels: CommandBase {
        text: commands.tr.txt("AllLabelsOnOffButtonCaption", "All\nLabels\nOn/Off")
        icon: design.icons.button3DLayerAllLabelOnOff
        executionEnabled: commands.scene !== null
        hasActiveState: true
        active: commands.window !== null && commands.window.labelsVisible
        function run() {
            commands.window.labelsVisible = !commands.window.labelsVisible
            running = false
        }
    }
    readonly property CommandBase resetLabelsPositions: CommandBase {
        text: commands.tr.txt("ResetLabelsPositionsButtonCaption", "Reset\nLabels\nPositions")
        icon: design.icons.buttonLabelsAutoPosition
        executionEnabled: commands.scene !== null
        function run() {
            GlobalNav.resetLabelsPositions()
            running = false
        }
    }
    readonly property CommandBase setManholeFullInfoVisible: CommandBase {
        text: commands.tr.txt("SetManholeFullInfoVisible", "Extra\nManhole\nInformation")
        icon: design.icons.button3DLayerAllLabelOnOff
        executionEnabled: commands.scene !== null
        hasActiveState: true
        active: commands.window !== null && commands.window.manholeFullInfoVisible
        function run() {
            commands.window.manholeFullInfoVisible = !commands.window.manholeFullInfoVisible
            running = false
        }
    }

    // The labels' character size, 1 to 100 (10 by default); the labels take it at their next
    // placement.
    readonly property CommandBase setLabelLineHeight: CommandBase {
        text: commands.tr.txt("setLabelLineHeight", "Set\nSize")
        icon: design.icons.osdScale
        executionEnabled: commands.scene !== null && commands._merivane !== null
        function run() {
            running = false
            // Read when asked: the setting announces no change.
            var current = Math.round(commands._merivane.appSettings.labelLineHeight)
            screenManager.show("Input::ValueInputScreen", {
                caption: commands.tr.txt("CaptionChangeLineHeight", "Change character size"),
                text: commands.tr.txt("CaptionChangeLineHeight",
                                      "Set character size (current size: " + current
                                      + ", default size: 10)"),
                // Sizes above 100 cannot be typed: a larger one would be stored as another.
                validator: /^([0-9]{0,2}|100)$/,
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText,
                cancelGivesNothing: true,
                screenCallback: function(value) { commands.applyLabelLineHeight(value) }
            })
        }
    }
    // An empty answer keeps the size; the size is a whole number from 1 to 100.
    function applyLabelLineHeight(value) {
        if (value === undefined || value === null || String(value).trim() === "")
            return
        var size = parseInt(String(value).trim(), 10)
        if (!isFinite(size))
            return
        GlobalNav.setLabelLineHeight(Math.max(1, Math.min(100, size)))
    }

    readonly property Take3DPhotoCommand create3DPhoto: Take3DPhotoCommand {
        window: commands.window
        // Offered in the 3D view alone.
        available: !commands._split
    }

    readonly property PlanLoader backgroundPlanLoader: PlanLoader { }
    readonly property CommandBase togglePlanLayer: CommandBase {
        text: commands.tr.txt("PlanOnOffButtonCaption", "Plan\nOn/Off")
        icon: design.icons.buttonPlanOnOff
        executionEnabled: commands.sceneRoot !== null
                          && (Tavrin3d.SceneEntities.planLoaded
                              || Tavrin3d.SceneEntities.planToConfirmLoaded)
        hasActiveState: true
        active: commands.sceneRoot !== null && commands.sceneRoot.planLayerEnabled
        function run() {
            commands.sceneRoot.planLayerEnabled = !commands.sceneRoot.planLayerEnabled
            running = false
        }
    }
    readonly property CommandBase openPlanSettings: CommandBase {
        readonly property bool loading: commands.sceneRoot !== null
                                        && commands.sceneRoot.planLoader.planLoading
        text: loading ? commands.tr.txt("LoadPlanButtonCaptionLoading",
                                        "The Previous\nPlan\nIs\nLoading")
                      : commands.tr.txt("OpenPlanSettings", "Plan settings")
        icon: design.icons.buttonPlanSettings
        executionEnabled: commands.sceneRoot !== null && Tavrin3d.SceneEntities.planLoaded && !loading
        function run() {
            if (screenManager.topScreenKey() !== "View3d::PlanSettingsScreen")
                screenManager.show("View3d::PlanSettingsScreen", {})
            running = false
        }
    }

    // The map position under the middle of the view, stored under a name.
    readonly property CommandBase saveOfflinePosition: CommandBase {
        text: commands.tr.txt("SaveOfflineMapButtonCaption", "Save offline MAP")
        icon: design.icons.buttonSaveOfflineMap
        executionEnabled: commands.sceneRoot !== null && commands.map !== null
                          && commands.window.mapVisible
        function run() {
            running = false
            if (!GeoProjector.initialized) {
                MessageBox.info(commands.tr.msg("MsgMapPositionUnknown",
                                                "The map position is not known yet."),
                                commands.tr.msg("MsgMapPositionUnknownCaption", "Offline MAP"))
                return
            }
            var camera = commands.scene.camera
            var root = commands.sceneRoot
            var ground = Utils3D.pointScreenToWorldGround(root.sceneWidth / 2, root.sceneHeight / 2,
                                                          camera, root.sceneWidth,
                                                          root.sceneHeight, Qt.vector3d(0, 1, 0))
            var geo = GeoProjector.geoCoordsDegFromPointOnGround(ground.x, ground.y, ground.z)
            screenManager.show("Input::SaveOfflinePositionScreen", { latLong: Qt.point(geo.y, geo.x) })
        }
    }
    readonly property CommandBase offlinePositionManagement: CommandBase {
        text: commands.tr.txt("LoadOfflineMapButtonCaption", "Load offline MAP")
        icon: design.icons.buttonLoadOfflineMap
        executionEnabled: commands.map !== null && commands.window.mapVisible
        function run() {
            var map = commands.map
            screenManager.show("Input::OfflinePositionManagementScreen", {
                                   mapView: {
                                       gotoPosition: function(latitude, longitude) {
                                           map.gotoPosition(QtPositioning.coordinate(latitude,
                                                                                     longitude))
                                       }
                                   }
                               })
            running = false
        }
    }

    // The camera's jumps: following the crawler, to its section and to that section's nodes.
    readonly property CommandBase goToCamera: CommandBase {
        text: commands.tr.txt("GoToCameraButton", "Go-To\nCamera")
        icon: design.icons.button3DGotoCamera
        executionEnabled: commands.scene !== null
        hasActiveState: true
        // The split view follows the crawler anyway.
        active: GlobalNav.cameraFollow && !commands._split
        function run() {
            GlobalNav.cameraFollow = !GlobalNav.cameraFollow
            running = false
        }
    }
    readonly property CommandBase goToSection: CommandBase {
        text: commands.tr.txt("GoToSectionButton", "Go-To\nSection")
        icon: design.icons.button3DGoToSection
        executionEnabled: commands.scene !== null && commands._inspectionActive
        function run() {
            GlobalNav.goToCurrentSection()
            running = false
        }
    }
    readonly property CommandBase goToUpstreamNode: CommandBase {
        text: commands.tr.txt("GoToNodeUpstreamButton", "Go-To\nNode\nUpstream")
        icon: design.icons.button3DGoToNodeUpstream
        executionEnabled: commands.scene !== null && commands._inspectionActive
        function run() {
            running = false
            // A pipe end without a real node gives no jump: say so rather than do nothing.
            if (!GlobalNav.hasUpstreamNode()) {
                MessageBox.info(commands.tr.msg("MsgNoUpstreamNode",
                                                "The pipe has no upstream manhole to go to."),
                                commands.tr.msg("MsgGoToNodeCaption", "Go-To Node"))
                return
            }
            GlobalNav.goToUpstreamNode()
        }
    }
    readonly property CommandBase goToDownstreamNode: CommandBase {
        text: commands.tr.txt("GoToNodeDownstreamButton", "Go-To\nNode\ndownstream")
        icon: design.icons.button3DGoToNodeDownstream
        executionEnabled: commands.scene !== null && commands._inspectionActive
        function run() {
            running = false
            // A pipe end without a real node gives no jump: say so rather than do nothing.
            if (!GlobalNav.hasDownstreamNode()) {
                MessageBox.info(commands.tr.msg("MsgNoDownstreamNode",
                                                "The pipe has no downstream manhole to go to."),
                                commands.tr.msg("MsgGoToNodeCaption", "Go-To Node"))
                return
            }
            GlobalNav.goToDownstreamNode()
        }
    }
    // Shows the current inspection in the panel; it has no action.
    readonly property CommandBase goToCurrentInspection: CommandBase {
        text: commands.tr.txt("GoToCurrentInspectionButton", "Current\nInspection")
        icon: design.icons.button3DGoToCurrentInspection
        executionEnabled: false
    }
    readonly property EditGPSAddress gpsAddressEdit: EditGPSAddress { }
    readonly property GoToGPSAddress gpsAddressAdd: GoToGPSAddress { }
    readonly property GoToGPSPosition gpsPosition: GoToGPSPosition { }
    readonly property EditGPSPosition gpsPositionEdit: EditGPSPosition { }

    // The three views of the view switch panel.
    readonly property SwitchViewCommand switch2dView: SwitchViewCommand {
        view: "top"
        window: commands.window
    }
    readonly property SwitchViewCommand switchFrontView: SwitchViewCommand {
        view: "front"
        window: commands.window
    }
    readonly property SwitchViewCommand switch3dView: SwitchViewCommand {
        view: "3d"
        window: commands.window
    }

    // The 3D view alone, or back to the video: the video is not recorded while nobody sees it.
    // The recorder's automatic pair: leaving the view resumes only the pause the view made, never
    // one the operator chose.
    readonly property CommandBase fullPipeView: CommandBase {
        id: fullPipeView
        readonly property bool full: commands.homeScreen !== null
                                     && commands.homeScreen.view3dPlaceholder.visible
                                     && !commands.homeScreen.videoPlaceholder.visible
        property bool _pauseOnceRecording: false
        text: full ? commands.tr.txt("Disable3dViewCommand", "Disable Full Pipe View")
                   : commands.tr.txt("Enable3dViewCommand", "Enable Full Pipe View")
        icon: design.icons.button3DPipeView
        executionEnabled: commands.homeScreen !== null
        hasActiveState: true
        active: full
        function run() {
            running = false
            var recorder = commands._recorder
            var state = recorder ? recorder.state : 0
            if (full) {
                _pauseOnceRecording = false
                if (commands.homeScreen.isOnLeftDashboard())
                    commands.homeScreen.showVideoAnd3dView()
                else
                    commands.homeScreen.showVideoOnly()
                if (recorder)
                    recorder.resumeAuto()
                return
            }
            if (state === 2)
                recorder.pauseAuto()
            else if (state === 1)
                _pauseOnceRecording = true
            commands.homeScreen.show3DViewOnly()
        }
        // Entered or left by another way (the 3D page slid to, the home command's video page),
        // the view pauses and continues as well. A home hidden under another screen is neither.
        onFullChanged: {
            var recorder = commands._recorder
            if (!recorder || commands.homeScreen === null || !commands.homeScreen.visible)
                return
            if (full && recorder.state === 2)
                recorder.pauseAuto()
            else if (!full)
                recorder.resumeAuto()
        }
        property Connections _starting: Connections {
            target: fullPipeView._pauseOnceRecording ? commands._recorder : null
            ignoreUnknownSignals: true
            function onStateChanged() {
                var state = commands._recorder.state
                if (state === 1)
                    return
                fullPipeView._pauseOnceRecording = false
                if (state === 2 && fullPipeView.full)
                    commands._recorder.pauseAuto()
            }
        }
    }

    // Not offered yet: the node editing and the building tool.
    readonly property CommandBase editNode: CommandBase {
        text: commands.tr.txt("EditNodeButton", "Edit\nSelected\nNode")
        icon: design.icons.buttonNodeXYPositionToolEdit
        executionEnabled: false
    }
    readonly property CommandBase buildingTool: CommandBase {
        text: commands.tr.txt("TxtBuildingToolCaption", "Building tool")
        executionEnabled: false
    }

    // The structure tools for the selected entity.
    readonly property StructureToolCommands structureTools: StructureToolCommands {
        enabled: !commands._split
        pipeRotationRenderableId: commands.pipeRotationRenderableId
        pipeInclinationRenderableId: commands.pipeInclinationRenderableId
        nodeCoordinatesRenderableId: commands.nodeCoordinatesRenderableId
    }
    readonly property var nodeCoordinates: structureTools.nodeCoordinates
    readonly property var nodeElevation: structureTools.nodeElevation
    readonly property var nodeTriangulation: structureTools.triangulation
    readonly property var pipeDirection: structureTools.pipeDirection
    readonly property var pipeInclination: structureTools.pipeInclination
    readonly property CommandBase pipeConnect: CommandBase {
        text: commands.tr.txt("AdjustPipeConnectionButton3", "Connect")
        icon: design.icons.buttonAdjustPipeConnection
        executionEnabled: commands.sceneRoot !== null && !commands._split
        hasActiveState: true
        active: GlobalNav.connectionMode
        function run() {
            var on = !GlobalNav.connectionMode
            GlobalNav.connectionMode = on
            if (on) {
                commands.sceneRoot.maxSelection = 2
            } else {
                commands.sceneRoot.maxSelection = 1
                commands.sceneRoot.deselectAll()
            }
            running = false
        }
    }

    // Deletes the selected node from the project after a question; a node that pipes still use
    // is refused.
    readonly property DeleteObject nodeDelete: DeleteObject {
        id: deleteNode
        property int _revision: 0
        readonly property var node: {
            var selected = _revision >= 0 && commands.sceneRoot
                           ? commands.sceneRoot.selectedRenderable : null
            return selected && selected.type === "node" && !selected.isVirtual ? selected : null
        }
        dbObject: node !== null && commands._stateData !== null
                  ? commands._stateData.lookupObject(node.guid) : DomainObjectProvider.invalidObject
        text: commands.tr.txt("DeleteNodeButton", "Delete")
        icon: design.icons.deleteNodeButton
        enabled: !commands._split
        executionEnabled: node !== null && dbObject !== null && dbObject !== undefined
                          && dbObject.valid === true
        onObjectDeleted: {
            if (commands.sceneRoot)
                commands.sceneRoot.deselectAll()
        }
        property Connections _selection: Connections {
            target: commands.sceneRoot
            ignoreUnknownSignals: true
            function onSelectedRenderableChanged() { deleteNode._revision += 1 }
        }
    }
}
