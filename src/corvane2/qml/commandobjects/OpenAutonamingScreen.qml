import QtQuick 2.15
import utils 1.0

// Opens the automatic naming of the active project; offered for full projects only.
CommandBase {
    id: command

    property Translator translator: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenAutonamingScreenScreenCommand"
    }
    readonly property var _state: typeof merivane !== "undefined" && merivane
                                  ? merivane.appStateData : null

    text: translator.txt("TxtCommandAutonaming", "Autonaming")
    icon: design.icons.autonamingOpen
    available: _state !== null && _state.activeProject.valid && !_state.simpleProjectActive

    function run() {
        screenManager.show("Autonaming::AutonamingScreen", {
            screenCallback: function() { command.running = false }
        })
    }
}
