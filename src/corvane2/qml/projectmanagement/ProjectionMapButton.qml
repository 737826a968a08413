import QtQuick 2.15
import "../utils"

// The map button of a project form's projection row: the map's choice becomes the row's value,
// and the country of the place found, when there is one, the project's country.
ListItemButton {
    id: button

    // The row's model entry and the property model it belongs to.
    property var rowModel: null
    property var propertyModel: null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null

    objectName: "projectionMapButton"
    visibilityCondition: rowModel !== null && rowModel.modelData_mapProjection === true
    visible: visibilityCondition
    icon: typeof design !== "undefined" ? design.icons.geoPositionLink.enabled : ""
    onClickedAction: function() { button.openMap() }

    function openMap() {
        var shown = screens ? screens.show("ProjectManagment::ProjectionSelectionMapScreen", {
            screenCallback: function(result) { button.mapChosen(result) }
        }) : null
        if (!shown)
            console.warn("The projection map did not open")
    }

    function mapChosen(result) {
        if (!result || result.epsgCode === undefined || result.epsgCode === null)
            return
        rowModel.modelData_InputValue = String(result.epsgCode)
        if (propertyModel && result.countryCode && offersCountry(String(result.countryCode)))
            propertyModel.setCountry(String(result.countryCode))
    }

    // The map names places of any country ("Unknown code" for those it has no short code of);
    // a country the form does not list would leave the project with no language, standard or
    // catalogs, so the form's own country stays.
    readonly property int countryRow: 16
    readonly property int inputTypeRole: 0x0100 + 1
    function offersCountry(code) {
        var type = propertyModel.data(propertyModel.index(countryRow, 0), inputTypeRole)
        return !!type && type.listIndexFromValue(code) >= 0
    }
}
