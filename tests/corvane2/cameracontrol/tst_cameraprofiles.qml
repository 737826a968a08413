import QtQuick 2.15
import QtTest 1.2
import velk.devices.cameracontrol 1.0
import velk.controls 1.0
import velk.design 1.0
import commandobjects 1.0
import "../../../src/corvane2/qml/velk/devices/cameracontrol/CameraProfilesLogic.js" as Logic
import "../fakes/InputScreenAnswer.js" as InputScreenAnswer

// The camera profile screens' decisions over stand-ins for "CameraProfiles" and "Velk": the
// questions on unsaved changes, saving a read-only profile under a new name, name checks.
TestCase {
    id: testCase
    name: "CameraProfiles"
    when: windowShown
    width: 1280
    height: 720
    visible: true

    // The input screen's buttons take their looks from the design; its command column offers
    // no navigation here.
    Design { id: design }
    QtObject {
        id: globalCommands
        property var goToHome: CommandBase { executionEnabled: false }
        property var toggleDashboardMenu: CommandBase { executionEnabled: false }
        property var goBack: CommandBase { executionEnabled: false }
        property var toggleHelp: CommandBase { executionEnabled: false }
    }

    Component {
        id: profileComponent
        QtObject {
            property string caption
            property bool readonly: false
            property int saves: 0
            property bool writeFails: false
            function save() { saves += 1; return !writeFails }
            property bool renameFails: false
            function rename(name) {
                if (renameFails)
                    return false
                caption = name
                return true
            }
        }
    }

    // The profiles model's operations, recorded.
    Component {
        id: profilesComponent
        QtObject {
            property var rows: []
            property var currentCameraProfile: null
            property int currentCameraProfileIndex: rows.indexOf(currentCameraProfile)
            property bool changed: false
            property bool saveEnabled: false
            property var calls: []
            // A copy that cannot be saved: the model makes none.
            property bool copiesFail: false
            // A file that cannot be written: the model keeps the edits pending.
            property bool savesFail: false
            signal profileLoaded()
            function record(call) { calls = calls.concat([call]) }
            function isCurrentCameraProfileChanged() { return changed }
            function setCurrentCameraProfileByIndex(row) {
                record("select " + row)
                currentCameraProfile = rows[row]
                changed = false
                return true
            }
            function setCurrentCameraProfile(profile) {
                record("current " + profile.caption)
                currentCameraProfile = profile
                changed = false
                return true
            }
            function saveCurrentCameraProfile(caption) {
                record("save '" + caption + "'")
                changed = savesFail && changed
            }
            function revertCurrentCameraProfile() { record("revert"); changed = false }
            function clone(profile, name) {
                if (typeof profile === "number") {
                    record("clone row " + profile)
                    return copiesFail ? -1 : rows.length
                }
                record("clone " + profile.caption + " as " + name)
                if (copiesFail)
                    return null
                var copy = profileComponent.createObject(testCase, { caption: name,
                                                                     writeFails: savesFail })
                rows = rows.concat([copy])
                return copy
            }
            function applyChanges(profile) { record("apply " + profile.caption); return profile }
            function remove(row) { record("remove " + row); return true }
            function setCameraParameter(name, value) { record(name + "=" + value); return true }
        }
    }

    // Answers the screens' questions from a script.
    Component {
        id: uiComponent
        QtObject {
            property var answers: []
            property var names: []
            property var asked: []
            property var waiting: []
            function question(text, caption, callback) {
                asked = asked.concat([text])
                var yes = answers[0]
                answers = answers.slice(1)
                callback(yes)
            }
            function askName(caption, text, defaultValue, callback) {
                asked = asked.concat([caption + ": " + defaultValue])
                var name = names[0]
                names = names.slice(1)
                callback(name)
            }
            property var errors: []
            function error(text, caption) { errors = errors.concat([caption + ": " + text]) }
            function showWaiting(visible) { waiting = waiting.concat([visible]) }
            function later(milliseconds, callback) { callback() }
        }
    }

    property var texts: ({ questionDefault: "default?", questionCurrent: "current?",
                           caption: "Profile saving", inputCaption: "Input Form",
                           inputText: "Name:", copyFailed: "not copied",
                           saveFailed: "not saved", renameFailed: "not renamed" })

    function makeProfiles(readOnlyCurrent) {
        var profiles = createTemporaryObject(profilesComponent, testCase)
        var rows = []
        var names = ["VelkCameraSystemDefault", "Day", "Night"]
        for (var i = 0; i < names.length; ++i)
            rows.push(profileComponent.createObject(testCase, { caption: names[i],
                                                                 readonly: i === 0 }))
        profiles.rows = rows
        profiles.currentCameraProfile = rows[readOnlyCurrent ? 0 : 1]
        return profiles
    }

    function makeUi(answers, names) {
        return createTemporaryObject(uiComponent, testCase, { answers: answers || [],
                                                              names: names || [] })
    }

    // A copy the model could not make is told; the operator's answer is not lost silently.
    function test_failedCopyIsTold_data() {
        return [
            { tag: "copy of a row", run: function(profiles, ui) { Logic.duplicate(profiles, 2, ui, texts) },
              calls: ["clone row 2"] },
            { tag: "saving the default under a name", readOnly: true, answers: [true], names: ["Mine"],
              run: function(profiles, ui) { Logic.selectRow(profiles, 2, ui, texts) },
              calls: ["clone VelkCameraSystemDefault as Mine", "select 2"] },
            { tag: "saving on leaving", readOnly: true, answers: [true], names: ["Mine"],
              run: function(profiles, ui) { Logic.saveOnLeave(profiles, ui, texts, function() {}) },
              calls: ["clone VelkCameraSystemDefault as Mine", "revert"] }
        ]
    }
    function test_failedCopyIsTold(data) {
        var profiles = makeProfiles(data.readOnly === true)
        profiles.changed = data.readOnly === true
        profiles.copiesFail = true
        var ui = makeUi(data.answers, data.names)
        data.run(profiles, ui)
        compare(profiles.calls, data.calls)
        compare(ui.errors, ["Profile saving: not copied"])
    }

    // A profile file that cannot be written is told; a selection then keeps the current profile
    // with its edits, which switching would drop.
    function test_failedSaveIsTold_data() {
        return [
            { tag: "selecting, writable", readOnly: false, answers: [true], names: [],
              select: true, calls: ["save ''"], current: "Day", stayed: true },
            { tag: "leaving, writable", readOnly: false, answers: [true], names: [],
              select: false, calls: ["save ''"], current: "Day", left: true },
            { tag: "selecting, copy of the default", readOnly: true, answers: [true],
              names: ["Mine"], select: true,
              calls: ["clone VelkCameraSystemDefault as Mine", "apply Mine", "select 2"],
              current: "Night" },
            { tag: "leaving, copy of the default", readOnly: true, answers: [true],
              names: ["Mine"], select: false,
              calls: ["clone VelkCameraSystemDefault as Mine", "apply Mine", "revert"],
              current: "VelkCameraSystemDefault", left: true }
        ]
    }
    function test_failedSaveIsTold(data) {
        var profiles = makeProfiles(data.readOnly)
        profiles.changed = true
        profiles.savesFail = true
        var ui = makeUi(data.answers, data.names)
        var stayed = false
        var left = false
        if (data.select)
            Logic.selectRow(profiles, 2, ui, texts, function() { stayed = true })
        else
            Logic.saveOnLeave(profiles, ui, texts, function() { left = true })
        compare(profiles.calls, data.calls)
        compare(ui.errors, ["Profile saving: not saved"])
        compare(profiles.currentCameraProfile.caption, data.current)
        compare(stayed, data.stayed === true)
        compare(left, data.left === true)
    }

    function test_selectWithoutChangesAsksNothing() {
        var profiles = makeProfiles(false)
        var ui = makeUi()
        Logic.selectRow(profiles, 1, ui, texts) // the current row
        compare(profiles.calls, [])
        Logic.selectRow(profiles, 2, ui, texts)
        compare(ui.asked, [])
        compare(ui.waiting, [true])
        compare(profiles.calls, ["select 2"])
    }

    function test_unsavedChangesQuestion_data() {
        return [
            { tag: "writable, yes", readOnly: false, answers: [true], names: [],
              asked: ["current?"], calls: ["save ''", "select 2"] },
            { tag: "writable, no", readOnly: false, answers: [false], names: [],
              asked: ["current?"], calls: ["select 2"] },
            { tag: "read-only, yes, named", readOnly: true, answers: [true], names: ["Mine"],
              asked: ["default?", "Input Form: VelkCameraSystemDefault"],
              calls: ["clone VelkCameraSystemDefault as Mine", "apply Mine", "select 2"] },
            { tag: "read-only, yes, cancelled", readOnly: true, answers: [true], names: [""],
              asked: ["default?", "Input Form: VelkCameraSystemDefault"], calls: ["select 2"] },
            { tag: "read-only, no", readOnly: true, answers: [false], names: [],
              asked: ["default?"], calls: ["select 2"] },
        ]
    }
    function test_unsavedChangesQuestion(data) {
        var profiles = makeProfiles(data.readOnly)
        profiles.changed = true
        var ui = makeUi(data.answers, data.names)
        Logic.selectRow(profiles, 2, ui, texts)
        compare(ui.asked, data.asked)
        compare(profiles.calls, data.calls)
        if (data.names[0] === "Mine")
            compare(profiles.rows[3].saves, 1)
    }

    function test_saveOnLeave_data() {
        return [
            { tag: "no changes", changed: false, readOnly: false, answers: [], names: [],
              calls: [] },
            { tag: "writable, yes", changed: true, readOnly: false, answers: [true], names: [],
              calls: ["save ''"] },
            { tag: "writable, no", changed: true, readOnly: false, answers: [false], names: [],
              calls: ["revert"] },
            { tag: "read-only, save as", changed: true, readOnly: true, answers: [true],
              names: ["Copy 1"],
              calls: ["clone VelkCameraSystemDefault as Copy 1", "apply Copy 1", "current Copy 1"] },
            { tag: "read-only, 55 characters", changed: true, readOnly: true, answers: [true],
              names: ["x".repeat(55)], calls: ["revert"] },
            { tag: "read-only, parent folder", changed: true, readOnly: true, answers: [true],
              names: ["../x"], calls: ["revert"] },
        ]
    }
    function test_saveOnLeave(data) {
        var profiles = makeProfiles(data.readOnly)
        profiles.changed = data.changed
        var ui = makeUi(data.answers, data.names)
        var left = false
        Logic.saveOnLeave(profiles, ui, texts, function() { left = true })
        verify(left)
        compare(profiles.calls, data.calls)
        compare(ui.asked.length, data.changed ? (data.readOnly ? 2 : 1) : 0)
    }

    // The program has no camera profiles where the camera is not connected: leaving asks nothing.
    function test_leaveWithoutProfiles() {
        var ui = makeUi()
        var left = false
        Logic.saveOnLeave(null, ui, texts, function() { left = true })
        verify(left)
        compare(ui.asked, [])
    }

    // The name question on the real input screen: its Cancel hands back the default value
    // unless asked not to, and a cancelled name must save no copy under the default's name.
    Component {
        id: inputUiComponent
        CameraProfilesUi {
            function question(text, caption, callback) { callback(true) }
            function later(milliseconds, callback) { callback() }
        }
    }
    function test_nameInputOnTheInputScreen_data() {
        return [
            { tag: "cancelled", typed: undefined, calls: ["select 2"] },
            { tag: "named", typed: "Mine",
              calls: ["clone VelkCameraSystemDefault as Mine", "apply Mine", "select 2"] }
        ]
    }
    function test_nameInputOnTheInputScreen(data) {
        screenManager.reset()
        var profiles = makeProfiles(true)
        profiles.changed = true
        var ui = createTemporaryObject(inputUiComponent, testCase)
        Logic.selectRow(profiles, 2, ui, texts)
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        InputScreenAnswer.answer(testCase, testCase, screenManager.lastProperties, data.typed)
        compare(profiles.calls, data.calls)
        screenManager.reset()
    }

    function test_names_data() {
        return [
            { tag: "ordinary", name: "Night 2", valid: true },
            { tag: "54 characters", name: "n".repeat(54), valid: true },
            { tag: "55 characters", name: "n".repeat(55), valid: false },
            { tag: "empty", name: "", valid: false },
            { tag: "parent folder", name: "../x", valid: false },
            { tag: "separator", name: "a/b", valid: false },
            { tag: "leading dot", name: ".x", valid: false },
            { tag: "control", name: "a\u0007b", valid: false },
        ]
    }
    function test_names(data) {
        compare(Logic.isValidName(data.name), data.valid)

        // Renaming takes only a valid name, and never a read-only profile's.
        var profile = profileComponent.createObject(testCase, { caption: "Old" })
        Logic.editName(profile, makeUi([], [data.name]), texts)
        compare(profile.caption, data.valid ? data.name : "Old")
        var fixed = profileComponent.createObject(testCase, { caption: "Fixed", readonly: true })
        Logic.editName(fixed, makeUi([], ["New"]), texts)
        compare(fixed.caption, "Fixed")
    }

    // A rename the profile refuses (its name taken by another file) is told; the name stays.
    function test_failedRenameIsTold() {
        var profile = profileComponent.createObject(testCase, { caption: "Old", renameFails: true })
        var ui = makeUi([], ["Night"])
        Logic.editName(profile, ui, texts)
        compare(profile.caption, "Old")
        compare(ui.errors, ["Profile saving: not renamed"])
    }

    function test_panelsReportToTheProfile() {
        var profiles = makeProfiles(false)
        var camera = Qt.createQmlObject('import QtQuick 2.15; QtObject { property int autoExposureMode: 0; '
                                        + 'property bool exposureModeActivated: false; property int shutterValue: 0; '
                                        + 'property int irisValue: 0; property int gainValue: 0 }', testCase)
        var panel = createTemporaryObject(Qt.createComponent(
                "../../../src/corvane2/qml/velk/controls/AutoExposurePanel.qml"), testCase,
                { camera: camera, capability: null, profiles: profiles, visible: false })
        verify(panel)
        panel.visible = true
        verify(camera.exposureModeActivated)
        mouseClick(findChild(panel, "manual"))
        compare(camera.autoExposureMode, 3)
        compare(profiles.calls, ["EXPOSURE_MODE=3"])
        panel.visible = false
        verify(!camera.exposureModeActivated)
    }

    function test_whiteBalancePanelReportsToTheProfile() {
        var profiles = makeProfiles(false)
        var camera = Qt.createQmlObject('import QtQuick 2.15; QtObject { property bool autoWhiteBalanceActivated: false; '
                                        + 'property int whiteBalanceMode: 0; property int rGainValue: 120; '
                                        + 'property int bGainValue: 90; property int exposureCompMode: 3; '
                                        + 'property int exposureCompValue: 0 }', testCase)
        var panel = createTemporaryObject(Qt.createComponent(
                "../../../src/corvane2/qml/velk/controls/WhiteBalancePanel.qml"), testCase,
                { camera: camera, capability: null, profiles: profiles, visible: false })
        verify(panel)
        panel.visible = true
        verify(camera.autoWhiteBalanceActivated)
        compare(findChild(panel, "rGain").value, 120)
        compare(profiles.calls, ["R_GAIN=120", "B_GAIN=90"])
        var mode = findChild(panel, "WhiteBalanceModeAuto")
        verify(mode)
        compare(mode.commandObject.text, "White\nBalance\nAuto")
        verify(mode.commandObject.active)
        mouseClick(mode)
        compare(camera.whiteBalanceMode, 5)
        verify(!mode.commandObject.active)
        mouseClick(mode)
        compare(camera.whiteBalanceMode, 0)
        compare(profiles.calls, ["R_GAIN=120", "B_GAIN=90", "WHITE_BALANCE_MODE=5",
                                 "WHITE_BALANCE_MODE=0"])
        panel.visible = false
        verify(!camera.autoWhiteBalanceActivated)
    }

    function test_panelSaveNamesAreChecked_data() {
        return [
            { tag: "exposure", file: "AutoExposurePanel.qml" },
            { tag: "white balance", file: "WhiteBalancePanel.qml" }
        ]
    }
    function test_panelSaveNamesAreChecked(data) {
        screenManager.reset()
        var panel = createTemporaryObject(Qt.createComponent(
                "../../../src/corvane2/qml/velk/controls/" + data.file), testCase,
                { camera: null, capability: null, profiles: makeProfiles(true), visible: false })
        verify(panel)
        panel.saveUi.askName("Confirmation required", "Do you want to save the profile?", "Day",
                             function() { })
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        var validator = screenManager.lastProperties.validator
        verify(validator)
        verify(validator.regularExpression.test("a".repeat(54)))
        verify(!validator.regularExpression.test("a".repeat(55)))
        verify(!validator.regularExpression.test(""))
        screenManager.reset()
    }
}
