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

// The commands of the 3D page: layers, labels, plans, saved map positions and the structure
// tools. The page's panels lay them out; every command waits for the 3D window's scene.
QtObject {
    id: commands

    // The main window's 3D window; tests hand in theirs.
    property var window: typeof window3d !== "undefined" ? window3d : null
    readonly property var scene: window && window.scene3d ? window.scene3d : null
    readonly property var sceneRoot: scene && scene.sceneRoot ? scene.sceneRoot : null
    readonly property var map: window && window.map ? window.map : null
    readonly property bool _split: window !== null && window.splitViewMode === true
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var _stateData: _merivane ? _merivane.appStateData : null
    readonly property var _activeProject: _stateData && _stateData.activeProject
                                          && _stateData.activeProject.valid
                                          ? _stateData.activeProject : null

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
                validator: /^[0-9]{0,3}$/,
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

    // The structure tools for the selected entity.
    readonly property StructureToolCommands structureTools: StructureToolCommands {
        enabled: !commands._split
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
