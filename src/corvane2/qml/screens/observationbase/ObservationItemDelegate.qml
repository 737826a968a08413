import QtQuick 2.15
import QtQuick 2.15 as QQ
import Tavrin.UiTools 1.0
import controls 1.0 as Controls
import observation 1.0
import "../../utils"
import "../../observation/ObservationRowLogic.js" as Logic

// One row of the observation edit model: caption and control by the row's kind, marked when
// mandatory, red once creation was tried and the row is still missing; photo rows carry their
// preview and a delete button.
ObservationItemDelegateForm {
    id: row

    // The edit model; the row's roles come through `model` of the view.
    property var editModel: null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property bool mandatoryFilterActive: false
    property bool createClickedFirstTime: false
    property int rowIndex: index
    // The view's row data, which the controls write through.
    readonly property var rowModel: model
    property var view: ListView.view
    readonly property var inputType: model.modelData_InputType
    readonly property int kind: model.modelData_NavigationEntryType !== undefined
                                ? model.modelData_NavigationEntryType : 0
    readonly property bool isPhotoRow: model.modelData_IsPhotoParameter === true
    readonly property int photoSlot: inputType ? Logic.photoSlotOfColumn(inputType.boundColumn) : 0
    readonly property bool mandatory: Logic.isMandatory(kind, inputType)
    // Taken over on every paramChanged, and when the row is made: a row made after the model's
    // last change (scrolled into view, or over a filled entry) would otherwise show a filled
    // mandatory value in red as missing until the next change.
    property bool mandatoryValid: false
    function _takeMandatoryValid() {
        var valid = editModel ? editModel.data(editModel.index(rowIndex, 0), 262) : undefined
        mandatoryValid = valid === true
    }
    readonly property bool showsMissing: createClickedFirstTime && mandatory && !mandatoryValid
    property bool showDeleteButton: false
    readonly property var _value: model.modelData_InputValue
    readonly property int _rowHeight: 60

    signal removePhotoRequested(int slot)

    function _text(value) {
        return value === undefined || value === null ? "" : String(value)
    }
    function _refreshDeleteButton() {
        if (!isPhotoRow) {
            showDeleteButton = false
        } else if (photoSlot === 1 || photoSlot === 2) {
            showDeleteButton = editModel ? editModel.hasPhotoForSlot(photoSlot) : false
        } else {
            showDeleteButton = editModel ? editModel.isNewObservation : false
        }
    }
    function _nextCaptionEmpty() {
        if (!editModel || rowIndex + 1 >= editModel.rowCount())
            return false
        var next = editModel.data(editModel.index(rowIndex + 1, 0), Logic.Role.MenuCaption)
        return next !== undefined && next !== null && String(next) === ""
    }
    function removePhoto() {
        if (photoSlot <= 0)
            return
        if (editModel)
            editModel.clearPendingPhotoForSlot(photoSlot)
        else
            removePhotoRequested(photoSlot)
    }

    objectName: "observationRow" + index
    width: view ? view.width : 400
    readonly property int baseHeight: isPhotoRow && (photoSlot === 1 || photoSlot === 2)
                                      ? Math.round(_rowHeight * 4 / 3) : _rowHeight
    // An open list needs the room of its choices.
    readonly property bool _expanded: control.item !== null && control.item.isExpanded === true
    height: mandatoryFilterActive && !mandatory
            ? 0 : (_expanded ? Math.max(baseHeight, control.item.expandedHeight + 8) : baseHeight)
    opacity: mandatoryFilterActive && !mandatory ? 0 : 1
    clip: true
    Behavior on height { NumberAnimation { duration: 200 } }
    Behavior on opacity { NumberAnimation { duration: 200 } }
    trailingWidth: showDeleteButton ? 60 : 0

    captionBackground.color: mandatory ? design.colors.markedListItemBackground : "white"
    controlBackground.color: mandatory ? design.colors.markedListItemBackground : "white"
    // A row without caption reads as part of the row above; its mark alone would be a caption
    // of its own.
    captionText.text: _text(model.modelData_MenuCaption)
                      + (mandatory && _text(model.modelData_MenuCaption) !== "" ? " *" : "")
    captionText.font.bold: mandatory
    captionText.color: showsMissing ? "red" : "black"
    photoIcon.visible: photoSlot > 0
    photoIcon.source: design.icons.newPhoto.enabled
    separator.visible: !_nextCaptionEmpty()

    Component.onCompleted: {
        _refreshDeleteButton()
        _takeMandatoryValid()
    }

    Connections {
        target: row.editModel
        ignoreUnknownSignals: true
        function onParamChanged() { row._takeMandatoryValid() }
        function onPendingPhotoChanged() { row._refreshDeleteButton() }
        function onModelUpdated() { row._refreshDeleteButton() }
    }

    // A press anywhere makes the row current and goes on to the control.
    MouseArea {
        anchors.fill: parent
        anchors.rightMargin: row.trailingWidth + row.measurementColumnWidth
        propagateComposedEvents: true
        onPressed: {
            if (row.view)
                row.view.currentIndex = row.rowIndex
            mouse.accepted = false
        }
    }

    QQ.Loader {
        id: control
        parent: row.controlArea
        x: 0
        y: 0
        width: parent.width
        sourceComponent: {
            switch (row.kind) {
            case Logic.Kind.Menu: return menuControl
            case Logic.Kind.Input:
                if (row.isPhotoRow)
                    return photoControl
                return row.inputType && row.inputType.hasList ? listControl : textControl
            case Logic.Kind.Autocomplete: return autocompleteControl
            case Logic.Kind.Remarks:
                return row.inputType && row.inputType.hasList ? listControl : remarksControl
            }
            return textControl
        }
    }

    Component {
        id: menuControl
        Controls.ComboBox {
            id: menuCombo
            objectName: "menuCombo"
            model: row.editModel ? row.rowModel.modelData_CatalogModel : null
            textRole: "modelData_Caption"
            currentIndex: row._value === undefined || row._value === null ? -1 : Number(row._value)
            // The levels chosen so far, so that a choice leaves a trace until the next one.
            placeholderText: {
                var menu = row.rowModel.modelData_CatalogModel
                return menu && menu.chosenPath ? menu.chosenPath : ""
            }
            // Written after the combo's click is over: the model then rebuilds its rows, and
            // with them this combo.
            onItemSelected: {
                var target = row.editModel
                var at = row.rowIndex
                var choice = index
                if (row.view && row.view.menuRowToOpen !== undefined)
                    row.view.menuRowToOpen = at
                Qt.callLater(function() { target.setData(target.index(at, 0), choice, 260) })
            }
            // A category chosen on this row turns its list into the category's codes: the list
            // opens again with them, so that the entry does not stand blank until it is tapped.
            function openWhenLedHere() {
                var view = row.view
                if (!view || view.menuRowToOpen !== row.rowIndex)
                    return
                var choices = row.rowModel.modelData_CatalogModel
                var count = choices && choices.rowCount ? choices.rowCount() : 0
                var value = row.rowModel.modelData_InputValue
                view.menuRowToOpen = -1
                if (count > 1 && (value === undefined || value === null || value < 0))
                    expand()
            }
            // The rows are rebuilt with new delegates after each choice, some of them gone again
            // at once: the list opens from the delegate that stays, once the rebuilding is over.
            Timer {
                interval: 0
                running: true
                onTriggered: menuCombo.openWhenLedHere()
            }
            // A menu with one choice takes it by itself.
            Connections {
                target: row.editModel
                ignoreUnknownSignals: true
                function onModelUpdated() {
                    var choices = row.rowModel.modelData_CatalogModel
                    var count = choices && choices.rowCount ? choices.rowCount() : 0
                    var value = row.rowModel.modelData_InputValue
                    if (count === 1 && (value === undefined || value === null || value < 0))
                        row.rowModel.modelData_InputValue = 0
                }
            }
        }
    }

    Component {
        id: listControl
        Controls.ComboBox {
            id: list
            objectName: "listCombo"
            model: row.inputType && row.inputType.itemList ? row.inputType.itemList : []
            currentIndex: row._value === undefined || row._value === null ? -1 : Number(row._value)
            onItemSelected: row.rowModel.modelData_InputValue = index
            // The shown choice becomes the value; no choice is nothing to write: -1 would erase
            // a stored value that the list does not hold, and mark an untouched entry as changed.
            Component.onCompleted: if (currentIndex >= 0) row.rowModel.modelData_InputValue = currentIndex
            Connections {
                target: row.editModel
                ignoreUnknownSignals: true
                function onDataChanged(topLeft, bottomRight) {
                    if (topLeft.row > row.rowIndex || bottomRight.row < row.rowIndex)
                        return
                    var value = row.rowModel.modelData_InputValue
                    var wanted = value === undefined || value === null ? -1 : Number(value)
                    if (wanted !== list.currentIndex)
                        list.currentIndex = wanted
                }
            }
        }
    }

    Component {
        id: textControl
        Item {
            height: row.baseHeight - 8
            Controls.TextInput {
                id: textField
                objectName: "textControl"
                anchors { left: parent.left; right: unit.left; top: parent.top; bottom: parent.bottom }
                readOnly: row.rowModel.modelData_ReadOnly === true || row.isPhotoRow
                color: row.rowModel.modelData_InputValid === false ? "red" : "black"
                inputMethodHints: row.inputType && row.inputType.inputType === 3
                                  ? Qt.ImhFormattedNumbersOnly
                                  : (row.inputType && row.inputType.inputType === 2
                                     ? Qt.ImhDigitsOnly : Qt.ImhNone)
                property bool _echo: false
                Component.onCompleted: {
                    _echo = true
                    text = row._text(row._value)
                    _echo = false
                }
                onTextChanged: if (!_echo) row.rowModel.modelData_InputValue = text
                Connections {
                    target: row
                    function on_ValueChanged() {
                        var value = row._text(row._value)
                        if (value !== textField.text) {
                            textField._echo = true
                            textField.text = value
                            textField._echo = false
                        }
                    }
                }
            }
            Text {
                id: unit
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: text === "" ? 0 : implicitWidth + 8
                text: row.inputType && row.inputType.unit ? row.inputType.unit : ""
                font.pixelSize: 18
            }
        }
    }

    Component {
        id: photoControl
        Item {
            id: photoItem
            height: row.baseHeight - 8
            property string previewPath: ""
            function refresh() {
                previewPath = row.editModel && (row.photoSlot === 1 || row.photoSlot === 2)
                        ? row.editModel.photoPreviewPathForSlot(row.photoSlot) : ""
            }
            Component.onCompleted: refresh()
            // By id: in a handler "parent" is the loader's, which has no refresh.
            Connections {
                target: row.editModel
                ignoreUnknownSignals: true
                function onPendingPhotoChanged() { photoItem.refresh() }
                function onModelUpdated() { photoItem.refresh() }
            }
            UrlHelper { id: urls }
            Text {
                objectName: "photoName"
                anchors { left: parent.left; right: preview.left; verticalCenter: parent.verticalCenter }
                text: row._text(row._value)
                elide: Text.ElideMiddle
                font.pixelSize: 18
            }
            Image {
                id: preview
                objectName: "photoPreview"
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: previewPath !== "" ? height * 4 / 3 : 0
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: false
                source: previewPath !== "" ? urls.fromLocalFileCaseInsensitive(previewPath) : ""
                Controls.WaitingAnimation {
                    anchors.centerIn: parent
                    visible: preview.status === Image.Loading
                }
            }
        }
    }

    Component {
        id: autocompleteControl
        AutocompleteInput {
            objectName: "autocompleteInput"
            height: row.baseHeight - 8
            caption: row.inputType ? row._text(row.inputType.caption) : ""
            boundColumn: row.inputType ? row._text(row.inputType.boundColumn) : ""
            currentText: row._text(row._value)
            textColor: row.rowModel.modelData_InputValid === true ? "black" : "red"
            onReferenceChanged: row.rowModel.modelData_InputValue = id
            onNewAdded: row.rowModel.modelData_NewObjectKey = key
        }
    }

    Component {
        id: remarksControl
        Text {
            objectName: "remarksLabel"
            height: row.baseHeight - 8
            text: row._text(row._value)
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pixelSize: 18
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (!row.screens)
                        return
                    row.screens.show("Input::RemarksAutoCompleteScreen", {
                        currentText: row._text(row._value),
                        screenCallback: function(result) {
                            if (result && result.text !== undefined)
                                row.rowModel.modelData_InputValue = result.text
                        }
                    })
                }
            }
        }
    }

    // Shown for slot 1 or 2 with a photo, else for a new observation; a tap right after it came
    // is taken as the tap that made it come.
    Rectangle {
        id: deleteButton
        objectName: "photoDeleteButton"
        parent: row.trailingArea
        anchors.fill: parent
        visible: row.showDeleteButton
        color: "white"
        property double shownAt: 0
        onVisibleChanged: if (visible) shownAt = Date.now()
        Component.onCompleted: shownAt = Date.now()
        Image {
            anchors.centerIn: parent
            width: 40
            height: 40
            fillMode: Image.PreserveAspectFit
            source: design.icons.deleteButton.enabled
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (Date.now() - deleteButton.shownAt < 300)
                    return
                row.removePhoto()
            }
        }
    }
}
