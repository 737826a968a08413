import QtQuick 2.15
import inputscreens 1.0
import "../../utils"
import "GlenmarRenameLogic.js" as Logic

// Renames a customer-variant project: postal code, address and project name, each checked by
// the project field validation as it is typed. The result holds the three new parts.
GlenmarProjectRenameScreenForm {
    id: glenmarRenameController

    property string currentPrefix: ""
    property string currentMiddle: ""
    property string currentSuffix: ""
    property string rootProjectPath: ""
    property bool prefixValid: true
    property bool middleValid: true
    property bool suffixValid: true
    // The field check; the database manager's unless a test hands in its own.
    property var fieldValidator: typeof merivane !== "undefined" && merivane
                                 ? merivane.databaseManager : null
    readonly property bool okEnabled: Logic.canAccept(
                                          [prefixInput.text, middleInput.text, suffixInput.text],
                                          [currentPrefix, currentMiddle, currentSuffix],
                                          [prefixValid, middleValid, suffixValid])

    controller: glenmarRenameController
    cacheable: false
    rememberThisScreen: false

    function _valid(column, text) {
        if (rootProjectPath === "" || !fieldValidator)
            return true
        return fieldValidator.validateGlenmarField(column, text, rootProjectPath, currentSuffix,
                                                   prefixInput.text, middleInput.text,
                                                   suffixInput.text)
    }
    // A part's check judges the whole name: an edit of one part can make the others' verdict
    // stale (a name taken until the suffix changed), so every part is checked again.
    function validateParts() {
        prefixValid = _valid("GlenmarPrefix", prefixInput.text)
        middleValid = _valid("GlenmarMiddle", middleInput.text)
        suffixValid = _valid("GlenmarSuffix", suffixInput.text)
    }
    function validatePrefix() { validateParts() }
    function validateMiddle() { validateParts() }
    function validateSuffix() { validateParts() }

    function acceptAction() {
        if (!okEnabled)
            return
        result = { newPrefix: prefixInput.text.trim(), newMiddle: middleInput.text.trim(),
                   newSuffix: suffixInput.text.trim() }
        screenManager.close(true)
    }
    function cancelAction() {
        result = undefined
        screenManager.close(true)
    }

    // The operator starts on the postal code, ready to type over it; once the screen stands,
    // since a screen not shown yet takes no focus.
    function enter() {
        Qt.callLater(function() {
            prefixInput.forceActiveFocus()
            prefixInput.selectAll()
        })
    }

    function init() {
        prefixInput.text = currentPrefix
        // A name not of three parts keeps the form's suggested address.
        if (currentMiddle !== "")
            middleInput.text = currentMiddle
        suffixInput.text = currentSuffix
        validateParts()
    }

    Translator { id: texts; translationClassName: "Tavrin.Merivane.App.GlenmarProjectRenameScreen" }
    Translator { id: cancelTexts; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    caption: texts.txt("TxtCaption", "Rename Project")
    okButton.text: texts.txt("TxtButtonOK", "OK")
    okButton.enabled: okEnabled
    okButton.onClicked: acceptAction()
    cancelButton.text: cancelTexts.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: cancelAction()
}
