import QtQuick 2.15
import QtTest 1.2
import Tavrin.Catalogs.Models 1.0
import Tavrin.Database 1.0
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import screens.screens 1.0

// The create and save commands over a real observation edit model: the checks in their order
// with their texts, the renaming decision, the detour over a new lateral and what reaches the
// project database.
TestCase {
    id: testCase
    name: "ObservationCommands"

    QtObject {
        id: screenManager
        property var shown: []
        property var lastProperties: null
        function show(key, properties) {
            shown = shown.concat([key])
            lastProperties = properties
            return { _key: key }
        }
        function answer(value) {
            var callback = lastProperties.screenCallback
            lastProperties = null
            callback(value)
        }
        function reset() {
            shown = []
            lastProperties = null
        }
    }

    // The message bus as the message box script uses it; a test answers the oldest open box.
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
        function reset() {
            shown = []
            open = []
        }
    }

    QtObject {
        id: globalsStandIn
        property string obsLastCode: ""
        property string obsLastShortCode: ""
    }

    Component { id: modelComponent; ObservationEditModel { } }
    Component { id: createComponent; CreateObservation { } }
    Component { id: createWithPhotoComponent; CreateObservationWithPhoto { } }
    Component { id: saveComponent; SaveObservation { } }
    Component { id: photoHandlerComponent; ObservationPhotoHandler { } }

    function init() {
        screenManager.reset()
        boxes.reset()
        MessageBox.init(boxes, boxes)
    }

    function openModel(inspection, observation, item) {
        var model = createTemporaryObject(modelComponent, testCase)
        model.inspectionId = inspection
        model.observationId = observation
        model.inspectionParentId = "s1"
        // The open continuous defects come from the pool.
        tryVerify(function() { return !model.openDefectsLoading }, 10000)
        if (item)
            model.currentItemId = item
        return model
    }

    // The first open defect as the one to close; its opening observation's values come from
    // the pool.
    function chooseDefect(model) {
        model.setData(model.index(0, 0), 1, ObservationEditModel.RoleInputValue)
        tryVerify(function() { return !model.openDefectsLoading }, 10000)
    }

    function rowOf(model, column) {
        for (var row = 0; row < model.rowCount(); ++row) {
            var input = model.data(model.index(row, 0), ObservationEditModel.RoleInputType)
            if (input && input.boundColumn === column)
                return row
        }
        return -1
    }

    function write(model, column, value, role) {
        var row = rowOf(model, column)
        verify(row >= 0, column)
        model.setData(model.index(row, 0), value,
                      role === undefined ? ObservationEditModel.RoleInputValue : role)
    }

    function createCommand(model, inspection, distance) {
        return createTemporaryObject(createComponent, testCase, {
            catalogNavigationModel: model,
            parentObject: obsTest.object(Database.ObjectTypePipeInspection, inspection),
            distanceProvider: function() { return distance },
            videoTime: 0,
            screens: screenManager,
            globals: globalsStandIn
        })
    }

    function count(inspection) {
        return obsTest.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = '" + inspection
                           + "';")
    }

    function test_refusals_data() {
        return [
            { tag: "closing at the start distance", inspection: "i7", item: "", defect: true,
              photos: 0, clock: "4", distance: 2,
              text: "When closing an open continuous defect, the distance must be larger than the start distance" },
            { tag: "the distance before the photos", inspection: "i7", item: "", defect: true,
              photos: 3, clock: "4", distance: 1,
              text: "When closing an open continuous defect, the distance must be larger than the start distance" },
            { tag: "three pending photos", inspection: "i2", item: "B1", defect: false, photos: 3,
              clock: "4", distance: 1,
              text: "Maximum 2 photos can be attached to an observation. Remove one pending photo and try again." },
            { tag: "incomplete entry: no message", inspection: "i2", item: "B1", defect: false,
              photos: 0, clock: "", distance: 1, text: "" }
        ]
    }

    function test_refusals(data) {
        var model = openModel(data.inspection, "", data.item)
        if (data.defect)
            chooseDefect(model)
        compare(model.currentItemId, "B1")
        write(model, "OBS_ClockPos1", data.clock)
        if (data.photos === 3) {
            model.setLivePhotoRequested(true)
            model.addPendingUSBPhoto(obsTest.pngFile("IMG_1.PNG"))
            model.setPendingMeasurementPhoto("measured.png")
            verify(model.hasTooManyPendingPhotos())
        }
        var before = count(data.inspection)
        var command = createCommand(model, data.inspection, data.distance)
        command.execute()
        verify(!command.running)
        compare(command.dbOperationId, 0)
        compare(boxes.shown.length, data.text === "" ? 0 : 1)
        if (data.text !== "") {
            compare(boxes.shown[0].kind, "info")
            compare(boxes.shown[0].text, data.text)
            compare(boxes.shown[0].caption, "Info")
        }
        compare(count(data.inspection), before)
        // The shortcut remembers the code before any check.
        compare(globalsStandIn.obsLastCode, "B1")
    }

    function test_lateralLoopIsRefused() {
        var model = openModel("i2", "", "B2")
        write(model, "OBS_LateralSection_REF", "s1")
        verify(!model.isLateralConnValid)
        var command = createCommand(model, "i2", 1)
        command.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].text, "Lateral loop detected!")
        var save = createTemporaryObject(saveComponent, testCase, { catalogNavigationModel: model })
        save.execute()
        compare(boxes.shown.length, 2)
        compare(boxes.shown[1].text, "Lateral loop detected!")
        verify(!save.running)
    }

    // The distance checked is the one stored: read once when the run starts, not again after the
    // reel moved while the lateral question was open.
    function test_distanceIsReadOnceForCheckAndStore() {
        var model = openModel("i4", "", "B2")
        write(model, "OBS_LateralSection_REF", "L-LATER", ObservationEditModel.RoleNewObjectKey)
        merivane.appStateData.activeInspection = obsTest.object(0, "")
        var reel = { value: 2.75, reads: 0 }
        var command = createTemporaryObject(createComponent, testCase, {
            catalogNavigationModel: model,
            parentObject: obsTest.object(Database.ObjectTypePipeInspection, "i4"),
            distanceProvider: function() { reel.reads += 1; return reel.value },
            videoTime: 0,
            screens: screenManager,
            globals: globalsStandIn
        })
        var created = createTemporaryObject(signalSpyComponent, testCase,
                                            { target: command, signalName: "observationCreated" })
        command.execute()
        compare(boxes.open.length, 1)
        compare(boxes.open[0].caption, "Lateral fill")
        reel.value = 0.25
        boxes.confirm(MessageBox.Action.No)
        created.wait(10000)
        compare(reel.reads, 1)
        compare(obsTest.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i4' AND "
                            + "OBS_Distance = 2.75;"), "1")
        compare(obsTest.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i4' AND "
                            + "OBS_Distance = 0.25;"), "0")
    }

    // What a row hands out belongs to the model: reading it from script and collecting the
    // garbage leaves it whole for the next reader.
    function test_rowObjectsOutliveTheGarbageCollector() {
        var model = openModel("i2", "st")
        var columns = []
        for (var round = 0; round < 3; ++round) {
            var seen = []
            for (var row = 0; row < model.rowCount(); ++row) {
                var input = model.data(model.index(row, 0), ObservationEditModel.RoleInputType)
                var menu = model.data(model.index(row, 0), ObservationEditModel.RoleCatalogModel)
                seen.push((input ? input.boundColumn : "") + "|" + (menu ? menu.rowCount() : -1))
                input = null
                menu = null
            }
            gc()
            wait(0)
            if (round === 0)
                columns = seen
            else
                compare(seen, columns)
        }
        verify(columns.indexOf("OBS_ClockPos1|-1") >= 0, columns.join(", "))
        verify(rowOf(model, "OBS_ClockPos1") >= 0)
    }

    function test_createsClosingObservation() {
        var model = openModel("i6", "")
        chooseDefect(model)
        write(model, "V_COL_ID_END_NODE", "")
        var command = createCommand(model, "i6", 3.5)
        var created = createTemporaryObject(signalSpyComponent, testCase,
                                            { target: command, signalName: "observationCreated" })
        command.execute()
        compare(boxes.shown.length, 0)
        verify(command.dbOperationId !== 0)
        created.wait(10000)
        compare(command.dbOperationId, 0)
        compare(obsTest.sql("SELECT OBS_CD_Code1, OBS_CD_Code2, OBS_ContDefectLength, OBS_Distance "
                            + "FROM SECOBS WHERE OBS_Inspection_FK = 'i6' AND OBS_PK <> 'd1';"),
                "B05|9|1.5|3.5")
    }

    function test_newLateralDetour() {
        var model = openModel("i2", "", "B2")
        write(model, "OBS_LateralSection_REF", "L-NEW", ObservationEditModel.RoleNewObjectKey)
        compare(model.getLateralName(), "L-NEW")
        verify(model.inputComplete)
        var command = createCommand(model, "i2", 2.5)
        var created = createTemporaryObject(signalSpyComponent, testCase,
                                            { target: command, signalName: "observationCreated" })
        command.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].kind, "question")
        compare(boxes.shown[0].caption, "Lateral fill")
        boxes.confirm(MessageBox.Action.Yes)
        compare(screenManager.shown, ["ProjectOverview::CreateObjectScreen"])
        compare(screenManager.lastProperties.defaultPLR, "L-NEW")
        compare(screenManager.lastProperties.newObjectType, Database.ObjectTypeLateral)
        var inspection = obsTest.createLateralWithInspection("L-NEW")
        verify(inspection.valid)
        var lateralId = inspection.parentObject().id()
        screenManager.answer(inspection)
        created.wait(10000)
        compare(obsTest.sql("SELECT OBJ_Type FROM SECTION WHERE OBJ_PK = '" + lateralId + "';"),
                "LAT")
        compare(obsTest.sql("SELECT COUNT(*) FROM SECINSP WHERE INS_Section_FK = '" + lateralId
                            + "';"), "1")
        compare(obsTest.sql("SELECT OBS_Distance FROM SECOBS WHERE OBS_Inspection_FK = 'i2' "
                            + "AND OBS_LateralSection_REF = '" + lateralId + "';"), "2.5")
        compare(merivane.appStateData.activeInspection.id(), inspection.id())
        compare(merivane.appStateData.activeStructure.id(), lateralId)
        merivane.appStateData.activeInspection = obsTest.object(0, "")
    }

    function test_cancelledLateralFormStillCreates() {
        var model = openModel("i4", "", "B2")
        write(model, "OBS_LateralSection_REF", "L-GONE", ObservationEditModel.RoleNewObjectKey)
        merivane.appStateData.activeInspection = obsTest.object(0, "")
        var command = createCommand(model, "i4", 1.25)
        var created = createTemporaryObject(signalSpyComponent, testCase,
                                            { target: command, signalName: "observationCreated" })
        command.execute()
        boxes.confirm(MessageBox.Action.Yes)
        screenManager.answer(null)
        compare(boxes.open.length, 1)
        compare(boxes.open[0].text, "Parent section will be continued.")
        boxes.confirm()
        created.wait(10000)
        compare(obsTest.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i4' AND "
                            + "OBS_Distance = 1.25;"), "1")
    }

    function test_saveKeepsTheStoredDistance() {
        var model = openModel("i2", "st")
        compare(model.currentItemId, "B1")
        write(model, "OBS_ClockPos1", "9")
        write(model, "V_COL_ID_END_NODE", "")
        var save = createTemporaryObject(saveComponent, testCase, {
            catalogNavigationModel: model,
            observationObject: obsTest.object(Database.ObjectTypePipeObservation, "st")
        })
        compare(save.text, "Save Changes")
        var saved = createTemporaryObject(signalSpyComponent, testCase,
                                          { target: save, signalName: "observationSaved" })
        save.execute()
        saved.wait(10000)
        compare(obsTest.sql("SELECT OBS_ClockPos1, OBS_Distance FROM SECOBS WHERE OBS_PK = 'st';"),
                "9|4")
    }

    // r2 closes the defect that r1 opens at 1: moved to or before 1 its length would go negative.
    function test_saveRefusesAClosingDistanceBeforeTheStart_data() {
        return [
            { tag: "before the start", distance: 0.5, refused: true },
            { tag: "at the start", distance: 1, refused: true },
            { tag: "after the start", distance: 3, refused: false }
        ]
    }

    function test_saveRefusesAClosingDistanceBeforeTheStart(data) {
        var model = openModel("i5", "r2")
        verify(!model.validateDistance(1))
        var save = createTemporaryObject(saveComponent, testCase, {
            catalogNavigationModel: model,
            observationObject: obsTest.object(Database.ObjectTypePipeObservation, "r2"),
            distance: data.distance
        })
        var saved = createTemporaryObject(signalSpyComponent, testCase,
                                          { target: save, signalName: "observationSaved" })
        save.execute()
        if (data.refused) {
            verify(!save.running)
            compare(save.dbOperationId, 0)
            compare(boxes.shown.length, 1)
            compare(boxes.shown[0].kind, "info")
            compare(boxes.shown[0].text,
                    "When closing an open continuous defect, the distance must be larger than the start distance")
            compare(boxes.shown[0].caption, "Info")
            compare(obsTest.sql("SELECT OBS_Distance FROM SECOBS WHERE OBS_PK = 'r2';"), "4")
            return
        }
        compare(boxes.shown.length, 0)
        saved.wait(10000)
        compare(obsTest.sql("SELECT OBS_Distance FROM SECOBS WHERE OBS_PK = 'r2';"), "3")
    }

    // "Create Observation + Photo" words its refusals and its lateral question its own way, and
    // opens the lateral form without the copy flag.
    function test_createWithPhotoTexts_data() {
        return [
            { tag: "closing at the start distance", inspection: "i7", item: "", defect: true,
              photos: false, kind: "info",
              text: "When closing an open continuous defect, the distance must be larger than the start distance.",
              caption: "Invalid distance" },
            { tag: "three pending photos", inspection: "i2", item: "B1", defect: false,
              photos: true, kind: "info",
              text: "Maximum 2 photos can be attached to an observation. Remove one pending photo and try again.",
              caption: "Info" },
            { tag: "new lateral", inspection: "i2", item: "B2", defect: false, photos: false,
              kind: "question",
              text: "Do you want to fill out the lateral form and do the lateral inspection now?",
              caption: "Question" }
        ]
    }

    function test_createWithPhotoTexts(data) {
        var model = openModel(data.inspection, "", data.item)
        if (data.defect)
            chooseDefect(model)
        if (data.item === "B1")
            write(model, "OBS_ClockPos1", "4")
        if (data.item === "B2")
            write(model, "OBS_LateralSection_REF", "L-PHOTO", ObservationEditModel.RoleNewObjectKey)
        if (data.photos) {
            model.setLivePhotoRequested(true)
            model.addPendingUSBPhoto(obsTest.pngFile("IMG_2.PNG"))
            model.setPendingMeasurementPhoto("measured.png")
            verify(model.hasTooManyPendingPhotos())
        }
        merivane.appStateData.activeInspection = obsTest.object(0, "")
        var before = count(data.inspection)
        var command = createTemporaryObject(createWithPhotoComponent, testCase, {
            catalogNavigationModel: model,
            parentObject: obsTest.object(Database.ObjectTypePipeInspection, data.inspection),
            distanceProvider: function() { return 2 },
            videoTime: 0,
            screens: screenManager,
            globals: globalsStandIn
        })
        compare(command.text, "Create Observation + Photo")
        command.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].kind, data.kind)
        compare(boxes.shown[0].text, data.text)
        compare(boxes.shown[0].caption, data.caption)
        if (data.kind === "question") {
            boxes.confirm(MessageBox.Action.Yes)
            compare(screenManager.shown, ["ProjectOverview::CreateObjectScreen"])
            compare(screenManager.lastProperties.defaultPLR, "L-PHOTO")
            verify(!screenManager.lastProperties.hasOwnProperty("allowCurrentInspParamsCopy"))
        }
        compare(count(data.inspection), before)
    }

    function test_photoHandlerRefusesAnEmptyPlan() {
        var handler = createTemporaryObject(photoHandlerComponent, testCase)
        verify(handler.flowHandler !== null)
        verify(!handler.handleObservationResult({ executionPlan: [] }))
        compare(handler.state, 0)
        // No photo was planned: nothing to tell.
        compare(boxes.shown.length, 0)
    }

    // A live photo planned while the video does not stream cannot start: the observation is
    // stored without it, and the operator is told.
    function test_refusedPhotoPlanIsTold() {
        var handler = createTemporaryObject(photoHandlerComponent, testCase)
        verify(merivane.videoStreamer.state !== 2)
        verify(!handler.handleObservationResult({
            observation: obsTest.object(Database.ObjectTypePipeObservation, "f1"),
            executionPlan: [{ source: "video", slot: 1, mediaSource: "streamer" }]
        }))
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].kind, "error")
        compare(boxes.shown[0].text,
                "The observation is stored, but not all of its photos could be taken.")
    }

    // Each screen holds a handler of its own over the one flow handler: a flow's end reaches
    // only the handler that started it.
    function test_flowEndReachesOnlyItsOwnHandler_data() {
        return [
            { tag: "completed", observation: "f1", slot: 1, signalName: "completed" },
            { tag: "failed", observation: "f1", slot: 3, signalName: "failed" }
        ]
    }

    function test_flowEndReachesOnlyItsOwnHandler(data) {
        var starter = createTemporaryObject(photoHandlerComponent, testCase)
        var other = createTemporaryObject(photoHandlerComponent, testCase)
        var own = createTemporaryObject(signalSpyComponent, testCase,
                                        { target: starter, signalName: data.signalName })
        var others = [
            createTemporaryObject(signalSpyComponent, testCase,
                                  { target: other, signalName: "completed" }),
            createTemporaryObject(signalSpyComponent, testCase,
                                  { target: other, signalName: "failed" })
        ]
        // A delete step without a stored photo ends at once; slot 3 fails at its step.
        verify(starter.handleObservationResult({
            observation: obsTest.object(Database.ObjectTypePipeObservation, data.observation),
            executionPlan: [{ source: "delete", slot: data.slot }]
        }))
        tryCompare(own, "count", 1)
        compare(others[0].count, 0)
        compare(others[1].count, 0)
        compare(other.state, 0)
        compare(starter.state, 0)
        verify(!starter.running)
        // A failed flow is told once, by its own handler.
        compare(boxes.shown.length, data.signalName === "failed" ? 1 : 0)
        if (data.signalName === "failed") {
            compare(boxes.shown[0].kind, "error")
            compare(boxes.shown[0].text,
                    "The observation is stored, but not all of its photos could be taken.")
        }
    }

    Component { id: signalSpyComponent; SignalSpy { } }
}
