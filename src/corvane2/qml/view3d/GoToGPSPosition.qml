import QtQuick 2.15
import QtPositioning 5.15
import commandobjects 1.0
import utils 1.0

// Goes to the device GPS position.
CommandBase {
    id: command

    readonly property var _map: typeof window3d !== "undefined" && window3d && window3d.map
                                ? window3d.map : null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.Essential3DCommands" }

    text: tr.txt("GoToGpsButton", "Go-To\nGPS")
    icon: design.icons.button3DGotoGPS
    executionEnabled: _map !== null && _map.currentGpsLatitude !== undefined
                      && _map.currentGpsLongitude !== undefined

    function run() {
        var latitude = Number(_map.currentGpsLatitude)
        var longitude = Number(_map.currentGpsLongitude)
        _map.gotoPosition(QtPositioning.coordinate(latitude, longitude))
        _map.lastGpsLatitude = _map.currentGpsLatitude
        _map.lastGpsLongitude = _map.currentGpsLongitude
        running = false
    }
}
