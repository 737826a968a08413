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
    Rectangle {
        width: 1120
        height: 40
        color: "red"
        opacity: 0.55

        Text {
            anchors.fill: parent
            color: "white"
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
