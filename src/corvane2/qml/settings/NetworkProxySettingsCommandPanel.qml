import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.controls 1.0

// Ok and Cancel of the proxy credentials.
CommandPanelBase {
    id: panel

    property var screen: null

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.SettingsApBoxCommandPanel" }

    Component.onCompleted: menuButton.visible = false

    Column {
        parent: panel.leftPanel
        CommandButton {
            objectName: "proxyCredentialsOkButton"
            commandObject: CommandBase {
                text: tr.txt("TxtButtonOk", "Ok")
                icon: design.icons.ok
                function run() {
                    running = false
                    panel.screen.accept()
                }
            }
        }
        CommandButton {
            objectName: "proxyCredentialsCancelButton"
            commandObject: CommandBase {
                text: tr.txt("TxtButtonCancel", "Cancel")
                icon: design.icons.cancel
                function run() {
                    running = false
                    panel.screen.cancel()
                }
            }
        }
    }
}
