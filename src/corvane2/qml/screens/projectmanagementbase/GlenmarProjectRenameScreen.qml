import QtQuick 2.15
import inputscreens 1.0
import "../../utils"

// The three parts of a Glenmar project's name, each checked as it is typed. OK hands back the
// three texts; Cancel hands back nothing.
GlenmarProjectRenameScreenForm {
    id: screen

    property string currentPrefix: ""
    property string currentMiddle: ""
    property string currentSuffix: ""
    property string rootProjectPath: ""
    property var screens: screenManager
    readonly property var databaseManager: typeof merivane !== "undefined" && merivane
                                           ? merivane.databaseManager : null
    property bool prefixValid: true
    property bool middleValid: true
    property bool suffixValid: true

    readonly property var _texts: [prefixInput.text.trim(), middleInput.text.trim(),
                                   suffixInput.text.trim()]
    readonly property bool okEnabled: {
        var current = [currentPrefix, currentMiddle, currentSuffix]
        var changed = false
        for (var i = 0; i < 3; ++i) {
            if (_texts[i] === "" || _texts[i].indexOf("_") >= 0)
                return false
            if (_texts[i] !== current[i])
                changed = true
        }
        return changed && prefixValid && middleValid && suffixValid
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.GlenmarProjectRenameScreen" }

    cacheable: false
    rememberThisScreen: false

    function valid(field, text) {
        if (rootProjectPath === "" || !databaseManager)
            return true
        return databaseManager.validateGlenmarField(field, text, rootProjectPath, currentSuffix,
                                                    prefixInput.text, middleInput.text,
                                                    suffixInput.text)
    }
    function validatePrefix() { prefixValid = valid("GlenmarPrefix", prefixInput.text) }
    function validateMiddle() { middleValid = valid("GlenmarMiddle", middleInput.text) }
    function validateSuffix() { suffixValid = valid("GlenmarSuffix", suffixInput.text) }

    function acceptAction() {
        if (!okEnabled)
            return
        result = { newPrefix: prefixInput.text, newMiddle: middleInput.text,
                   newSuffix: suffixInput.text }
        screens.close(true)
    }
    function cancelAction() {
        result = undefined
        screens.close(true)
    }

    function enter() {
        prefixInput.text = currentPrefix
        middleInput.text = currentMiddle
        suffixInput.text = currentSuffix
        prefixInput.forceActiveFocus()
        if (prefixInput.selectAll)
            prefixInput.selectAll()
    }

    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.enabled: okEnabled
    okButton.onClicked: acceptAction()
    cancelButton.text: tr.txt("TxtButtonCancel", "Cancel")
    cancelButton.onClicked: cancelAction()
}
