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
        if (propertyModel && result.countryCode)
            propertyModel.setCountry(String(result.countryCode))
    }
}
