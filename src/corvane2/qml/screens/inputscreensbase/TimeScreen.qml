import QtQuick 2.15
import inputscreens 1.0
import "../../utils"

// Hours and minutes chosen on the tumbler; the result is the present moment with them put in.
TimeScreenForm {
    id: screen

    property var currentTime

    function init() {
        if (!currentTime)
            return
        var time = new Date(currentTime)
        hours.currentIndex = time.getHours()
        minutes.currentIndex = time.getMinutes()
    }

    function accept() {
        var now = new Date()
        now.setHours(hours.currentIndex, minutes.currentIndex)
        result = now
        screenManager.close(true)
    }

    Component.onCompleted: init()
    onCurrentTimeChanged: init()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.TimeInputScreen" }
    Translator { id: cancelTr; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.onClicked: accept()
    cancelButton.text: cancelTr.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: screenManager.close(true)
}
