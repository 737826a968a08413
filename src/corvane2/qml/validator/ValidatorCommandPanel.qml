import QtQuick 2.15
import commandobjects 1.0
import velk.controls 1.0 as Controls
import "../utils"

// The validator screen's panel: refresh takes the first place on the right, where home would
// be; only the back button leads away.
Controls.CommandPanelBase {
    id: panel

    // Without a rule file there is nothing to run again: the button shows it is off instead of
    // doing nothing.
    property bool refreshEnabled: true

    signal refreshClicked()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ValidatorCommandPanel" }

    CommandBase {
        id: refreshCommand
        text: tr.txt("RefreshValidationButton", "Refresh\nValidation")
        icon: design.icons.buttonRefreshValidation
        executionEnabled: panel.refreshEnabled
        function run() {
            running = false
            panel.refreshClicked()
        }
    }

    Component.onCompleted: {
        homeButton.objectName = "refreshValidationButton"
        homeButton.commandObject = refreshCommand
        menuButton.visible = false
        menuButton.enabled = false
        backButton.visible = true
    }
}
