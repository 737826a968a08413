import QtQuick 2.15
import inputscreens 1.0
import "../../utils"

// One entry chosen from a list; OK needs a selection and hands back its index and text.
ListInputScreenForm {
    id: screen

    property string text: ""
    property var model: []
    property var defaultValue

    function accept() {
        if (combo.currentIndex < 0)
            return
        result = { index: combo.currentIndex, text: combo.text }
        screenManager.close(true)
    }

    cacheable: false
    rememberThisScreen: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ValueInputScreen" }
    Translator { id: cancelTr; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    label.text: text
    // A string list from C++ is no script array, and the combo box would offer none of it; a
    // list model (no length) goes through as it is.
    combo.model: model === undefined || model === null || Array.isArray(model)
                 || typeof model.length !== "number" ? model : Array.from(model)
    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.enabled: combo.currentIndex >= 0
    okButton.onClicked: accept()
    cancelButton.text: cancelTr.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: screenManager.close(true)
}
