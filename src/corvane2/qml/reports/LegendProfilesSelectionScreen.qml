import QtQuick 2.15
import Tavrin.Reporting 1.0
import commandobjects 1.0
import screens.screens 1.0
import "../utils"
import "components"

// The legend profiles of the active project's template: the current one is marked; profiles are
// deleted and new ones started here. Nothing is stored before OK.
ScreenBase {
    id: screen

    property var allLegendProfilesManager: null
    property var singleProfileManager: null
    property var screens: screenManager
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property alias list: list

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LegendProfilesManager" }

    caption: tr.txt("TxtLegendProfilesPageTitle", "As built plan legend profiles")

    function enter() {
        if (!allLegendProfilesManager)
            return
        allLegendProfilesManager.initialize()
        list.currentIndex = allLegendProfilesManager.currentProfileIndex()
    }

    function leave() {
        if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
            waitingBox_Main.visible = false
    }

    function refreshLegend() {
        if (_merivane && _merivane.appSettings)
            _merivane.appSettings.legendRefresh()
    }

    function editProfile(row) {
        var profile = allLegendProfilesManager.getProfileFromIndex(row)
        singleProfileManager.initSingleProfileHandling(profile)
        var caption = singleProfileManager.currentProfileCaption
        screens.show("Reports::LegendProfileEditor", {
            currentProfileName: caption,
            refreshNeeded: allLegendProfilesManager.getCurrentProfile() === caption,
            singleProfileManager: singleProfileManager
        })
    }

    function startNewProfile() {
        screens.show("Input::ColumnsAutocompleteScreen", {
            itemList: allLegendProfilesManager.getAvailableReferenceFields(),
            listCaption: tr.txt("TxtSelectReferencFieldCaption", "Please select reference field"),
            pageCaption: tr.txt("TxtSelectReferencFieldPageTitle", "Reference field selection"),
            screenCallback: function(result) {
                if (!result || result.text === undefined || String(result.text) === "")
                    return
                var field = String(result.text)
                screen.singleProfileManager.initNewProfileHandling(field)
                screen.allLegendProfilesManager.updateProfileToDelete(field)
                screen.screens.show("Reports::LegendProfileEditor", {
                    currentProfileName: screen.singleProfileManager.currentProfileCaption,
                    singleProfileManager: screen.singleProfileManager
                })
            }
        })
    }

    CommandBase {
        id: newProfileCommand
        text: tr.txt("TxtButtonCreateNewLegendProfile", "Create New Legend Profile")
        icon: typeof design !== "undefined" ? design.icons.newButton : null
        executionEnabled: screen.allLegendProfilesManager !== null
        function run() { running = false; screen.startNewProfile() }
    }
    CommandBase {
        id: okCommand
        text: tr.txt("TxtButtonOk", "Ok")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        function run() {
            running = false
            if (screen.allLegendProfilesManager)
                screen.allLegendProfilesManager.saveCurrentSettings()
            screen.refreshLegend()
            screen.screens.close()
        }
    }
    CommandBase {
        id: cancelCommand
        text: tr.txt("TxtButtonCancel", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        function run() { running = false; screen.screens.close() }
    }

    LegendCommandPanel {
        anchors.fill: parent
        tabCaption: tr.txt("TxtLegendProfilesCaption", "Profiles")
        secondCommand: newProfileCommand
        okCommand: okCommand
        cancelCommand: cancelCommand

        EditSelectionList {
            id: list
            objectName: "profilesList"
            anchors.fill: parent
            emptyText: tr.txt("TxtNoLegendProfiles", "No legend profiles yet. \"Create New Legend Profile\" starts one.")
            model: screen.allLegendProfilesManager ? screen.allLegendProfilesManager.profiles : null
            isSelectingOn: true
            onNewValueSelected: screen.allLegendProfilesManager.setNewProfile(value)
            onEditClicked: screen.editProfile(value)
            onDeleteClicked: {
                screen.allLegendProfilesManager.deleteProfile(value)
                list.currentIndex = screen.allLegendProfilesManager.currentProfileIndex()
            }
        }
    }
}
