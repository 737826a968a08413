import QtQuick 2.15
import Tavrin.Catalogs.Models 1.0
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0

// Quick code input: the catalog's observation codes filtered by the typed code (from its start)
// or by a word of the description; the result is the chosen catalog item id.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property string catalogId: ""
    property bool byDescription: false
    readonly property alias codeField: codeField
    readonly property alias descriptionField: descriptionField
    readonly property alias list: list

    caption: tr.txt("TxtCaption", "Quick Code Input")
    rememberThisScreen: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ObservationCodeInputScreen" }

    // Typed text is matched as text, never as a pattern.
    function _escaped(text) {
        return String(text).replace(/[.*+?^${}()|[\]\\]/g, "\\$&")
    }
    function selectedItemId() {
        if (list.currentIndex < 0 || !list.currentItem)
            return undefined
        return list.currentItem.itemId
    }
    function accept() {
        var item = selectedItemId()
        if (item === undefined)
            return
        result = item
        if (screens)
            screens.close()
    }
    function cancel() {
        result = undefined
        if (screens)
            screens.close()
    }
    function init() {
        result = undefined
        codeField.text = ""
        descriptionField.text = ""
        byDescription = false
    }
    function enter() {
        codeField.forceActiveFocus()
    }

    CatalogObservationCodeModel {
        id: codes
        catalogId: screen.catalogId
        // An empty list alone would not tell the operator why no code is offered.
        onFaildToLoadCatalog: UiMessenger.error(
                tr.txt("TxtCatalogNotLoadedCaption", "Catalog Not Loaded"),
                tr.txt("TxtCatalogNotLoaded",
                       "The catalog of this inspection could not be loaded, so no codes can be listed."))
    }
    SortFilterProxyModel {
        id: byCode
        sourceModel: codes
        filterRoleName: "modelData_ObservationCode"
        caseSensitiveFilter: false
        filterRegExp: "^" + screen._escaped(codeField.text)
    }
    SortFilterProxyModel {
        id: byText
        sourceModel: codes
        filterRoleName: "modelData_ObservationText"
        caseSensitiveFilter: false
        filterRegExp: screen._escaped(descriptionField.text)
    }

    CommandBase {
        id: okCommand
        text: tr.txt("TxtButtonOK", "OK")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        executionEnabled: list.currentIndex >= 0
        function run() { running = false; screen.accept() }
    }
    CommandBase {
        id: cancelCommand
        text: tr.txt("TxtButtonCancel", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        function run() { running = false; screen.cancel() }
    }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Column {
            parent: panel.rightPanel
            CommandButton { objectName: "okButton"; commandObject: okCommand }
            CommandButton { objectName: "emptyRight2"; enabled: false }
            CommandButton { objectName: "emptyRight3"; enabled: false }
            CommandButton { objectName: "emptyRight4"; enabled: false }
            CommandButton { objectName: "cancelButton"; commandObject: cancelCommand }
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
            Row {
                id: fields
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
                height: 60
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: tr.txt("TxtCode", "Code")
                    font.pixelSize: 20
                }
                Rectangle {
                    width: 200
                    height: 50
                    border.color: "#666666"
                    border.width: 2
                    radius: 4
                Controls.TextInput {
                    id: codeField
                    objectName: "codeField"
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    onTextChanged: if (activeFocus || text !== "") screen.byDescription = false
                    Keys.onReturnPressed: screen.accept()
                    Keys.onEnterPressed: screen.accept()
                }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: tr.txt("TxtDescription", "Description")
                    font.pixelSize: 20
                }
                Rectangle {
                    width: 380
                    height: 50
                    border.color: "#666666"
                    border.width: 2
                    radius: 4
                Controls.TextInput {
                    id: descriptionField
                    objectName: "descriptionField"
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    onTextChanged: if (activeFocus || text !== "") screen.byDescription = true
                    Keys.onReturnPressed: screen.accept()
                    Keys.onEnterPressed: screen.accept()
                }
                }
            }
            ListView {
                id: list
                objectName: "codeList"
                anchors {
                    left: parent.left; right: parent.right; top: fields.bottom; bottom: parent.bottom
                    margins: 10
                }
                clip: true
                model: screen.byDescription ? byText : byCode
                onCountChanged: if (count > 0) currentIndex = 0
                delegate: Rectangle {
                    readonly property string itemId: model.modelData_ObservationId
                    readonly property string code: model.modelData_ObservationCode
                    objectName: "codeRow" + index
                    width: list.width
                    height: 50
                    color: ListView.isCurrentItem ? design.colors.markedListItemBackground : "white"
                    Row {
                        anchors { fill: parent; leftMargin: 10 }
                        spacing: 20
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 120
                            text: model.modelData_ObservationCode
                            font.pixelSize: 20
                            font.bold: true
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.modelData_ObservationText
                            font.pixelSize: 20
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: list.currentIndex = index
                        onDoubleClicked: { list.currentIndex = index; screen.accept() }
                    }
                }
            }
        }
    }
}
