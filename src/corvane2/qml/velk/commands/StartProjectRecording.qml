import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// Records a video of a simple project: the pressure question, the handler's signals and the
// error box are those of the helical scan's start; only the file and the handler's call differ.
StartTorvikVideoRecording {
    id: command

    readonly property bool _simple: _project !== null && stateData.simpleProjectActive === true

    tr: Translator { translationClassName: "Tavrin.Merivane.App.StartSimpleVideoRecordingCommand" }
    icon: typeof design !== "undefined" ? design.icons.startVideoRecording : null
    available: _simple
    executionEnabled: _simple && handler !== null && handler.state === 0

    function _record() {
        var path = handler.generateSimpleVideoFileName(_project, recorder)
        if (!path) {
            running = false
            return
        }
        handler.createVideoForProject(_project, path, recorder)
    }
}
