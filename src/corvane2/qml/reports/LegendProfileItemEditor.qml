import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import "../utils"
import "components"

// One legend item: its name and the values linked with it. OK hands back both; the colour stays.
ScreenBase {
    id: screen

    property string profileName: ""
    property string itemName: ""
    property var valueList: []
    property var modelList: []
    property var screens: screenManager
    readonly property alias rows: rows
    readonly property int _inputHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                       | Qt.ImhNoPredictiveText

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LegendItemProfileEditor" }

    caption: tr.txt("TxtProfilesItemEditorPageTitle", "profile item/") + itemName

    function copy(list) {
        var result = []
        if (list === undefined || list === null)
            return result
        for (var i = 0; i < list.length; ++i)
            result.push(String(list[i]))
        return result
    }

    function init() {
        valueList = copy(valueList)
        modelList = copy(modelList)
        rows.clear()
        for (var i = 0; i < valueList.length; ++i)
            rows.append({ model_label: valueList[i] })
    }

    function deinit() {
        rows.clear()
    }

    function leave() {
        if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
            waitingBox_Main.visible = false
    }

    function valueChoice(defaultValue, callback) {
        screens.show("Input::ListInputScreen", {
            caption: profileName + "->" + itemName,
            text: tr.txt("TxtSelectItemValueDescription", "Select value to be linked with legend item"),
            model: modelList,
            defaultValue: defaultValue,
            screenCallback: callback
        })
    }

    // The chosen free value and the edited one change places between the lists.
    function editValue(row) {
        valueChoice(valueList[row], function(result) {
            if (!result || result.index === undefined || result.index < 0)
                return
            var values = screen.valueList.slice()
            var free = screen.modelList.slice()
            free[result.index] = values[row]
            values[row] = String(result.text)
            screen.valueList = values
            screen.modelList = free
            rows.setProperty(row, "model_label", String(result.text))
        })
    }

    function deleteValue(row) {
        var values = valueList.slice()
        var free = modelList.slice()
        free.push(values[row])
        values.splice(row, 1)
        valueList = values
        modelList = free
        rows.remove(row)
    }

    function linkValue() {
        valueChoice("", function(result) {
            if (!result || result.index === undefined || result.index < 0)
                return
            var values = screen.valueList.slice()
            var free = screen.modelList.slice()
            values.push(String(result.text))
            free.splice(result.index, 1)
            screen.valueList = values
            screen.modelList = free
            rows.append({ model_label: String(result.text) })
        })
    }

    function editName() {
        screens.show("Input::ValueInputScreen", {
            caption: tr.txt("TxtEditProfilesItemNameCaption", "edit item name"),
            text: tr.txt("TxtEditProfilesItemNameDescription", "Items name displayed in legend"),
            defaultValue: itemName,
            inputMethodHints: _inputHints,
            screenCallback: function(name) {
                if (name !== undefined && name !== null && String(name) !== "")
                    screen.itemName = String(name)
            }
        })
    }

    ListModel { id: rows }

    CommandBase {
        id: editNameCommand
        text: tr.txt("TxtButtonAsBuiltEditName", "Edit Item Name")
        icon: typeof design !== "undefined" ? design.icons.editButton : null
        function run() { running = false; screen.editName() }
    }
    CommandBase {
        id: linkCommand
        text: tr.txt("TxtButtonAsBuiltAddNewValue", "Link New Value with Item")
        icon: typeof design !== "undefined" ? design.icons.newButton : null
        function run() { running = false; screen.linkValue() }
    }
    CommandBase {
        id: okCommand
        text: tr.txt("TxtButtonOk", "Ok")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        function run() {
            running = false
            screen.result = { label: screen.itemName, valueList: screen.valueList.slice() }
            screen.screens.close()
        }
    }
    CommandBase {
        id: cancelCommand
        text: tr.txt("TxtButtonAsBuiltCancel", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        function run() { running = false; screen.result = undefined; screen.screens.close() }
    }

    LegendCommandPanel {
        anchors.fill: parent
        tabCaption: tr.txt("TxtProfilesItemsValuesListCaption", "Values linked with Item ") + screen.itemName
        firstCommand: editNameCommand
        secondCommand: linkCommand
        okCommand: okCommand
        cancelCommand: cancelCommand

        EditSelectionList {
            id: valuesList
            objectName: "valuesList"
            anchors.fill: parent
            emptyText: tr.txt("TxtNoLinkedValues", "No values linked yet. \"Link New Value with Item\" adds one.")
            model: rows
            isSelectingOn: false
            currentIndex: -1
            onEditClicked: screen.editValue(value)
            onDeleteClicked: screen.deleteValue(value)
        }
    }
}
