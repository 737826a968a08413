import QtQuick 2.15
import QtTest 1.2
import "../fakes"
import commandobjects 1.0
import screens.screens 1.0

// The project import command from the drive to the import screen: its file dialog, the checks
// in their order with their texts and codes, and the drive lock on every way out.
TestCase {
    id: testCase
    name: "ImportProject"

    // The shell's screen stack: records what is shown and hands back a screen unless a test
    // makes the opening fail; a test answers through the last screen's callback.
    QtObject {
        id: screenManager
        property var shown: []
        property var lastProperties: null
        property bool opens: true
        function show(key, properties) {
            shown = shown.concat([key])
            lastProperties = properties
            return opens ? { _key: key } : null
        }
        // The test's message boxes are the message bus's: none stands on the stack.
        function topScreenKey() { return "" }
        function answer(value) {
            var callback = lastProperties.screenCallback
            lastProperties = null
            callback(value)
        }
        function reset() {
            shown = []
            lastProperties = null
            opens = true
        }
    }

    MessageBusBoxes { id: boxes }

    // The mounted drive and its clean-removal lock, which the unit's hardware gives.
    Component {
        id: drivesComponent
        QtObject {
            function getUSBMountPathRoot() { return [usbDrive, true] }
        }
    }
    Component {
        id: lockComponent
        QtObject {
            property var calls: []
            function lock(path) { calls = calls.concat(["lock " + path]); return true }
            function unlock() { calls = calls.concat(["unlock"]); return true }
        }
    }
    Component { id: commandComponent; ImportProject { } }

    property var lock: null

    function init() {
        screenManager.reset()
        boxes.reset()
        MessageBox.init(boxes, boxes)
        lock = createTemporaryObject(lockComponent, testCase)
    }

    function drivePaths(picks) {
        return picks.map(function(pick) { return usbDrive + pick })
    }

    // Runs the command up to the open file dialog; a declared room replaces the unit's disk.
    function openDialog(space) {
        var command = createTemporaryObject(commandComponent, testCase, {
            usbDevices: createTemporaryObject(drivesComponent, testCase),
            driveAccess: lock
        })
        if (space !== undefined) {
            declaredSpace.reset(space)
            command.importHelper = importTest.declaredSpaceHelper(command)
        }
        command.execute()
        compare(boxes.open.length, 1)
        boxes.confirm()
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        compare(lock.calls, ["lock " + usbDrive])
        verify(!command.running)
        return command
    }

    function test_dialogPicksProjectFolders() {
        var command = openDialog()
        compare(command.text, "Import Project")
        compare(boxes.shown[0].kind, "info")
        compare(boxes.shown[0].caption, "Confirmation required")
        compare(boxes.shown[0].text, "To proceed, press Ok and select the desired project "
                + "directory in your USB storage device.")
        var dialog = screenManager.lastProperties
        compare(dialog.initialPath, usbDrive)
        compare(dialog.currentPathDescription, "Current path")
        verify(!dialog.fileSelection)
        verify(dialog.importProjectMode)
        verify(dialog.acceptActiveOnProject)
        verify(!dialog.acceptActiveOnRegularFiles)
        verify(dialog.markProjectItem)
        verify(!dialog.disallowBrowsingUp)
        verify(!dialog.allowCreateFolder)
        verify(dialog.allowExistingOnly)
        verify(!dialog.exportMode)
    }

    function test_emptyResultReleasesTheDrive_data() {
        return [ { tag: "no folder checked", result: [] }, { tag: "no list", result: null } ]
    }

    function test_emptyResultReleasesTheDrive(data) {
        openDialog()
        screenManager.answer(data.result)
        compare(lock.calls, ["lock " + usbDrive, "unlock"])
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        compare(boxes.shown.length, 1)
    }

    // Each refusal names what failed, carries its code, frees the drive at once and never
    // reaches the import screen. A folder without a database stops the import before its size
    // is measured against the room on the unit.
    function test_refusedBeforeCopying_data() {
        var plenty = 1 << 40
        return [
            { tag: "one of two without data file path", picks: ["/Good", "/nodata/K1"],
              space: plenty, caption: "Failed to import projects",
              text: "Database file not found: \"K1\"", code: 0x80160205, spaceAsked: false },
            { tag: "one of two with an unreadable project file", picks: ["/broken/K1", "/Good"],
              space: plenty, caption: "Failed to import projects",
              text: "Database file not found: \"K1\"", code: 0x80160205, spaceAsked: false },
            { tag: "one of two without project file", picks: ["/Good", "/bare/K1"],
              space: plenty, caption: "Failed to import projects",
              text: "Database file not found: \"K1\"", code: 0x80160205, spaceAsked: false },
            { tag: "the only pick without data file path", picks: ["/nodata/K1"], space: plenty,
              caption: "Failed to import project", text: "Database file not found: \"K1\"",
              code: 0x80160205, spaceAsked: false },
            { tag: "a pick that is gone", picks: ["/Gone"], space: plenty,
              caption: "Failed to import project", text: "Database file not found: \"Gone\"",
              code: 0x80160205, spaceAsked: false },
            { tag: "two of three without data file path", picks: ["/nodata/K1", "/Good", "/K2"],
              space: plenty, caption: "Failed to import projects",
              text: "Database files not found: \"K1\", \"K2\"", code: 0x80160205,
              spaceAsked: false },
            // Named before anything is measured: the copy would be hidden on the unit.
            { tag: "a hidden folder", picks: ["/Good", "/.Hidden"], space: plenty,
              caption: "Failed to import projects",
              text: "A project name cannot begin with \".\": \".Hidden\"", code: 0,
              spaceAsked: false },
            { tag: "two that do not fit", picks: ["/Big", "/Half"], space: 1000 * 1048576,
              caption: "Failed to import projects",
              text: "There is not enough space to import projects - available: 1000MB, "
                    + "needed: 1100MB", code: 0x80160201, spaceAsked: true },
            { tag: "short by less than a megabyte", picks: ["/Exact"], space: 1000 * 1048576,
              caption: "Failed to import project",
              text: "There is not enough space to import project - available: 1000MB, "
                    + "needed: 1000MB", code: 0x80160201, spaceAsked: true },
            { tag: "a name the unit has", picks: ["/Good", "/K3"], caption: "Failed to import projects",
              text: "Project will have conflicting name after import: \"K3\"", code: 0x80160202 },
            { tag: "two names the unit has", picks: ["/K3", "/K4"], caption: "Failed to import projects",
              text: "Projects will have conflicting names after import: \"K3\", \"K4\"",
              code: 0x80160202 },
            { tag: "two viewer exports of one project", picks: ["/E1", "/Good", "/E2"],
              caption: "Failed to import projects",
              text: "Project with the same name already exists: \"E1/E2\"", code: 0x80160203 },
            { tag: "two clashes among the picks", picks: ["/E1", "/Other", "/E2", "/dup/Other"],
              caption: "Failed to import projects",
              text: "Projects with the same name already exist: \"E1/E2\", \"Other/Other\"",
              code: 0x80160203 }
        ]
    }

    function test_refusedBeforeCopying(data) {
        var command = openDialog(data.space)
        var rebuilds = importTest.rebuilds
        screenManager.answer(drivePaths(data.picks))
        compare(lock.calls, ["lock " + usbDrive, "unlock"])
        compare(boxes.open.length, 1)
        var box = boxes.open[0]
        compare(box.kind, "error")
        compare(box.caption, data.caption)
        compare(box.text, data.text)
        compare(box.code, data.code)
        compare(box.extra.errorCode, data.code)
        if (data.spaceAsked !== undefined)
            compare(declaredSpace.asks > 0, data.spaceAsked)
        boxes.confirm()
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        compare(lock.calls, ["lock " + usbDrive, "unlock"])
        compare(importTest.rebuilds, rebuilds)
        verify(!command.running)
    }

    // Passing picks go to the import screen with the command's own checks; the drive stays
    // locked while it copies and is freed, and the unit's list rebuilt, when it closes.
    function test_passingChecksOpenTheImportScreen_data() {
        return [
            { tag: "one project", picks: ["/Good"], names: ["Good"] },
            { tag: "a viewer export and a project", picks: ["/E3", "/Other"],
              names: ["E3", "Other"] },
            { tag: "room to spare on the unit", picks: ["/Exact"], names: ["Exact"],
              space: 1001 * 1048576 }
        ]
    }

    function test_passingChecksOpenTheImportScreen(data) {
        var command = openDialog(data.space)
        var rebuilds = importTest.rebuilds
        screenManager.answer(drivePaths(data.picks))
        compare(boxes.shown.length, 1)
        compare(screenManager.shown, ["Input::FileDialogScreen",
                                      "ProjectManagment::ProjectImportScreen"])
        var screen = screenManager.lastProperties
        compare(screen.projectPaths, drivePaths(data.picks))
        verify(screen.projectImportHelper === command.importHelper)
        compare(screen.projectImportHelper.getProjectNames(), data.names)
        compare(lock.calls, ["lock " + usbDrive])
        compare(importTest.rebuilds, rebuilds)
        screenManager.answer(undefined)
        compare(lock.calls, ["lock " + usbDrive, "unlock"])
        compare(importTest.rebuilds, rebuilds + 1)
        compare(boxes.shown.length, 1)
    }

    // A screen that cannot open never calls back: the drive must not stay locked.
    function test_importScreenThatDoesNotOpen() {
        openDialog()
        screenManager.opens = false
        screenManager.answer(drivePaths(["/Good"]))
        compare(screenManager.shown, ["Input::FileDialogScreen",
                                      "ProjectManagment::ProjectImportScreen"])
        compare(lock.calls, ["lock " + usbDrive, "unlock"])
    }
}
