import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// Asks, when the operator leaves the overlay settings with changes, whether the changes go
// into the overlay profile; the profile saver goes on with the answer.
Item {
    id: question

    property var saver: typeof OsdProfileSaver !== "undefined" ? OsdProfileSaver : null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.OsdProfileSaver" }

    Connections {
        target: question.saver
        function onKeepChangesAsked() {
            MessageBox.question(tr.msg("MsgSaveOsdProfileChanges",
                                       "The on-screen display has changed. Save the changes in the profile?"),
                                tr.txt("TxtCaption", "OSD Settings"), function(action) {
                                    question.saver.answer(action === MessageBox.Action.Yes)
                                })
        }
    }
}
