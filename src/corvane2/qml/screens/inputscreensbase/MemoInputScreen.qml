import QtQuick 2.15
import inputscreens 1.0
import "../../utils"

// A longer text typed in, limited in length: a change past the limit is undone at once.
MemoInputScreenForm {
    id: screen

    property string defaultText: ""
    property bool allowEmptyInput: true
    property var inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                   | Qt.ImhNoPredictiveText
    property int maxCharacters: 500

    // A text that comes in longer than the limit raises it.
    readonly property int limit: Math.max(maxCharacters, defaultText.length)
    property string _previousText: ""
    property bool _restoring: false
    readonly property bool okEnabled: allowEmptyInput || area.text.trim().length > 0

    function accept() {
        if (!okEnabled)
            return
        result = area.text
        screenManager.close(true)
    }

    function cancel() {
        screenManager.close(true)
    }

    function init() {
        _restoring = true
        area.text = defaultText
        _restoring = false
        _previousText = area.text
        if (defaultText.length > 0)
            result = defaultText
    }

    function enter() {
        area.forceActiveFocus()
    }

    cacheable: false
    rememberThisScreen: false

    Component.onCompleted: init()
    onDefaultTextChanged: init()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.MemoInputScreen" }
    Translator { id: cancelTr; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    area.inputMethodHints: inputMethodHints
    area.onTextChanged: {
        if (_restoring)
            return
        if (area.text.length > limit) {
            var rejected = area.text.length - _previousText.length
            var cursor = area.cursorPosition
            _restoring = true
            area.text = _previousText
            _restoring = false
            area.cursorPosition = Math.max(0, cursor - rejected)
            return
        }
        _previousText = area.text
    }
    area.onActiveFocusChanged: {
        if (area.activeFocus)
            Qt.inputMethod.show()
        else
            Qt.inputMethod.hide()
    }
    counter.text: area.text.length + " / " + limit
    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.enabled: okEnabled
    okButton.onClicked: accept()
    clearButton.text: tr.txt("TxtButtonClearText", "Clear\nText")
    clearButton.enabled: okEnabled
    clearButton.onClicked: area.text = ""
    cancelButton.text: cancelTr.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: cancel()
}
