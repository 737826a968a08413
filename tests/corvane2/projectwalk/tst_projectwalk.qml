import QtQuick 2.15
import QtTest 1.2
import "../fakes"
import commandobjects 1.0
import screenresources 1.0
import screens.screens 1.0

// The operator's way through the project life cycle on the real screens and screen manager:
// create a project on the creation screen, close it, find it in project management, continue
// it, rename it, export it to the USB drive and import it back, and delete it. Screens open by
// executing their commands as the menu's buttons do; the screens' own buttons are tapped.
TestCase {
    id: testCase
    name: "ProjectWalk"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    MessageBusBoxes { id: boxes }

    Component {
        id: drivesComponent
        QtObject {
            function getUSBMountPathRoot() { return [usbDrive, true] }
            function isOnMountedDrive(path) { return String(path).indexOf(usbDrive) === 0 }
        }
    }
    Component {
        id: lockComponent
        QtObject {
            property var calls: []
            function lock(path) { calls = calls.concat(["lock"]); return true }
            function unlock() { calls = calls.concat(["unlock"]); return true }
        }
    }

    Component { id: openCreationComponent; OpenProjectCreationScreen { } }
    Component { id: openManagementComponent; OpenProjectManagementScreen { } }
    Component { id: continueComponent; ContinueLastProject { } }
    Component { id: closeComponent; CloseProject { } }
    Component { id: loadComponent; LoadProject { } }
    // A message box standing on the stack, as the program shows one, so that screens asked
    // for meanwhile wait behind it.
    Component { id: standingBoxComponent; ScreenBase { _key: "MessageBox" } }

    Item {
        id: stage
        width: 1280
        height: 800
    }
    // The screen under all others, as home is in the program.
    ScreenBase { id: home; _key: "Home"; parent: stage; anchors.fill: parent }
    PageStack { id: stack; anchors.fill: parent; parent: stage }

    readonly property var stateData: merivane.appStateData

    function initTestCase() {
        MessageBox.init(boxes, boxes)
        // The real file dialog where it is built, else a stand-in the test answers.
        var dialog = Qt.createComponent(Resources.get("Input::FileDialogScreen"))
        if (dialog.status !== Component.Ready)
            Resources.override("Input::FileDialogScreen", "file://" + standInDir + "/FileDialogStandIn.qml")
        screenManager.init(stack)
        stack.push(home)
    }

    function init() { boxes.reset() }

    function top() { return stack.top() }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }

    function tap(name) {
        var item = find(top(), name)
        verify(item, "no " + name + " on " + top()._key)
        verify(item.enabled, name + " is disabled")
        mouseClick(item)
        return item
    }

    function screenshot(name) {
        waitForRendering(stage)
        var saved = false
        stage.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        tryVerify(function() { return saved }, 5000)
    }

    // A value the row holds already is no change.
    function setRow(model, row, value) {
        model.setData(model.index(row, 0), value, 0x0100 + 3)
        compare(model.data(model.index(row, 0), 0x0100 + 3), value)
    }

    function rowOf(screen, name) {
        for (var i = 0; i < screen.list.count; ++i) {
            if (screen.rowValue(i, 0x0100) === name)
                return i
        }
        return -1
    }

    function tapRow(screen, row) {
        var list = screen.list
        list.positionViewAtIndex(row, 0)
        wait(20)
        var item = list.itemAtIndex(row)
        verify(item)
        mouseClick(item, item.width / 2, item.height / 2)
        compare(list.currentIndex, row)
    }

    // The state announces a project once its template is loaded; the menu offers closing it
    // from then on, and so the walk closes it only then.
    function closeActive(close) {
        tryVerify(function() { return close.executionEnabled }, 10000)
        close.execute()
        tryVerify(function() { return !close.running }, 10000)
        verify(!stateData.activeProject.valid)
    }

    function createAndClose(name) {
        var command = createTemporaryObject(openCreationComponent, testCase)
        command.execute()
        compare(top()._key, "ProjectManagment::ProjectCreationScreen")
        setRow(top().propertyModel, 0, name)
        setRow(top().propertyModel, 5, "PRO")
        top().propertyModel.setCountry("D")
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        var path = stateData.activeProject.queryProjectPath()
        closeActive(createTemporaryObject(closeComponent, testCase))
        return path
    }

    // A box that comes up while the project loads (a device warning) only delays its data
    // screen: the project stays loaded for it, and continuing makes it the active project.
    function test_loadedProjectWaitsBehindAMessageBox() {
        var path = createAndClose("Behind")
        var load = createTemporaryObject(loadComponent, testCase)
        load.projectPath = path
        load.execute()
        var box = standingBoxComponent.createObject(stack)
        stack.push(box)
        tryVerify(function() { return screenManager._postponedScreensQueue.length > 0 }, 10000)
        compare(top(), box)
        screenManager.close(true)
        compare(top()._key, "ProjectManagment::ProjectEditScreen")
        verify(load.running)
        tap("acceptButton")
        tryVerify(function() { return !load.running }, 10000)
        verify(stateData.activeProject && stateData.activeProject.valid)
        compare(stateData.activeProject.queryProjectPath(), path)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        closeActive(createTemporaryObject(closeComponent, testCase))
        compare(top(), home)
        verify(files.remove(path))
    }

    // The databases are repaired before the export screen opens; a box that comes up meanwhile
    // delays the screen, and the drive stays locked until the export behind it is done.
    function test_exportWaitsBehindAMessageBox() {
        var path = createAndClose("Shelf")
        var management = createTemporaryObject(openManagementComponent, testCase)
        management.execute()
        var list = top()
        tryVerify(function() { return rowOf(list, "Shelf") >= 0 }, 10000)
        var lock = createTemporaryObject(lockComponent, testCase)
        list.commands.exportProject.usbDevices = createTemporaryObject(drivesComponent, testCase)
        list.commands.exportProject.driveAccess = lock
        list.commands.exportProject.exportHelper = files.exportHelper("vfat", 1 << 30, list)
        tapRow(list, rowOf(list, "Shelf"))
        tap("importExportButton")
        tap("exportButton")
        boxes.confirm()
        compare(top()._key, "Input::FileDialogScreen")
        top().result = usbDrive
        screenManager.close()
        var box = standingBoxComponent.createObject(stack)
        stack.push(box)
        tryVerify(function() { return screenManager._postponedScreensQueue.length > 0 }, 10000)
        compare(lock.calls, ["lock"])
        screenManager.close(true)
        compare(top()._key, "ProjectManagment::ProjectExportScreen")
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.confirm().caption, "Project Exported")
        compare(lock.calls, ["lock", "unlock"])
        compare(files.query(usbDrive + "/Shelf/DB/Shelf.db3", "SELECT PRJ_Key FROM PROJECT"), "Shelf")
        compare(top(), list)
        tap("cancelButton")
        compare(top(), home)
        verify(files.remove(usbDrive + "/Shelf"))
        verify(files.remove(path))
    }

    // The screen manager tells the operator that the file dialog cannot open; the drive that
    // was locked for it is released at once, and the export ends without a destination.
    function test_exportWhoseFileDialogCannotOpenReleasesTheDrive() {
        var path = createAndClose("Unreached")
        var management = createTemporaryObject(openManagementComponent, testCase)
        management.execute()
        var list = top()
        tryVerify(function() { return rowOf(list, "Unreached") >= 0 }, 10000)
        var lock = createTemporaryObject(lockComponent, testCase)
        var exporting = list.commands.exportProject
        exporting.usbDevices = createTemporaryObject(drivesComponent, testCase)
        exporting.driveAccess = lock
        tapRow(list, rowOf(list, "Unreached"))
        tap("importExportButton")
        tap("exportButton")
        compare(lock.calls, ["lock"])
        var dialog = Resources.get("Input::FileDialogScreen")
        Resources.override("Input::FileDialogScreen", "file://" + standInDir + "/BrokenFileDialog.qml")
        boxes.confirm()
        Resources.override("Input::FileDialogScreen", dialog)
        compare(boxes.open.length, 1)
        compare(boxes.open[0].text, "This screen cannot be opened:\nInput::FileDialogScreen")
        compare(lock.calls, ["lock", "unlock"])
        boxes.confirm()
        compare(top(), list)
        screenshot("usb-dialog-cannot-open")
        verify(!exporting.running)
        compare(files.exists(usbDrive + "/Unreached"), false)
        tap("cancelButton")
        compare(top(), home)
        verify(files.remove(path))
    }

    function test_walk() {
        // MENU → create project: the creation screen with the form.
        var command = createTemporaryObject(openCreationComponent, testCase)
        command.execute()
        compare(top()._key, "ProjectManagment::ProjectCreationScreen")
        var creation = top()
        setRow(creation.propertyModel, 0, "Walk")
        setRow(creation.propertyModel, 5, "PRO")
        // The country as the projection map hands it over.
        creation.propertyModel.setCountry("D")
        screenshot("01-creation")
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        var path = stateData.activeProject.queryProjectPath()
        compare(path, projectsRoot + "Walk/")
        compare(files.query(path + "DB/Walk.db3", "SELECT PRJ_Key FROM PROJECT"), "Walk")
        compare(files.query(path + "DB/Walk.db3", "SELECT COUNT(*) FROM JOB"), "1")
        verify(files.exists(path + "DB/Walk_Meta.db3"))
        compare(stateData.lastProjectPath, path)

        // Close it.
        var close = createTemporaryObject(closeComponent, testCase)
        closeActive(close)

        // Project management lists it.
        var management = createTemporaryObject(openManagementComponent, testCase)
        management.execute()
        compare(top()._key, "ProjectManagment::ProjectManagmentScreen")
        var list = top()
        tryVerify(function() { return rowOf(list, "Walk") >= 0 }, 10000)
        tryVerify(function() { return list.rowValue(rowOf(list, "Walk"), 0x0100 + 7) !== "" }, 10000)
        screenshot("02-management")
        tap("cancelButton")
        compare(top(), home)

        // Continue the last project: its data screen, then continue.
        var continuing = createTemporaryObject(continueComponent, testCase)
        verify(continuing.executionEnabled)
        continuing.execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        var data = top()
        compare(data.caption, "Project Data Overview (contacts preview)")
        screenshot("03-projectdata")
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        compare(stateData.activeProject.queryProjectPath(), path)
        closeActive(close)
        tryVerify(function() { return !close.running }, 10000)

        // Rename it.
        management.execute()
        list = top()
        tryVerify(function() { return rowOf(list, "Walk") >= 0 }, 10000)
        tapRow(list, rowOf(list, "Walk"))
        tap("renameButton")
        compare(top()._key, "Input::ValueInputScreen")
        top().input.text = "Walked"
        screenshot("04-rename")
        top().accept()
        tryVerify(function() { return !list.commands.rename.running }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        tryVerify(function() { return files.exists(projectsRoot + "Walked") }, 10000)
        verify(!files.exists(projectsRoot + "Walk"))
        compare(stateData.lastProjectPath, projectsRoot + "Walked/")
        tryVerify(function() { return rowOf(list, "Walked") >= 0 }, 10000)

        // Export it to the USB drive.
        var lock = createTemporaryObject(lockComponent, testCase)
        list.commands.exportProject.usbDevices = createTemporaryObject(drivesComponent, testCase)
        list.commands.exportProject.driveAccess = lock
        list.commands.exportProject.exportHelper = files.exportHelper("vfat", 1 << 30, list)
        tapRow(list, rowOf(list, "Walked"))
        tap("importExportButton")
        tap("exportButton")
        var asked = boxes.confirm()
        compare(asked.text, "Do you want to export the selected project to external drive: \"Walked\" ?")
        compare(top()._key, "Input::FileDialogScreen")
        top().result = usbDrive
        screenManager.close()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectExportScreen" }, 10000)
        screenshot("05-export")
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        var exported = boxes.confirm()
        compare(exported.caption, "Project Exported")
        compare(exported.text, "Project exported. Close this dialog and then you can safely remove USB stick: \"Walked\"")
        compare(top(), list)
        compare(lock.calls, ["lock", "unlock"])
        verify(files.exists(usbDrive + "/Walked/DB/Walked.db3"))
        compare(files.query(usbDrive + "/Walked/DB/Walked.db3", "SELECT PRJ_Key FROM PROJECT"), "Walked")

        // Delete it on the unit, then import it back.
        tapRow(list, rowOf(list, "Walked"))
        tap("deleteButton")
        compare(boxes.confirm().text, "Are you sure you want to delete selected project?: \"Walked\"")
        tryVerify(function() { return !files.exists(projectsRoot + "Walked") }, 10000)
        tryVerify(function() { return rowOf(list, "Walked") < 0 }, 10000)
        compare(stateData.lastProjectPath, "")

        list.commands.importProject.usbDevices = createTemporaryObject(drivesComponent, testCase)
        list.commands.importProject.driveAccess = lock
        tap("importExportButton")
        tap("importButton")
        boxes.confirm()
        compare(top()._key, "Input::FileDialogScreen")
        top().result = [usbDrive + "/Walked"]
        screenManager.close()
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        screenshot("06-import")
        var imported = boxes.confirm()
        compare(imported.text, "Project imported. Close this dialog and then you can safely remove USB stick: \"Walked\"")
        compare(top(), list)
        verify(files.exists(projectsRoot + "Walked/DB/Walked.db3"))
        tryVerify(function() { return rowOf(list, "Walked") >= 0 }, 10000)
        screenshot("07-imported")

        // Delete again: the unit has no project left of that name.
        tapRow(list, rowOf(list, "Walked"))
        tap("deleteButton")
        boxes.confirm()
        tryVerify(function() { return !files.exists(projectsRoot + "Walked") }, 10000)
        tap("cancelButton")
        compare(top(), home)
    }
}
