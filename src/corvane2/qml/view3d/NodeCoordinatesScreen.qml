import QtQuick 2.15
import Tavrin.Geo 1.0
import velk.controls 1.0 as Controls
import "tools"
import "../utils"

// "View3d::NodeCoordinatesScreen": moves a node, connection or pipe on the ground (XY
// positioning) or changes its height (elevation). OK only once the position has changed.
StructureManipulationToolsBase {
    id: screen

    // "nodeCoordinates" or "objectElevation".
    property string initialState: "nodeCoordinates"
    property string mode: initialState
    readonly property bool isSection: structureRenderable !== null
                                      && structureRenderable.type === "section"
    property real latitude: 0
    property real longitude: 0
    // Bumped on every change of the structure, so that texts follow it.
    property int _revision: 0

    okCondition: _revision >= 0 && positionChanged()
    restoreCameraOrientation: !positionChanged()

    function captionFor(type, mode) {
        if (mode === "objectElevation")
            return type === "section" ? tr.txt("PipeElevationScreen", "Pipe Elevation tool")
                                      : tr.txt("NodeElevationScreen", "Node Elevation tool")
        return type === "section" ? tr.txt("PipeCoordinatesScreen", "Pipe Coordinates tool")
                                  : tr.txt("XYPositioningCoordinatesScreen", "XY Positioning")
    }
    // 9 decimals, cut to 10 characters, printed as a number: trailing zeros go.
    function angleText(value) {
        return String(Number(Number(value).toFixed(9).substring(0, 10)))
    }
    function headerText() {
        return (isSection ? tr.txt("PipeName", "Pipe name") : tr.txt("NodeName", "Node name"))
                + ": " + structureName
    }
    function bodyText() {
        if (_revision < 0 || !structureRenderable)
            return ""
        if (mode === "objectElevation") {
            var label = isSection ? tr.txt("PipeCoverToSeaLevel", "Position over sea level")
                                  : tr.txt("ManholeCoverToSeaLevel", "Cover to sea level")
            var unit = typeof formatHelper !== "undefined" ? formatHelper.distanceUnitString() : "m"
            return label + ":  " + String(Number(Number(structureRenderable.seaLevel).toFixed(2)))
                    + " " + unit
        }
        return tr.txt("Latitude", "Latitude") + ":  " + angleText(latitude) + "°\n"
                + tr.txt("Longitude", "Longitude") + ": " + angleText(longitude) + "°"
    }
    function updateGeoPosition() {
        if (!structureRenderable || !GeoProjector.initialized)
            return
        var p = structureRenderable.position
        var geo = GeoProjector.geoCoordsDegFromPointOnGround(p.x, p.y, p.z)
        // Longitude first, then latitude.
        latitude = geo.y
        longitude = geo.x
    }

    // The connection node at a pipe's start, else at its end, or null.
    function connectionNode() {
        var structure = structureRenderable
        if (!structure || !isSection)
            return null
        var start = structure.startNode
        var end = structure.endNode
        return start && start.nodeType === "CON" ? start
                                                 : end && end.nodeType === "CON" ? end : null
    }
    // A pipe moves as a whole; its connection node goes with it.
    function moveStructureTo(point) {
        var structure = structureRenderable
        if (!structure)
            return
        placeManually(structure, point)
        var connection = connectionNode()
        if (connection)
            placeManually(connection, point)
    }
    function moveOnGround(point) {
        if (!structureRenderable)
            return
        moveStructureTo(Qt.vector3d(point.x, structureRenderable.position.y, point.z))
        if (!isSection)
            grabber.placeAt(structureRenderable.position)
    }
    function setHeight(height) {
        if (!structureRenderable)
            return
        var p = structureRenderable.position
        moveStructureTo(Qt.vector3d(p.x, height, p.z))
    }
    function stepAction(step) {
        if (structureRenderable)
            setHeight(structureRenderable.position.y + step)
    }
    function tapAction(x, y, structure) {
        if (!structure)
            return
        if (mode === "objectElevation") {
            var hit = access.groundPoint(x, y, Qt.vector3d(0, 0, 1))
            setHeight(hit.y)
            return
        }
        moveOnGround(access.groundPoint(x, y))
    }
    function grabberDropped(x, y) {
        moveOnGround(access.groundPoint(x, y))
    }

    function applyMode() {
        var window = access.window
        elevationLinesVisible = mode === "objectElevation"
        if (mode === "objectElevation") {
            if (structureRenderable)
                // As the camera's front view with the direction (200, 0, 200): it stands at the
                // structure minus that direction.
                access.setFrontView(Qt.vector3d(-200, 0, -200), structureRenderable.position)
            if (window) {
                window.rotationTranslationButtonEnabled = false
                if (typeof window.switchMode === "function" && window.mode3dTypes)
                    window.switchMode(window.mode3dTypes.none)
            }
        } else {
            access.set2dTopView()
            if (window) {
                window.rotationTranslationButtonEnabled = true
                if (typeof window.switchMode === "function" && window.mode3dTypes)
                    window.switchMode(window.mode3dTypes.translate)
            }
            if (structureRenderable && !isSection)
                grabber.placeAt(structureRenderable.position)
        }
        overlay.requestPaint()
    }
    function switchMode(newMode) {
        mode = newMode
        applyMode()
    }

    function enter() {
        toolsBaseEnter()
        rememberCompanion(connectionNode())
        if (access.window)
            access.window.disableModeTypeSwitch = false
        if (typeof GlobalNav !== "undefined" && GlobalNav)
            GlobalNav.objectsMovingDisabled = false
        updateGeoPosition()
        applyMode()
    }
    function leave() {
        if (typeof GlobalNav !== "undefined" && GlobalNav)
            GlobalNav.objectsMovingDisabled = true
        if (structureRenderable)
            structureRenderable.isTouchControlAllowed = false
        if (access.window && typeof access.window.switchMode === "function"
                && access.window.mode3dTypes)
            access.window.switchMode(access.window.mode3dTypes.translate)
        toolsBaseLeave()
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.NodeCoordinatesScreen" }

    caption: captionFor(structureRenderable ? structureRenderable.type : "node", mode)

    Connections {
        target: screen.structureRenderable
        ignoreUnknownSignals: true
        function onTransformChanged() {
            screen._revision += 1
            screen.updateGeoPosition()
        }
    }

    bottomPanel.headerText: headerText()
    bottomPanel.bodyText: bodyText()
    bottomPanel.toolRow.children: [
        Controls.CommandButton {
            objectName: "xyPositioningButton"
            commandObject: ToolCommand {
                text: tr.txt("XYPositioningToolButton", "XY Positioning")
                icon: typeof design !== "undefined" ? design.icons.buttonNodeXYPositionToolEdit : null
                active: screen.mode === "nodeCoordinates"
                action: function() { screen.switchMode("nodeCoordinates") }
            }
        },
        Controls.CommandButton {
            objectName: "elevationButton"
            commandObject: ToolCommand {
                text: tr.txt("NodeElevationToolButton2", "Object\nElevation")
                icon: typeof design !== "undefined" ? design.icons.buttonNodeElevationToolEdit : null
                active: screen.mode === "objectElevation"
                action: function() { screen.switchMode("objectElevation") }
            }
        }
    ]

    // The drag grabber on a node in XY positioning; it keeps its world point as the camera moves.
    Item {
        id: grabber
        objectName: "dragGrabber"
        parent: screen.viewFrame
        z: 20
        width: 40
        height: 40
        visible: screen.mode === "nodeCoordinates" && !screen.isSection
                 && screen.structureRenderable !== null
        property var worldPoint: Qt.vector3d(0, 0, 0)
        property int _revision: screen._revision
        function placeAt(point) {
            worldPoint = point
            follow()
        }
        function follow() {
            if (area.drag.active)
                return
            var p = screen.access.toScreen(worldPoint)
            x = p.x - width / 2
            y = p.y - height / 2
        }
        on_RevisionChanged: follow()
        Connections {
            target: screen.access.camera
            ignoreUnknownSignals: true
            function onPositionChanged() { grabber.follow() }
            function onViewCenterChanged() { grabber.follow() }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.color: "lime"
            border.width: 2
        }
        MouseArea {
            id: area
            anchors.fill: parent
            drag.target: grabber
            onReleased: screen.grabberDropped(grabber.x + grabber.width / 2,
                                              grabber.y + grabber.height / 2)
        }
    }

    StepButtons {
        parent: screen.viewFrame
        z: 20
        visible: screen.mode === "objectElevation"
        unit: typeof formatHelper !== "undefined" ? formatHelper.distanceUnitString() : "m"
        stepAction: function(step) { screen.stepAction(step) }
    }
}
