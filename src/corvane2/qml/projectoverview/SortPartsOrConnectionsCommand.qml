import commandobjects 1.0
import utils 1.0

// Switches the reorder mode of the parts or connections list; the screen routes `triggered`.
CommandBase {
    id: command

    property bool buttonEnabled: true
    property bool buttonActive: false
    signal triggered()

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.NodePartsCommandPanelButton"
    }

    text: tr.txt("TxtButtonSortOrder", "Sort\nOrder")
    executionEnabled: buttonEnabled
    hasActiveState: true
    active: buttonActive

    function run() {
        triggered()
        running = false
    }
}
