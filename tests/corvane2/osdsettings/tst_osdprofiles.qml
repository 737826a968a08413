import QtQuick 2.15
import QtTest 1.2
import settings.osd 1.0

// The overlay profiles screen over a stand-in of the profiles model (its operations recorded),
// the stand-in profile saver and screen manager of the suite; taps are mouse clicks.
TestCase {
    id: testCase
    name: "OsdProfiles"
    when: windowShown
    width: 1280
    height: 720
    visible: true

    Component {
        id: profileComponent
        QtObject {
            property string caption
            property bool readonly: false
        }
    }
    Component {
        id: profilesComponent
        QtObject {
            property var rows: []
            property var currentProfile: null
            readonly property int currentProfileIndex: rows.indexOf(currentProfile)
            property var calls: []
            signal profileLoaded()
            function setCurrentProfileByIndex(row) {
                calls = calls.concat(["select " + row])
                currentProfile = rows[row]
                return true
            }
            function clone(row) { calls = calls.concat(["clone " + row]); return rows.length }
            function remove(row) { calls = calls.concat(["remove " + row]); return true }
        }
    }
    QtObject {
        id: waitingBox
        property bool visible: false
    }
    Component { id: screenComponent; OsdSettingsProfilesScreen { visible: true } }

    property var profiles

    function init() {
        screenManager.reset()
        OsdProfileSaver.saves = 0
        OsdProfileSaver.continues = true
        waitingBox.visible = false
        profiles = createTemporaryObject(profilesComponent, testCase)
        var rows = []
        var names = ["Velk push camera system - default", "Day", "Night"]
        for (var i = 0; i < names.length; ++i)
            rows.push(profileComponent.createObject(profiles, { caption: names[i],
                                                                readonly: i === 0 }))
        profiles.rows = rows
        profiles.currentProfile = rows[1]
    }

    function profilesScreen() {
        var screen = createTemporaryObject(screenComponent, testCase, {
            width: 1280, height: 720, profiles: profiles, profileRows: profiles.rows,
            waitingBox: waitingBox
        })
        verify(screen)
        screen.enter()
        return screen
    }
    function row(screen, index) {
        tryVerify(function() { return findChild(screen.table, "profileRow" + index) !== null },
                  2000, "row " + index + " of " + screen.table.count + ", table height "
                        + screen.table.height)
        return findChild(screen.table, "profileRow" + index)
    }

    function test_tableAndCaption() {
        var screen = profilesScreen()
        compare(screen.table.count, 3)
        compare(screen.table.currentIndex, 1)
        compare(screen.caption, "OSD Settings Profiles / Day")
        // The default profile is read-only: it can be duplicated only.
        verify(!findChild(row(screen, 0), "edit").enabled)
        verify(!findChild(row(screen, 0), "delete").enabled)
        verify(findChild(row(screen, 0), "duplicate").enabled)
        verify(findChild(screen, "profilesButton").checked)
    }

    // Another profile is loaded only after the saver's question about unsaved changes.
    function test_selectAnotherProfile() {
        var screen = profilesScreen()
        OsdProfileSaver.continues = false
        mouseClick(row(screen, 2).children[0])
        compare(OsdProfileSaver.saves, 1)
        compare(profiles.calls, [])
        OsdProfileSaver.goOn()
        compare(profiles.calls, ["select 2"])
        compare(screen.caption, "OSD Settings Profiles / Night")
        compare(screen.table.currentIndex, 2)
        verify(waitingBox.visible)
        profiles.profileLoaded()
        verify(!waitingBox.visible)
        // The current row again: nothing happens.
        mouseClick(row(screen, 2).children[0])
        compare(OsdProfileSaver.saves, 1)
        compare(profiles.calls, ["select 2"])
    }

    function test_rename_data() {
        return [
            { tag: "new name", name: "Evening", caption: "Evening" },
            { tag: "blanks around", name: "  Dusk ", caption: "Dusk" },
            { tag: "cancelled", name: undefined, caption: "Day" },
            { tag: "parent folder", name: "../x", caption: "Day" },
            { tag: "55 characters", name: "n".repeat(55), caption: "Day" },
        ]
    }
    function test_rename(data) {
        var screen = profilesScreen()
        mouseClick(findChild(row(screen, 1), "edit"))
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        compare(screenManager.lastProperties.defaultValue, "Day")
        screenManager.answer(data.name)
        compare(profiles.rows[1].caption, data.caption)
        // The read-only default is never renamed.
        screen.editName(profiles.rows[0])
        compare(screenManager.shown.length, 1)
    }

    function test_duplicateAndDelete() {
        var screen = profilesScreen()
        mouseClick(findChild(row(screen, 0), "duplicate"))
        mouseClick(findChild(row(screen, 0), "delete"))
        mouseClick(findChild(row(screen, 2), "delete"))
        compare(profiles.calls, ["clone 0", "remove 2"])
    }

    function test_leavingRunsTheSaverFirst_data() {
        return [ { tag: "home", button: "homeButton", closes: 1, shown: [] },
                 { tag: "menu", button: "menuButton", closes: 1,
                   shown: ["Velk::DashboardMenuScreen"] },
                 { tag: "back", button: "backButton", closes: 1, shown: [] },
                 { tag: "profiles button", button: "profilesButton", closes: 1, shown: [] } ]
    }
    function test_leavingRunsTheSaverFirst(data) {
        screenManager._stackView = {
            depth: 2,
            currentItem: { _key: "OsdSettings::OsdSettingsProfilesScreen" }
        }
        var screen = profilesScreen()
        OsdProfileSaver.continues = false
        mouseClick(findChild(screen.commandPanel, data.button))
        compare(OsdProfileSaver.saves, 1)
        compare(screenManager.closes, 0)
        OsdProfileSaver.goOn()
        compare(screenManager.closes, data.closes)
        compare(screenManager.shown, data.shown)
    }
}
