import QtQuick 2.15
import Tavrin.Shared 1.0
import commandobjects 1.0
import utils 1.0

// Asks for street, city and country (the last address to start with) and goes there.
CommandBase {
    id: command

    readonly property var _map: typeof window3d !== "undefined" && window3d && window3d.map
                                ? window3d.map : null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.EditGPSAddress" }

    text: tr.txt("GoToAddressButton", "Go-To\nAddress")
    icon: design.icons.button3DGotoAddress
    executionEnabled: _map !== null

    function addressTableIsFilled(result) {
        if (!result || result.length < 3)
            return false
        for (var i = 0; i < 3; ++i) {
            if (result[i] !== undefined && String(result[i]).trim() !== "")
                return true
        }
        return false
    }

    function run() {
        var last = AppSettingsLastAddress.loadLastAddressPosition()
        var street = last.length > 0 ? last[0] : ""
        var city = last.length > 1 ? last[1] : ""
        var country = last.length > 2 ? last[2] : ""
        if (country === "")
            country = Qt.locale().nativeCountryName
        screenManager.show("Input::GpsAddressInputScreen", {
                               caption: tr.txt("TxtGpsAddressInput", "Edit Address"),
                               model: [
                                   { rowId: 0, labelText: tr.txt("TxtGpsStreet", "Street"),
                                     inputText: street },
                                   { rowId: 1, labelText: tr.txt("TxtGpsCity", "City"),
                                     inputText: city },
                                   { rowId: 2, labelText: tr.txt("TxtGpsCountry", "Country"),
                                     inputText: country }
                               ],
                               inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                                 | Qt.ImhNoPredictiveText,
                               screenCallback: function(result) {
                                   command.running = false
                                   if (!command.addressTableIsFilled(result))
                                       return
                                   var values = [String(result[0]).trim(), String(result[1]).trim(),
                                                 String(result[2]).trim()]
                                   command._map.gotoAddress(values.join(", "))
                                   AppSettingsLastAddress.saveLastAddressPosition(values[0],
                                                                                  values[1],
                                                                                  values[2])
                               }
                           })
    }
}
