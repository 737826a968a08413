import QtQuick 2.15
import QtTest 1.15
import Tavrin.Reporting 1.0
import velk.commands 1.0
import velk.design 1.0

// The legend profile screens over the real managers of a builder and the fixture project's
// template, through a stand-in screen stack: a new profile with one item, made current, reaches
// the plan's legend.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }

    StandInScreens { id: screenManager; anchors.fill: parent }
    // The main window's waiting box, found by the screens under the same name.
    Item { id: waitingBox_Main; visible: false }
    QtObject {
        id: boxes
        property var shown: []
        function error(text, caption) { var list = shown; list.push(caption); shown = list }
    }

    LegendProfilesManagerBuilder { id: builder }
    AsBuiltPlanModel {
        id: plan
        extendedList: true
        legendProfilesManager: builder.allLegendProfilesManager
    }

    TestCase {
        name: "LegendScreens"
        when: windowShown

        function labels() {
            var list = []
            for (var row = 0; row < plan.rowCount(); ++row)
                list.push(String(plan.data(plan.index(row, 0), AsBuiltPlanModel.RoleLabel)))
            return list
        }

        function test_newProfileReachesThePlanLegend() {
            plan.loadRecordsData()
            var manager = builder.allLegendProfilesManager
            var single = builder.singleProfileManager
            var selection = screenManager.show("Reports::LegendProfilesSelectionScreen", {
                allLegendProfilesManager: manager,
                singleProfileManager: single
            })
            verify(selection)
            var fields = manager.getAvailableReferenceFields()
            verify(fields.length > 0)
            var before = selection.list.view.count
            screenManager.answers = { "Input::ColumnsAutocompleteScreen": { text: fields[0] } }
            mouseClick(findChild(selection, "leftButton2"))
            compare(screenManager.topScreen.caption.indexOf("Legend profile/"), 0)
            var editor = screenManager.topScreen
            var values = single.getCurrentProfileAvailableValues()
            verify(values.length > 0)
            screenManager.answers = {
                "Input::ValueInputScreen": "Plastic pipes",
                "Input::ListInputScreen": { index: 0, text: values[0] }
            }
            editor.messageBox = boxes
            mouseClick(findChild(editor, "leftButton2"))
            compare(editor.list.view.count, 1)
            // The same name again is refused before any value is offered.
            var offered = screenManager.shown.length
            mouseClick(findChild(editor, "leftButton2"))
            compare(boxes.shown, ["Profiles Items name error"])
            compare(screenManager.shown.length, offered + 1)
            compare(editor.list.view.count, 1)

            mouseClick(findChild(editor, "okButton"))
            compare(screenManager.topScreen, selection)
            compare(selection.list.view.count, before + 1)
            // Made current and confirmed: stored, and the plan's legend follows.
            var row = selection.list.view.count - 1
            selection.list.currentIndex = -1
            var delegate = selection.list.view.itemAtIndex(row)
            verify(delegate)
            mouseClick(findChild(delegate, "nameArea"))
            compare(manager.getCurrentProfile(), manager.getProfileFromIndex(row))
            mouseClick(findChild(selection, "okButton"))
            compare(screenManager.screens.length, 0)
            tryVerify(function() { return labels().indexOf("Plastic pipes") >= 0 }, 5000)
        }

        function test_itemEditorSwapsValues() {
            var editor = screenManager.show("Reports::LegendProfileItemEditor", {
                profileName: "P", itemName: "Item", valueList: ["a", "b"], modelList: ["c", "d"],
                screenCallback: function(result) { editorResult = result }
            })
            compare(editor.rows.count, 2)
            screenManager.answers = { "Input::ListInputScreen": { index: 1, text: "d" } }
            editor.editValue(0)
            compare(editor.valueList, ["d", "b"])
            compare(editor.modelList, ["c", "a"])
            compare(editor.rows.get(0).model_label, "d")
            editor.deleteValue(1)
            compare(editor.valueList, ["d"])
            compare(editor.modelList, ["c", "a", "b"])
            screenManager.answers = { "Input::ListInputScreen": { index: 0, text: "c" },
                              "Input::ValueInputScreen": "Renamed" }
            editor.linkValue()
            compare(editor.valueList, ["d", "c"])
            compare(editor.modelList, ["a", "b"])
            mouseClick(findChild(editor, "leftButton1"))
            compare(editor.itemName, "Renamed")
            mouseClick(findChild(editor, "okButton"))
            compare(editorResult.label, "Renamed")
            compare(editorResult.valueList, ["d", "c"])
        }

        // The stored current profile is marked on entry, and only it; deleting the marked row
        // leaves none marked and "Ok" stores the deletion with an empty current profile.
        function test_selectionMarksTheStoredCurrentProfile() {
            var manager = builder.allLegendProfilesManager
            var single = builder.singleProfileManager
            createdProfiles = addProfiles(2)
            verify(manager.profiles.rowCount() >= 1)
            var last = manager.profiles.rowCount() - 1
            manager.setNewProfile("")
            manager.saveCurrentSettings()

            var selection = screenManager.show("Reports::LegendProfilesSelectionScreen", {
                allLegendProfilesManager: manager,
                singleProfileManager: single
            })
            waitForRendering(selection)
            compare(selection.list.view.currentIndex, -1)
            mouseClick(findChild(selection, "okButton"))
            compare(manager.getCurrentProfile(), "")

            var marked = manager.getProfileFromIndex(last)
            manager.setNewProfile(marked)
            manager.saveCurrentSettings()
            selection = screenManager.show("Reports::LegendProfilesSelectionScreen", {
                allLegendProfilesManager: manager,
                singleProfileManager: single
            })
            waitForRendering(selection)
            compare(selection.list.view.currentIndex, last)

            var delegate = selection.list.view.itemAtIndex(last)
            verify(delegate)
            mouseClick(findChild(delegate, "deleteIcon"))
            waitForRendering(selection)
            compare(selection.list.view.currentIndex, -1)
            mouseClick(findChild(selection, "okButton"))
            compare(screenManager.screens.length, 0)
            manager.reset()
            manager.initialize()
            compare(manager.getCurrentProfile(), "")
            for (var row = 0; row < manager.profiles.rowCount(); ++row)
                verify(manager.getProfileFromIndex(row) !== marked)
        }

        // What a test made is gone before the next one, also when it failed half-way.
        property var createdProfiles: []
        function cleanup() {
            while (screenManager.screens.length > 0)
                screenManager.close()
            dropProfiles(createdProfiles)
            createdProfiles = []
        }

        // Profiles for free reference fields until the list holds the wanted number; answers
        // the names made.
        function addProfiles(wanted) {
            var manager = builder.allLegendProfilesManager
            var single = builder.singleProfileManager
            var created = []
            manager.initialize()
            // Past the template's reference fields, profiles of names that are none.
            var names = manager.getAvailableReferenceFields()
            for (var spare = 1; spare <= wanted; ++spare)
                names.push("Spare profile " + spare)
            for (var f = 0; f < names.length && manager.profiles.rowCount() < wanted; ++f) {
                single.initNewProfileHandling(names[f])
                single.saveCurrentProfileSettings()
                single.reset()
                created.push(names[f])
                manager.initialize()
            }
            return created
        }

        function dropProfiles(names) {
            var manager = builder.allLegendProfilesManager
            manager.initialize()
            for (var n = 0; n < names.length; ++n) {
                for (var row = 0; row < manager.profiles.rowCount(); ++row) {
                    if (manager.getProfileFromIndex(row) === names[n]) {
                        manager.deleteProfile(row)
                        break
                    }
                }
            }
            manager.setNewProfile("")
            manager.saveCurrentSettings()
            manager.initialize()
        }

        SignalSpy { id: refreshes; target: appSettingsStore; signalName: "legendRefresh" }

        // Storing the current profile from its editor redraws the plan's legend; storing another
        // profile does not.
        function test_editorRefreshesOnlyForTheCurrentProfile() {
            var manager = builder.allLegendProfilesManager
            var single = builder.singleProfileManager
            createdProfiles = addProfiles(2)
            var count = manager.profiles.rowCount()
            compare(count, 2)
            manager.setNewProfile(manager.getProfileFromIndex(0))
            var selection = screenManager.show("Reports::LegendProfilesSelectionScreen", {
                allLegendProfilesManager: manager,
                singleProfileManager: single
            })
            for (var row = 0; row < Math.min(count, 2); ++row) {
                refreshes.clear()
                var delegate = selection.list.view.itemAtIndex(row)
                verify(delegate)
                mouseClick(findChild(delegate, "editIcon"))
                var editor = screenManager.topScreen
                compare(editor.currentProfileName, manager.getProfileFromIndex(row))
                mouseClick(findChild(editor, "okButton"))
                compare(screenManager.topScreen, selection)
                compare(refreshes.count, row === 0 ? 1 : 0)
            }
            mouseClick(findChild(selection, "cancelButton"))
            compare(screenManager.screens.length, 0)
        }

        // Cancelling the item editor leaves the item as it was, also after its name and values
        // were changed there; confirming it stores the new name.
        function test_itemEditorCancelKeepsTheItem() {
            var single = builder.singleProfileManager
            createdProfiles = ["Spare profile items"]
            single.initNewProfileHandling("Spare profile items")
            single.createNewProfilesItem("Pipes", "Concrete")
            single.saveCurrentProfileSettings()
            single.reset()
            single.initSingleProfileHandling("Spare profile items")
            var editor = screenManager.show("Reports::LegendProfileEditor", {
                currentProfileName: single.currentProfileCaption,
                singleProfileManager: single
            })
            var row = editor.list.view.itemAtIndex(0)
            verify(row)
            mouseClick(findChild(row, "editIcon"))
            var itemEditor = screenManager.topScreen
            compare(itemEditor.itemName, "Pipes")
            screenManager.answers = { "Input::ValueInputScreen": "Renamed" }
            mouseClick(findChild(itemEditor, "leftButton1"))
            itemEditor.deleteValue(0)
            mouseClick(findChild(itemEditor, "cancelButton"))
            compare(screenManager.topScreen, editor)
            compare(single.getCurrentProfileItemName(0), "Pipes")
            compare(single.getCurrentProfileItemsValuesList(0), ["Concrete"])

            mouseClick(findChild(editor.list.view.itemAtIndex(0), "editIcon"))
            itemEditor = screenManager.topScreen
            mouseClick(findChild(itemEditor, "leftButton1"))
            mouseClick(findChild(itemEditor, "okButton"))
            compare(single.getCurrentProfileItemName(0), "Renamed")
            compare(single.getCurrentProfileItemsValuesList(0), ["Concrete"])
            mouseClick(findChild(editor, "okButton"))
            compare(screenManager.screens.length, 0)
            single.initSingleProfileHandling("Spare profile items")
            compare(single.getCurrentProfileItemName(0), "Renamed")
            single.reset()
        }

        function test_leavingHidesTheWaitingBox_data() {
            return [
                { tag: "profiles", key: "Reports::LegendProfilesSelectionScreen" },
                { tag: "profile editor", key: "Reports::LegendProfileEditor" },
                { tag: "item editor", key: "Reports::LegendProfileItemEditor" }
            ]
        }

        function test_leavingHidesTheWaitingBox(data) {
            var screen = screenManager.show(data.key, {
                allLegendProfilesManager: builder.allLegendProfilesManager,
                singleProfileManager: builder.singleProfileManager
            })
            verify(screen)
            // Shown by a menu command while the screen opens, and left standing over it.
            waitingBox_Main.visible = true
            screenManager.close()
            compare(screenManager.screens.length, 0)
            verify(!waitingBox_Main.visible)
        }

        property var editorResult: null
    }
}
