import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.FileLoaders 1.0
import Tavrin.Shared 1.0
import commandobjects 1.0
import utils 1.0

// Asks for street, city and country (the last address to start with) and goes there.
CommandBase {
    id: command

    readonly property var _map: typeof window3d !== "undefined" && window3d && window3d.map
                                ? window3d.map : null

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var _structure: _merivane && _merivane.appStateData
                                      && _merivane.appStateData.activeStructure
                                      && _merivane.appStateData.activeStructure.valid
                                      ? _merivane.appStateData.activeStructure : null
    // The caption of a template row (the column models' first role).
    readonly property int _captionRole: 256

    Translator { id: tr; translationClassName: "Velk.Corvane.App.EditGPSAddress" }
    // The rows of the active structure's template, for their labels of the address columns;
    // the structure's object picks the template's view of its type.
    property TemplateLoader _loader: TemplateLoader {
        templateId: command._structure ? command._structure.queryTemplateId() : ""
    }
    property DomainObjectDataAccessor _accessor: DomainObjectDataAccessor {
        dbObject: command._structure ? command._structure : DomainObjectProvider.invalidObject
    }
    property ObjectContentListModel _rows: ObjectContentListModel {
        templateLoader: command._loader
        dataAccessor: command._accessor
    }

    // The template's label of that column, else the default text.
    function labelOf(column, key, text) {
        var label = _structure ? _rows.getValueByRoleValue(ObjectContentListModel.RoleBoundColumn,
                                                           column, _captionRole) : undefined
        return label !== undefined && label !== null && String(label) !== "" ? String(label)
                                                                           : tr.txt(key, text)
    }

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
                                   { rowId: 0, inputText: street,
                                     labelText: labelOf("OBJ_Street", "TxtGpsStreet", "Street") },
                                   { rowId: 1, inputText: city,
                                     labelText: labelOf("OBJ_City", "TxtGpsCity", "City") },
                                   { rowId: 2, inputText: country,
                                     labelText: labelOf("OBJ_Country", "TxtGpsCountry",
                                                        "Country") }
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
