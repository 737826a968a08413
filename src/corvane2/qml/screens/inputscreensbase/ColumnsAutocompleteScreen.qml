import QtQuick 2.15
import Tavrin.Catalogs.Models 1.0
import inputscreens 1.0
import "../../utils"

// A column name chosen from the caller's list; OK only for a name of the list, exactly.
AutocompleteScreenForm {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var itemList: []
    property string listCaption: ""
    property string pageCaption: ""
    property string currentText: ""
    readonly property alias columns: columnsModel
    readonly property alias proxy: proxyModel
    readonly property bool okEnabled: columnsModel.isCorrectColumn(textInput.text)

    function accept() {
        if (!okEnabled)
            return
        result = { text: textInput.text }
        if (screens)
            screens.close(true)
    }
    function cancel() {
        result = undefined
        if (screens)
            screens.close(true)
    }
    function init() {
        columnsModel.setColumnsList(itemList)
        if (currentText !== "")
            textInput.text = currentText
    }
    function enter() {
        textInput.inputField.forceActiveFocus()
    }

    cacheable: false
    rememberThisScreen: false
    caption: pageCaption

    Component.onCompleted: init()
    onItemListChanged: columnsModel.setColumnsList(itemList)

    ColumnAutocompleteModel { id: columnsModel }
    ColumnProxyModel { id: proxyModel; sourceModel: columnsModel }

    Translator { id: texts; translationClassName: "Tavrin.Merivane.App.RemarksAutocompleteScreen" }
    Translator { id: cancelTexts; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    captionLabel.text: listCaption
    autocompleteList.model: proxyModel
    textInput.onTextChanged: proxyModel.setFilterString(textInput.text)
    textInput.onInputAccepted: accept()
    textInput.onInputCancelled: cancel()
    okButton.text: texts.txt("TxtButtonOK", "OK")
    okButton.enabled: okEnabled
    okButton.onClicked: accept()
    cancelButton.text: cancelTexts.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: cancel()
    deleteButton.text: texts.txt("TxtButtonDelete", "Delete")
    deleteButton.onClicked: textInput.text = textInput.text.substring(0, Math.max(0, textInput.text.length - 1))
    deleteAllButton.text: texts.txt("TxtButtonDeleteAll", "Delete\nAll")
    deleteAllButton.onClicked: textInput.text = ""
}
