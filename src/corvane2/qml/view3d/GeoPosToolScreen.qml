import QtQuick 2.15
import QtPositioning 5.15
import Tavrin.Shared 1.0
import com.tavrin.view3d 1.0 as Tavrin3d
import commandobjects 1.0
import screens.screens 1.0
import velk.screens 1.0
import utils 1.0
import "GeoPosToolLogic.js" as Logic

// The 3D window as a top-down map with a cursor in the middle: the operator moves the map, the
// point under the cursor is looked up, and OK hands back its address and position.
ScreenBase {
    id: screen

    property alias view3dOutputContainer: container
    property bool requestPending: false
    property var geocodeErrorToDisplay
    property var location
    property var initialAddress
    property var latLongPosition
    property var lastView3dParent
    property var lastViewType
    property var lastMapVisibility
    property var lastCameraControlPlanes
    property var lastSplitViewMode
    property var lastSelectedRenderable
    property bool lastModeSwitchDisabled: false
    property int lastMode3dType: 0
    property bool _modified: false

    readonly property var _window: typeof window3d !== "undefined" && window3d ? window3d : null
    readonly property var _map: _window ? _window.map : null
    readonly property var _scene: _window ? _window.scene3d : null

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.GeoPosScreen" }

    cacheable: false
    rememberThisScreen: false
    caption: tr.txt("TxtGeoPosToolCaption", "Geo Position Tool")

    function cursorPoint() {
        return Qt.point(container.width / 2, container.height / 2)
    }

    function modifyView3d() {
        if (!_window || !_scene || !_map)
            return false
        lastSplitViewMode = _window.splitViewMode
        _window.splitViewMode = false
        var selected = _scene.sceneRoot.selectedRenderable
        lastSelectedRenderable = selected ? selected.guid : undefined
        _scene.sceneRoot.deselectAll()
        lastCameraControlPlanes = _scene.cameraController.controlPlanes
        _scene.cameraController.controlPlanes = Tavrin3d.CameraController.Map
        _map.z = 1
        lastViewType = _scene.camera.viewType
        if (lastViewType !== Tavrin3d.CameraController.View2dTop)
            _scene.switchTo2dTop()
        lastMapVisibility = _window.mapVisible
        _window.mapVisible = true
        _map.navigationMode = true
        // A map-only screen: drags move the map, so the switch to turning has no place here.
        lastModeSwitchDisabled = _window.disableModeTypeSwitch
        _window.disableModeTypeSwitch = true
        lastMode3dType = _window.mode3dType
        _window.switchMode(Tavrin3d.CameraController.Translate)
        lastView3dParent = _window.parent
        _window.parent = container
        bottomPanel.z = 2
        _modified = true
        return true
    }

    function initRequests() {
        var position = latLongPosition
        if (position && position.length >= 2 && String(position[0]) !== ""
                && String(position[1]) !== "") {
            _window.gotoPosition(QtPositioning.coordinate(Number(position[0]), Number(position[1])))
            return
        }
        if (initialAddress !== undefined && initialAddress !== null && initialAddress !== "") {
            _window.gotoAddress(initialAddress)
            return
        }
        var last = AppSettingsLastAddress.loadLastAddressPosition()
        var filled = last.filter(function(part) { return part !== "" })
        if (filled.length > 0) {
            _window.gotoAddress(last.join(", "))
            return
        }
        _map.requestAddress(cursorPoint())
    }

    function initRequestsAntiFlick() {
        if (_map.width > 1 && _map.height > 1) {
            initRequests()
            return
        }
        waitForSize.enabled = true
    }

    function init() {
        requestPending = false
        geocodeErrorToDisplay = undefined
        location = undefined
        if (!modifyView3d()) {
            MessageBox.error(tr.msg("GeoPosToolNoMap", "The map of the 3D view is not available."),
                             tr.msg("ErrorMessageCaption", "Error"))
            return
        }
        initRequestsAntiFlick()
    }

    function deinit() {
        waitForSize.enabled = false
        if (!_modified)
            return
        _modified = false
        if (lastSelectedRenderable !== undefined)
            _scene.sceneRoot.selectOneByDomainGuid(lastSelectedRenderable)
        _window.parent = lastView3dParent
        _scene.cameraController.controlPlanes = lastCameraControlPlanes
        _map.z = 0
        _window.mapVisible = lastMapVisibility
        _map.navigationMode = false
        _window.disableModeTypeSwitch = lastModeSwitchDisabled
        if (lastViewType === Tavrin3d.CameraController.View3d)
            _scene.switchTo3d()
        else if (lastViewType === Tavrin3d.CameraController.View2dFront)
            _scene.switchTo2dFront()
        _window.splitViewMode = lastSplitViewMode
        // After the split view's change, which itself goes back to moving.
        _window.switchMode(lastMode3dType)
    }

    function accept() {
        if (!location)
            return
        var record = Logic.locationRecord(location)
        var coordinate = _map.toCoordinateWrapper(cursorPoint(), false)
        result = {
            OBJ_Street: record.OBJ_Street,
            OBJ_City: record.OBJ_City,
            OBJ_Country: record.OBJ_Country,
            latitude: coordinate.latitude,
            longitude: coordinate.longitude
        }
        screenManager.close(true)
    }

    function cancel() {
        result = false
        if (_map)
            _map.cancelRequest()
        screenManager.close(true)
    }

    Connections {
        id: waitForSize
        enabled: false
        target: screen._window
        function onResized() {
            waitForSize.enabled = false
            screen.initRequests()
        }
    }
    Connections {
        target: screen.visible && screen._scene ? screen._scene.cameraController : null
        function onTranslationFinished() { screen._map.requestAddress(screen.cursorPoint()) }
        function onMapTranslationFinished() { screen._map.requestAddress(screen.cursorPoint()) }
    }
    Connections {
        target: screen.visible ? screen._map : null
        function onLocationReceived(received) { screen.location = received }
        function onGeocodeModelStatusChanged(status, error) {
            screen.geocodeErrorToDisplay = undefined
            screen.requestPending = false
            if (status === 0)
                screen.location = undefined
            else if (status === 2)
                screen.requestPending = true
            else
                screen.geocodeErrorToDisplay = Logic.errorText(status, error, tr)
        }
    }

    CommandBase {
        id: okCommand
        text: tr.txt("OKButton", "OK")
        icon: design.icons.ok
        executionEnabled: !screen.requestPending && !!screen.location
        function run() {
            running = false
            screen.accept()
        }
    }
    CommandBase {
        id: cancelCommand
        text: tr.txt("CancelButton", "Cancel")
        icon: design.icons.cancel
        function run() {
            running = false
            screen.cancel()
        }
    }

    GeoPosToolCommandPanel {
        id: commandPanel
        okCommand: okCommand
        cancelCommand: cancelCommand

        Item {
            id: container
            objectName: "geoPosContainer"
            // From the screen's left edge: the tool has no left buttons, and its map would
            // leave the empty column dark.
            x: -commandPanel.rasterWidth
            width: Raster.calcWidth(10)
            anchors.top: parent.top
            anchors.bottom: bottomPanel.top
            clip: true

            Image {
                id: cursor
                objectName: "geoPosCursor"
                z: 3
                width: 40
                height: 40
                fillMode: Image.PreserveAspectFit
                x: (container.width - width) / 2
                y: (container.height - height) / 2 - height / 4
                source: screen.requestPending || bottomPanel.commandRunning
                        ? design.icons.geoPositionCursor.normal
                        : screen.location ? design.icons.geoPositionCursor.marked
                                          : design.icons.geoPositionCursor.error
            }
        }

        GeoPosToolBottomPanel {
            id: bottomPanel
            objectName: "geoPosBottomPanel"
            screen: screen
            // Along the map, from the screen's left edge.
            x: -commandPanel.rasterWidth
            anchors.bottom: parent.bottom
        }
    }
}
