import QtQuick 2.15
import inputscreens 1.0
import "../../utils"

// The rows of an address typed in; the result holds each row's text at its row id.
MultiValueInputScreenForm {
    id: screen

    property var defaultValue
    property var minimumValue
    property var maximumValue

    function enter() {
        var first = rowInput(0)
        if (!first)
            return
        first.inputField.forceActiveFocus()
        first.selectAll()
    }

    function accept() {
        var values = []
        for (var i = 0; i < model.length; ++i)
            values[model[i].rowId] = rowText(i)
        result = values
        screenManager.close(true)
    }

    cacheable: false
    rememberThisScreen: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ValueInputScreen" }
    Translator { id: cancelTr; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    onOkRequested: accept()
    onCancelRequested: screenManager.close(true)
    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.onClicked: accept()
    cancelButton.text: cancelTr.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: screenManager.close(true)
}
