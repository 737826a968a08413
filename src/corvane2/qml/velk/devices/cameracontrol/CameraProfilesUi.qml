import QtQuick 2.15
import screens.screens 1.0
import "../../../utils"

// How the camera profile screens ask: the shell's message box, its value input screen and the
// main window's waiting box.
Item {
    id: ui

    // The names the profile files take, also for the parameter panels' save.
    property var validator: nameValidator
    property RegularExpressionValidator nameValidator: RegularExpressionValidator {
        regularExpression: Validators.profileName
    }

    function question(text, caption, callback) {
        MessageBox.question(text, caption, function(action) {
            callback(action === MessageBox.Action.Yes)
        })
    }
    // Cancel answers no name: the input screen would hand back the default, the caption of the
    // profile that is to be copied.
    function askName(caption, text, defaultValue, callback) {
        screenManager.show("Input::ValueInputScreen", {
            caption: caption, text: text, defaultValue: defaultValue,
            validator: ui.validator, cancelGivesNothing: true, screenCallback: callback
        })
    }
    function error(text, caption) {
        MessageBox.error(text, caption, null)
    }
    function showWaiting(visible) {
        if (typeof waitingBox_Main !== "undefined")
            waitingBox_Main.visible = visible
    }
    function later(milliseconds, callback) {
        delay.callback = callback
        delay.interval = milliseconds
        delay.restart()
    }

    Timer {
        id: delay
        property var callback: null
        onTriggered: if (callback) callback()
    }
}
