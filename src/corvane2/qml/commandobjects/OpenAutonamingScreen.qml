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
    icon: typeof design !== "undefined" ? design.icons.autonamingOpen : null
    available: _state !== null && _state.activeProject.valid && !_state.simpleProjectActive

    function run() {
        var shown = screenManager.show("Autonaming::AutonamingScreen", {
            screenCallback: function() { command.running = false }
        })
        // A screen that cannot open never calls back: the button must stay usable.
        if (!shown)
            running = false
    }
}
