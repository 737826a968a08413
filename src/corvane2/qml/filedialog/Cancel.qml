import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import "../utils"

// Closes the current screen; with discardInputQuery only after the operator confirmed.
CommandBase {
    id: command

    property bool discardInputQuery: false

    signal operationCancelled()

    function run() {
        if (!discardInputQuery) {
            running = false
            screenManager.close()
            return
        }
        MessageBox.question(tr.msg("MsgDiscardInput", "Are you sure that you want to discard your input?"),
                            tr.msg("CapConfirmation", "Confirmation required"),
                            function(answer) {
                                command.running = false
                                if (answer !== MessageBox.Action.Yes)
                                    return
                                command.operationCancelled()
                                screenManager.close()
                            })
    }

    text: tr.txt("TxtCommandCancel", "Cancel")
    icon: design.icons.cancel

    property Translator tr: Translator { translationClassName: "Tavrin.Merivane.App.CancelCommand" }
}
