import QtQuick 2.15
import QtPositioning 5.15
import Tavrin.Geo 1.0
import commandobjects 1.0
import utils 1.0

// Asks for a latitude and longitude (the GPS's, the selected object's or the last one) and goes
// there.
CommandBase {
    id: command

    readonly property var _map: typeof window3d !== "undefined" && window3d && window3d.map
                                ? window3d.map : null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.EditGPSPosition" }

    text: tr.txt("EditGpsButton", "Edit\nLatitude\nLongitude\nGPS")
    icon: design.icons.button3DEditGPS
    executionEnabled: _map !== null

    function run() {
        var map = _map
        if (map.isGpsWorking()) {
            map.lastGpsLatitude = map.currentGpsLatitude
            map.lastGpsLongitude = map.currentGpsLongitude
        }
        var root = window3d.scene3d ? window3d.scene3d.sceneRoot : null
        var selected = root ? root.selectedRenderable : null
        if (selected && GeoProjector.initialized) {
            var p = selected.position
            var ground = GeoProjector.geoCoordsDegFromPointOnGround(p.x, p.y, p.z)
            map.lastGpsLatitude = ground.y.toFixed(7)
            map.lastGpsLongitude = ground.x.toFixed(7)
        }
        var known = map.lastGpsLatitude !== undefined && map.lastGpsLongitude !== undefined
        screenManager.show("Input::GpsPositionInputScreen", {
                               caption: tr.txt("TxtGpsPositionInput", "Edit GPS Position"),
                               inputMethodHints: Qt.ImhFormattedNumbersOnly,
                               initLatitude: known ? map.lastGpsLatitude : map.defaultCenter.latitude,
                               initLongitude: known ? map.lastGpsLongitude
                                                    : map.defaultCenter.longitude,
                               isGpsWorkingFun: map.isGpsWorking,
                               requiredPositionPrecision: 7,
                               screenCallback: function(result) {
                                   command.running = false
                                   if (!result)
                                       return
                                   var latitude = String(result[0] === undefined ? "" : result[0]).trim()
                                   var longitude = String(result[1] === undefined ? "" : result[1]).trim()
                                   map.lastGpsLatitude = latitude
                                   map.lastGpsLongitude = longitude
                                   if (latitude !== "" && longitude !== "")
                                       map.gotoPosition(QtPositioning.coordinate(Number(latitude),
                                                                                 Number(longitude)))
                               }
                           })
    }
}
