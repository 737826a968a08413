import QtQuick 2.15
import QtPositioning 5.15
import Tavrin.Geo 1.0
import Tavrin.Shared 1.0
import com.tavrin.view3d 1.0
import screens.screens 1.0
import velk.controls 1.0 as Controls
import "tools"
import "../utils"

// "View3d::NodeSelectionScreen": chooses the node at one end of a pipe in the top view, an
// existing one or a new one placed here; the result names it and gives its position as WKT. The
// first node of an empty project founds the project's place: the scene is tied to the earth under
// the pointer and the plans keep their place in the world.
ScreenBase {
    id: screen

    property var firstNodeProperties: null
    property var secondNodeProperties: null
    property string boundColumn: ""
    property string activePipeId: ""
    // "nodeSelection" or "take3D2DPhoto".
    property string state: "nodeSelection"
    property var sectionTypeColorPaletteMap: null
    property string columnNameForPaletteMapping: ""
    // The 3D photo to take again; none (-1) takes a new one.
    property int fileIndex: -1
    // The 3D/2D photo command, run by OK in photo mode.
    property var photoCommand: ownPhotoCommand

    property var virtualFirstNode: null
    property var virtualOtherNode: null
    property bool sceneHadNoPositionedNode: false
    property var _typesOnEnter: ({})
    property int _selectionRevision: 0
    // Taps move the pointer only while this screen is the one in front.
    property bool _entered: false
    readonly property int manualFlag: 4
    readonly property bool photoMode: state === "take3D2DPhoto"
    property alias access: windowAccess
    property alias bottomPanel: bottom
    property alias pointer: screenPointer
    property alias addCommand: addNodeCommand
    property alias deleteCommand: deleteNodeCommand
    property alias okCommand: okCommand
    property alias cancelCommand: cancelCommand

    cacheable: false
    rememberThisScreen: false

    function _has(object, name) {
        return object !== null && object !== undefined && typeof object[name] === "function"
    }
    function _hasPosition(properties) {
        return properties !== null && properties !== undefined && _has(properties, "hasPosition")
                && properties.hasPosition()
    }
    function selected() {
        return _selectionRevision >= 0 ? access.selected() : null
    }
    function frontView() {
        var camera = access.camera
        return camera !== null && camera.viewType === 2
    }

    // The map centred on a place and the scene tied to the earth there, through the map when the
    // window has one.
    function resetGeoProjector(latitude, longitude, height) {
        var map = access.window ? access.window.map : null
        if (_has(map, "resetGeoProjector")) {
            map.resetGeoProjector(QtPositioning.coordinate(latitude, longitude), height)
            return
        }
        GeoProjector.deinit()
        access.sceneRoot.safeGeoProjectorInitFromMap(latitude, longitude, height)
    }
    function centreMapOn(latitude, longitude) {
        var map = access.window ? access.window.map : null
        if (_has(map, "gotoPosition"))
            map.gotoPosition(QtPositioning.coordinate(latitude, longitude))
    }

    function createVirtualFirstNode(worldPosition, height, type) {
        var root = access.sceneRoot
        if (!root || virtualFirstNode)
            return null
        var first = firstNodeProperties || {}
        var position = worldPosition
        var geo = null
        if (!root.sceneHasNodesWithPosition() && !first.anyNodePlaced) {
            var p = access.copy(screenPointer.position())
            geo = GeoProjector.initialized ? GeoProjector.geoCoordsDegFromPointOnGround(p.x, p.y, p.z)
                                           : null
            if (geo)
                resetGeoProjector(geo.y, geo.x, height !== undefined && height !== null ? height : 0)
            position = Qt.vector3d(0, 0, 0)
            var loader = root.planLoader
            var plan = SceneEntities.planLoaded ? SceneEntities.planRenderable : null
            if (plan && (SceneEntities.planLoaded || (loader && loader.planLoading)))
                plan.position = plan.position.minus(p)
            if (typeof FloorNav !== "undefined" && FloorNav)
                FloorNav.resetPosition(p)
        } else if (!position) {
            var ground = access.copy(screenPointer.position())
            var y = height !== undefined && height !== null ? height - GeoProjector.getOriginY() : 0
            position = Qt.vector3d(ground.x, y, ground.z)
        }
        if (geo)
            AppSettingsLastAddress.saveLatAndLongPosition("UNDEFINED_STREET", "UNDEFINED_CITY",
                                                          String(geo.y), String(geo.x))
        var node = root.createVirtualVisibleNode(first.name || "", type || first.nodeType || "")
        if (!node)
            return null
        node.transformFlags = manualFlag
        node.position = position
        virtualFirstNode = node
        root.selectionsEnabled = true
        root.selectOneByDomainGuid(node.guid)
        _selectionRevision += 1
        return node
    }
    function createVirtualOtherNode(properties) {
        var root = access.sceneRoot
        var node = root.createVirtualVisibleNode(properties.name || "", properties.nodeType || "")
        node.transformFlags = manualFlag
        node.position = GeoProjector.worldPosForWktString(properties.wkt)
        virtualOtherNode = node
    }
    function removeVirtualNodes() {
        var root = access.sceneRoot
        if (!root)
            return
        if (virtualFirstNode)
            root.deleteById(virtualFirstNode.guid)
        if (virtualOtherNode)
            root.deleteById(virtualOtherNode.guid)
        virtualFirstNode = null
        virtualOtherNode = null
        _selectionRevision += 1
    }
    function deleteVirtualNode() {
        var root = access.sceneRoot
        if (root && virtualFirstNode)
            root.deleteById(virtualFirstNode.guid)
        virtualFirstNode = null
        _selectionRevision += 1
    }

    // The triangulation tool's final position without a selection becomes the new node.
    function triangulationFinished(finalPosition) {
        if (!access.selected() && finalPosition)
            createVirtualFirstNode(finalPosition, null, null)
    }

    function okPossible() {
        var chosen = selected()
        return chosen !== null && chosen !== undefined && chosen !== virtualOtherNode
    }
    function ok() {
        if (photoMode) {
            if (photoCommand && photoCommand.enabled && photoCommand.executionEnabled !== false) {
                photoCommand.execute()
                return
            }
            MessageBox.error(tr.msg("PhotoNotPossible", "The 3D/2D photo cannot be taken here."),
                             tr.msg("Take3D2DPhotoCaption", "3D/2D photo tool"), null)
            return
        }
        if (!okPossible())
            return
        var chosen = access.selected()
        var isNew = chosen === virtualFirstNode
        var first = firstNodeProperties || {}
        result = {
            nodeRef: isNew ? (first.id || "") : chosen.guid,
            nodeWkt: GeoProjector.wktStringForWorldPos(chosen.position, chosen.transformFlags),
            isNew: isNew
        }
        removeVirtualNodes()
        screenManager.close()
    }
    // The photo's tip with the scale of the view, when the scene can tell it.
    function photoTip() {
        var tip = tr.txt("Take3D2DPhotoInfoBody", "TIP: To take a photo press 'TAKE 3D/2D PHOTO' button")
        var scene = access.scene3d
        if (!_has(scene, "getScaleProportion"))
            return tip
        return tip + "\n" + tr.txt("Take3D2DPhotoInfoBodyScale", "Scale: ") + "1:"
                + scene.getScaleProportion()
    }
    function photoTaken() {
        result = true
        screenManager.close()
    }
    function cancel() {
        result = undefined
        removeVirtualNodes()
        screenManager.close()
    }

    // The pipe colours of the photo: by a column's values, or one colour for all; the defaults
    // give every value of the palette the pipes' own green.
    function applyPipeColours(withPalette) {
        var root = access.sceneRoot
        var palette = sectionTypeColorPaletteMap
        if (!root || !palette)
            return
        if (!withPalette) {
            var defaults = {}
            for (var key in palette)
                defaults[key] = Qt.rgba(0, 0.9, 0, 1)
            root.setSectionsColorWithPalette(defaults, columnNameForPaletteMapping)
        } else if (columnNameForPaletteMapping !== "") {
            root.setSectionsColorWithPalette(palette, columnNameForPaletteMapping)
        } else if (palette.DEFAULTPIPECOLOR !== undefined) {
            root.setSectionsColorWithPalette(palette, "")
        }
    }
    // The manholes of the photo: the palette's colour, a third as bright where the light does
    // not fall; the defaults are the design's.
    function applyManholeColours(withPalette) {
        var root = access.sceneRoot
        var material = root ? root.materialNode : null
        if (!material)
            return
        var palette = sectionTypeColorPaletteMap
        if (!withPalette) {
            material.cool = design.misc.manholeMaterial.coolColor
            material.warm = design.misc.manholeMaterial.warmColor
        } else if (palette && palette.MANHOLECOLOR !== undefined) {
            var colour = Qt.lighter(palette.MANHOLECOLOR, 1.0)
            material.warm = colour
            material.cool = Qt.rgba(colour.r / 3, colour.g / 3, colour.b / 3, colour.a)
        }
    }
    // After the first node of an empty project the full view starts from where the view is now.
    function restartFullView() {
        var camera = access.camera
        var scene = access.scene3d
        if (!camera || !scene || camera.lastViewCenterFullView === undefined
                || !scene.cameraPosDefault || !scene.cameraCenterDefault)
            return
        var centre = access.copy(camera.viewCenter)
        camera.lastViewCenterFullView = centre
        camera.lastPositionFullView = centre.plus(scene.cameraPosDefault.minus(
                                                      scene.cameraCenterDefault))
    }

    function init() {
        var root = access.sceneRoot
        access.pushCamera()
        access.moveWindowInto(frame)
        access.set2dTopView()
        if (access.window)
            access.window.screenPointer = screenPointer
        screenPointer.moveTo(access.viewWidth / 2, access.viewHeight / 2)
        if (!root || photoMode)
            return
        var first = firstNodeProperties
        var other = secondNodeProperties
        if (_hasPosition(other)) {
            var entity = other.id ? root.getRenderableByDomainGuid(other.id) : null
            if (!entity || (!entity.isVirtual && !entity.hasPosition))
                createVirtualOtherNode(other)
        }
        if (first && first.id && _hasPosition(first)) {
            root.selectionsEnabled = true
            if (!root.selectOneByDomainGuid(first.id)) {
                var node = root.createVirtualVisibleNode(first.name || "", first.nodeType || "")
                node.transformFlags = manualFlag
                node.position = GeoProjector.worldPosForWktString(first.wkt)
                virtualFirstNode = node
                root.selectOneByDomainGuid(node.guid)
            }
        } else if (_hasPosition(other)) {
            var place = AppSettingsLastAddress.latLongFromWkt(other.wkt)
            centreMapOn(place.x, place.y)
        } else {
            var last = AppSettingsLastAddress.loadLatAndLongPosition()
            // The settings file may hold anything: only a place on the globe moves the map.
            var latitude = last.length === 2 && last[0] !== "" ? Number(last[0]) : NaN
            var longitude = last.length === 2 && last[1] !== "" ? Number(last[1]) : NaN
            if (Math.abs(latitude) <= 90 && Math.abs(longitude) <= 180) {
                centreMapOn(latitude, longitude)
            } else {
                var address = AppSettingsLastAddress.loadLastAddressPosition().filter(
                            function(part) { return part !== "" })
                var map = access.window ? access.window.map : null
                if (address.length > 0 && _has(map, "gotoAddress"))
                    map.gotoAddress(address.join(", "))
            }
        }
        root.showAllNodes()
        // The scene shows the names the pipe's form gives its ends.
        var ends = [first, other]
        for (var i = 0; i < ends.length; ++i) {
            var end = ends[i]
            if (!_hasPosition(end) || !end.id || !end.name)
                continue
            var named = root.getRenderableByDomainGuid(end.id)
            if (named)
                named.name = end.name
        }
        sceneHadNoPositionedNode = !root.sceneHasNodesWithPosition()
        _selectionRevision += 1
    }
    function enter() {
        _entered = true
        access.keepWindowIn(frame)
        access.setCameraFollow(false)
        var root = access.sceneRoot
        if (!root)
            return
        applyPipeColours(true)
        applyManholeColours(true)
        if (photoMode) {
            if (access.window)
                access.window.photoAreaDashedRectangleVisible = true
            return
        }
        root.showAllNodes()
        var types = {}
        var ends = [firstNodeProperties, secondNodeProperties]
        for (var i = 0; i < ends.length; ++i) {
            var end = ends[i]
            if (!end || !end.id)
                continue
            var entity = root.getRenderableByDomainGuid(end.id)
            if (entity && !entity.isVirtual && end.nodeType) {
                types[end.id] = entity.nodeType
                entity.nodeType = end.nodeType
            }
        }
        _typesOnEnter = types
        root.selectionsEnabled = true
    }
    function leave() {
        _entered = false
        var root = access.sceneRoot
        if (!root)
            return
        root.hideNodesWithoutParentSection()
        for (var id in _typesOnEnter) {
            var entity = root.getRenderableByDomainGuid(id)
            if (entity)
                entity.nodeType = _typesOnEnter[id]
        }
        _typesOnEnter = {}
        applyPipeColours(false)
        applyManholeColours(false)
        if (access.window)
            access.window.photoAreaDashedRectangleVisible = false
    }
    function deinit() {
        access.putWindowBack()
        var root = access.sceneRoot
        if (root) {
            root.deselectAll()
            root.hideNodesWithoutParentSection()
        }
        if (access.window)
            access.window.screenPointer = null
        if (sceneHadNoPositionedNode)
            restartFullView()
        access.popCamera(true)
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.NodeSelectionScreen" }
    Window3dAccess { id: windowAccess }

    caption: photoMode ? tr.txt("Take3D2DPhotoCaption", "3D/2D photo tool")
                       : tr.txt("NodeSelectionToolScreen", "Node selection tool")

    StructureToolCommands {
        id: toolCommands
        enabled: !screen.photoMode
        triangulationResult: function(position) { screen.triangulationFinished(position) }
    }
    property alias toolCommands: toolCommands

    ToolCommand {
        id: addNodeCommand
        text: tr.txt("AddVirtualNodeButton", "Add\nNode\nHere")
        icon: typeof design !== "undefined" ? design.icons.buttonAddNode : null
        available: !screen.frontView() && !screen.photoMode
        executionEnabled: screen.virtualFirstNode === null && screen.selected() === null
        action: function() { screen.createVirtualFirstNode(null, null, null) }
    }
    Take3DPhotoCommand {
        id: ownPhotoCommand
        photoIndex: screen.fileIndex
    }
    Connections {
        target: screen.photoMode ? screen.photoCommand : null
        ignoreUnknownSignals: true
        function onPhotoCreated() { screen.photoTaken() }
    }
    ToolCommand {
        id: deleteNodeCommand
        text: tr.txt("DeleteVirtualNodeButton", "Delete\nNode")
        icon: typeof design !== "undefined" ? design.icons.deleteNodeButton : null
        executionEnabled: screen.virtualFirstNode !== null
        action: function() { screen.deleteVirtualNode() }
    }
    ToolCommand {
        id: okCommand
        text: tr.txt("OKButton", "OK")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        executionEnabled: screen.photoMode || (screen._selectionRevision >= 0 && screen.okPossible())
        action: function() { screen.ok() }
    }
    ToolCommand {
        id: cancelCommand
        text: tr.txt("CancelButton", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        action: function() { screen.cancel() }
    }

    Connections {
        target: screen.access.sceneRoot
        ignoreUnknownSignals: true
        function onSelectedRenderableChanged(renderable) {
            screen._selectionRevision += 1
            var chosen = screen.access.selected()
            if (chosen)
                screen.access.centreOn(chosen.position)
            // The chosen node's street is where the operator works next; a virtual node has none.
            if (chosen && chosen.type === "node" && !chosen.isVirtual)
                AppSettingsLastAddress.saveAddressOfObject(chosen.guid)
        }
        function onDeselectionMouseEvent(mouseEvent) {
            if (screen._entered)
                screenPointer.moveTo(mouseEvent.x, mouseEvent.y)
        }
    }

    Item {
        id: frame
        objectName: "view3dFrame"
        anchors { left: parent.left; top: parent.top; right: commands.left; bottom: bottom.top }
        clip: true

        // The geo position cursor: its point is the ground under the image's tip.
        Item {
            id: screenPointer
            objectName: "screenPointer"
            z: 30
            width: 40
            height: 40
            visible: screen.virtualFirstNode === null && screen.selected() === null
                     && !screen.photoMode
            function moveTo(px, py) {
                x = px - width / 2
                y = py - height / 2
            }
            function position() {
                return screen.access.groundPoint(x + width / 2, y + height / 2)
            }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.verticalCenter
                anchors.bottomMargin: -height / 3
                width: 40
                fillMode: Image.PreserveAspectFit
                source: typeof design !== "undefined" ? design.icons.geoPositionCursor.normal : ""
            }
            MouseArea {
                anchors.fill: parent
                drag.target: parent
            }
        }
    }

    Tools3dBottomPanel {
        id: bottom
        anchors { left: parent.left; bottom: parent.bottom }
        width: parent.width - commands.width
        headerText: screen.photoMode ? tr.txt("Take3D2DPhotoInfoHeader", "Project name: ")
                                       + (typeof statusBar !== "undefined" && statusBar
                                          ? statusBar.determineActiveProjectText() : "")
                                     : tr.txt("InfoBoxSelectNodeHeader", "Node selection tool")
        bodyText: screen.photoMode ? screen.photoTip()
                                   : tr.txt("InfoBoxSelectNodeBoby", "TIP: Please select one node or add a new one")
        // The row's structure tools are the screen's: the triangulation hands a new node its
        // place. Deleting and connecting project nodes are not this tool's.
        controlButtons3d.editOrAddNode: screen.virtualFirstNode === null ? addNodeCommand
                                                                         : deleteNodeCommand
        controlButtons3d.nodeCoordinates: toolCommands.nodeCoordinates
        controlButtons3d.nodeElevation: toolCommands.nodeElevation
        controlButtons3d.nodeTriangulation: toolCommands.triangulation
        controlButtons3d.pipeDirection: toolCommands.pipeDirection
        controlButtons3d.pipeInclination: toolCommands.pipeInclination
        controlButtons3d.nodeDelete: null
        controlButtons3d.pipeConnect: null
    }
    OperationToolsCommandPanel {
        id: commands
        okObjectButton.commandObject: okCommand
        cancelObjectButton.commandObject: cancelCommand
    }
}
