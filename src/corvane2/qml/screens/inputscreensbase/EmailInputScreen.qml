import QtQuick 2.15
import controls 1.0 as ShellControls
import inputscreens 1.0
import utils 1.0 as ShellUtils
import velk.controls 1.0 as Controls
import "../../utils"

// A receiver address with the share options: whether the share is downloadable and until
// when. OK keeps the screen open and marks the address red while it is no e-mail address.
ValueInputScreenForm {
    id: screen

    readonly property var addressPattern: /^\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$/
    property alias addressInput: addressInput
    property alias downloadable: downloadableBox
    property alias endDate: dateInput
    property bool addressRefused: false

    function accept() {
        if (!addressPattern.test(addressInput.text)) {
            addressRefused = true
            return
        }
        result = { email: addressInput.text, downloadable: downloadableBox.checked,
                   endDate: dateInput.currentDate ? dateInput.currentDate : "" }
        screenManager.close(true)
    }

    function enter() {
        addressInput.inputField.forceActiveFocus()
    }

    singleRow: false
    rowHeight: 60
    cacheable: false
    rememberThisScreen: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.EmailInputScreen" }
    Translator { id: cancelTr; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    component OptionRow: Item {
        property alias labelText: optionLabel.text
        default property alias content: optionContent.data
        width: screen.rowArea.width
        height: screen.rowHeight
        Controls.DialogLabel {
            id: optionLabel
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: parent.width / 2 - 16
        }
        Row {
            id: optionContent
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: parent.width / 2 - 16
            spacing: 8
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
    }

    // One column in the row area: rows each given the row area as parent came in reverse order.
    Column {
        parent: screen.rowArea
        width: screen.rowArea.width

        OptionRow {
            labelText: tr.txt("RecvEmailAddress", "Receiver e-mail address")
            Controls.DialogTextInput {
                id: addressInput
                objectName: "addressInput"
                width: parent.width
                textColor: screen.addressRefused ? "red" : "black"
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
                                  | Qt.ImhEmailCharactersOnly
                onTextChanged: screen.addressRefused = false
                // Enter only puts the keyboard away; the address is confirmed with OK.
                onInputAccepted: Qt.inputMethod.hide()
                onInputCancelled: screenManager.close(true)
            }
        }
        OptionRow {
            labelText: tr.txt("TxtDownloadable", "Downloadable")
            ShellControls.CheckBox { id: downloadableBox; objectName: "downloadableBox"; checked: false }
        }
        OptionRow {
            labelText: tr.txt("TxtEndDate", "End Date")
            ShellUtils.DateInput {
                id: dateInput
                objectName: "endDateInput"
                width: parent.width - 72
                height: 40
                displayFormat: "dd.MM.yyyy"
            }
            // A command button draws its raster-sized face whatever its size: a text button fits.
            Controls.SimpleButton {
                objectName: "resetDateButton"
                btnWidth: 64
                btnHeight: 40
                surroundRegionColor: design.colors.backgroundClearGrey
                text: tr.txt("TxtButtonReset", "Reset")
                // The word shrinks to the narrow button instead of being cut.
                btnText.fontSizeMode: Text.Fit
                btnText.minimumPixelSize: 10
                runfunction: function() { dateInput.currentDate = undefined }
            }
        }
    }

    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.onClicked: accept()
    cancelButton.text: cancelTr.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: screenManager.close(true)
}
