import QtQuick 2.15
import QtTest 1.15
import commandobjects 1.0
import velk.design 1.0

// The recording commands over recorded stand-ins of the video creation handler, the recorder,
// the application state and the message boxes.
Item {
    id: root
    width: 800
    height: 600

    Design { id: design }

    Component {
        id: boxesComponent
        QtObject {
            property var shown: []
            property var answer: 1
            function _show(kind, text, callback) {
                shown = shown.concat([{ kind: kind, text: text }])
                if (callback)
                    callback(kind === "question" ? answer : 0)
            }
            function question(text, caption, callback) { _show("question", text, callback) }
            function info(text, caption, callback) { _show("info", text, callback) }
            function warning(text, caption, callback) { _show("warning", text, callback) }
            function error(text, caption, callback) { _show("error", text, callback) }
        }
    }
    Component {
        id: handlerComponent
        QtObject {
            property int state: 0
            property var calls: []
            signal errorOccurred(var errorCode)
            signal videoCreated()
            signal objectCreated()
            signal torvikVideoCreated()
            signal videoMergeStarted()
            signal videoMergeProgress(int percent)
            signal videoMergeFinished()
            signal videoMergeAborted()
            function _call(name, args) { calls = calls.concat([name + ":" + args.length]) }
            function prepareVideoForPipeInspection() { _call("prepare", arguments) }
            function createVideoForPipeInspection() { _call("create", arguments) }
            function resetVideoForPipeInspection() { _call("reset", arguments) }
        }
    }
    Component {
        id: recorderComponent
        QtObject {
            property int state: 0
            property int recordingQuality: 0
            property var calls: []
            signal discovererSuccess()
            signal discovererDifferentQuality(int quality)
            signal discovererFailure(var error)
            function stop() { calls = calls.concat(["stop"]) }
            function pause() { calls = calls.concat(["pause"]); state = 3 }
            function resume() { calls = calls.concat(["resume"]); state = 2 }
        }
    }
    Component {
        id: inspectionComponent
        QtObject {
            property bool valid: true
            property int objectType: 5
            property bool hasVideo: false
            property bool videosInMemory: true
            property string key: "i1"
            function id() { return key }
            function childObjectsInMemory(type) { return videosInMemory }
            function getChildObject(type, index) {
                if (!videosInMemory)
                    throw new Error("videos asked for before they were read")
                return { valid: hasVideo }
            }
        }
    }
    // Reads as the database manager does: the answer comes later, with the id it gave.
    Component {
        id: databaseManagerComponent
        QtObject {
            property var reads: []
            property int lastId: 40
            signal childObjectsReadingFinished(int operationId, var object, var errorCode)
            function readChildObjects(object, type) {
                reads = reads.concat([{ id: ++lastId, object: object, type: type }])
                return lastId
            }
        }
    }
    Component {
        id: stateComponent
        QtObject {
            property var activeInspection: null
            property bool simpleProjectActive: false
            property var activeProject: ({ valid: true })
        }
    }
    Component { id: startComponent; StartVideoRecording { } }
    Component { id: stopComponent; StopVideoRecording { } }
    Component { id: pauseComponent; PauseVideoRecording { } }
    Component { id: resumeComponent; ResumeVideoRecording { } }
    Component { id: closeComponent; CloseInspection { } }

    TestCase {
        name: "RecordingCommands"

        property var boxes
        property var handler
        property var recorder
        property var stateData
        property var inspection

        function init() {
            boxes = createTemporaryObject(boxesComponent, root)
            handler = createTemporaryObject(handlerComponent, root)
            recorder = createTemporaryObject(recorderComponent, root)
            inspection = createTemporaryObject(inspectionComponent, root)
            stateData = createTemporaryObject(stateComponent, root, { activeInspection: inspection })
        }

        function command(component, extra) {
            var properties = { handler: handler, recorder: recorder, merger: recorder,
                               stateData: stateData, messageBox: boxes, waitingBox: null }
            for (var key in extra)
                properties[key] = extra[key]
            return createTemporaryObject(component, root, properties)
        }

        function test_start_without_video_records_at_once() {
            var start = command(startComponent, {})
            verify(start.executionEnabled)
            start.execute()
            compare(handler.calls, ["create:2"])
            verify(start.running)
            handler.videoCreated()
            verify(!start.running)
        }

        function test_existing_video_data() {
            return [
                { tag: "continued", answer: 1, quality: false, calls: ["prepare:2", "create:3"],
                  running: true, recordingQuality: 0 },
                { tag: "declined", answer: 2, quality: false, calls: ["prepare:2", "reset:1"],
                  running: false, recordingQuality: 0 },
                { tag: "other quality, continued", answer: 1, quality: true,
                  calls: ["prepare:2", "create:3"], running: true, recordingQuality: 2 }
            ]
        }
        function test_existing_video(data) {
            inspection.hasVideo = true
            boxes.answer = data.answer
            var start = command(startComponent, {})
            start.execute()
            if (data.quality)
                recorder.discovererDifferentQuality(2)
            else
                recorder.discovererSuccess()
            compare(handler.calls, data.calls)
            compare(start.running, data.running)
            compare(recorder.recordingQuality, data.recordingQuality)
        }

        // Videos not in memory are read first; the start goes on with the answer to its own
        // read, as it would have at once, or tells of a failed read and records nothing.
        function test_videos_read_first_data() {
            return [
                { tag: "no video", hasVideo: false, error: false, calls: ["create:2"],
                  shown: [], running: true },
                { tag: "a video", hasVideo: true, error: false, calls: ["prepare:2"],
                  shown: [], running: true },
                { tag: "not read", hasVideo: true, error: true, calls: [], shown: ["error"],
                  running: false }
            ]
        }
        function test_videos_read_first(data) {
            inspection.videosInMemory = false
            inspection.hasVideo = data.hasVideo
            var manager = createTemporaryObject(databaseManagerComponent, root)
            var start = command(startComponent, { databaseManager: manager })
            start.execute()
            compare(manager.reads.length, 1)
            compare(manager.reads[0].type, 15)
            compare(handler.calls, [])
            verify(start.running)
            // Another read's answer is not this one's.
            manager.childObjectsReadingFinished(7, inspection, { isNoError: true })
            compare(handler.calls, [])
            inspection.videosInMemory = !data.error
            // A code of the program's own stands for the failed read's.
            manager.childObjectsReadingFinished(manager.reads[0].id, inspection,
                                                data.error ? merivane.errorCodeHelper.fileCopyErrorCode(1)
                                                           : { isNoError: true })
            compare(handler.calls, data.calls)
            compare(boxes.shown.map(function(b) { return b.kind }), data.shown)
            compare(start.running, data.running)
        }

        function test_inspection_closed_during_the_read_records_nothing() {
            inspection.videosInMemory = false
            var manager = createTemporaryObject(databaseManagerComponent, root)
            var start = command(startComponent, { databaseManager: manager })
            start.execute()
            var other = createTemporaryObject(inspectionComponent, root, { key: "i2" })
            stateData.activeInspection = other
            inspection.videosInMemory = true
            manager.childObjectsReadingFinished(manager.reads[0].id, inspection,
                                                { isNoError: true })
            compare(handler.calls, [])
            verify(!start.running)
        }

        function test_low_pressure_asked_once() {
            var pressure = { systemPressureState: 2 }
            var start = command(startComponent, { systemControl: pressure })
            boxes.answer = 2
            start.execute()
            compare(boxes.shown.length, 1)
            verify(!start.running)
            compare(handler.calls, [])
            boxes.answer = 1
            start.execute()
            compare(boxes.shown.length, 2)
            handler.videoCreated()
            start.execute()
            // Confirmed once, not asked again.
            compare(boxes.shown.length, 2)
            compare(handler.calls, ["create:2", "create:2"])
        }

        function test_merge_abort_warns_once() {
            handler.state = 1
            var stop = command(stopComponent, {})
            stop.execute()
            compare(recorder.calls, ["stop"])
            // The handler's order when the disk has too little space for the merge.
            handler.videoCreated()
            handler.videoMergeAborted()
            handler.objectCreated()
            verify(!stop.running)
            compare(boxes.shown.map(function(b) { return b.kind }), ["warning"])
            // A later stop without an abort warns nothing.
            stop.execute()
            handler.videoCreated()
            handler.objectCreated()
            compare(boxes.shown.length, 1)
        }

        // Pause runs while the recorder is paused, resume while it records, whoever moved it.
        function test_running_follows_the_recorder_data() {
            return [
                { tag: "pause", component: pauseComponent, from: 2, own: 3 },
                { tag: "resume", component: resumeComponent, from: 3, own: 2 }
            ]
        }
        function test_running_follows_the_recorder(data) {
            recorder.state = data.from
            var subject = command(data.component, {})
            verify(subject.executionEnabled)
            subject.execute()
            compare(recorder.state, data.own)
            verify(subject.running)
            // Moved back by another command or the recorder itself.
            recorder.state = data.from
            recorder.stateChanged()
            verify(!subject.running)
            recorder.state = data.own
            recorder.stateChanged()
            verify(subject.running)
            recorder.state = 0
            recorder.stateChanged()
            verify(!subject.running)
            verify(!subject.available)
        }

        function test_close_inspection_while_idle_asks_nothing() {
            var close = command(closeComponent, {})
            close.execute()
            compare(boxes.shown.length, 0)
            verify(!stateData.activeInspection.valid)
            verify(!close.running)
            compare(recorder.calls, [])
        }

        // Recording, merging onto an earlier video or storing the stopped video: the waiting box
        // goes once the handler is through, whichever signal of its is still to come.
        function test_close_inspection_while_recording_data() {
            return [
                { tag: "recording", state: 1, recorderState: 2, end: "videoCreated" },
                { tag: "merging", state: 2, recorderState: 0, end: "objectCreated" },
                { tag: "storing", state: 3, recorderState: 0, end: "objectCreated" }
            ]
        }
        function test_close_inspection_while_recording(data) {
            handler.state = data.state
            recorder.state = data.recorderState
            boxes.answer = 1
            var waiting = createTemporaryQmlObject("import QtQuick 2.15; QtObject { property bool visible: false }", root)
            var close = command(closeComponent, { waitingBox: waiting })
            close.execute()
            compare(boxes.shown.map(function(b) { return b.kind }), ["question"])
            compare(recorder.calls, ["stop"])
            verify(!stateData.activeInspection.valid)
            verify(close.running)
            verify(waiting.visible)
            handler[data.end]()
            verify(!close.running)
            verify(!waiting.visible)
        }
    }
}
