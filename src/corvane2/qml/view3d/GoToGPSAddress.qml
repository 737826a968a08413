import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// Goes to the address the dashboard set on the map.
CommandBase {
    id: command

    readonly property var _map: typeof window3d !== "undefined" && window3d && window3d.map
                                ? window3d.map : null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.Essential3DCommands" }

    text: tr.txt("GoToGPSAddressButton", "Go-To\nAddress")
    icon: design.icons.button3DGotoAddress
    executionEnabled: _map !== null

    function run() {
        _map.gotoAddress([_map.valueStreet, _map.valueCity, _map.valueCountry].join(","))
        running = false
    }
}
