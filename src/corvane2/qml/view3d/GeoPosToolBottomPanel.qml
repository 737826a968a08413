import QtQuick 2.15
import velk.commands 1.0
import velk.controls 1.0
import velk.screens 1.0
import utils 1.0

// Below the map of the geo position tool: what the map found under the cursor, and the address
// and position commands.
Item {
    id: panel

    property var screen
    property bool viewfull3D: true
    // Read beside the screen's requestPending rather than setting it: a command whose screen is
    // cancelled starts no request, and a set flag would keep OK off until the next answer.
    readonly property bool commandRunning: editAddress.running || editPosition.running
                                           || goToGps.running

    Translator { id: tr; translationClassName: "Velk.Corvane.App.GeoPosScreen" }

    width: Raster.calcWidth(10)
    height: Raster.calcHeight(1)

    function bodyText() {
        if (!screen)
            return ""
        if (screen.requestPending || commandRunning)
            return tr.txt("GeoPosRequestPending", "Request pending. Please wait.")
        if (screen.geocodeErrorToDisplay !== undefined)
            return screen.geocodeErrorToDisplay
        if (screen.location && screen.location.address)
            return screen.location.address.text
        return tr.txt("GeoPosLocationNotFound", "Location not found.")
    }

    InfoBox {
        id: infoBox
        objectName: "geoPosInfoBox"
        x: 0
        y: 9
        width: Raster.calcWidth(9)
        setHeaderLine: tr.txt("GeoPosAddressData", "Address Data")
        setBodyText: panel.bodyText()
    }

    EditGPSAddress { id: editAddress }
    EditGPSPosition { id: editPosition }
    GoToGPSPosition { id: goToGps }

    ToggleSlidingPanel {
        id: togglePanel
        panel: goToPanel
        text: tr.txt("GoToTargetPopupButton", "Go-To\nTarget\nPopup")
        icon: design.icons.button3DGotoTargetPopup
    }
    CommandButton {
        objectName: "geoPosGoToButton"
        x: Raster.calcWidth(9)
        y: 0
        commandObject: togglePanel
    }

    SlidingPanel {
        id: goToPanel
        objectName: "geoPosGoToPanel"
        orientation: Qt.Vertical
        x: Raster.calcWidth(7)
        y: -Raster.calcHeight(2)
        width: Raster.calcWidth(3)
        fullHeight: Raster.calcHeight(2)
        z: 2
        Rectangle {
            width: Raster.calcWidth(3)
            height: Raster.calcHeight(2)
            color: "#202020"
            Column {
                CommandButton {
                    objectName: "geoPosEditAddress"
                    commandObject: editAddress
                    onClicked: goToPanel.expanded = false
                }
                CommandButton {
                    objectName: "geoPosEditPosition"
                    commandObject: editPosition
                    onClicked: goToPanel.expanded = false
                }
                CommandButton {
                    objectName: "geoPosGoToGps"
                    visible: false
                    commandObject: goToGps
                }
            }
        }
    }
}
