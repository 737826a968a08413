import QtQuick 2.15
import Tavrin.Shared.Validation 1.0 as Validation
import inputscreens 1.0
import "../../utils"

// One value typed in. Without a validator of the caller's, two limits give an integer validator
// for millimetres and milliseconds and a decimal one for any other unit. The value is handed back
// as typed; Cancel hands back the default value, or nothing with cancelGivesNothing. Text the
// validator or the mask finds incomplete is no value: OK keeps the screen open and marks it red.
ValueInputScreenForm {
    id: screen

    property string text: ""
    property var defaultValue
    property string defaultUnit: ""
    property var minimumValue
    property var maximumValue
    // A validator item, or a regular expression the typed text must match.
    property var validator: null
    // TextInput.Password for secrets: they are never shown as typed.
    property int echoMode: TextInput.Normal
    property var inputMethodHints
    property string inputMask: ""
    property bool allowEmptyInput: true
    // Cancel hands back nothing instead of the default value: for callers that act on any value.
    property bool cancelGivesNothing: false

    readonly property bool hasLimits: given(minimumValue) && given(maximumValue)
    readonly property bool integerUnit: defaultUnit === "mm" || defaultUnit === "ms"
    readonly property bool validatorIsExpression: validator instanceof RegExp
    readonly property var activeValidator: validator ? (validatorIsExpression ? expressionValidator
                                                                              : validator)
                                                     : !hasLimits ? null
                                                     : integerUnit ? integerValidator
                                                                   : decimalValidator
    readonly property int textHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                     | Qt.ImhNoPredictiveText
    readonly property int numberHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                       | Qt.ImhFormattedNumbersOnly
    readonly property bool okEnabled: allowEmptyInput || input.text.replace(/\s/g, "").length > 0
    // Callers take any text handed back as the value ("-" read as 0, "60" past a top of 50), so
    // incomplete text is refused here; an empty text stays an answer where one is allowed.
    readonly property bool textComplete: input.inputField.acceptableInput
                                         || (allowEmptyInput && input.text.length === 0)
    // OK was refused for the text shown; typing clears the mark.
    property bool refused: false

    function given(value) {
        return value !== undefined && value !== null && value !== ""
    }

    function accept() {
        if (!okEnabled)
            return
        if (!textComplete) {
            refused = true
            // Back to the text (the OK button took the focus), to be typed whole.
            input.inputField.forceActiveFocus()
            return
        }
        result = input.text
        screenManager.close(true)
    }

    function cancel() {
        if (cancelGivesNothing)
            result = undefined
        screenManager.close(true)
    }

    function enter() {
        refused = false
        if (given(defaultValue)) {
            input.text = String(defaultValue)
            result = String(defaultValue)
        }
        input.inputField.forceActiveFocus()
        input.selectAll()
    }

    cacheable: false
    rememberThisScreen: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ValueInputScreen" }
    Translator { id: cancelTr; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    RegularExpressionValidator {
        id: expressionValidator
        regularExpression: screen.validatorIsExpression ? screen.validator : /.*/
    }
    IntValidator {
        id: integerValidator
        bottom: screen.hasLimits ? screen.minimumValue : 0
        top: screen.hasLimits ? screen.maximumValue : 0
    }
    Validation.DoubleValidator {
        id: decimalValidator
        bottom: screen.hasLimits ? screen.minimumValue : 0
        top: screen.hasLimits ? screen.maximumValue : 0
        notation: DoubleValidator.StandardNotation
    }

    label.text: text
    label.unit: defaultUnit
    input.unit: defaultUnit
    input.text: given(defaultValue) ? String(defaultValue) : ""
    input.validator: activeValidator
    input.echoMode: echoMode
    input.inputMask: inputMask
    input.inputMethodHints: inputMethodHints !== undefined ? inputMethodHints
                            : activeValidator ? numberHints : textHints
    input.textColor: refused ? "red" : input.enabled ? design.colors.activeTableText
                                                     : design.colors.inactiveTableText
    input.onTextChanged: refused = false
    input.onInputAccepted: accept()
    input.onInputCancelled: cancel()
    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.enabled: okEnabled
    okButton.onClicked: accept()
    cancelButton.text: cancelTr.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: cancel()
}
