import commandobjects 1.0
import utils 1.0

// Deletes the selected part or connection; the screen routes `triggered`.
CommandBase {
    id: command

    property bool connectionTabActive: false
    property bool buttonEnabled: true
    signal triggered()

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.NodePartsCommandPanelButton"
    }

    text: connectionTabActive ? tr.txt("TxtButtonDeleteConnection", "Delete\nConnection")
                              : tr.txt("TxtButtonDeletePart", "Delete\nPart")
    icon: typeof design !== "undefined" ? design.icons.deleteButton : null
    executionEnabled: buttonEnabled

    function run() {
        triggered()
        running = false
    }
}
