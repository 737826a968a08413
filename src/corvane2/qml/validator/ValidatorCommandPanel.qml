import QtQuick 2.15
import velk.controls 1.0 as Controls
import "../utils"

// The validator screen's panel: refresh in the first of the four button places on the right;
// only the back button leads away.
Controls.CommandPanelBase {
    id: panel

    readonly property int boxSize: 96

    signal refreshClicked()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ValidatorCommandPanel" }

    Component.onCompleted: {
        homeButton.visible = false
        homeButton.enabled = false
        menuButton.visible = false
        menuButton.enabled = false
        backButton.visible = true
        backButton.enabled = true
    }

    rightPanel: [
        Controls.CommandButton {
            objectName: "refreshValidationButton"
            width: panel.boxSize
            height: panel.boxSize
            text: tr.txt("RefreshValidationButton", "Refresh\nValidation")
            onClicked: panel.refreshClicked()
        },
        Item { width: panel.boxSize; height: panel.boxSize },
        Item { width: panel.boxSize; height: panel.boxSize },
        Item { width: panel.boxSize; height: panel.boxSize }
    ]
}
