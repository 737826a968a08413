import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0

// A command whose work this unit does not offer: its button looks as usual, and a tap tells the
// operator that it cannot run.
CommandBase {
    id: command

    property var translator: null
    property var messageBox: MessageBox

    function run() {
        running = false
        var english = "This function is not available on this unit:\n%1"
        var message = translator ? translator.msg("MsgFunctionNotAvailable", english) : english
        messageBox.info(message.replace("%1", text.replace(/\n/g, " ")),
                        translator ? translator.msg("MsgFunctionNotAvailableCaption", "Info")
                                   : "Info")
    }
}
