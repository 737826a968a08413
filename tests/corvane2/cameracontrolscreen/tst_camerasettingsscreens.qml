import QtQuick 2.15
import QtTest 1.15
import commandobjects 1.0
import velk.design 1.0
import velk.devices.cameracontrol 1.0

// The camera settings profiles screen with its command panel, and the settings table screen,
// over the real shell controls with stand-ins for the profiles, the camera, the screen manager,
// the global commands and the screens' questions; taps are mouse clicks.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    QtObject {
        id: globalCommands
        property var runs: []
        function _ran(name) { runs = runs.concat([name]) }
        property CommandBase goToHome: CommandBase {
            function run() { globalCommands._ran("home"); running = false }
        }
        property CommandBase goBack: CommandBase {
            function run() { globalCommands._ran("back"); running = false }
        }
        property CommandBase toggleDashboardMenu: CommandBase {
            function run() { globalCommands._ran("menu"); running = false }
        }
        property CommandBase toggleHelp: CommandBase { }
    }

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
            property var currentCameraProfile: null
            property int currentCameraProfileIndex: rows.indexOf(currentCameraProfile)
            property bool changed: false
            property bool saveEnabled: false
            property var calls: []
            signal profileLoaded()
            function record(call) { calls = calls.concat([call]) }
            function isCurrentCameraProfileChanged() { return changed }
            function setCurrentCameraProfileByIndex(row) {
                record("select " + row)
                currentCameraProfile = rows[row]
                changed = false
                return true
            }
            function saveCurrentCameraProfile(caption) {
                record("save '" + caption + "'")
                changed = false
            }
            function revertCurrentCameraProfile() { record("revert"); changed = false }
            function clone(row) { record("clone row " + row); return rows.length }
            function remove(row) { record("remove " + row); return true }
        }
    }
    Component {
        id: uiComponent
        QtObject {
            property var answers: []
            property var asked: []
            function question(text, caption, callback) {
                asked = asked.concat([text])
                var yes = answers[0]
                answers = answers.slice(1)
                callback(yes)
            }
            function askName(caption, text, defaultValue, callback) { callback(undefined) }
            function showWaiting(visible) { }
            function later(milliseconds, callback) { callback() }
        }
    }
    Component {
        id: tableStandIn
        QtObject {
            property int unloads: 0
            function unloadTable() { unloads += 1 }
        }
    }
    Component {
        id: managerComponent
        QtObject {
            property var shown: []
            property int closes: 0
            property var _screens: ({})
            function show(key, args) { shown = shown.concat([key]); return {} }
            function close() { closes += 1 }
        }
    }
    Component {
        id: cameraComponent
        QtObject {
            property int autoExposureMode: 3
            property int shutterValue: 7
            property int irisValue: 4
            property int gainValue: 2
            property int whiteBalanceMode: 5
            property int rGainValue: 120
            property int bGainValue: 90
            property int exposureCompMode: 2
            property int exposureCompValue: -3
        }
    }
    Component {
        id: profilesScreenComponent
        CameraSettingsProfilesScreen { width: root.width; height: root.height; visible: true }
    }
    Component {
        id: tableScreenComponent
        CameraSettingsTableScreen { width: root.width; height: root.height; visible: true }
    }

    TestCase {
        id: testCase
        name: "CameraSettingsScreens"
        when: windowShown

        property var profiles
        property var ui
        property var manager
        property var table

        function init() {
            globalCommands.runs = []
            profiles = profilesComponent.createObject(root)
            var rows = []
            var names = ["VelkCameraSystemDefault", "Day", "Night"]
            for (var i = 0; i < names.length; ++i)
                rows.push(profileComponent.createObject(root, { caption: names[i],
                                                                readonly: i === 0 }))
            profiles.rows = rows
            profiles.currentCameraProfile = rows[1]
            ui = uiComponent.createObject(root)
            manager = managerComponent.createObject(root)
            table = tableStandIn.createObject(root)
            manager._screens = { "CameraSettings::CameraSettingsTableScreen": table }
        }

        function profilesScreen() {
            var screen = createTemporaryObject(profilesScreenComponent, root, {
                profiles: profiles, profileRows: profiles.rows, ui: ui, manager: manager
            })
            verify(screen)
            screen.enter()
            return screen
        }

        function test_table() {
            var screen = profilesScreen()
            compare(screen.table.count, 3)
            compare(screen.table.currentIndex, 1)
            compare(screen.caption, "Camera Settings / Day")
            var row = findChild(screen.table, "profileRow2")
            verify(row)
            mouseClick(row.children[0])
            compare(profiles.calls, ["select 2"])
            compare(screen.caption, "Camera Settings / Night")
            // Read-only rows offer neither edit nor delete.
            var first = findChild(screen.table, "profileRow0")
            verify(!findChild(first, "edit").enabled)
            verify(!findChild(first, "delete").enabled)
            verify(findChild(first, "duplicate").enabled)
        }

        function test_nameValidator_data() {
            return [
                { tag: "54 characters", name: "n".repeat(54), valid: true },
                { tag: "55 characters", name: "n".repeat(55), valid: false },
                { tag: "parent folder", name: "../x", valid: false },
            ]
        }
        function test_nameValidator(data) {
            var screen = profilesScreen()
            var input = Qt.createQmlObject('import QtQuick 2.15; TextInput {}', testCase)
            input.validator = screen.nameValidator
            input.text = data.name
            compare(input.acceptableInput, data.valid)
            input.destroy()
        }

        // Home, menu and back of the panel save or drop unsaved changes first, then leave, and
        // the settings table is unloaded; without changes nothing is asked.
        function test_leavingButtons_data() {
            return [
                { tag: "home, saved", button: "homeButton", run: "home", changed: true,
                  answers: [true], calls: ["save ''"] },
                { tag: "menu, dropped", button: "menuButton", run: "menu", changed: true,
                  answers: [false], calls: ["revert"] },
                { tag: "back, no changes", button: "backButton", run: "back", changed: false,
                  answers: [], calls: [] },
            ]
        }
        function test_leavingButtons(data) {
            var screen = profilesScreen()
            profiles.changed = data.changed
            ui.answers = data.answers
            mouseClick(findChild(screen, data.button))
            compare(ui.asked.length, data.changed ? 1 : 0)
            compare(profiles.calls, data.calls)
            compare(globalCommands.runs, [data.run])
            compare(table.unloads, 1)
        }

        function test_opticalSettingsClosesAfterTheCheck() {
            var screen = profilesScreen()
            var returned = false
            screen.onReturn = function() { returned = true }
            profiles.changed = true
            ui.answers = [true]
            var optical = findChild(screen, "CameraSettingsPopup")
            verify(optical.checked)
            mouseClick(optical)
            compare(ui.asked, [screen.leaveTexts.questionCurrent])
            compare(profiles.calls, ["save ''"])
            compare(manager.closes, 1)
            // The manager's close ends the screen, which tells the camera control screen.
            screen.deinit()
            verify(returned)
        }

        function test_panelButtons() {
            var screen = profilesScreen()
            // The parameter panels are on the camera control screen, under this one.
            verify(!findChild(screen, "ExposureModePopup").enabled)
            verify(!findChild(screen, "AutoWhiteBalancePopup").enabled)
            mouseClick(findChild(screen, "CameraSettingsTable"))
            compare(manager.shown, ["CameraSettings::CameraSettingsTableScreen"])
        }

        function test_settingsTable() {
            var camera = cameraComponent.createObject(root)
            var screen = createTemporaryObject(tableScreenComponent, root, {
                camera: camera, profiles: profiles
            })
            compare(screen.caption, "Camera Settings Table / Day")
            verify(!screen.tableLoaded)
            screen.enter()
            verify(screen.tableLoaded)
            var expected = {
                EXPOSURE_MODE: "Manual", SHUTTER_MANUAL_CONTROL: "7", APERTURE_MANUAL_CONTROL: "4",
                GAIN: "2", WHITE_BALANCE_MODE: "Manual", R_GAIN: "120", B_GAIN: "90",
                EXPOSURE_COMPENSATION_ON_OFF: "On", EXPOSURE_VALUE: "-3"
            }
            for (var parameter in expected) {
                var row = findChild(screen, "parameter_" + parameter)
                verify(row, parameter)
                compare(findChild(row, "value").text, expected[parameter], parameter)
            }
            // The rows follow the camera.
            camera.autoExposureMode = 0
            compare(findChild(findChild(screen, "parameter_EXPOSURE_MODE"), "value").text, "Auto")
            screen.unloadTable()
            verify(!screen.tableLoaded)
            verify(!findChild(screen, "parameter_GAIN"))
            screen.enter()
            screen.leave()
            verify(!screen.tableLoaded)
        }
    }
}
