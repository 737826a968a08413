import QtQuick 2.15
import Tavrin.Geo 1.0
import utils 1.0

// The red banner shown while the map position lies outside the projection's area of use.
Row {
    id: panel

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LocationValidInfoPanel" }

    visible: false

    Connections {
        target: GeoProjector
        function onLocationWithinProjectionRegion(inRegion) { panel.visible = !inRegion }
    }
    // Only the red ground is see-through: a text inside it would take its opacity and be lost
    // over the light tiles of the map.
    Item {
        width: 1120
        height: 40

        Rectangle {
            anchors.fill: parent
            color: "red"
            opacity: 0.55
        }
        Text {
            objectName: "locationInvalidText"
            anchors.fill: parent
            color: "white"
            style: Text.Outline
            styleColor: "#800000"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 15
            text: tr.txt("LocationInvalid",
                         "The selected location is outside the bounds of the chosen projection system. \nPlease change location or select a different projection system.")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: panel.visible = false
        }
    }
}
