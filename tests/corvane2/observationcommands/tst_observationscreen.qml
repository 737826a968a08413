import QtQuick 2.15
import QtTest 1.2
import Tavrin.Catalogs.Models 1.0
import Tavrin.Database 1.0
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import screens.screens 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/screens/observationbase"

// The observation entry screen over a real edit model on the fixture project: the kept entry,
// the question when a kept entry meets an edit request, the distance of a new observation, the
// hint words, the quick code input and the USB photo with its drive released.
TestCase {
    id: testCase
    name: "ObservationScreen"
    when: windowShown
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    QtObject {
        id: screenStack
        property var shown: []
        property var lastProperties: null
        property int closed: 0
        function show(key, properties) {
            shown = shown.concat([key])
            lastProperties = properties
            return true
        }
        function close() { ++closed }
        function reset() { shown = []; lastProperties = null; closed = 0 }
    }

    Component { id: messageComponent; UiMessage { } }
    QtObject {
        id: boxes
        readonly property var kinds: ["error", "warning", "question", "info"]
        property var shown: []
        property var open: []
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(testCase, { title: title, body: body, level: type })
        }
        function _show(key, properties) {
            var message = properties.uiMessage
            var box = { kind: kinds[message.level], text: message.body, caption: message.title,
                        message: message }
            shown = shown.concat([box])
            open = open.concat([box])
            return null
        }
        function confirm(action) {
            var box = open[0]
            open = open.slice(1)
            box.message.finish(action === undefined ? MessageBox.Action.Yes : action)
        }
        function reset() { shown = []; open = [] }
    }

    // The drive lock as the USB command sees it.
    QtObject {
        id: drive
        property int locks: 0
        property int unlocks: 0
        function lock(path) { ++locks }
        function unlock() { ++unlocks }
    }

    Component { id: accessorComponent; ModelDataAccessor { } }
    Component {
        id: screenComponent
        ObservationScreen { width: 1280; height: 800; screens: screenStack }
    }
    Component { id: openComponent; OpenObservationInputScreen { screens: screenStack } }
    Component { id: openListComponent; OpenObservationListScreen { screens: screenStack } }
    // What the messenger hands to the shell's message boxes.
    Component {
        id: messengerListener
        Connections {
            signal heard(var message)
            target: UiMessenger
            function onDisplayNotification(message) { heard(message) }
        }
    }
    Component { id: codeListComponent; CodeListViewScreen { width: 1280; height: 800; screens: screenStack } }

    function initTestCase() {
        Controls.UiControlsPlugin.createModelDataAccessor = function() {
            return accessorComponent.createObject(testCase)
        }
    }

    function init() {
        screenStack.reset()
        boxes.reset()
        drive.locks = 0
        drive.unlocks = 0
        MessageBox.init(boxes, boxes)
    }

    function inspection(id) { return obsTest.object(Database.ObjectTypePipeInspection, id) }
    function observation(id) { return obsTest.object(Database.ObjectTypePipeObservation, id) }
    function invalid() { return DomainObjectProvider.invalidObject }

    function open(screen, inspectionId, observationId) {
        screen.inspectionObject = inspection(inspectionId)
        screen.observationObject = observationId ? observation(observationId) : invalid()
        screen.init()
        // The open continuous defects come from the pool.
        tryVerify(function() { return !screen.editModel.openDefectsLoading }, 10000)
    }

    function test_homeKeepsTheEntry() {
        var screen = createTemporaryObject(screenComponent, testCase)
        open(screen, "i2", "")
        verify(screen.newObservation)
        compare(screen.caption, "Create Observation")
        screen.editModel.currentItemId = "B1"
        var code = screen.editModel.observationCode
        verify(code !== "")
        screen.saveDraftObservation = true
        screen.deinit()
        open(screen, "i2", "")
        compare(screen.editModel.currentItemId, "B1")
        compare(screen.editModel.observationCode, code)
        compare(boxes.shown.length, 0)
        screen.deinit()
        // Not kept: cancel, create, save.
        open(screen, "i2", "")
        compare(screen.editModel.currentItemId, "")
        screen.editModel.currentItemId = "B1"
        screen.saveDraftObservation = true
        screen.deinit()
        // Another inspection starts empty.
        open(screen, "i3", "")
        compare(screen.editModel.currentItemId, "")
        screen.deinit()
    }

    // The kept entry wins over an edit request for the same inspection, without a question.
    function test_keptEntryMeetsAnEditRequest() {
        var screen = createTemporaryObject(screenComponent, testCase)
        open(screen, "i2", "")
        screen.editModel.currentItemId = "B4"
        screen.saveDraftObservation = true
        screen.deinit()
        open(screen, "i2", "st")
        compare(boxes.shown.length, 0)
        verify(screen.newObservation)
        compare(screen.editModel.observationId, "")
        compare(screen.editModel.currentItemId, "B4")
        compare(screen.caption, "Create Observation")
        verify(screen.createCommand.available)
        verify(!screen.saveCommand.available)
        screen.deinit()
    }

    // The entry holds one observation loader, and its loading covers the screen (this test's
    // items are never shown: the cover's own state is what it says).
    function test_loadingCoversTheScreen() {
        var screen = createTemporaryObject(screenComponent, testCase)
        var cover = findChild(screen, "loadingCover")
        verify(cover)
        verify(!cover.isLoading)
        screen.observationListCtrl.loadObservation("i2", "ms")
        verify(cover.isLoading)
        compare(cover.width, screen.width)
        tryVerify(function() { return !cover.isLoading }, 10000)
    }

    function test_distanceOfANewObservation() {
        var screen = createTemporaryObject(screenComponent, testCase)
        // Time and distance samples beside the video, in feet.
        var clip = obsTest.textFile("S01.txt", "[IndexInfo]\nDistanceUnit=ft\n[Indexing]\n"
                                    + "Val00001=0;0\nVal00002=10;10\nVal00003=20;20\n")
        verify(clip !== "")
        var video = clip.replace(/\.txt$/, ".mp4")
        screen.playbackObservationContext = { videoFilePath: video, videoTime: 16000 }
        open(screen, "i2", "")
        verify(screen.playback.active)
        fuzzyCompare(screen.getCreateObservationDistance(), 20 * 0.3048, 1e-6)
        compare(screen.createVideoTime(), 16000)
        // A distance set on the screen wins.
        screen.pendingDistance = 1.25
        compare(screen.getCreateObservationDistance(), 1.25)
        screen.deinit()
        // No clip information file: the counter's distance; no playback: the recorder's time.
        // (Another video of the folder: a name's first dot ends the part its index file takes.)
        screen.playbackObservationContext = { videoFilePath: video.replace(/[^\/]*$/, "other.mp4"),
                                              videoTime: 16000 }
        open(screen, "i2", "")
        compare(screen.getCreateObservationDistance(),
                merivane.sectionDistanceCounter.localizedDistanceValue)
        screen.deinit()
        open(screen, "i2", "")
        verify(!screen.playback.active)
        compare(screen.createVideoTime(), -1)
        screen.deinit()
    }

    function test_hintWords() {
        var screen = createTemporaryObject(screenComponent, testCase)
        screen.initialObservationHint = "{START}"
        open(screen, "i2", "")
        // The fixture's catalog is not one of the two with fixed items.
        compare(screen.editModel.currentItemId, "")
        compare(screen.resolveHint("{CRACK}", "c401b0a9-b664-45d6-8612-69d536a157ce"),
                "4ba0d6ec-fe71-477c-bda7-bf4b8dad06df")
        compare(screen.resolveHint("{NOTHING}", "c401b0a9-b664-45d6-8612-69d536a157ce"), "")
        screen.deinit()
        // The next opener that passes no hint (the video player) finds none left over.
        compare(screen.initialObservationHint, undefined)
    }

    function test_lastCodeAndQuickInput() {
        var screen = createTemporaryObject(screenComponent, testCase)
        screen.globals = { obsLastCode: "undefined", obsLastShortCode: "..." }
        open(screen, "i2", "")
        verify(!screen.lastCodeCommand.executionEnabled)
        screen.globals = { obsLastCode: "B4", obsLastShortCode: "BBA" }
        verify(screen.lastCodeCommand.executionEnabled)
        verify(!screen.editModel.dataModified)
        screen.lastCodeCommand.execute()
        compare(screen.editModel.currentItemId, "B4")
        // A picked code is input that Cancel asks about.
        verify(screen.editModel.dataModified)
        verify(screen.cancelCommand.discardInputQuery)
        screen.deinit()
        open(screen, "i2", "")
        verify(!screen.editModel.dataModified)
        screen.quickInputCommand.execute()
        compare(screenStack.shown, ["Observation::CodeListViewScreen"])
        compare(screenStack.lastProperties.catalogId, "cat-obs")
        screenStack.lastProperties.screenCallback("B1")
        compare(screen.editModel.currentItemId, "B1")
        verify(screen.editModel.dataModified)
        verify(!screen.quickInputCommand.running)
        screen.deinit()
    }

    function test_codeList() {
        var codes = createTemporaryObject(codeListComponent, testCase, { catalogId: "cat-obs" })
        codes.init()
        tryVerify(function() { return codes.list.count > 0 })
        var all = codes.list.count
        // The first row's code, cut to its start, keeps the rows whose code starts so.
        var first = codes.list.currentItem
        verify(first !== null)
        var prefix = first.code.slice(0, 2).toLowerCase()
        codes.codeField.text = prefix
        tryVerify(function() { return codes.list.count > 0 && codes.list.count <= all })
        compare(codes.list.currentIndex, 0)
        for (var i = 0; i < codes.list.count; ++i) {
            codes.list.currentIndex = i
            compare(codes.list.currentItem.code.slice(0, 2).toLowerCase(), prefix)
        }
        // Typed text is no pattern.
        codes.codeField.text = "("
        tryCompare(codes.list, "count", 0)
        codes.codeField.text = ""
        tryCompare(codes.list, "count", all)
        codes.accept()
        verify(codes.result !== undefined)
        compare(screenStack.closed, 1)
    }

    // A catalog that does not load leaves the list empty and tells the operator why.
    function test_codeListOfAMissingCatalog() {
        var heard = []
        var listener = createTemporaryObject(messengerListener, testCase)
        listener.heard.connect(function(message) { heard.push(message) })
        var codes = createTemporaryObject(codeListComponent, testCase, { catalogId: "cat-missing" })
        codes.init()
        tryCompare(heard, "length", 1)
        compare(boxes.kinds[heard[0].level], "error")
        compare(heard[0].title, "Catalog Not Loaded")
        compare(codes.list.count, 0)
    }

    function test_usbPhotoReleasesTheDrive() {
        var screen = createTemporaryObject(screenComponent, testCase)
        open(screen, "i2", "")
        screen.editModel.currentItemId = "B1"
        var usb = screen.usbCommand
        usb.driveAccess = drive
        usb.onUSBAccessStarted("/media/usb")
        compare(drive.locks, 1)
        var photo = obsTest.pngFile("usb.png")
        usb.fileDialogCallback([photo])
        verify(screen.editModel.hasPendingUSBPhotoForSlot(1))
        compare(drive.unlocks, 1)
        // A file that is no image: the drive is released and the operator told.
        usb.onUSBAccessStarted("/media/usb")
        usb.fileDialogCallback([obsTest.textFile("notes.png", "no picture")])
        compare(drive.unlocks, 2)
        tryVerify(function() {
            for (var i = 0; i < boxes.shown.length; ++i) {
                if (boxes.shown[i].kind === "error")
                    return true
            }
            return false
        })
        screen.deinit()
    }

    function test_createFromTheScreen() {
        var screen = createTemporaryObject(screenComponent, testCase)
        open(screen, "i2", "")
        screen.editModel.currentItemId = "B1"
        for (var row = 0; row < screen.editModel.rowCount(); ++row) {
            var input = screen.editModel.data(screen.editModel.index(row, 0),
                                              ObservationEditModel.RoleInputType)
            if (input && input.boundColumn === "OBS_ClockPos1")
                screen.editModel.setData(screen.editModel.index(row, 0), "4",
                                         ObservationEditModel.RoleInputValue)
        }
        screen.pendingDistance = 7.75
        var before = obsTest.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i2';")
        verify(screen.editModel.inputComplete)
        screen.createCommand.execute()
        tryVerify(function() { return screenStack.closed === 1 || boxes.shown.length > 0 }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        compare(screenStack.closed, 1)
        compare(obsTest.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i2';"),
                String(Number(before) + 1))
        compare(obsTest.sql("SELECT OBS_Distance FROM SECOBS WHERE OBS_Inspection_FK = 'i2' "
                            + "ORDER BY OBS_SortOrder DESC LIMIT 1;"), "7.75")
        verify(screen.result !== undefined && screen.result.executionPlan !== undefined)
        screen.deinit()
    }

    // An edited observation offers no creation: its screen would store a second observation.
    function test_createWithPhotoOnlyForNewObservations() {
        var screen = createTemporaryObject(screenComponent, testCase)
        var button = findChild(screen, "createWithPhotoButton")
        verify(button)
        // The other tests look at states, not at shown items; this one needs the screen shown.
        testCase.visible = true
        screen.visible = true
        try {
            open(screen, "i2", "")
            verify(screen.newObservation)
            verify(button.visible)
            screen.deinit()
            open(screen, "i2", "ms")
            verify(!screen.newObservation)
            verify(!button.visible)
            verify(findChild(screen, "usbPhotoButton").visible)
            screen.deinit()
        } finally {
            testCase.visible = false
        }
    }

    // Opening a stored observation changes nothing by itself: a list row whose stored value the
    // list does not hold (or that holds none) shows no choice and writes nothing back, and
    // leaving asks nothing.
    function test_openingChangesNothing_data() {
        return [
            { tag: "value not in the list", stored: "'Z'" },
            { tag: "no value", stored: "NULL" }
        ]
    }
    function test_openingChangesNothing(data) {
        obsTest.sql("UPDATE SECOBS SET OBS_CD_Code2 = " + data.stored + " WHERE OBS_PK = 'ms';")
        var screen = createTemporaryObject(screenComponent, testCase)
        open(screen, "i2", "ms")
        var listRow = null
        tryVerify(function() {
            for (var i = 0; i < screen.list.count; ++i) {
                var item = screen.list.itemAtIndex(i)
                var combo = item ? findChild(item, "listCombo") : null
                if (combo && item.children[0].inputType.boundColumn === "OBS_CD_Code2")
                    listRow = combo
            }
            return listRow !== null
        })
        compare(listRow.currentIndex, -1)
        verify(!screen.editModel.dataModified)
        verify(!screen.cancelCommand.discardInputQuery)
        screen.deinit()
        obsTest.sql("UPDATE SECOBS SET OBS_CD_Code2 = NULL WHERE OBS_PK = 'ms';")
    }

    // Editing a stored observation: the changed column reaches the row, the rest stays.
    function test_saveFromTheScreen() {
        var screen = createTemporaryObject(screenComponent, testCase)
        obsTest.sql("UPDATE SECOBS SET OBS_Memo = 'kept by hand' WHERE OBS_PK = 'ms';")
        open(screen, "i2", "ms")
        verify(!screen.newObservation)
        verify(screen.saveCommand.available)
        verify(!screen.createCommand.available)
        for (var row = 0; row < screen.editModel.rowCount(); ++row) {
            var input = screen.editModel.data(screen.editModel.index(row, 0),
                                              ObservationEditModel.RoleInputType)
            if (input && input.boundColumn === "OBS_ClockPos1")
                screen.editModel.setData(screen.editModel.index(row, 0), "5",
                                         ObservationEditModel.RoleInputValue)
        }
        screen.saveCommand.execute()
        tryVerify(function() { return screenStack.closed === 1 || boxes.shown.length > 0 }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        compare(obsTest.sql("SELECT OBS_ClockPos1, OBS_Distance, OBS_Memo FROM SECOBS WHERE "
                            + "OBS_PK = 'ms';"), "5|6|kept by hand")
        screen.deinit()
    }

    // The distance command: a new observation's value sets its counter (the satellite one on a
    // lateral with a satellite counter) and becomes its distance; an edited one's only the
    // observation's distance.
    function test_distanceCommand_data() {
        return [
            { tag: "section", structure: "s1", satellite: true, caption: "Set Section Distance Counter",
              text: "New Section Distance Value", counter: "sectionDistanceCounter" },
            { tag: "lateral without satellite counter", structure: "l1", satellite: false,
              caption: "Set Section Distance Counter", text: "New Section Distance Value",
              counter: "sectionDistanceCounter" },
            { tag: "lateral with satellite counter", structure: "l1", satellite: true,
              caption: "Set SAT Distance Counter", text: "New SAT Distance Value",
              counter: "satDistanceCounter" }
        ]
    }
    function test_distanceCommand(data) {
        var screen = createTemporaryObject(screenComponent, testCase)
        var type = data.structure === "l1" ? Database.ObjectTypeLateral : Database.ObjectTypeSection
        screen.stateData = { activeStructure: obsTest.object(type, data.structure) }
        screen.velk = { reel: { distanceCounterSatAvailable: data.satellite } }
        var counters = [merivane.sectionDistanceCounter, merivane.satDistanceCounter]
        counters[0].localizedDistanceValue = 1
        counters[1].localizedDistanceValue = 1
        var counter = merivane[data.counter]
        open(screen, "i2", "")
        screen.distanceCommand.execute()
        compare(screenStack.shown, ["Input::ValueInputScreen"])
        compare(screenStack.lastProperties.caption, data.caption)
        compare(screenStack.lastProperties.text, data.text)
        screenStack.lastProperties.screenCallback("3.5")
        verify(!screen.distanceCommand.running)
        compare(screen.pendingDistance, 3.5)
        compare(counter.localizedDistanceValue, 3.5)
        var other = counters[0] === counter ? counters[1] : counters[0]
        compare(other.localizedDistanceValue, 1)
        screen.deinit()
        open(screen, "i2", "ms")
        screen.distanceCommand.execute()
        compare(screenStack.lastProperties.caption, "Set Distance Counter")
        compare(screenStack.lastProperties.minimumValue, -9999.99)
        screenStack.lastProperties.screenCallback("7.25")
        compare(screen.pendingDistance, 7.25)
        compare(counter.localizedDistanceValue, 3.5)
        // What the input screen lets through but is no number keeps the typed distance.
        var noNumbers = ["-", ",", ".", "+", "abc"]
        for (var i = 0; i < noNumbers.length; ++i) {
            screen.distanceCommand.execute()
            screenStack.lastProperties.screenCallback(noNumbers[i])
            compare(screen.pendingDistance, 7.25, noNumbers[i])
            verify(!screen.distanceCommand.running)
        }
        screen.distanceCommand.execute()
        screenStack.lastProperties.screenCallback("-2.5")
        compare(screen.pendingDistance, -2.5)
        // Cancelling forgets the typed distance. The input screen's Cancel hands back its
        // default unless told to give nothing.
        screen.distanceCommand.execute()
        var shownProperties = screenStack.lastProperties
        shownProperties.screenCallback(shownProperties.cancelGivesNothing === true
                                       ? undefined : shownProperties.defaultValue)
        compare(screen.pendingDistance, undefined)
        screen.deinit()
        counters[0].localizedDistanceValue = 0
        counters[1].localizedDistanceValue = 0
    }

    // The observation list opens only over a full project's active inspection, and lists it.
    function test_observationListCommand_data() {
        return [
            { tag: "inspection of a full project", project: true, simple: false, inspection: true,
              possible: true },
            { tag: "simple project", project: true, simple: true, inspection: true,
              possible: false },
            { tag: "no active inspection", project: true, simple: false, inspection: false,
              possible: false },
            { tag: "no active project", project: false, simple: false, inspection: true,
              possible: false }
        ]
    }
    function test_observationListCommand(data) {
        var state = { activeProject: { valid: data.project }, simpleProjectActive: data.simple,
                      activeInspection: data.inspection ? inspection("i2") : invalid() }
        var command = createTemporaryObject(openListComponent, testCase, { stateData: state })
        compare(command.text, "Observations")
        compare(command.available, data.possible)
        compare(command.executionEnabled, data.possible)
        command.execute()
        compare(screenStack.shown, data.possible ? ["Observation::ObservationListScreen"] : [])
        if (!data.possible)
            return
        compare(screenStack.lastProperties.inspectionObject.id(), "i2")
        verify(command.running)
        screenStack.lastProperties.screenCallback(undefined)
        verify(!command.running)
    }

    // Opening asks first while nothing records; a shortcut's hint goes with its opening only.
    function test_openingCommand() {
        merivane.appStateData.activeInspection = inspection("i2")
        var open = createTemporaryObject(openComponent, testCase,
                                         { recorder: { state: 0 } })
        verify(open.executionEnabled)
        open.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].text, "Video is not recording would you like to continue ?")
        boxes.confirm(MessageBox.Action.No)
        compare(screenStack.shown, [])
        verify(!open.running)
        open.recorder = { state: 2 }
        open.observationHint = "{CRACK}"
        open.execute()
        compare(screenStack.shown, ["Observation::ObservationScreen"])
        compare(screenStack.lastProperties.initialObservationHint, "{CRACK}")
        compare(screenStack.lastProperties.inspectionObject.id(), "i2")
        verify(!screenStack.lastProperties.observationObject.valid)
        compare(open.initialObservationHint, undefined)
        // Closed without a result: the command ends.
        screenStack.lastProperties.screenCallback(undefined)
        verify(!open.running)
        merivane.appStateData.activeInspection = DomainObjectProvider.invalidObject
    }
}
