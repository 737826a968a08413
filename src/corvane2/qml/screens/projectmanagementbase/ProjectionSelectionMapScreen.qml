import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import velk.screens 1.0
import view3d 1.0
import "../../utils"
import "../../view3d/GeoPosToolLogic.js" as Logic

// A map on which the operator picks a place and one of the projected coordinate systems that
// cover it; Select hands back its EPSG code (and the country's short code once an address is
// known) and remembers the place.
ScreenBase {
    id: screen

    property var currentEpsgCodes: []
    property var currentEpsgCode: null
    readonly property alias geocodeModel: geocodeModel
    readonly property var _settings: typeof merivane !== "undefined" && merivane
                                     ? merivane.appSettings : null
    readonly property var _dataset: typeof epsgDataset !== "undefined" ? epsgDataset : null

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectionMapScreen" }
    Translator { id: searchBoxTr; translationClassName: "Tavrin.Merivane.App.SearchBox" }

    cacheable: false
    rememberThisScreen: false
    caption: tr.txt("TxtProjMapCaption", "Projection Map")

    function _custom(key, fallback) {
        return _settings ? String(_settings.getCustomSetting(key, fallback)) : fallback
    }
    function _store(key, value) {
        if (_settings)
            _settings.setCustomSetting(key, String(value))
    }

    function requestAddressAt(coordinate) {
        geocodeModel.addressRequested = true
        geocodeModel.translateMap = false
        geocodeModel.query = coordinate
        geocodeModel.update()
    }

    function search(text) {
        var trimmed = String(text).trim()
        if (trimmed === "")
            return
        geocodeModel.addressRequested = false
        geocodeModel.translateMap = true
        geocodeModel.query = trimmed
        geocodeModel.update()
    }

    function choose(entry) {
        geocodeModel.cancel()
        currentEpsgCode = entry
    }

    function select() {
        if (!currentEpsgCode)
            return
        var answer = { epsgCode: currentEpsgCode.code }
        _store("PROJ_MAP_LAST_EPSG_CODE", currentEpsgCode.code)
        _store("PROJ_MAP_LAST_LONGITUDE", geocodeModel.lastLongitude)
        _store("PROJ_MAP_LAST_LATITUDE", geocodeModel.lastLatitude)
        var location = geocodeModel.lastLocation
        if (location) {
            answer.countryCode = location.countryCode
            _store("LASTADDRESSPOSITIONCITY", location.OBJ_City)
            _store("LASTADDRESSPOSITIONCOUNTRY", location.OBJ_Country)
            _store("LASTADDRESSPOSITIONSTREET", location.OBJ_Street)
            // The form the last address memory writes and compares, without a blank: with one,
            // the memory would take the address for another and drop the stored position.
            _store("LASTMATCHINGLATANDLONGADDRESS", location.OBJ_Street + "," + location.OBJ_City)
            _store("LASTADDRESSPOSITIONLAT", geocodeModel.lastLatitude)
            _store("LASTADDRESSPOSITIONLONG", geocodeModel.lastLongitude)
        }
        if (_settings)
            _settings.saveCurrentSettings()
        result = answer
        screenManager.close(true)
    }

    function leave() {
        geocodeModel.cancel()
    }

    function _offers(entries, code) {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].code === code)
                return true
        }
        return false
    }

    function _located(location) {
        var latitude = location.coordinate.latitude
        var longitude = location.coordinate.longitude
        console.log("Location found " + latitude + " " + longitude)
        geocodeModel.lastLatitude = latitude
        geocodeModel.lastLongitude = longitude
        var codes = _dataset ? _dataset.findProjectionsWithDetails(latitude, longitude) : []
        // A system chosen for an earlier place stays chosen only while the new place offers it:
        // Select would hand back a system that does not cover the place it stores.
        if (currentEpsgCode !== null && !_offers(codes, currentEpsgCode.code))
            currentEpsgCode = null
        currentEpsgCodes = codes
        if (geocodeModel.addressRequested) {
            var record = Logic.locationRecord(location)
            searchBox.text = record.OBJ_Street + ", " + record.OBJ_City + ", " + record.OBJ_Country
            geocodeModel.lastLocation = record
        } else {
            // The address of an earlier place would be stored with this place's position.
            geocodeModel.lastLocation = undefined
        }
        if (geocodeModel.translateMap)
            map.center = location.coordinate
    }

    CommandBase {
        id: selectCommand
        text: tr.txt("TxtProjMapAccept", "Select")
        icon: design.icons.ok
        executionEnabled: screen.currentEpsgCode !== null
        function run() {
            running = false
            screen.select()
        }
    }
    CommandBase {
        id: searchCommand
        text: tr.txt("TxtProjMapSearch", "Search")
        icon: design.icons.button3DGotoAddress
        function run() {
            running = false
            screen.search(searchBox.text)
        }
    }

    CommandPanelBase {
        id: commandPanel

        Column {
            parent: commandPanel.leftPanel
            CommandButton { objectName: "projMapSearchButton"; commandObject: searchCommand }
            CommandButton { objectName: "projMapEmpty1" }
            CommandButton { objectName: "projMapEmpty2" }
            CommandButton { objectName: "projMapEmpty3" }
            CommandButton { objectName: "projMapSelectButton"; commandObject: selectCommand }
        }

        Item {
            id: area
            width: Raster.calcWidth(9)
            height: parent.height

            MapSearchBox {
                id: searchBox
                objectName: "projMapSearchBox"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 8
                y: 8
                height: 50
                placeholderText: searchBoxTr.txt("SearchBoxPlaceholder", "search")
                // The box holds the address found last: a new search replaces it.
                selectAllOnFocus: true
                onSearchAccepted: screen.search(text)
            }

            Map {
                id: map
                objectName: "projMap"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: searchBox.bottom
                anchors.topMargin: 8
                anchors.bottom: systemsRow.top
                anchors.bottomMargin: 8
                plugin: MapPluginParameters { minimumFieldOfView: 30 }
                zoomLevel: 17
                bearing: 0
                gesture.enabled: true
                copyrightsVisible: false

                function useLastMapType() {
                    if (supportedMapTypes.length > 0)
                        activeMapType = supportedMapTypes[supportedMapTypes.length - 1]
                }
                onSupportedMapTypesChanged: useLastMapType()
                Component.onCompleted: useLastMapType()

                MapPolygon {
                    visible: screen.currentEpsgCode !== null
                    border.color: "red"
                    border.width: 2
                    color: "#4000FF00"
                    path: screen.currentEpsgCode === null ? [] : [
                        QtPositioning.coordinate(screen.currentEpsgCode.leftLatitude,
                                                 screen.currentEpsgCode.leftLongitude),
                        QtPositioning.coordinate(screen.currentEpsgCode.leftLatitude,
                                                 screen.currentEpsgCode.rightLongitude),
                        QtPositioning.coordinate(screen.currentEpsgCode.rightLatitude,
                                                 screen.currentEpsgCode.rightLongitude),
                        QtPositioning.coordinate(screen.currentEpsgCode.rightLatitude,
                                                 screen.currentEpsgCode.leftLongitude),
                        QtPositioning.coordinate(screen.currentEpsgCode.leftLatitude,
                                                 screen.currentEpsgCode.leftLongitude)
                    ]
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        pointer.x = mouse.x - pointer.width / 2
                        pointer.y = mouse.y - pointer.height / 2
                        screen.requestAddressAt(map.toCoordinate(Qt.point(mouse.x, mouse.y)))
                    }
                }

                Image {
                    id: pointer
                    objectName: "projMapPointer"
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: design.icons.geoPositionCursor.normal
                    x: (map.width - width) / 2
                    y: (map.height - height) / 2
                    MouseArea {
                        anchors.fill: parent
                        drag.target: pointer
                        onReleased: screen.requestAddressAt(map.toCoordinate(
                                                                Qt.point(pointer.x + pointer.width / 2,
                                                                         pointer.y + pointer.height / 2)))
                    }
                }

                Rectangle {
                    objectName: "projMapErrorStrip"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 32
                    color: "yellow"
                    visible: geocodeModel.status === GeocodeModel.Error
                    Text {
                        anchors.centerIn: parent
                        text: geocodeModel.errorString
                        color: "black"
                        font.pixelSize: 18
                    }
                }
            }

            Row {
                id: systemsRow
                objectName: "projMapSystems"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                height: 35
                spacing: 8
                Repeater {
                    model: screen.currentEpsgCodes
                    Rectangle {
                        objectName: "projMapSystem" + index
                        height: 35
                        width: Math.max(label.implicitWidth + 20, 100)
                        radius: 5
                        opacity: 0.66
                        color: screen.currentEpsgCode !== null
                               && screen.currentEpsgCode.code === modelData.code ? "grey" : "lightgrey"
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: modelData.shortName
                            font.pixelSize: 18
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: screen.choose(modelData)
                        }
                    }
                }
            }
        }
    }

    GeocodeModel {
        id: geocodeModel

        property bool translateMap: true
        property bool addressRequested: false
        property var lastLongitude
        property var lastLatitude
        property var lastLocation

        plugin: map.plugin
        autoUpdate: false
        limit: 4

        onLocationsChanged: {
            if (count > 0)
                screen._located(get(0))
        }
    }

    Component.onCompleted: {
        var longitude = Number(_custom("PROJ_MAP_LAST_LONGITUDE", "-1"))
        var latitude = Number(_custom("PROJ_MAP_LAST_LATITUDE", "-1"))
        if (longitude > 0 && latitude > 0) {
            console.log("Query location on start " + latitude + " " + longitude)
            map.center = QtPositioning.coordinate(latitude, longitude)
            geocodeModel.translateMap = true
            geocodeModel.addressRequested = true
            geocodeModel.query = QtPositioning.coordinate(latitude, longitude)
            geocodeModel.update()
        }
    }
}
