import QtQuick 2.15
import utils 1.0

// Leaves the current screen.
CommandBase {
    property var screens: typeof screenManager !== "undefined" ? screenManager : null

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.ExitScreenCommand"
    }

    text: tr.txt("TxtCommandExitScreen", "Exit")
    icon: typeof design !== "undefined" ? design.icons.exit : null

    function run() {
        screens.close()
        running = false
    }
}
