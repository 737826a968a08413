import QtQuick 2.15
import Tavrin.Reporting 1.0
import commandobjects 1.0
import screens.screens 1.0
import "../utils"
import "components"

// The legend items of one profile: created, edited and deleted here, stored with OK.
ScreenBase {
    id: screen

    property string currentProfileName: ""
    property var singleProfileManager: null
    property bool refreshNeeded: false
    property var screens: screenManager
    property var messageBox: MessageBox
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property alias list: list
    readonly property int _inputHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                       | Qt.ImhNoPredictiveText

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LegendProfileEditor" }

    caption: tr.txt("TxtProfileEditorPageTitle", "Legend profile/") + currentProfileName

    function deinit() {
        if (singleProfileManager)
            singleProfileManager.reset()
    }

    function leave() {
        if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
            waitingBox_Main.visible = false
    }

    function editItem(row) {
        screens.show("Reports::LegendProfileItemEditor", {
            modelList: singleProfileManager.getCurrentProfileAvailableValues(),
            valueList: singleProfileManager.getCurrentProfileItemsValuesList(row),
            profileName: currentProfileName,
            itemName: singleProfileManager.getCurrentProfileItemName(row),
            screenCallback: function(result) {
                if (result && result.label !== undefined)
                    screen.singleProfileManager.updateProfilesItem(row, result.label, result.valueList)
            }
        })
    }

    function newItem() {
        screens.show("Input::ValueInputScreen", {
            caption: currentProfileName + tr.txt("TxtNewItemCaption", "/New item editor"),
            text: tr.txt("TxtTypeNewLegendItemNameDescription", "Items name displayed in legend"),
            defaultValue: "",
            inputMethodHints: _inputHints,
            screenCallback: function(name) {
                if (name === undefined || name === null || String(name) === "")
                    return
                screen.chooseValueFor(String(name))
            }
        })
    }

    function chooseValueFor(name) {
        if (!singleProfileManager.isCorrectItemNames(name)) {
            messageBox.error(tr.msg("TxtNewItemsNameAlreadyUsedTxt", "Given Profiles Items name is alearedy used"),
                             tr.msg("TxtNewItemsNameAlreadyUsedCaption", "Profiles Items name error"))
            return
        }
        screens.show("Input::ListInputScreen", {
            caption: currentProfileName + "->" + name,
            text: tr.txt("TxtSelectItemValueDescription", "Select value to be linked with legend item"),
            // A script array: the list screen's combo box offers no entry of a string list.
            model: Array.from(singleProfileManager.getCurrentProfileAvailableValues()),
            defaultValue: "",
            screenCallback: function(result) {
                if (result && result.text !== undefined && String(result.text) !== "")
                    screen.singleProfileManager.createNewProfilesItem(name, String(result.text))
            }
        })
    }

    CommandBase {
        id: newItemCommand
        text: tr.txt("TxtButtonAddNewItem", "Create New Legend Item")
        icon: typeof design !== "undefined" ? design.icons.newButton : null
        function run() { running = false; screen.newItem() }
    }
    CommandBase {
        id: okCommand
        text: tr.txt("TxtButtonAsBuiltOk", "Ok")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        function run() {
            running = false
            screen.singleProfileManager.saveCurrentProfileSettings()
            if (screen.refreshNeeded && screen._merivane && screen._merivane.appSettings)
                screen._merivane.appSettings.legendRefresh()
            screen.screens.close()
        }
    }
    CommandBase {
        id: cancelCommand
        text: tr.txt("TxtButtonAsBuiltCancel", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        function run() { running = false; screen.screens.close() }
    }

    LegendCommandPanel {
        anchors.fill: parent
        tabCaption: tr.txt("TxtProfilesItemsCaption", "Legend items")
        secondCommand: newItemCommand
        okCommand: okCommand
        cancelCommand: cancelCommand

        EditSelectionList {
            id: list
            objectName: "itemsList"
            anchors.fill: parent
            emptyText: tr.txt("TxtNoLegendItems", "No legend items yet. \"Create New Legend Item\" adds one.")
            model: screen.singleProfileManager ? screen.singleProfileManager.profilesItems : null
            isSelectingOn: false
            currentIndex: -1
            onEditClicked: screen.editItem(value)
            onDeleteClicked: screen.singleProfileManager.deleteProfilesItem(value)
        }
    }
}
