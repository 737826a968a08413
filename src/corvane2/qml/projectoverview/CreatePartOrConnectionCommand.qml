import commandobjects 1.0
import utils 1.0

// Adds a part or, on the connections tab, a connection; the screen routes `triggered`.
CommandBase {
    id: command

    property bool connectionTabActive: false
    property bool buttonActive: false
    signal triggered()

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.NodePartsCommandPanelButton"
    }

    text: connectionTabActive ? tr.txt("TxtButtonCreateConnection", "Create\nConnection")
                              : tr.txt("TxtButtonCreatePart", "Create\nPart")
    icon: typeof design !== "undefined" ? design.icons.newButton : null
    hasActiveState: true
    active: buttonActive

    function run() {
        triggered()
        running = false
    }
}
