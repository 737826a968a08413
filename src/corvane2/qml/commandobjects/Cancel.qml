import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// Leaves the current screen; with discardInputQuery the operator confirms that the input goes.
CommandBase {
    id: command

    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property bool discardInputQuery: false
    signal operationCancelled()

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.CancelCommand"
    }

    text: tr.txt("TxtCommandCancel", "Cancel")
    icon: typeof design !== "undefined" ? design.icons.cancel : null

    function run() {
        if (!discardInputQuery) {
            screens.close()
            running = false
            return
        }
        messageBox.question(tr.msg("MsgDiscardInput",
                                   "Are you sure that you want to discard your input?"),
                            tr.msg("MsgConfirmationRequiredCaption", "Confirmation required"),
                            function(answer) {
                                command.running = false
                                if (answer === MessageBox.Action.Yes) {
                                    command.operationCancelled()
                                    command.screens.close()
                                }
                            })
    }
}
