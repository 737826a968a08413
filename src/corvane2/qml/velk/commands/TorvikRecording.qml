import QtQuick 2.15
import commandobjects 1.0

// The video recording of a helical scan as the scan's screen drives it: started through the
// start command (which names the file in the project), then paused, resumed and stopped on the
// recorder.
QtObject {
    id: recording

    property var recorder: typeof merivane !== "undefined" && merivane ? merivane.videoRecorder
                                                                       : null
    property CommandBase startCommand: StartTorvikVideoRecording { recorder: recording.recorder }
    // Recorder states: idle 0, starting 1, recording 2, paused 3, ending 4.
    readonly property int _state: recorder ? recorder.state : 0
    readonly property bool recording: _state !== 0
    readonly property bool paused: _state === 3

    function startTorvikVideoRecording() {
        startCommand.execute()
    }
    function pause() {
        if (_state === 2)
            recorder.pause()
    }
    function resume() {
        if (_state === 3)
            recorder.resume()
    }
    function stop() {
        if (recording)
            recorder.stop()
    }
}
