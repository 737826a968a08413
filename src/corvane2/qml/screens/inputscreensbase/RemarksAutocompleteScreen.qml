import QtQuick 2.15
import Tavrin.Catalogs.Models 1.0
import controls 1.0 as Controls
import inputscreens 1.0
import screens.screens 1.0
import "../../utils"

// The remark of an observation picked from or added to the operator's favourite remarks: OK
// keeps the typed text as a favourite and saves the list with this visit's deletions; Cancel
// writes nothing. A list that cannot be saved is reported.
AutocompleteScreenForm {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    property string currentText: ""
    property bool loaded: false
    property int rememberedId: -1
    readonly property alias remarks: remarksModel
    readonly property alias proxy: proxyModel

    function accept() {
        var text = textInput.text
        result = { text: text }
        remarksModel.appendToRemarks(text)
        if (!remarksModel.saveRemarks())
            messageBox.error(texts.msg("MsgRemarksNotSaved", "The favourite remarks could not be saved."),
                             texts.msg("ErrorMessageCaption", "Error"))
        if (screens)
            screens.close(true)
    }
    function cancel() {
        result = undefined
        if (screens)
            screens.close(true)
    }
    function deleteCurrent() {
        if (rememberedId < 0)
            return
        remarksModel.deleteRemark(rememberedId)
        rememberedId = -1
        textInput.text = ""
    }
    function deleteAll() {
        if (proxyModel.rowCount() === 0) {
            textInput.inputField.forceActiveFocus()
            return
        }
        proxyModel.deleteAllFilteredRemarks()
        textInput.text = ""
    }
    function init() {
        rememberedId = -1
        if (currentText !== "")
            textInput.text = currentText
        remarksModel.loadSavedRemarks()
    }
    function enter() {
        textInput.inputField.forceActiveFocus()
    }

    cacheable: false
    rememberThisScreen: false
    caption: texts.txt("TxtCaption", "OBS Remarks")


    RemarksAutocompleteModel { id: remarksModel; onRemarksLoaded: screen.loaded = true }
    RemarksProxyModel { id: proxyModel; sourceModel: remarksModel }

    Translator { id: texts; translationClassName: "Tavrin.Merivane.App.RemarksAutocompleteScreen" }
    Translator { id: cancelTexts; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    captionLabel.text: texts.txt("TxtCaptionEditRemark", "Edit Remark")
    autocompleteList.model: proxyModel
    onSelectedItemIdChanged: if (selectedItemId !== "") rememberedId = Number(selectedItemId)
    textInput.onTextChanged: {
        proxyModel.setFilterString(textInput.text)
        if (textInput.text !== selectedItemName) {
            selectedItemId = ""
            rememberedId = -1
        }
    }
    textInput.onInputAccepted: accept()
    textInput.onInputCancelled: cancel()
    okButton.text: texts.txt("TxtButtonOK", "OK")
    okButton.onClicked: accept()
    cancelButton.text: cancelTexts.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: cancel()
    deleteButton.text: texts.txt("TxtButtonDeleteCurrent", "Delete Current Remark")
    deleteButton.enabled: rememberedId >= 0
    deleteButton.onClicked: deleteCurrent()
    deleteAllButton.text: texts.txt("TxtButtonDeleteAll", "Delete All Remarks")
    deleteAllButton.onClicked: deleteAll()

    Controls.WaitingAnimation {
        anchors.centerIn: parent
        visible: !screen.loaded
    }
}
