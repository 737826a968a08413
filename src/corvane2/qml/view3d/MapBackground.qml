import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15
import Tavrin.Geo 1.0
import Tavrin.Shared 1.0
import com.tavrin.view3d 1.0 as Tavrin3d
import "MapSettings.js" as MapSettings

// The street map under the 3D scene, kept in step with the scene camera; it initialises the
// geo projector and goes to addresses and positions.
Item {
    id: background

    // The map enlarged past the tiles' last level stays inside the 3D view.
    clip: true
    // The 3D scene over it asks for a frame after every frame, and the map's tiles cost the
    // software renderer about half of each: drawn once into a texture of the view's size, they
    // are drawn again only when the map changes (the same pixels, the layer being unscaled).
    layer.enabled: map.visible
    // The map covers its whole area: drawn without blending, it also hides what lies under it.
    layer.format: ShaderEffectSource.RGB

    property alias shown: map.visible
    property alias ready: map.mapReady
    readonly property alias mapItem: map
    readonly property alias geocodeModel: geocodeModel
    property bool navigationMode: false
    property var lastMapCenter
    readonly property real gridVisibilityLimit: _window ? _window.gridVisibilityLimit : 3500
    readonly property var _settings: typeof merivane !== "undefined" && merivane
                                     ? merivane.appSettings : null
    property var defaultCenter: QtPositioning.coordinate(
                                    MapSettings.number(_settings, MapSettings.defaultLatitudeKey,
                                                       48.137154, 89),
                                    MapSettings.number(_settings, MapSettings.defaultLongitudeKey,
                                                       11.576124, 180))
    readonly property var _system: typeof Velk !== "undefined" && Velk ? Velk.system : null
    readonly property var currentGpsLatitude: isGpsWorking() ? _system.gpsData.latitude : undefined
    readonly property var currentGpsLongitude: isGpsWorking() ? _system.gpsData.longitude : undefined
    property var lastGpsLatitude
    property var lastGpsLongitude
    property string valueStreet
    property string valueCity
    property string valueCountry
    property var buildingUnderConstruction: null
    property var buildings: []
    property var _dragStartCenter

    readonly property var _window: typeof window3d !== "undefined" && window3d ? window3d : null
    readonly property var _scene: _window && _window.scene3d ? _window.scene3d : null
    readonly property var _camera: _scene ? _scene.camera : null
    readonly property var _controller: _scene ? _scene.cameraController : null

    signal locationReceived(var location)
    signal geocodeModelStatusChanged(var geocodeModelStatus, var geocodeModelErrorCode)

    anchors.fill: parent

    function isGpsWorking() {
        if (!_system || !_system.gpsEnabled || !_system.gpsData)
            return false
        var status = _system.gpsData.status
        return status === "2D Fix" || status === "3D Fix" || status === "Estimated Fix"
    }

    function _sceneRoot() { return _scene ? _scene.sceneRoot : null }

    function initGeoProjector(coordinate, altitude) {
        var root = _sceneRoot()
        if (!root)
            return
        if (altitude === undefined || altitude === null || isNaN(altitude))
            altitude = 0
        var at = coordinate !== undefined && coordinate !== null && coordinate.isValid
                ? coordinate : map.center
        root.safeGeoProjectorInitFromMap(at.latitude, at.longitude, altitude)
    }

    function resetGeoProjector(coordinate, altitude) {
        if (!_scene || !_camera)
            return
        _scene.animationsScheduler.scheduleDelayedAnimation(function() {
            GeoProjector.deinit()
            background.initGeoProjector(coordinate, altitude)
        })
    }

    function _sceneHasPositions() {
        var root = _sceneRoot()
        if (!root)
            return true
        return root.sceneHasNodesWithPosition() || root.sceneHasVirtualNodesWithPosition()
                || !!Tavrin3d.SceneEntities.planRenderable
                || (root.planLoader !== null && root.planLoader.planLoading === true)
    }

    function resetGeoProjectorIfNoNods(coordinate) {
        if (_sceneHasPositions())
            return
        resetGeoProjector(coordinate)
        AppSettingsLastAddress.saveLatAndLongPosition("UNDEFINED_STREET", "UNDEFINED_CITY",
                                                      String(coordinate.latitude),
                                                      String(coordinate.longitude))
    }

    function resetPosition() {
        moveCameraToPosition(QtPositioning.coordinate(GeoProjector.latit, GeoProjector.longit))
    }

    function refresh() {
        if (!_camera)
            return
        map.fieldOfView = _camera.fieldOfView
        _translation()
        _angles()
        setupZoom()
    }

    function gotoAddress(address) {
        if (address === undefined || address === null || String(address).trim() === "")
            return
        geocodeModel.translateMap = true
        geocodeModel.query = String(address)
        geocodeModel.update()
    }

    function gotoPosition(coordinate) {
        if (!coordinate || !coordinate.isValid)
            return
        if (navigationMode) {
            map.center = coordinate
            geocodeModel.translateMap = false
            geocodeModel.query = coordinate
            geocodeModel.update()
            return
        }
        moveCameraToPosition(coordinate)
        resetGeoProjectorIfNoNods(coordinate)
    }

    function moveCameraToPosition(coordinate) {
        if (!_scene || !_camera || !GeoProjector.initialized)
            return
        var p = GeoProjector.sceneCoordsFromGeoCoords(coordinate.latitude, coordinate.longitude)
        p = Qt.vector3d(p.x, 0, p.z)
        var diff = p.minus(_camera.groundCenter())
        _scene.animationsScheduler.completeAll()
        var state = _camera.getSafeTranslation(diff)
        if (!state)
            return
        _camera.viewCenter = state.viewCenter
        _camera.position = state.position
        _camera.upVector = state.upVector
    }

    function requestAddress(position) {
        geocodeModel.translateMap = false
        geocodeModel.query = toCoordinateWrapper(position, false)
        geocodeModel.update()
    }

    // Points of this item, which the 3D view shares, are the map's own only while the map is
    // not enlarged.
    function _onMap(position) {
        return map.mapFromItem(background, position.x, position.y)
    }
    function toCoordinateWrapper(position, clipToViewPort) {
        return map.toCoordinate(_onMap(position), clipToViewPort === true)
    }

    function cancelRequest() {
        geocodeModel.reset()
    }

    // Building outlines drawn on the map, corner by corner.
    function startBuilding() {
        if (buildingUnderConstruction)
            finishBuilding()
        buildingUnderConstruction = buildingComponent.createObject(map, { map: map })
        buildingUnderConstruction.removalRequested.connect(background.removeBuilding)
    }
    function addVertex(point) {
        if (!buildingUnderConstruction)
            return
        var coordinate = map.toCoordinate(_onMap(point), false)
        if (coordinate.isValid)
            buildingUnderConstruction.addPoint(coordinate)
    }
    function finishBuilding() {
        var building = buildingUnderConstruction
        if (!building)
            return
        buildingUnderConstruction = null
        if (building.mapPoints.length === 0) {
            building._removeFromMap()
            building.destroy()
            return
        }
        building.setPointsVisible(false)
        building.hideLabels()
        buildings = buildings.concat([building])
    }
    function startVertexModification() {
        for (var i = 0; i < buildings.length; ++i)
            buildings[i].setPointsVisible(true)
    }
    function finishVertexModification() {
        hideAllVertices()
    }
    function startBuildingRemoval() {
        for (var i = 0; i < buildings.length; ++i)
            buildings[i].removalEnabled = true
    }
    function finishBuildingRemoval() {
        for (var i = 0; i < buildings.length; ++i)
            buildings[i].removalEnabled = false
    }
    function removeBuilding(building) {
        if (!building)
            return
        buildings = buildings.filter(function(each) { return each !== building })
        if (building === buildingUnderConstruction)
            buildingUnderConstruction = null
        building._removeFromMap()
        building.destroy()
    }
    function removeAllBuildings() {
        var all = buildings.slice()
        for (var i = 0; i < all.length; ++i)
            removeBuilding(all[i])
    }
    function hideAllVertices() {
        for (var i = 0; i < buildings.length; ++i) {
            buildings[i].setPointsVisible(false)
            buildings[i].hideLabels()
        }
    }

    function setupZoom() {
        if (!_camera || !_scene || _scene.width <= 0 || _scene.height <= 0)
            return
        var w = _scene.width
        var h = _scene.height
        var a = Utils3D.pointScreenToWorldGround(w / 2 - 20, h / 2, _camera, w, h)
        var b = Utils3D.pointScreenToWorldGround(w / 2 + 20, h / 2, _camera, w, h)
        var metersPerPixel = a.minus(b).length() / 40
        if (metersPerPixel > 0 && isFinite(metersPerPixel))
            map.metersPerPixelLatitude = metersPerPixel
        _zoomFromResolution()
    }

    // Past the tile server's last level Qt Location draws the last level's tiles only when they
    // were loaded before, and nothing four levels on: the map stays at the last level and the
    // rest of the zoom enlarges the map item about its centre, the camera's view centre.
    function _zoomFromResolution() {
        var zoom = -8 + Math.log(40075016.686 * Math.cos(Math.PI / 180 * map.center.latitude)
                                 / map.metersPerPixelLatitude) / Math.LN2
        if (!isFinite(zoom))
            return
        var last = map.maximumZoomLevel
        map.zoomLevel = Math.min(zoom, last)
        map.overZoomScale = zoom > last ? Math.pow(2, zoom - last) : 1
    }

    function _angles() {
        if (!_camera)
            return
        var v = _camera.viewVector.normalized().times(-1)
        var u = _camera.upVector
        map.bearing = 90 + 180 * Math.atan2(v.z - u.z, v.x - u.x) / Math.PI
        map.calculatedTilt = 90 - 180 * Math.atan2(v.y, Math.sqrt(v.x * v.x + v.z * v.z)) / Math.PI
        if (map.calculatedTilt <= map.maximumTilt)
            map.tilt = Math.max(map.minimumTilt, map.calculatedTilt)
    }

    function _translation() {
        if (!_camera || navigationMode || !GeoProjector.initialized)
            return
        if (_controller && _controller.controlPlanes !== Tavrin3d.CameraController.All)
            return
        var center = _camera.viewCenter
        var ray = _camera.position.minus(center)
        var geo = GeoProjector.geoCoordsDegFromPointOnGround(center.x, center.y, center.z, ray)
        if (isFinite(geo.x) && isFinite(geo.y) && Math.abs(geo.y) <= 90)
            map.center = QtPositioning.coordinate(geo.y, geo.x)
    }

    // n metres north and e metres east of the coordinate.
    function translateCenter(coordinate, north, east) {
        var distance = Math.sqrt(north * north + east * east)
        if (distance === 0)
            return coordinate
        return coordinate.atDistanceAndAzimuth(distance, 90 - 180 * Math.atan2(north, east) / Math.PI)
    }

    onNavigationModeChanged: {
        if (navigationMode) {
            lastMapCenter = QtPositioning.coordinate(map.center.latitude, map.center.longitude)
        } else {
            if (lastMapCenter)
                map.center = lastMapCenter
            refresh()
        }
    }

    Connections {
        target: background._camera
        function onViewVectorChanged() {
            if (background._window)
                background._window.gridIsFarAwayFromCamera =
                        background._camera.viewVectorLength > background.gridVisibilityLimit
            background._angles()
            background.setupZoom()
        }
        function onUpVectorChanged() { background._angles() }
        function onViewCenterChanged() { background._translation() }
        function onProjectionMatrixChanged() {
            if (GeoProjector.initialized)
                background.refresh()
        }
        function onFieldOfViewChanged() { map.fieldOfView = background._camera.fieldOfView }
    }
    Connections {
        target: background._controller
        // Each signal carries the ground movement since the previous one: the map moves on from
        // where it is, and the drag's start is kept for the projector.
        function onMapTranslation(trans) {
            if (!background._dragStartCenter)
                background._dragStartCenter = QtPositioning.coordinate(map.center.latitude,
                                                                       map.center.longitude)
            map.center = background.translateCenter(map.center, trans.z, -trans.x)
        }
        function onMapTranslationFinished() {
            var start = background._dragStartCenter
            background._dragStartCenter = undefined
            if (!start || background.navigationMode)
                return
            GeoProjector.updateByMapTranslation(start.latitude, start.longitude,
                                                map.center.latitude, map.center.longitude)
        }
    }
    Connections {
        target: background._scene
        function onWidthChanged() { background.setupZoom() }
    }
    Connections {
        target: background._window
        function onResized() { background.refresh() }
    }
    Connections {
        target: GeoProjector
        function onMapResetRequest() { background.resetPosition() }
    }

    Map {
        id: map

        property real metersPerPixelLatitude: 1.0
        property real calculatedTilt: 0
        // How much the map item is enlarged past the tiles' last zoom level.
        property real overZoomScale: 1

        anchors.fill: parent
        plugin: MapPluginParameters { }
        zoomLevel: 17
        scale: overZoomScale
        center: background.defaultCenter
        fieldOfView: background._window ? background._window.cameraFOV : 3
        visible: (background._window ? background._window.mapVisible : true)
                 && calculatedTilt <= maximumTilt
        bearing: 0
        gesture.enabled: false
        copyrightsVisible: false
        // A null map type crashes the map: it is set once the plugin lists its types.
        function useLastMapType() {
            if (supportedMapTypes.length > 0)
                activeMapType = supportedMapTypes[supportedMapTypes.length - 1]
        }
        onSupportedMapTypesChanged: useLastMapType()
        Component.onCompleted: useLastMapType()

        onVisibleChanged: {
            if (visible)
                background.refresh()
        }
        // The side lengths belong to one zoom, also past the tiles' last level.
        function hideBuildingLabels() {
            for (var i = 0; i < background.buildings.length; ++i)
                background.buildings[i].hideLabels()
            if (background.buildingUnderConstruction)
                background.buildingUnderConstruction.hideLabels()
        }
        onZoomLevelChanged: hideBuildingLabels()
        onOverZoomScaleChanged: hideBuildingLabels()
    }
    Component { id: buildingComponent; MapBuilding { } }

    GeocodeModel {
        id: geocodeModel

        property bool translateMap: true

        plugin: map.plugin
        autoUpdate: false

        onLocationsChanged: {
            if (count < 1)
                return
            var location = get(0)
            background.locationReceived(location)
            if (translateMap) {
                if (background.navigationMode) {
                    map.center = location.coordinate
                } else {
                    background.moveCameraToPosition(location.coordinate)
                    background.resetGeoProjectorIfNoNods(location.coordinate)
                }
            }
            background.refresh()
        }
        onStatusChanged: background.geocodeModelStatusChanged(status, error)
    }

    Component.onCompleted: {
        _zoomFromResolution()
        initGeoProjector()
    }
}
