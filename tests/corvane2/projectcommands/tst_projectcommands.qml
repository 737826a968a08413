import QtQuick 2.15
import QtTest 1.2
import Tavrin.UiTools 1.0
import "../fakes"
import Tavrin.AppLogic.Models 1.0
import Tavrin.Database 1.0
import commandobjects 1.0
import screens.screens 1.0
import projectmanagement 1.0
import screens.planpreview 1.0
import projectoverview 1.0
import utils.contactmanagement 1.0
import velk.design 1.0

// The project commands end to end on the real database manager: create, load with its repair,
// close, rename, delete and export with their refusals, checked on disk and with sqlite3.
TestCase {
    id: testCase
    name: "ProjectCommands"
    when: windowShown

    // The shell's screen stack: records what is shown; a test answers through the callback.
    QtObject {
        id: screenManager
        property var shown: []
        property var lastProperties: null
        property bool opens: true
        property int cacheClears: 0
        // "MessageBox" while a message box is on top: a screen asked for then waits for it.
        property string topKey: ""
        function topScreenKey() { return topKey }
        function show(key, properties) {
            shown = shown.concat([key])
            lastProperties = properties
            return opens && topKey !== "MessageBox" ? { _key: key } : null
        }
        function answer(value) {
            var callback = lastProperties.screenCallback
            lastProperties = null
            callback(value)
        }
        property int stackTrims: 0
        property int closes: 0
        // The inspection screen under the others, when a test puts it there.
        property var inspectionScreen: null
        function clearCache() { cacheClears += 1 }
        function closeAllExceptTopAndBottom() { stackTrims += 1 }
        function close() { closes += 1 }
        function findScreen(key) {
            return key === "Screens::InspectionScreen" ? inspectionScreen : null
        }
        function reset() {
            shown = []
            lastProperties = null
            opens = true
            cacheClears = 0
            stackTrims = 0
            closes = 0
            inspectionScreen = null
            topKey = ""
        }
    }

    MessageBusBoxes { id: boxes }

    Component {
        id: drivesComponent
        QtObject {
            // Pulled while the dialog stands open when false.
            property bool mounted: true
            function getUSBMountPathRoot() { return [usbDrive, true] }
            function isOnMountedDrive(path) { return mounted && files.exists(path) }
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
    Component {
        id: recorderComponent
        QtObject {
            property int state: 2
            property int stops: 0
            function stop() { stops += 1 }
        }
    }
    Component { id: modelComponent; ProjectPropertyListModel { } }
    Component { id: createComponent; CreateProject { } }
    Component { id: easyComponent; CreateEasyProject { } }
    Component { id: loadComponent; LoadProject { } }
    Component { id: continueComponent; ContinueLastProject { } }
    Component { id: closeComponent; CloseProject { } }
    Component { id: deleteComponent; DeleteProject { } }
    Component { id: renameComponent; RenameProject { } }
    Component { id: exportComponent; ExportProject { } }
    Component { id: viewerExportComponent; ExportToSildra { } }
    Component { id: exportPlanComponent; ExportPlan { } }
    Component { id: fixComponent; FixProjectDatabase { } }
    Component { id: folderComponent; CreateFolder { } }
    Component { id: autonamingComponent; OpenAutonamingScreen { } }
    Component { id: cancelComponent; Cancel { } }
    Component { id: filterComponent; FilterMandatoryFields { } }
    Component { id: deleteObjectComponent; DeleteObject { } }
    Component { id: editObjectComponent; EditObject { } }
    Component { id: combineComponent; CombineInspections { } }
    // The abandoned inspection list as the combination reads it.
    Component {
        id: abandonedComponent
        QtObject {
            property var picked: []
            property bool selectionReadyForCombining: true
            function queryInspectionsForCombination() { return picked }
        }
    }
    Component { id: saveComponent; SaveProject { } }
    Component { id: createObjectComponent; CreateObject { } }
    Component { id: startNodeCheckComponent; StartNode3dPositionCheck { } }
    Component { id: rotationCheckComponent; ManualPipeRotationCheck { } }
    Component { id: counter1Component; SetDistanceCounter1 { } }
    Component { id: counter2Component; SetDistanceCounter2 { } }
    Component { id: formatComponent; FormatHelper { } }
    Component { id: photoGalleryComponent; OpenPhotoGalleryScreen { } }
    Component { id: videoGalleryComponent; OpenVideoGalleryScreen { } }
    Component { id: overviewOpenerComponent; OpenProjectOverviewScreen { } }
    Component { id: planPreviewComponent; ShowPlanPreview { } }
    Component { id: reportPreviewComponent; ShowReportPreview { } }
    Component { id: creationOpenerComponent; OpenObjectCreationScreen { } }
    Component { id: participantComponent; CreateParticipant { } }
    Component {
        id: participantModelsComponent
        QtObject {
            property bool pendingProjectParticipantReload: false
            property bool globalModelsWorking: false
            property var calls: []
            function updateProjectParticipantDB(record) { calls = calls.concat(["db " + record.key]) }
            function updateDomainObject(record) { calls = calls.concat(["object " + record.key]) }
        }
    }
    Component { id: saveObjectComponent; SaveObject { } }
    // An object content model as the commands use it: its validation results are the test's,
    // its change set the columns given.
    Component {
        id: formComponent
        QtObject {
            property int type: 0
            property var values: ({})
            property var results: []
            property int validations: 0
            property bool hasValidationErrors: false
            property bool dataModified: false
            readonly property var dependencyFields: []
            readonly property var referenceFields: []
            // Set: the name check's answer is still being read, and gives these results.
            property var laterResults: null
            property bool nameCheckPending: false
            property int rechecks: 0
            function recheckNames() { rechecks += 1 }
            function validateModel() {
                validations += 1
                if (laterResults !== null) {
                    nameCheckPending = true
                    return
                }
                hasValidationErrors = results.some(function(r) { return r !== 0 })
            }
            function answerNameCheck() {
                results = laterResults
                laterResults = null
                hasValidationErrors = results.some(function(r) { return r !== 0 })
                nameCheckPending = false
            }
            function queryValidationResults() { return results.slice() }
            function getChangeSet() { return files.changeSet(type, values) }
            function isEmptyRef() { return false }
        }
    }
    Component {
        id: noDrives
        QtObject { function getUSBMountPathRoot() { return ["", false] } }
    }

    readonly property var stateData: merivane.appStateData
    readonly property int inputValue: ProjectPropertyListModel.RoleInputValue

    function init() {
        screenManager.reset()
        boxes.reset()
        MessageBox.init(boxes, boxes)
    }

    function cleanup() {
        // Nothing stays open for the next test.
        if (stateData.activeProject.valid)
            closeActive()
        boxes.reset()
    }

    function projectFolder(name) { return projectsRoot + name }
    function database(name) { return projectFolder(name) + "/DB/" + name + ".db3" }

    function formFor(name, type) {
        var model = createTemporaryObject(modelComponent, testCase)
        model.setData(model.index(ProjectPropertyListModelPrivate.PropertyIndexProjectName, 0),
                      name, inputValue)
        model.setData(model.index(ProjectPropertyListModelPrivate.PropertyIndexProjectType, 0),
                      type === undefined ? "PRO" : type, inputValue)
        return model
    }

    // Creates a project through the command and answers nothing: the returned handle is loaded.
    function createProject(name) {
        var command = createTemporaryObject(createComponent, testCase,
                                            { projectPropertyListModel: formFor(name) })
        var created = []
        command.projectCreated.connect(function(project) { created.push(project) })
        command.execute()
        tryVerify(function() { return created.length === 1 || boxes.open.length > 0 }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        command.running = false
        return created[0]
    }

    function makeActive(project) {
        stateData.activeProject = project
        stateData.activeJob = project.getChildObject(Database.ObjectTypeJob, 0)
    }

    function closeActive() {
        var command = createTemporaryObject(closeComponent, testCase)
        command.execute()
        tryVerify(function() { return !command.running }, 10000)
    }

    // A created project, closed again, as the project list shows it.
    function storedProject(name) {
        var project = createProject(name)
        var path = project.queryProjectPath()
        makeActive(project)
        closeActive()
        verify(!stateData.activeProject.valid)
        return path
    }

    function test_createSimpleProject() {
        var project = createProject("Alpha")
        verify(project.valid)
        var path = project.queryProjectPath()
        compare(path, projectFolder("Alpha") + "/")
        verify(files.exists(database("Alpha")))
        compare(files.query(database("Alpha"), "SELECT PRJ_Key, PRJ_Type FROM PROJECT"), "Alpha|PRO")
        compare(stateData.lastProjectPath, path)
        makeActive(project)
        closeActive()
    }

    function test_createRefusesInvalidForm() {
        var command = createTemporaryObject(createComponent, testCase,
                                            { projectPropertyListModel: formFor("") })
        var failures = []
        command.validationFailed.connect(function(index) { failures.push(index) })
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].kind, "info")
        compare(boxes.shown[0].caption, "Input validation failed")
        verify(command.running)
        boxes.confirm()
        compare(failures, [ProjectPropertyListModelPrivate.PropertyIndexProjectName])
        verify(!command.running)
    }

    // The form drops separators as they are typed; what is left must still be one folder name.
    function test_typedNameNeverLeavesTheRoot_data() {
        // What is left of "../x" would be a hidden folder, which the project list never shows.
        return [ { tag: "parent", name: "../x", folder: "" },
                 { tag: "separator", name: "a/b", folder: "ab" },
                 { tag: "dot dot", name: "..", folder: "" },
                 { tag: "build folder name", name: ".corvane-new-project-x", folder: "" } ]
    }

    function test_typedNameNeverLeavesTheRoot(data) {
        var command = createTemporaryObject(createComponent, testCase,
                                            { projectPropertyListModel: formFor(data.name) })
        var created = []
        command.projectCreated.connect(function(project) { created.push(project) })
        command.execute()
        if (data.folder === "") {
            compare(boxes.open.length, 1)
            compare(boxes.shown[0].caption, "Input validation failed")
            boxes.confirm()
            wait(50)
            compare(created.length, 0)
            verify(!command.running)
        } else {
            tryVerify(function() { return created.length === 1 }, 10000)
            compare(created[0].queryProjectPath(), projectFolder(data.folder) + "/")
            makeActive(created[0])
            closeActive()
        }
        verify(!files.exists(projectsRoot + "../x"))
        compare(files.entries(projectsRoot + "..").indexOf("x"), -1)
        compare(files.entries(projectsRoot).indexOf("a"), -1)
    }

    function test_easyProjectBecomesActive() {
        var command = createTemporaryObject(easyComponent, testCase)
        command.execute()
        tryVerify(function() { return !command.running }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        verify(stateData.activeProject.valid)
        verify(stateData.activeJob.valid)
        var name = stateData.activeProject.queryName()
        // The form keeps the date and time without the colons a folder name may not hold.
        verify(/^\d{4}-\d\d-\d\d \d\d:?\d\d:?\d\d$/.test(name), name)
        compare(files.query(stateData.activeProject.queryProjectPath() + "/DB/" + name + ".db3",
                            "SELECT PRJ_Type FROM PROJECT"), "PRO")
        closeActive()
    }

    function test_loadAcceptedBecomesActive() {
        var path = storedProject("Bravo")
        var command = createTemporaryObject(loadComponent, testCase, { projectPath: path })
        var loaded = []
        command.projectLoaded.connect(function(project) { loaded.push(project) })
        command.execute()
        tryVerify(function() { return screenManager.lastProperties !== null }, 10000)
        compare(screenManager.shown, ["ProjectManagment::ProjectEditScreen"])
        var shown = screenManager.lastProperties
        compare(shown.rejectButtonText, "Close Project")
        compare(shown.acceptButtonText, "Continue Project")
        compare(shown.participantEditMode, false)
        verify(shown.jobObject.valid)
        screenManager.answer({})
        verify(!command.running)
        compare(loaded.length, 1)
        compare(stateData.activeProject.queryProjectPath(), path)
    }

    function test_loadRejectedUnloads() {
        var path = storedProject("Charlie")
        var command = createTemporaryObject(loadComponent, testCase, { projectPath: path })
        command.execute()
        tryVerify(function() { return screenManager.lastProperties !== null }, 10000)
        screenManager.answer(undefined)
        tryVerify(function() { return !command.running }, 10000)
        verify(!stateData.activeProject.valid)
        compare(boxes.shown.length, 0)
        // Unloaded: the project loads again.
        command.execute()
        tryVerify(function() { return screenManager.lastProperties !== null }, 10000)
        screenManager.answer(undefined)
        tryVerify(function() { return !command.running }, 10000)
    }

    // The version check's warning over the data screen and a participant write's error box carry
    // the number of the code, as the message bus takes it, not the code object.
    function test_boxesCarryTheCodeNumber() {
        var path = storedProject("Oldversion")
        verify(files.exec(database("Oldversion"), "UPDATE USRVER SET VER_Version = 'damaged';"))
        var command = createTemporaryObject(loadComponent, testCase, { projectPath: path })
        command.execute()
        tryVerify(function() { return screenManager.lastProperties !== null }, 10000)
        // The check reads off the screens' thread: its warning comes over the data screen.
        tryVerify(function() { return boxes.shown.length > 0 }, 10000)
        compare(boxes.shown.length, 1)
        compare(screenManager.shown, ["ProjectManagment::ProjectEditScreen"])
        compare(boxes.shown[0].kind, "warning")
        compare(boxes.shown[0].text, "Project database version contains corrupted data.")
        var expected = command._dbCheck.convertResultToErrorCode(3).errorCode
        verify(expected !== 0)
        compare(typeof boxes.shown[0].code, "number")
        compare(boxes.shown[0].code, expected)
        screenManager.answer(undefined)
        tryVerify(function() { return !command.running }, 10000)

        boxes.reset()
        var code = merivane.errorCodeHelper.fixProjectDatabaseEmptyErrorCode
        MetaModels.showError(code)
        compare(boxes.shown.length, 1)
        compare(typeof boxes.shown[0].code, "number")
        compare(boxes.shown[0].code, code.errorCode)
    }

    function test_failingRepairNeverLoads() {
        verify(files.writeFile(projectFolder("Broken") + "/DB/Broken.db3", "not a database"))
        verify(files.writeFile(projectFolder("Broken") + "/Broken.zd", "not a project"))
        var command = createTemporaryObject(loadComponent, testCase,
                                            { projectPath: projectFolder("Broken") })
        command.execute()
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.shown[0].kind, "error")
        compare(boxes.shown[0].caption, "Error")
        verify(boxes.shown[0].code !== 0)
        verify(command.running)
        boxes.confirm()
        verify(!command.running)
        compare(screenManager.shown, [])
        verify(!stateData.activeProject.valid)
    }

    function test_repairOfNothing() {
        var command = createTemporaryObject(fixComponent, testCase)
        var answers = []
        command.executionAfterProjectsFixed = function(text, code) { answers.push([text, code]) }
        command.execute()
        compare(answers.length, 1)
        compare(answers[0][0], "Error during fixing procedure, project path list is empty.")
        compare(answers[0][1].errorCode,
                merivane.errorCodeHelper.fixProjectDatabaseEmptyErrorCode.errorCode)
        verify(!command.running)
    }

    // Cancel leaves the screen at once; with input to discard only after a Yes, and a No keeps
    // the screen and lets the command run again.
    function test_cancelAsksBeforeDiscardingInput() {
        var command = createTemporaryObject(cancelComponent, testCase)
        compare(command.text, "Cancel")
        command.execute()
        compare(screenManager.closes, 1)
        compare(boxes.shown.length, 0)
        verify(!command.running)

        command.discardInputQuery = true
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].kind, "question")
        compare(boxes.shown[0].text, "Are you sure that you want to discard your input?")
        compare(boxes.shown[0].caption, "Confirmation required")
        compare(screenManager.closes, 1)
        boxes.answer(MessageBox.Action.No)
        compare(screenManager.closes, 1)
        verify(!command.running)

        var cancelled = 0
        command.operationCancelled.connect(function() { cancelled += 1 })
        command.execute()
        boxes.confirm()
        compare(screenManager.closes, 2)
        compare(cancelled, 1)
        verify(!command.running)
    }

    function test_closeWhileRecordingNoKeepsEverything() {
        var project = createProject("Delta")
        makeActive(project)
        var recorder = createTemporaryObject(recorderComponent, testCase)
        var command = createTemporaryObject(closeComponent, testCase, { recorder: recorder })
        verify(command.available)
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].kind, "question")
        compare(boxes.shown[0].caption, "Confirmation required")
        boxes.answer(MessageBox.Action.No)
        verify(!command.running)
        compare(recorder.stops, 0)
        verify(stateData.activeProject.valid)
        compare(screenManager.cacheClears, 0)

        // Yes stops the recording and closes once the recorder is idle.
        command.execute()
        boxes.confirm()
        compare(recorder.stops, 1)
        verify(stateData.activeProject.valid)
        recorder.state = 0
        tryVerify(function() { return !command.running }, 10000)
        verify(!stateData.activeProject.valid)
        verify(!stateData.activeJob.valid)
        compare(screenManager.cacheClears, 1)
        compare(screenManager.stackTrims, 1)
    }

    // Before power-off nobody is asked: the recording stops and the project closes; without a
    // project only the recording stops.
    function test_closeForShutdown() {
        var recorder = createTemporaryObject(recorderComponent, testCase)
        var command = createTemporaryObject(closeComponent, testCase, { recorder: recorder })
        command.closeForShutdown()
        compare(recorder.stops, 1)
        verify(!command.running)

        recorder.state = 2
        makeActive(createProject("Shutdown"))
        command.closeForShutdown()
        compare(boxes.shown.length, 0)
        compare(recorder.stops, 2)
        verify(command.running)
        recorder.state = 0
        tryVerify(function() { return !command.running }, 10000)
        verify(!stateData.activeProject.valid)
    }

    function test_continueLastProject() {
        var path = storedProject("Echo")
        compare(stateData.lastProjectPath, path)
        var command = createTemporaryObject(continueComponent, testCase)
        compare(command.text, "Continue Last Project")
        verify(command.executionEnabled)
        command.execute()
        tryVerify(function() { return screenManager.lastProperties !== null }, 10000)
        screenManager.answer({})
        verify(stateData.activeProject.valid)
        verify(!command.available)
        verify(!command.executionEnabled)
    }

    function test_renameProject() {
        var path = storedProject("Foxtrot")
        var command = createTemporaryObject(renameComponent, testCase,
                                            { projectPath: path, projectName: "Foxtrot" })
        command.execute()
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        compare(screenManager.lastProperties.defaultValue, "Foxtrot")
        compare(screenManager.lastProperties.caption, "Rename Project")
        screenManager.answer("Golf")
        tryVerify(function() { return !command.running }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        verify(files.exists(projectFolder("Golf")))
        verify(!files.exists(projectFolder("Foxtrot")))
    }

    function test_renameStartsNothing_data() {
        return [ { tag: "same name", value: "Hotel", box: false },
                 { tag: "empty", value: "", box: false },
                 { tag: "parent", value: "../x", box: true },
                 { tag: "separator", value: "a/b", box: true },
                 { tag: "dot", value: ".", box: true },
                 { tag: "leading dot", value: ".Hotel", box: true },
                 { tag: "build folder name", value: ".corvane-new-project-x", box: true } ]
    }

    function test_renameStartsNothing(data) {
        var path = files.exists(projectFolder("Hotel")) ? projectFolder("Hotel")
                                                        : storedProject("Hotel")
        var command = createTemporaryObject(renameComponent, testCase,
                                            { projectPath: path, projectName: "Hotel" })
        command.execute()
        screenManager.answer(data.value)
        if (data.box) {
            compare(boxes.open.length, 1)
            compare(boxes.shown[0].kind, "info")
            boxes.confirm()
        } else {
            compare(boxes.shown.length, 0)
        }
        verify(!command.running)
        wait(50)
        verify(files.exists(projectFolder("Hotel")))
        verify(!files.exists(projectsRoot + "../x"))
        compare(files.entries(projectsRoot).indexOf("a"), -1)
    }

    function test_renameGlenmarParts() {
        var path = storedProject("A_B_C")
        verify(files.exec(database("A_B_C"),
                          "UPDATE JOB SET JOB_DefSectionCat_REF = '4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e'"))
        var command = createTemporaryObject(renameComponent, testCase,
                                            { projectPath: path, projectName: "A_B_C" })
        command.execute()
        compare(screenManager.shown, ["ProjectManagementBase::GlenmarProjectRenameScreen"])
        var shown = screenManager.lastProperties
        compare([shown.currentPrefix, shown.currentMiddle, shown.currentSuffix], ["A", "B", "C"])
        compare(shown.rootProjectPath + "/", projectsRoot)
        // The same three parts start nothing.
        screenManager.answer({ newPrefix: "A", newMiddle: "B", newSuffix: "C" })
        verify(!command.running)
        command.execute()
        screenManager.answer({ newPrefix: "A", newMiddle: "..", newSuffix: "C" })
        compare(boxes.open.length, 1)
        boxes.confirm()
        verify(!command.running)
        verify(files.exists(path))
    }

    function test_renameUnreadableDatabase() {
        verify(files.makeFolder(projectFolder("X_Y_Z")))
        var command = createTemporaryObject(renameComponent, testCase,
                                            { projectPath: projectFolder("X_Y_Z"),
                                              projectName: "X_Y_Z" })
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].text,
                "Cannot access project database. Project might be open or corrupted.")
        compare(boxes.shown[0].caption, "Error")
        boxes.confirm()
        verify(!command.running)
        compare(screenManager.shown, [])
    }

    function test_deleteClearsLastProjectPath() {
        var path = storedProject("India")
        compare(stateData.lastProjectPath, path)
        var command = createTemporaryObject(deleteComponent, testCase,
                                            { projectPath: [path], projectName: ["India"] })
        verify(command.executionEnabled)
        var deleted = 0
        command.projectDeleted.connect(function() { deleted += 1 })
        command.execute()
        compare(boxes.shown[0].kind, "question")
        compare(boxes.shown[0].text, "Are you sure you want to delete selected project?: \"India\"")
        boxes.confirm()
        tryVerify(function() { return deleted === 1 }, 10000)
        compare(boxes.shown.length, 1)
        verify(!command.running)
        verify(!files.exists(path))
        compare(stateData.lastProjectPath, "")
        var continuing = createTemporaryObject(continueComponent, testCase)
        verify(!continuing.executionEnabled)
    }

    function test_deleteNoKeepsTheProject() {
        var path = storedProject("Juliett")
        var command = createTemporaryObject(deleteComponent, testCase,
                                            { projectPath: [path], projectName: ["Juliett"] })
        command.execute()
        boxes.answer(MessageBox.Action.No)
        verify(!command.running)
        verify(files.exists(path))
        compare(stateData.lastProjectPath, path)
    }

    // A folder nobody can empty, not even the test's root user: the deletion fails there.
    function test_deleteFailureIsReported() {
        var path = "/proc/self/fdinfo"
        stateData.lastProjectPath = path
        var command = createTemporaryObject(deleteComponent, testCase,
                                            { projectPath: [path], projectName: ["Kilo"] })
        var deleted = 0
        command.projectDeleted.connect(function() { deleted += 1 })
        command.execute()
        boxes.confirm()
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        var box = boxes.shown[1]
        compare(box.kind, "error")
        compare(box.text, "The project could not be deleted: \"fdinfo\"")
        compare(box.code, merivane.errorCodeHelper.fileDeleteErrorCode(2).errorCode)
        verify(command.running)
        boxes.confirm()
        verify(!command.running)
        compare(deleted, 1)
        verify(files.exists(path))
        compare(stateData.lastProjectPath, path)
        stateData.lastProjectPath = ""
    }

    function test_deleteEnabling_data() {
        return [ { tag: "nothing", paths: [], names: [], ticked: 0, enabled: false },
                 { tag: "current row", paths: ["/p"], names: ["p"], ticked: 0, enabled: true },
                 { tag: "ticked", paths: [], names: [], ticked: 2, enabled: true } ]
    }

    function test_deleteEnabling(data) {
        var command = createTemporaryObject(deleteComponent, testCase, {
            projectPath: data.paths, projectName: data.names, projectsItemNumber: data.ticked })
        compare(command.executionEnabled, data.enabled)
    }

    // The export command up to its checks: the dialog answered with the drive's folder.
    function exportTo(component, paths, names, fileSystem, freeBytes, pulled) {
        var lock = createTemporaryObject(lockComponent, testCase)
        var command = createTemporaryObject(component, testCase, {
            usbDevices: createTemporaryObject(drivesComponent, testCase),
            driveAccess: lock, projectPath: paths, projectName: names
        })
        command.exportHelper = files.exportHelper(fileSystem, freeBytes, command)
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].kind, "question")
        boxes.confirm()
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        if (pulled)
            command.usbDevices.mounted = false
        screenManager.answer(component === viewerExportComponent ? [usbDrive] : usbDrive)
        return { command: command, lock: lock }
    }

    function test_exportRefusals_data() {
        return [
            { tag: "stick pulled", fs: "ntfs", free: 0, prepare: "pulled",
              text: "The USB drive is gone: it was removed or is no longer mounted (\"" + usbDrive
                    + "\"). Please connect the drive and try again.",
              code: "", caption: "Export project" },
            { tag: "too little room", fs: "ntfs", free: 1000, prepare: "",
              text: "There is not enough space to export project - available: 0MB, needed: 1MB",
              code: "exportProjectNotEnoughSpaceErrorCode", caption: "Export project" },
            { tag: "name taken", fs: "ntfs", free: 1 << 30, prepare: "taken",
              text: "Project with the same name already exists: \"Lima\"",
              code: "exportProjectDuplicatedNameErrorCode", caption: "Export project" },
            // Shown as "KA_Lima", stored in the folder "Lima": the copy would go into the
            // drive's "Lima".
            { tag: "folder name taken under another shown name", fs: "ntfs", free: 1 << 30,
              prepare: "taken", shown: "KA_Lima",
              text: "Project with the same name already exists: \"Lima\"",
              code: "exportProjectDuplicatedNameErrorCode", caption: "Export project" },
            { tag: "file too large for fat32", fs: "vfat", free: 1 << 30, prepare: "big",
              text: "Project contains at least one file which is too large (e.g., max. file size for fat32 is 4 GB) to be transferred to an USB drive formatted in: vfat<p>For exporting files > 4 GB a USB drive formatted with NTFS file system is recommended.",
              code: "exportProjectTooBigFileErrorCode", caption: "Export project" }
        ]
    }

    function test_exportRefusals(data) {
        var path = files.exists(projectFolder("Lima")) ? projectFolder("Lima")
                                                       : storedProject("Lima")
        files.remove(usbDrive + "/Lima")
        files.remove(path + "/big.mp4")
        if (data.prepare === "taken")
            verify(files.makeFolder(usbDrive + "/Lima"))
        if (data.prepare === "big")
            verify(files.sparseFile(path + "/big.mp4", 5 * 1024 * 1024 * 1024))
        var run = exportTo(exportComponent, [path], [data.shown ? data.shown : "Lima"], data.fs,
                           data.prepare === "big" ? 10 * 1024 * 1024 * 1024 : data.free,
                           data.prepare === "pulled")
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        var box = boxes.shown[1]
        compare(box.kind, "error")
        compare(box.text, data.text)
        compare(box.caption, data.caption)
        compare(box.code, data.code ? merivane.errorCodeHelper[data.code].errorCode : 0)
        compare(run.lock.calls, ["lock " + usbDrive, "unlock"])
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        files.remove(path + "/big.mp4")
        files.remove(usbDrive + "/Lima")
    }

    // The plan's PDF against the room on the drive, to the byte: 1.5 MB do not go into 1.2 MB
    // free, although both are 1 MB in whole megabytes. A drive pulled while the dialog stood
    // open is named as gone, not as full.
    function test_planExportNeedsRoomForThePdf_data() {
        return [ { tag: "a third of a megabyte short", free: 1258291, pulled: false,
                   text: "There is not enough space to export PDF file - available: 1MB, needed: 1MB",
                   code: "exportProjectNotEnoughSpaceErrorCode" },
                 { tag: "stick pulled", free: 1 << 30, pulled: true,
                   text: "The USB drive is gone: it was removed or is no longer mounted (\"" + usbDrive
                         + "\"). Please connect the drive and try again.", code: "" },
                 { tag: "room enough", free: 1 << 30, pulled: false, text: "" } ]
    }

    function test_planExportNeedsRoomForThePdf(data) {
        var folder = projectFolder("PlanDocuments")
        var pdf = folder + "/As_built_plan_P.pdf"
        verify(files.makeFolder(folder))
        verify(files.sparseFile(pdf, 1572864))
        var lock = createTemporaryObject(lockComponent, testCase)
        var command = createTemporaryObject(exportPlanComponent, testCase, {
            usbDevices: createTemporaryObject(drivesComponent, testCase),
            driveAccess: lock, reportFile: pdf, screens: screenManager
        })
        command.exportHelper = files.exportHelper("ntfs", data.free, command)
        command.execute()
        compare(boxes.shown[0].kind, "question")
        boxes.confirm()
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        if (data.pulled)
            command.usbDevices.mounted = false
        screenManager.answer([usbDrive])
        if (data.text !== "") {
            tryVerify(function() { return boxes.open.length > 0 }, 10000)
            var box = boxes.shown[1]
            compare(box.kind, "error")
            compare(box.text, data.text)
            compare(box.caption, "Export As built plan")
            compare(box.code, data.code ? merivane.errorCodeHelper[data.code].errorCode : 0)
            compare(lock.calls, ["lock " + usbDrive, "unlock"])
            compare(screenManager.shown, ["Input::FileDialogScreen"])
        } else {
            compare(screenManager.shown, ["Input::FileDialogScreen", "PlanPreview::PlanExportScreen"])
            compare(screenManager.lastProperties.reportFile, pdf)
            compare(screenManager.lastProperties.destinationPath, usbDrive)
            compare(lock.calls, ["lock " + usbDrive])
        }
        verify(files.remove(folder))
    }

    function test_exportOpensTheExportScreen() {
        var path = files.exists(projectFolder("Lima")) ? projectFolder("Lima")
                                                       : storedProject("Lima")
        var run = exportTo(exportComponent, [path], ["Lima"], "vfat", 1 << 30)
        tryVerify(function() { return screenManager.shown.length === 2 }, 10000)
        compare(screenManager.shown[1], "ProjectManagment::ProjectExportScreen")
        compare(screenManager.lastProperties.projectPaths, [path])
        compare(screenManager.lastProperties.projectNames, ["Lima"])
        compare(boxes.shown.length, 1)
        compare(run.lock.calls, ["lock " + usbDrive])
        screenManager.answer(undefined)
        compare(run.lock.calls, ["lock " + usbDrive, "unlock"])
    }

    function test_exportRepairFailureFails() {
        verify(files.writeFile(projectFolder("Mike") + "/DB/Mike.db3", "not a database"))
        var run = exportTo(exportComponent, [projectFolder("Mike")], ["Mike"], "ntfs", 1 << 30)
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.shown[1].kind, "error")
        compare(boxes.shown[1].caption, "Export project")
        verify(boxes.shown[1].code !== 0)
        compare(run.lock.calls, ["lock " + usbDrive, "unlock"])
        compare(screenManager.shown, ["Input::FileDialogScreen"])
    }

    function test_viewerExportTexts() {
        var path = files.exists(projectFolder("Lima")) ? projectFolder("Lima")
                                                       : storedProject("Lima")
        var run = exportTo(viewerExportComponent, [path], ["Lima"], "ntfs", 1000)
        compare(boxes.shown[0].text, "Do you want to export the selected project to Sildra: \"Lima\" ?")
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.shown[1].caption, "Failed to export project")
        compare(boxes.shown[1].code,
                merivane.errorCodeHelper.exportToSildraNotEnoughSpaceErrorCode.errorCode)
        compare(run.lock.calls, ["lock " + usbDrive, "unlock"])
    }

    function test_createFolderRefusals_data() {
        return [ { tag: "empty", value: "", success: false, path: "", box: false },
                 { tag: "parent", value: "../out", success: false, path: "../out", box: true },
                 { tag: "made", value: "Reports", success: true, path: "Reports", box: false } ]
    }

    function test_createFolderRefusals(data) {
        var model = { canNavigateUp: true, currentPath: usbDrive + "/inner" }
        verify(files.makeFolder(model.currentPath))
        var command = createTemporaryObject(folderComponent, testCase, { fileSystemModel: model })
        var done = []
        command.folderCreationDone.connect(function(success, path) { done.push([success, path]) })
        command.execute()
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        compare(screenManager.lastProperties.defaultValue, "NewFolder")
        screenManager.answer(data.value)
        compare(done, [[data.success, data.path]])
        compare(boxes.shown.length, data.box ? 1 : 0)
        if (data.box) {
            compare(boxes.shown[0].kind, "info")
            compare(boxes.shown[0].caption, "Error")
            compare(boxes.shown[0].text, "Unable to create folder.")
        }
        verify(!files.exists(usbDrive + "/out"))
        compare(files.entries(model.currentPath), data.success ? ["Reports"] : [])
        files.remove(model.currentPath)
    }

    function test_noDriveLocksNothing() {
        var lock = createTemporaryObject(lockComponent, testCase)
        var command = createTemporaryObject(exportComponent, testCase, {
            usbDevices: createTemporaryObject(noDrives, testCase), driveAccess: lock,
            projectPath: ["/p"], projectName: ["p"]
        })
        command.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].caption, "No USB drive")
        compare(boxes.shown[0].text,
                "No USB drive detected. Please mount an external drive and try again.")
        compare(lock.calls, [])
        verify(!command.running)
    }

    function test_noToTheQuestionUnlocks() {
        var lock = createTemporaryObject(lockComponent, testCase)
        var command = createTemporaryObject(exportComponent, testCase, {
            usbDevices: createTemporaryObject(drivesComponent, testCase), driveAccess: lock,
            projectPath: ["/p", "/q"], projectName: ["p", "q"]
        })
        command.execute()
        compare(boxes.shown[0].text,
                "Do you want to export the selected projects to external drive: \"p\", \"q\" ?")
        boxes.answer(MessageBox.Action.No)
        compare(lock.calls, ["lock " + usbDrive, "unlock"])
        compare(screenManager.shown, [])
        verify(!command.running)
    }

    function test_mandatoryFilterPerScreen() {
        var creation = createTemporaryObject(filterComponent, testCase,
                                             { parentContextKey: "ProjectCreationTest" })
        var edit = createTemporaryObject(filterComponent, testCase,
                                         { parentContextKey: "ProjectEditTest" })
        verify(!creation.active)
        creation.execute()
        verify(creation.active)
        verify(!edit.active)
        compare(merivane.appSettings.getCustomSetting("FilterMandatoryFieldsProjectCreationTest",
                                                      "none"), "true")
        // Read again for a screen of the same context, and when the context changes.
        var again = createTemporaryObject(filterComponent, testCase,
                                          { parentContextKey: "ProjectCreationTest" })
        verify(again.active)
        again.parentContextKey = "ProjectEditTest"
        verify(!again.active)
        creation.execute()
        verify(!creation.active)
        // Without a context nothing is stored.
        var none = createTemporaryObject(filterComponent, testCase)
        none.execute()
        verify(!none.active)
        verify(!none.running)
    }

    function test_saveProjectData() {
        var project = createProject("November")
        makeActive(project)
        var model = createTemporaryObject(modelComponent, testCase)
        model.inEditMode = true
        model.displayProjectAndJobData(project, stateData.activeJob)
        verify(model.setData(model.index(ProjectPropertyListModelPrivate.PropertyIndexComment, 0),
                             "Order 7", inputValue))
        var command = createTemporaryObject(saveComponent, testCase,
                                            { projectPropertyListModel: model, projectObject: project })
        var saved = 0
        command.projectSaved.connect(function() { saved += 1 })
        command.execute()
        tryVerify(function() { return saved === 1 || boxes.open.length > 0 }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        command.running = false
        closeActive()
        verify(files.query(database("November"), "SELECT * FROM PROJECT").indexOf("Order 7") >= 0)
    }

    // A stored project with three nodes: the first is a section's from node, the second a
    // lateral's to node, the third unused; loaded as the program loads it.
    // Three nodes, a section from the first and a lateral to the second; sql runs before loading.
    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    Component { id: connectionsTabComponent; ConnectionsTab { width: 900; height: 600 } }

    // The connections tab of a stored manhole over its stored entries: a deleted stored one is
    // hidden, kept for the save command behind the others and the rest renumbered; a new one
    // goes ahead of it; a type stored but not typed satisfies the type check.
    function test_connectionsTabOverStoredEntries() {
        var project = projectWithNodes("Connex",
                "INSERT INTO NODENTRY (NOE_PK, NOE_Node_FK, NOE_Type, NOE_Key, NOE_SortOrder) VALUES "
                + "('ne1','n1','INL','E1',1),('ne2','n1','','E2',2),('ne3','n1','OUT','E3',3),"
                + "('ne4','n2','INL','F1',1);")
        var tab = createTemporaryObject(connectionsTabComponent, testCase, {
            projectObject: project, nodeObject: project.getChildObjectById(Database.ObjectTypeNode, "n1") })
        tryVerify(function() { return tab.connectionItems.length === 3 }, 10000)
        var keys = function(items) {
            return items.map(function(c) { return String(c.persistedObject.readValue("NOE_Key")) })
        }
        compare(keys(tab.visibleConnectionItems), ["E1", "E2", "E3"])
        compare(tab.visibleConnectionItems.map(function(c) { return c.sortOrder }), [1, 2, 3])
        verify(!tab.hasUnsavedChanges)
        var first = tab.visibleConnectionItems[0]
        verify(!first.hasMissingRequiredTypeValue())
        verify(tab.visibleConnectionItems[1].hasMissingRequiredTypeValue())

        tab.selectedConnectionIndex = 0
        tab.deleteSelectedConnection()
        compare(keys(tab.visibleConnectionItems), ["E2", "E3"])
        compare(tab.visibleConnectionItems.map(function(c) { return c.sortOrder }), [1, 2])
        compare(tab.connectionItems.length, 3)
        verify(first.markedForDeletion)
        verify(tab.connectionItems[2] === first)
        verify(tab.hasUnsavedChanges)
        // A hidden connection is still the tab's, but no field of it can be shown.
        verify(tab.ownsModel(first.contentModel))
        verify(!tab.focusValidationModel(first.contentModel, 0))
        tab.selectedConnectionIndex = 0
        verify(tab.focusValidationModel(tab.visibleConnectionItems[1].contentModel, 0))
        compare(tab.selectedConnectionIndex, 1)

        tab.addConnection()
        compare(tab.connectionItems.length, 4)
        verify(tab.connectionItems[2].isNew)
        verify(tab.connectionItems[3] === first)
        compare(tab.visibleConnectionItems.map(function(c) { return c.sortOrder }), [1, 2, 3])
        compare(tab.selectedConnectionIndex, 2)
        compare(files.query(database("Connex"), "SELECT COUNT(*) FROM NODENTRY"), "4")

        // Another manhole: this one's changes are dropped and the other's entries listed.
        tab.nodeObject = project.getChildObjectById(Database.ObjectTypeNode, "n2")
        tryVerify(function() { return tab.connectionItems.length === 1 }, 10000)
        compare(keys(tab.visibleConnectionItems), ["F1"])
        verify(!tab.hasUnsavedChanges)
        compare(tab.selectedConnectionIndex, 0)
    }

    function projectWithNodes(name, sql) {
        var path = storedProject(name)
        var key = files.query(database(name), "SELECT PRJ_PK FROM PROJECT")
        verify(files.exec(database(name),
                          "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                          + "VALUES ('n1','" + key + "','NOD','N1',1),('n2','" + key + "','NOD','N2',2),"
                          + "('n3','" + key + "','NOD','N3',3);"
                          + "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                          + "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_SortOrder) VALUES "
                          + "('s1','" + key + "','SEC','S1','n1',NULL,1),"
                          + "('l1','" + key + "','LAT','L1',NULL,'n2',2);" + (sql || "")))
        var answers = []
        var manager = merivane.databaseManager
        var listen = function(id, object, code) { answers.push(object) }
        manager.projectLoadingFinished.connect(listen)
        manager.loadProject(path)
        tryVerify(function() { return answers.length === 1 }, 10000)
        manager.projectLoadingFinished.disconnect(listen)
        makeActive(answers[0])
        return answers[0]
    }

    function test_deleteObject() {
        var project = projectWithNodes("Papa")
        var used = project.getChildObjectById(Database.ObjectTypeNode, "n2")
        verify(used.valid)
        var command = createTemporaryObject(deleteObjectComponent, testCase, { dbObject: used })
        compare(command.text, "Delete Manhole")
        command.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].kind, "info")
        compare(boxes.shown[0].text, "Node cannot be deleted")
        boxes.confirm()
        verify(!command.running)

        var unused = project.getChildObjectById(Database.ObjectTypeNode, "n3")
        command.dbObject = unused
        var deleted = 0
        command.objectDeleted.connect(function() { deleted += 1 })
        command.execute()
        compare(boxes.shown[1].kind, "question")
        compare(boxes.shown[1].text,
                "Are you sure you want to delete the currently selected manhole?")
        boxes.confirm()
        tryVerify(function() { return deleted === 1 }, 10000)
        verify(!command.running)
        closeActive()
        compare(files.query(database("Papa"),
                            "SELECT group_concat(OBJ_PK) FROM (SELECT OBJ_PK FROM NODE WHERE "
                            + "COALESCE(OBJ_Deleted, 0) = 0 ORDER BY OBJ_PK)"),
                "n1,n2")
    }

    function test_editObjectOpensByType() {
        var project = projectWithNodes("Quebec")
        var command = createTemporaryObject(editObjectComponent, testCase, {
            dbObject: project.getChildObjectById(Database.ObjectTypeSection, "s1") })
        compare(command.text, "Edit Section")
        command.execute()
        compare(screenManager.shown, ["ProjectOverview::EditObjectScreen"])
        verify(!screenManager.lastProperties.secondaryObject.valid)
        verify(screenManager.lastProperties.upstreamNodeObject.valid)
        verify(!command.running)
        command.dbObject = project
        compare(command.text, "Edit...")
        command.execute()
        compare(screenManager.shown.length, 1)
    }

    function form(type, values, results) {
        return createTemporaryObject(formComponent, testCase,
                                     { type: type, values: values, results: results || [] })
    }

    // A new node with its inspection, two new parts and one new connection, created in that
    // order; the types of the creations as the database manager reports them.
    function nodeCreation(project, partKeys) {
        var parts = []
        for (var i = 0; i < partKeys.length; ++i)
            parts.push({ isNew: true, markedForDeletion: false,
                         contentModel: form(DatabaseManager.ObjectTypeNodePart,
                                            { NOP_Key: partKeys[i], NOP_Type: "ACC" }) })
        // Marked for deletion before it was ever stored: nothing to create.
        parts.push({ isNew: true, markedForDeletion: true,
                     contentModel: form(DatabaseManager.ObjectTypeNodePart,
                                        { NOP_Key: "dropped", NOP_Type: "ACC" }) })
        return createTemporaryObject(createObjectComponent, testCase, {
            parentObject: project,
            newObjectType: DatabaseManager.ObjectTypeNode,
            newObjectType2: DatabaseManager.ObjectTypeNodeInspection,
            stopAfterFirstValidation: false,
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeNode,
                                                { OBJ_Key: "N9", OBJ_Type: "NOD" }),
            secondaryObjectContentListModel: form(DatabaseManager.ObjectTypeNodeInspection,
                                                  { INS_Type: "MAN" }),
            nodePartEditors: parts,
            connectionItems: [ { isNew: true, markedForDeletion: false,
                                 contentModel: form(DatabaseManager.ObjectTypeNodeEntry,
                                                    { NOE_Key: "E1", NOE_Type: "INL" }) } ]
        })
    }

    function creationTypes() {
        var types = []
        merivane.databaseManager.objectCreationFinished.connect(function(id, object, code) {
            types.push(code.isNoError ? object.objectType : -1)
        })
        return types
    }

    function nodeRows(name, table, column) {
        return files.query(database(name), "SELECT group_concat(" + column + ") FROM (SELECT "
                           + column + " FROM " + table + " WHERE " + (table === "NODE"
                           ? "OBJ_Key = 'N9'" : "1") + " ORDER BY " + column + ")")
    }

    function test_createNodeWithPartsAndConnection() {
        var project = projectWithNodes("Romeo")
        var command = nodeCreation(project, ["P1", "P2"])
        var types = creationTypes()
        var created = []
        command.objectCreated.connect(function(object, dep, ref) { created.push(object) })
        command.execute()
        tryVerify(function() { return created.length === 1 }, 10000)
        compare(types, [DatabaseManager.ObjectTypeNode, DatabaseManager.ObjectTypeNodeInspection,
                        DatabaseManager.ObjectTypeNodePart, DatabaseManager.ObjectTypeNodePart,
                        DatabaseManager.ObjectTypeNodeEntry])
        compare(created[0].objectType, DatabaseManager.ObjectTypeNode)
        verify(!command.running)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        closeActive()
        var node = files.query(database("Romeo"), "SELECT OBJ_PK FROM NODE WHERE OBJ_Key = 'N9'")
        compare(files.query(database("Romeo"), "SELECT group_concat(NOP_Key) FROM (SELECT NOP_Key "
                            + "FROM NODPART WHERE NOP_Node_FK = '" + node + "' ORDER BY NOP_Key)"),
                "P1,P2")
        compare(files.query(database("Romeo"), "SELECT COUNT(*) FROM NODENTRY WHERE NOE_Node_FK = '"
                            + node + "'"), "1")
        compare(files.query(database("Romeo"), "SELECT COUNT(*) FROM NODINSP WHERE INS_Node_FK = '"
                            + node + "'"), "1")
    }

    // A section with its inspection: the first press stops after the section's form so that the
    // operator sees the inspection's; the second stores the section, then the inspection under it.
    function test_sectionWithInspection() {
        var project = projectWithNodes("Xray")
        var command = createTemporaryObject(createObjectComponent, testCase, {
            parentObject: project, newObjectType: DatabaseManager.ObjectTypeSection,
            newObjectType2: DatabaseManager.ObjectTypePipeInspection,
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeSection,
                                                { OBJ_Key: "S9", OBJ_Type: "SEC" }),
            secondaryObjectContentListModel: form(DatabaseManager.ObjectTypePipeInspection,
                                                  { INS_Type: "SEC", INS_Key: "I9" }) })
        var types = creationTypes()
        var stops = 0
        var created = []
        command.stoppedAfterFirstValidation.connect(function() { stops += 1 })
        command.objectCreated.connect(function(object) { created.push(object) })
        command.execute()
        compare(stops, 1)
        verify(!command.running)
        verify(!command.creationObjectInProgress)
        compare(command.secondaryObjectContentListModel.validations, 0)
        command.execute()
        verify(command.creationObjectInProgress)
        tryVerify(function() { return created.length === 1 }, 10000)
        compare(stops, 1)
        compare(types, [DatabaseManager.ObjectTypeSection, DatabaseManager.ObjectTypePipeInspection])
        compare(created[0].objectType, DatabaseManager.ObjectTypeSection)
        verify(!command.running)
        verify(!command.creationObjectInProgress)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        closeActive()
        var section = files.query(database("Xray"), "SELECT OBJ_PK FROM SECTION WHERE OBJ_Key = 'S9'")
        compare(files.query(database("Xray"), "SELECT COUNT(*) FROM SECINSP WHERE INS_Section_FK = '"
                            + section + "'"), "1")
    }

    // A section asked for without an inspection is stored, and its creation ends as done.
    function test_sectionAloneIsCreated() {
        var project = projectWithNodes("Victor")
        var command = createTemporaryObject(createObjectComponent, testCase, {
            parentObject: project, newObjectType: DatabaseManager.ObjectTypeSection,
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeSection,
                                                { OBJ_Key: "S9", OBJ_Type: "SEC" }) })
        var created = []
        var failed = 0
        command.objectCreated.connect(function(object) { created.push(object) })
        command.objectCreationFailed.connect(function() { failed += 1 })
        command.execute()
        tryVerify(function() { return created.length === 1 }, 10000)
        compare(created[0].objectType, DatabaseManager.ObjectTypeSection)
        compare(failed, 0)
        verify(!command.running)
        verify(!command.creationObjectInProgress)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        closeActive()
        compare(files.query(database("Victor"), "SELECT COUNT(*) FROM SECTION WHERE OBJ_Key = 'S9'"),
                "1")
    }

    // The database refuses the second part: the error box, and the node, its inspection and the
    // first part stay; the connection after it is never created.
    function test_failedRelatedCreationKeepsTheEarlierOnes() {
        var project = projectWithNodes("Sierra", "CREATE TRIGGER refuse_second_part BEFORE INSERT "
                                       + "ON NODPART WHEN (SELECT COUNT(*) FROM NODPART) >= 1 "
                                       + "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
        var command = nodeCreation(project, ["P1", "P2"])
        var types = creationTypes()
        var failed = 0
        command.objectCreationFailed.connect(function() { failed += 1 })
        command.execute()
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.shown[0].kind, "error")
        compare(boxes.shown[0].caption, "Error")
        verify(boxes.shown[0].code !== 0)
        verify(command.running)
        boxes.confirm()
        compare(failed, 1)
        verify(!command.running)
        compare(types, [DatabaseManager.ObjectTypeNode, DatabaseManager.ObjectTypeNodeInspection,
                        DatabaseManager.ObjectTypeNodePart, -1])
        closeActive()
        var node = files.query(database("Sierra"), "SELECT OBJ_PK FROM NODE WHERE OBJ_Key = 'N9'")
        verify(node !== "" && node !== "ERROR")
        compare(files.query(database("Sierra"), "SELECT group_concat(NOP_Key) FROM NODPART"), "P1")
        compare(files.query(database("Sierra"), "SELECT COUNT(*) FROM NODINSP"), "1")
        compare(files.query(database("Sierra"), "SELECT COUNT(*) FROM NODENTRY"), "0")
    }

    // A new connection without its type stops the creation before anything is stored: the item's
    // own text where it has one, else the general one; OK points the form at the type's row.
    function test_connectionWithoutTypeStopsTheCreation_data() {
        return [ { tag: "general text", own: "", text: "NOE_Type is required for connections.",
                   index: -1 },
                 { tag: "item's own text", own: "Type is required for connections.",
                   text: "Type is required for connections.", index: 3 } ]
    }

    function test_connectionWithoutTypeStopsTheCreation(data) {
        var name = "Yankee" + data.tag.replace(/[^a-z]/g, "")
        var project = projectWithNodes(name)
        var command = nodeCreation(project, ["P1"])
        var item = command.connectionItems[0]
        item.hasMissingRequiredTypeValue = function() { return true }
        if (data.own !== "") {
            item.queryRequiredTypeValidationMessage = function() { return data.own }
            item.queryRequiredTypeValidationIndex = function() { return data.index }
        }
        var types = creationTypes()
        var failures = []
        command.validationFailed.connect(function(model, index) { failures.push([model, index]) })
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].kind, "info")
        compare(boxes.shown[0].caption, "Input validation failed")
        compare(boxes.shown[0].text, data.text)
        verify(command.running)
        boxes.confirm()
        compare(failures.length, 1)
        verify(failures[0][0] === item.contentModel)
        compare(failures[0][1], data.index)
        verify(!command.running)
        compare(types, [])
        closeActive()
        compare(files.query(database(name), "SELECT COUNT(*) FROM NODE WHERE OBJ_Key = 'N9'"), "0")
    }

    // Validator results: success 0, pipe name duplicate 2, empty input 4, node name duplicate 6,
    // invalid character 7.
    function test_validationAnswers_data() {
        return [
            { tag: "node duplicate, yes", results: [0, 6], answer: MessageBox.Action.Yes,
              kind: "question", text: "A node with the same name exists already.\nAre you sure you want to continue?",
              created: true, failedAt: -2 },
            { tag: "node duplicate, no", results: [0, 6], answer: MessageBox.Action.No,
              kind: "question", text: "A node with the same name exists already.\nAre you sure you want to continue?",
              created: false, failedAt: 1 },
            { tag: "pipe duplicate, no", results: [2, 0], answer: MessageBox.Action.No,
              kind: "question", text: "A section or lateral with the same name exists already.\nAre you sure you want to continue?",
              created: false, failedAt: 0 },
            { tag: "empty fields, yes", results: [0, 4], answer: MessageBox.Action.Yes,
              kind: "question", created: true, failedAt: -2 },
            { tag: "empty fields, no", results: [4, 0], answer: MessageBox.Action.No,
              kind: "question", created: false, failedAt: -2 },
            { tag: "invalid input", results: [0, 0, 7], answer: MessageBox.Action.Yes,
              kind: "info", created: false, failedAt: 2 }
        ]
    }

    function test_validationAnswers(data) {
        var name = "Tango" + data.tag.replace(/[^a-z]/g, "")
        var project = projectWithNodes(name)
        var primary = form(DatabaseManager.ObjectTypeNode, { OBJ_Key: "N9", OBJ_Type: "NOD" },
                           data.results)
        var command = createTemporaryObject(createObjectComponent, testCase, {
            parentObject: project, newObjectType: DatabaseManager.ObjectTypeNode,
            primaryObjectContentListModel: primary })
        var created = []
        var failures = []
        command.objectCreated.connect(function(object) { created.push(object) })
        command.validationFailed.connect(function(model, index) { failures.push(index) })
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].kind, data.kind)
        if (data.text)
            compare(boxes.shown[0].text, data.text.replace("\n", "
"))
        boxes.answer(data.answer)
        if (data.created)
            tryVerify(function() { return created.length === 1 }, 10000)
        // Asked once: the rerun after Yes takes the answer.
        compare(boxes.shown.length, 1)
        compare(failures, data.failedAt === -2 ? [] : [data.failedAt])
        tryVerify(function() { return !command.running }, 10000)
        closeActive()
        compare(files.query(database(name), "SELECT COUNT(*) FROM NODE WHERE OBJ_Key = 'N9'"),
                data.created ? "1" : "0")
    }

    // A form whose name check is still being read: nothing is asked nor stored until its answer
    // is in, then the run goes on by itself and asks about the duplicate.
    function test_creationWaitsForTheNameCheck_data() {
        return [ { tag: "no", answer: MessageBox.Action.No, created: false },
                 { tag: "yes", answer: MessageBox.Action.Yes, created: true } ]
    }

    function test_creationWaitsForTheNameCheck(data) {
        var name = "Whiskey" + data.tag
        var project = projectWithNodes(name)
        var primary = form(DatabaseManager.ObjectTypeNode, { OBJ_Key: "N9", OBJ_Type: "NOD" })
        primary.laterResults = [6, 0]
        var command = createTemporaryObject(createObjectComponent, testCase, {
            parentObject: project, newObjectType: DatabaseManager.ObjectTypeNode,
            primaryObjectContentListModel: primary })
        var created = []
        command.objectCreated.connect(function(object) { created.push(object) })
        command.execute()
        // Each press reads the names again.
        compare(primary.rechecks, 1)
        verify(primary.nameCheckPending)
        verify(command.running)
        compare(boxes.open.length, 0)
        compare(files.query(database(name), "SELECT COUNT(*) FROM NODE WHERE OBJ_Key = 'N9'"), "0")
        primary.answerNameCheck()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].text, "A node with the same name exists already.
Are you sure you want to continue?")
        boxes.answer(data.answer)
        if (data.created)
            tryVerify(function() { return created.length === 1 }, 10000)
        tryVerify(function() { return !command.running }, 10000)
        compare(boxes.shown.length, 1)
        closeActive()
        compare(files.query(database(name), "SELECT COUNT(*) FROM NODE WHERE OBJ_Key = 'N9'"),
                data.created ? "1" : "0")
    }

    // With node details on, a node form still waiting for its name check does not send the
    // screen to its tab; a free name lets the creation go on by itself.
    function test_nodeFormNameCheckKeepsTheTab() {
        var project = projectWithNodes("Whiskeynodes")
        var upstream = form(DatabaseManager.ObjectTypeNode, { OBJ_Key: "N1" })
        upstream.laterResults = [0, 0]
        var command = createTemporaryObject(createObjectComponent, testCase, {
            parentObject: project, newObjectType: DatabaseManager.ObjectTypeNode,
            stateData: { project3dActive: true },
            upstreamNodeObjectContentListModel: upstream,
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeNode,
                                                { OBJ_Key: "N9", OBJ_Type: "NOD" }) })
        verify(command.nodeDetailsOn)
        var stops = 0
        var created = []
        command.stoppedAfterUpstreamNodeValidation.connect(function() { stops += 1 })
        command.objectCreated.connect(function(object) { created.push(object) })
        command.execute()
        verify(upstream.nameCheckPending)
        compare(stops, 0)
        upstream.answerNameCheck()
        tryVerify(function() { return created.length === 1 }, 10000)
        compare(stops, 0)
        compare(boxes.shown.length, 0)
        tryVerify(function() { return !command.running }, 10000)
        closeActive()
    }

    // A stored node's form, then its parts: the one marked for deletion goes, the new one comes,
    // the changed one is written.
    function test_saveNodeWithParts() {
        var project = projectWithNodes("Uniform",
                                       "INSERT INTO NODPART (NOP_PK, NOP_Node_FK, NOP_Key, NOP_Type) "
                                       + "VALUES ('p1','n1','Old','ACC'),('p2','n1','Kept','ACC');")
        var node = project.getChildObjectById(Database.ObjectTypeNode, "n1")
        verify(node.valid)
        var stored = function(key) {
            return node.getChildObjectById(Database.ObjectTypeNodePart, key)
        }
        verify(stored("p1").valid && stored("p2").valid)
        var changed = form(DatabaseManager.ObjectTypeNodePart, { NOP_Key: "Changed" })
        changed.dataModified = true
        var command = createTemporaryObject(saveObjectComponent, testCase, {
            primaryObject: node,
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeNode,
                                                { OBJ_Street: "Main Street" }),
            nodePartEditors: [
                { isNew: false, markedForDeletion: true, nodePartObject: stored("p1"),
                  contentModel: form(DatabaseManager.ObjectTypeNodePart, {}) },
                { isNew: true, markedForDeletion: false, nodePartObject: null,
                  contentModel: form(DatabaseManager.ObjectTypeNodePart,
                                     { NOP_Key: "New", NOP_Type: "CHA" }) },
                { isNew: false, markedForDeletion: false, nodePartObject: stored("p2"),
                  contentModel: changed } ] })
        var saved = 0
        command.objectSaved.connect(function() { saved += 1 })
        command.execute()
        tryVerify(function() { return saved === 1 || boxes.open.length > 0 }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        verify(!command.running)
        closeActive()
        compare(files.query(database("Uniform"), "SELECT OBJ_Street FROM NODE WHERE OBJ_PK = 'n1'"),
                "Main Street")
        compare(files.query(database("Uniform"), "SELECT group_concat(NOP_Key) FROM (SELECT NOP_Key "
                            + "FROM NODPART WHERE COALESCE(NOP_Deleted, 0) = 0 ORDER BY NOP_Key)"),
                "Changed,New")
    }

    // A refused save form: empty fields answered with No give `rejectEmptyFields`, any other
    // failure `validationFailed` once its box is dismissed; nothing is written either way.
    function test_saveValidationRefusals_data() {
        return [ { tag: "empty fields, no", results: [0, 4], kind: "question", rejected: [1],
                   failed: [] },
                 { tag: "invalid input", results: [7, 0], kind: "info", rejected: [], failed: [0] } ]
    }

    function test_saveValidationRefusals(data) {
        var name = "Hotel" + data.tag.replace(/[^a-z]/g, "")
        var project = projectWithNodes(name)
        var node = project.getChildObjectById(Database.ObjectTypeNode, "n1")
        var command = createTemporaryObject(saveObjectComponent, testCase, {
            primaryObject: node,
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeNode,
                                                { OBJ_Street: "Main Street" }, data.results) })
        var rejected = []
        var failed = []
        var saved = 0
        command.rejectEmptyFields.connect(function(model, index) { rejected.push(index) })
        command.validationFailed.connect(function(model, index) { failed.push(index) })
        command.objectSaved.connect(function() { saved += 1 })
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.shown[0].kind, data.kind)
        compare(boxes.shown[0].caption, "Input validation failed")
        compare(rejected.length + failed.length, 0)
        // No to the question; OK, as every test dismisses it, to the information box.
        boxes.answer(data.kind === "question" ? MessageBox.Action.No : MessageBox.Action.Yes)
        compare(rejected, data.rejected)
        compare(failed, data.failed)
        verify(!command.running)
        compare(saved, 0)
        closeActive()
        compare(files.query(database(name),
                            "SELECT COALESCE(OBJ_Street, '') FROM NODE WHERE OBJ_PK = 'n1'"), "")
    }

    // The database refuses the node's write: the operator reads why in an information box, and
    // the command ends once the box is dismissed.
    function test_saveFailureIsToldInAnInformationBox() {
        var project = projectWithNodes("Whiskey", "CREATE TRIGGER refuse_node_write BEFORE UPDATE "
                                       + "ON NODE BEGIN SELECT RAISE(ABORT, 'refused'); END;")
        var node = project.getChildObjectById(Database.ObjectTypeNode, "n1")
        verify(node.valid)
        var command = createTemporaryObject(saveObjectComponent, testCase, {
            primaryObject: node,
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeNode,
                                                { OBJ_Street: "Main Street" }) })
        var saved = 0
        var failed = 0
        command.objectSaved.connect(function() { saved += 1 })
        command.objectSavingFailed.connect(function() { failed += 1 })
        command.execute()
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.shown[0].kind, "info")
        compare(boxes.shown[0].caption, "Error")
        verify(boxes.shown[0].text !== "")
        verify(boxes.shown[0].code !== 0)
        verify(command.running)
        boxes.confirm()
        compare(failed, 1)
        compare(saved, 0)
        verify(!command.running)
        closeActive()
        compare(files.query(database("Whiskey"),
                            "SELECT COALESCE(OBJ_Street, '') FROM NODE WHERE OBJ_PK = 'n1'"), "")
    }

    // The start node of the section's inspection: without a position the operator is told,
    // with one the 3D view opens.
    function test_startNodeCheck_data() {
        return [ { tag: "not positioned", wkt: "", opens: false },
                 { tag: "positioned", wkt: "POINT (10 20)", opens: true } ]
    }

    function test_startNodeCheck(data) {
        var name = "Victor" + (data.opens ? "Pos" : "None")
        var project = projectWithNodes(name, "UPDATE NODE SET OBJ_Shape_WKT = '" + data.wkt
                                       + "' WHERE OBJ_PK = 'n1';")
        var node = project.getChildObjectById(Database.ObjectTypeNode, "n1")
        var inspection = { valid: true, getStartNode: function() { return node } }
        var command = createTemporaryObject(startNodeCheckComponent, testCase)
        var opened = 0
        command.run(inspection, function() { opened += 1 })
        compare(opened, data.opens ? 1 : 0)
        compare(boxes.shown.length, data.opens ? 0 : 1)
        if (!data.opens) {
            compare(boxes.shown[0].caption, "Starting node")
            compare(boxes.shown[0].text, "The starting node is not positioned. Please fix the error in the 'structure data' view.")
        }
        verify(!command.running)
    }

    // The scene's renderable of the active inspection: Unknown 0, Observations 1, CAD 2, Manual 4.
    function test_pipeRotationCheck_data() {
        return [
            { tag: "observations only", flags: 1, startNode: true, result: {}, asks: true, after: 4 },
            { tag: "nothing known", flags: 0, startNode: true, result: {}, asks: true, after: 4 },
            { tag: "restored", flags: 1, startNode: true, result: { restoreTransform: true },
              asks: true, after: 1 },
            { tag: "cancelled", flags: 1, startNode: true, result: undefined, asks: true, after: 1 },
            { tag: "from the plan", flags: 2, startNode: true, asks: false, after: 2 },
            { tag: "no start node", flags: 0, startNode: false, asks: false, after: 0 },
            { tag: "not in the scene", flags: -1, startNode: true, asks: false, after: -1 },
            // The rotation screen waits behind the box; the screens close once it has answered.
            { tag: "behind a message box", flags: 1, startNode: true, result: {}, asks: true,
              after: 4, boxOnTop: true }
        ]
    }

    function test_pipeRotationCheck(data) {
        var renderable = data.flags < 0 ? null : { transformFlags: data.flags }
        var scene = { asked: [], getRenderableByDomainGuid: function(id) {
            this.asked.push(id)
            return renderable
        } }
        var inspectionScreen = { whichPageToEnter: "" }
        screenManager.inspectionScreen = inspectionScreen
        screenManager.topKey = data.boxOnTop ? "MessageBox" : ""
        var command = createTemporaryObject(rotationCheckComponent, testCase, {
            sceneRoot: scene,
            stateData: { activeInspection: { valid: true, id: function() { return "i7" },
                                             hasStartNode: function() { return data.startNode } } }
        })
        command.run("split3d")
        compare(scene.asked, ["i7"])
        compare(screenManager.shown, data.asks ? ["View3d::StartPipeRotationScreen"] : [])
        if (data.asks) {
            compare(screenManager.lastProperties.structureRenderable, renderable)
            compare(screenManager.closes, 0)
            screenManager.topKey = ""
            screenManager.answer(data.result)
        }
        if (renderable)
            compare(renderable.transformFlags, data.after)
        compare(inspectionScreen.whichPageToEnter, "split3d")
        compare(screenManager.closes, 2)
        verify(!command.running)
    }

    function test_distanceCounterSetter_data() {
        return [ { tag: "new value", typed: "12.5", value: 12.5, changed: [12.5] },
                 { tag: "negative", typed: "-3", value: -3, changed: [-3] },
                 { tag: "cancelled", typed: undefined, value: 1.5, changed: [] },
                 { tag: "above the range", typed: "10000", value: 1.5, changed: [] },
                 { tag: "comma", typed: "7,25", value: 7.25, changed: [7.25] },
                 { tag: "sign only", typed: "-", value: 1.5, changed: [] },
                 { tag: "separator only", typed: ".", value: 1.5, changed: [] },
                 { tag: "no number", typed: "abc", value: 1.5, changed: [] } ]
    }

    function test_distanceCounterSetter(data) {
        var counter = { localizedDistanceValue: 1.5 }
        var format = createTemporaryObject(formatComponent, testCase)
        var command = createTemporaryObject(counter1Component, testCase,
                                            { counter: counter, format: format })
        var changed = []
        command.distanceChanged.connect(function(distance) { changed.push(distance) })
        command.execute()
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        var asked = screenManager.lastProperties
        compare(asked.caption, "Set Section Distance Counter")
        compare(asked.text, "New Section Distance Value")
        compare(asked.defaultUnit, format.distanceUnitString())
        compare(asked.defaultValue, format.distanceValueToLocalizedString(1.5, false))
        compare([asked.minimumValue, asked.maximumValue], [-9999.99, 9999.99])
        verify(command.running)
        screenManager.answer(data.typed)
        compare(counter.localizedDistanceValue, data.value)
        compare(changed, data.changed)
        verify(!command.running)
    }

    function test_totalCounterNeedsTheReelCounter() {
        var command = createTemporaryObject(counter2Component, testCase,
                                            { counter: { localizedDistanceValue: 0 } })
        verify(!command.enabled)
        command.execute()
        compare(screenManager.shown, [])
    }

    // The object the gallery and the previews open with, by what is active.
    function test_openersPickTheActiveObject_data() {
        return [ { tag: "inspection", inspection: true, structure: true,
                   gallery: "inspection", preview: "inspection" },
                 { tag: "structure", inspection: false, structure: true,
                   gallery: "project", preview: "structure" },
                 { tag: "project only", inspection: false, structure: false,
                   gallery: "project", preview: "project" } ]
    }

    function test_openersPickTheActiveObject(data) {
        var state = {
            activeProject: { valid: true, name: "project" },
            activeStructure: { valid: data.structure, name: "structure" },
            activeInspection: { valid: data.inspection, name: "inspection" },
            simpleProjectActive: false
        }
        var opened = {}
        var rows = [ [photoGalleryComponent, "gallery", "Gallery::PhotoGalleryScreen"],
                     [videoGalleryComponent, "gallery", "Gallery::VideoGalleryScreen"],
                     [planPreviewComponent, "preview", "PlanPreview::PlanPreviewScreen"],
                     [reportPreviewComponent, "preview", "Reports::ReportPreviewScreen"] ]
        for (var i = 0; i < rows.length; ++i) {
            screenManager.reset()
            var command = createTemporaryObject(rows[i][0], testCase, { stateData: state })
            command.execute()
            compare(screenManager.shown, [rows[i][2]])
            compare(screenManager.lastProperties.dbObject.name, data[rows[i][1]], rows[i][2])
        }
    }

    // The inspections overview is for a full project while no inspection is entered; it opens
    // with the active project.
    function test_overviewOpenerNeedsAFullProjectWithoutInspection_data() {
        return [ { tag: "project", project: true, simple: false, inspection: false, opens: true },
                 { tag: "no project", project: false, simple: false, inspection: false,
                   opens: false },
                 { tag: "simple project", project: true, simple: true, inspection: false,
                   opens: false },
                 { tag: "inspection entered", project: true, simple: false, inspection: true,
                   opens: false } ]
    }

    function test_overviewOpenerNeedsAFullProjectWithoutInspection(data) {
        var state = {
            activeProject: { valid: data.project, name: "project" },
            activeInspection: { valid: data.inspection, name: "inspection" },
            simpleProjectActive: data.simple
        }
        screenManager.reset()
        var command = createTemporaryObject(overviewOpenerComponent, testCase, { stateData: state })
        compare(command.executionEnabled, data.opens)
        compare(command.available, data.opens)
        command.execute()
        if (!data.opens) {
            compare(screenManager.shown, [])
            return
        }
        compare(screenManager.shown, ["ProjectOverview::ProjectOverviewScreen"])
        compare(screenManager.lastProperties.projectObject.name, "project")
        verify(command.running)
        screenManager.answer(undefined)
        verify(!command.running)
    }

    // The creation screen's types: one more inspection under a node is a node inspection, and a
    // new section gets its inspection as the second object.
    function test_objectCreationOpener_data() {
        return [ { tag: "section", parent: Database.ObjectTypeProject,
                   type: DatabaseManager.ObjectTypeSection, text: "Create Section",
                   resolved: DatabaseManager.ObjectTypeSection,
                   second: DatabaseManager.ObjectTypePipeInspection },
                 { tag: "node", parent: Database.ObjectTypeProject,
                   type: DatabaseManager.ObjectTypeNode, text: "Create Manhole",
                   resolved: DatabaseManager.ObjectTypeNode,
                   second: DatabaseManager.ObjectTypeNodeInspection },
                 { tag: "inspection of a node", parent: Database.ObjectTypeNode,
                   type: DatabaseManager.ObjectTypePipeInspection, text: "Add Extra Inspection",
                   resolved: DatabaseManager.ObjectTypeNodeInspection,
                   second: DatabaseManager.ObjectTypeInvalid },
                 { tag: "section under a node", parent: Database.ObjectTypeNode,
                   type: DatabaseManager.ObjectTypeSection, text: "Create Section",
                   refused: true } ]
    }

    function test_objectCreationOpener(data) {
        var parent = { valid: true, objectType: data.parent }
        var command = createTemporaryObject(creationOpenerComponent, testCase, {
            parentObject: parent, newObjectType: data.type, valuesContainer: null })
        compare(command.text, data.text)
        command.execute()
        if (data.refused) {
            verify(!command.executionEnabled)
            compare(screenManager.shown, [])
            return
        }
        compare(screenManager.shown, ["ProjectOverview::CreateObjectScreen"])
        var asked = screenManager.lastProperties
        compare([asked.newObjectType, asked.newObjectType2], [data.resolved, data.second])
        compare(asked.allowRestoreFields, false)
        var created = []
        command.objectCreated.connect(function(result) { created.push(result) })
        screenManager.answer({ object: 1 })
        compare(created.length, 1)
        verify(!command.running)
    }

    // The automatic naming ends with its screen, and at once when the screen cannot open.
    function test_autonamingEndsWithItsScreen() {
        var command = createTemporaryObject(autonamingComponent, testCase)
        screenManager.opens = false
        command.execute()
        compare(screenManager.shown, ["Autonaming::AutonamingScreen"])
        verify(!command.running)
        screenManager.opens = true
        command.execute()
        compare(screenManager.shown.length, 2)
        verify(command.running)
        screenManager.answer(undefined)
        verify(!command.running)
    }

    // With an object remembered from before, the operator decides whether its values come along;
    // whatever the answer, the creation screen opens.
    function test_objectCreationAsksToRestore_data() {
        return [ { tag: "yes", answer: MessageBox.Action.Yes, restore: true },
                 { tag: "no", answer: MessageBox.Action.No, restore: false } ]
    }

    function test_objectCreationAsksToRestore(data) {
        var command = createTemporaryObject(creationOpenerComponent, testCase, {
            parentObject: { valid: true, objectType: Database.ObjectTypeProject },
            newObjectType: DatabaseManager.ObjectTypeSection,
            contextObjects: { contextDomainObject: { valid: true } } })
        command.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].kind, "question")
        compare(boxes.shown[0].caption, "Question")
        compare(boxes.shown[0].text, "Do you want to copy values previously entered or selected ?")
        compare(screenManager.shown, [])
        boxes.answer(data.answer)
        compare(screenManager.shown, ["ProjectOverview::CreateObjectScreen"])
        compare(screenManager.lastProperties.allowRestoreFields, data.restore)
        screenManager.answer(undefined)
        verify(!command.running)
    }

    // The address book record reaches the project once the participant models have read the
    // project again, and only after a creation of this command.
    function test_createParticipantWaitsForTheModels() {
        var models = createTemporaryObject(participantModelsComponent, testCase)
        var created = []
        var command = createTemporaryObject(participantComponent, testCase, {
            metaModels: models, globalRecord: { key: "c1" },
            primaryObjectContentListModel: form(DatabaseManager.ObjectTypeParticipant, {}),
            databaseManager: { createObject: function(type, parent, changes) {
                created.push(type)
                return 9
            } }
        })
        models.pendingProjectParticipantReload = true
        models.pendingProjectParticipantReload = false
        compare(models.calls, [])
        command.run()
        compare(created, [DatabaseManager.ObjectTypeParticipant])
        verify(command.objectCreationInProgress)
        models.globalModelsWorking = true
        compare(models.calls, [])
        models.globalModelsWorking = false
        compare(models.calls, ["db c1", "object c1"])
        verify(!command.objectCreationInProgress)
    }

    function test_combineNeedsExactlyTwo_data() {
        return [ { tag: "one", count: 1 }, { tag: "three", count: 3 } ]
    }

    function test_combineNeedsExactlyTwo(data) {
        var picked = []
        for (var i = 0; i < data.count; ++i)
            picked.push({ id: function() { return "i" + i } })
        var model = createTemporaryObject(abandonedComponent, testCase, { picked: picked })
        var command = createTemporaryObject(combineComponent, testCase,
                                            { abandonedInspectionModel: model })
        var calls = 0
        command.databaseManager = { combineInspections: function() { calls += 1; return 5 } }
        command.execute()
        compare(calls, 0)
        verify(!command.running)
        compare(boxes.shown.length, 0)
    }

    // Two abandoned inspections of section S1 give a combined one beside them: the operator reads
    // the outcome, and the combined inspection reaches the screen only once the box is dismissed.
    function test_combineTwoInspections_data() {
        return [ { tag: "combined", sql: "", kind: "info", caption: "Combine operation completed",
                   text: "Inspections were successfully combined.", combined: true },
                 { tag: "refused", sql: "CREATE TRIGGER refuse_combined BEFORE INSERT ON SECINSP "
                                        + "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                   kind: "error", caption: "Error", text: "", combined: false } ]
    }

    function test_combineTwoInspections(data) {
        var name = "Zulu" + data.tag
        var project = projectWithNodes(name, "UPDATE SECTION SET OBJ_Length = 50 WHERE OBJ_PK = 's1';"
                                       + "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, "
                                       + "INS_Key, INS_InspectionDir, INS_InspectedLength, "
                                       + "INS_Control, INS_SortOrder) VALUES "
                                       + "('iu','s1','SEC','IU',2,30,1,1),"
                                       + "('id','s1','SEC','ID',1,20,1,2);" + data.sql)
        var section = project.getChildObjectById(Database.ObjectTypeSection, "s1")
        verify(section.valid)
        var model = createTemporaryObject(abandonedComponent, testCase, {
            picked: [ { id: function() { return "iu" } }, { id: function() { return "id" } } ] })
        var command = createTemporaryObject(combineComponent, testCase,
                                            { abandonedInspectionModel: model, dbObject: section })
        compare(command.text, "Combine")
        var combined = []
        command.inspectionsCombined.connect(function(inspection) { combined.push(inspection) })
        command.execute()
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.shown[0].kind, data.kind)
        compare(boxes.shown[0].caption, data.caption)
        if (data.text !== "")
            compare(boxes.shown[0].text, data.text)
        else
            verify(boxes.shown[0].code !== 0)
        compare(combined.length, 0)
        verify(command.running)
        boxes.confirm()
        verify(!command.running)
        compare(combined.length, data.combined ? 1 : 0)
        if (data.combined) {
            verify(combined[0].valid)
            compare(combined[0].objectType, DatabaseManager.ObjectTypePipeInspection)
        }
        closeActive()
        compare(files.query(database(name), "SELECT COUNT(*) FROM SECINSP WHERE INS_Section_FK = 's1' "
                            + "AND COALESCE(INS_Deleted, 0) = 0"), data.combined ? "3" : "2")
    }

    function test_shortCountryCodes_data() {
        return [ { tag: "three letters, lower case", code: "deu", short: "D" },
                 { tag: "two letters", code: "GB", short: "UK" },
                 { tag: "Latin America", code: "419", short: "LATAM" },
                 { tag: "not in the table", code: "XK", short: "Unknown code" },
                 { tag: "nothing", code: "", short: "Unknown code" } ]
    }

    function test_shortCountryCodes(data) {
        compare(CountryCodes.shortCountryCode(data.code), data.short)
    }
}
