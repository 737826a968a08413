import QtQuick 2.15
import Tavrin.Database 1.0
import inputscreens 1.0
import "../../utils"
import "AutocompleteLogic.js" as Logic

// Completes a reference to a node, section, operator or equipment (or a node's group or asset
// number) from the keys that exist: OK hands back the text with the record it names, or marks
// it as a new one; Cancel hands back nothing.
AutocompleteScreenForm {
    id: screen

    property var complexKey
    property string currentText: ""
    property string boundColumn: ""
    property string sourceTableName: ""
    property string externalDataSource: ""
    // The list of keys; a test hands in its own.
    property var completion: ownModel

    function accept() {
        var picked = selectedItemId !== "" ? { id: selectedItemId, name: selectedItemName } : null
        result = Logic.result(textInput.text, picked, completion, complexKey, boundColumn)
        screenManager.close(true)
    }
    function cancel() {
        result = undefined
        screenManager.close(true)
    }

    function init() {
        // A column the template does not name comes without a caption.
        if (caption === "")
            caption = texts.txt("TxtAutocompleteCaption", "Input")
        if (sourceTableName !== "")
            completion.setBoundColumnName(boundColumn, sourceTableName)
        else
            completion.setBoundColumnName(boundColumn)
        if (externalDataSource !== "")
            completion.setExternalDataSource(externalDataSource)
        selectedItemId = ""
        selectedItemName = ""
        textInput.text = currentText
        completion.setNameStart(currentText)
    }
    function enter() {
        textInput.inputField.forceActiveFocus()
    }

    cacheable: false
    rememberThisScreen: false
    caption: texts.txt("TxtAutocompleteCaption", "Input")

    AutocompleteModel { id: ownModel }

    Translator { id: texts; translationClassName: "Tavrin.Merivane.App.AutocompleteScreen" }
    Translator { id: cancelTexts; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    captionLabel.text: screen.caption
    autocompleteList.model: completion
    textInput.onTextChanged: {
        if (textInput.text !== selectedItemName) {
            selectedItemId = ""
            selectedItemName = ""
        }
        completion.setNameStart(textInput.text)
    }
    textInput.onInputAccepted: accept()
    textInput.onInputCancelled: cancel()
    okButton.text: texts.txt("TxtButtonOK", "OK")
    okButton.onClicked: accept()
    cancelButton.text: cancelTexts.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: cancel()
    deleteButton.text: texts.txt("TxtButtonDelete", "Delete")
    deleteButton.onClicked: textInput.text = textInput.text.substring(0, Math.max(0, textInput.text.length - 1))
    deleteAllButton.text: texts.txt("TxtButtonDeleteAll", "Delete\nAll")
    deleteAllButton.onClicked: textInput.text = ""
}
