import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0

// Starts the video of the active inspection; an inspection that has a video already is
// continued onto it when the operator agrees. The run lasts for the whole recording.
RecordingCommand {
    id: command

    property bool _overlayArmed: false
    readonly property var _inspection: stateData && stateData.activeInspection
                                       && stateData.activeInspection.valid
                                       ? stateData.activeInspection : null
    readonly property bool _node: _inspection !== null
                                  && _inspection.objectType === DatabaseManager.ObjectTypeNodeInspection
    property var overlay: typeof VideoOverlayElementListModel !== "undefined"
                          ? VideoOverlayElementListModel : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    // The read of the inspection's videos that the start waits for, 0 when none.
    property int _videoRead: 0

    tr.translationClassName: "Tavrin.Merivane.App.StartVideoRecordingCommand"
    text: tr.txt("TxtCommandStartVideoRecording", "Start Recording")
    icon: typeof design !== "undefined" ? design.icons.startVideoRecording : null
    available: !(stateData && stateData.simpleProjectActive)
    executionEnabled: _inspection !== null && handlerIdle

    function run() {
        checkPressure(_start)
    }

    function _start() {
        var inspection = _inspection
        if (!inspection) {
            running = false
            return
        }
        var videoType = _videoType()
        // Videos not in memory yet are read off the screens' thread; the start goes on when
        // they are in.
        if (!inspection.childObjectsInMemory(videoType)) {
            _videoRead = databaseManager ? databaseManager.readChildObjects(inspection, videoType)
                                         : 0
            if (_videoRead === 0)
                running = false
            return
        }
        _startOnVideos(inspection)
    }

    function _videoType() {
        return _node ? DatabaseManager.ObjectTypeNodeObservationVideo
                     : DatabaseManager.ObjectTypePipeObservationVideo
    }

    function _startOnVideos(inspection) {
        var video = inspection.getChildObject(_videoType(), 0)
        if (video && video.valid) {
            if (_node)
                handler.prepareVideoForNodeInspection(inspection, recorder)
            else
                handler.prepareVideoForPipeInspection(inspection, recorder)
            return
        }
        if (_node)
            handler.createVideoForNodeInspection(inspection, recorder)
        else
            handler.createVideoForPipeInspection(inspection, recorder)
    }

    function _continue() {
        if (_node)
            handler.createVideoForNodeInspection(_inspection, recorder, merger)
        else
            handler.createVideoForPipeInspection(_inspection, recorder, merger)
    }

    function _decline() {
        running = false
        if (_node)
            handler.resetVideoForNodeInspection(recorder)
        else
            handler.resetVideoForPipeInspection(recorder)
    }

    property Connections _discoverer: Connections {
        target: command.recorder
        ignoreUnknownSignals: true
        function onDiscovererSuccess() {
            command.messageBox.question(command.tr.msg("MsgExistingVideoConfirmationText",
                                                       "The current inspection already contains a video.\nDo you want to continue it?"),
                                        command.tr.msg("MsgExistingVideoConfirmationCaption",
                                                       "Confirmation required"),
                                        function(action) {
                                            if (action === MessageBox.Action.Yes)
                                                command._continue()
                                            else
                                                command._decline()
                                        })
        }
        function onDiscovererDifferentQuality(quality) {
            command.messageBox.question(command.tr.msg("MsgExistingVideoResolutionText",
                                                       "The current inspection already contains a video recorded with different resolution.\nDo you want to change the recording quality to continue it?"),
                                        command.tr.msg("MsgExistingVideoResolutionCaption",
                                                       "Confirmation required"),
                                        function(action) {
                                            if (action === MessageBox.Action.Yes) {
                                                command.recorder.recordingQuality = quality
                                                command._continue()
                                            } else {
                                                command._decline()
                                            }
                                        })
        }
        function onDiscovererFailure(error) {
            console.warn("StartVideoRecording: the existing video could not be examined")
        }
        function onStateChanged() {
            var state = command.recorder.state
            if (state === 1) {
                command._overlayArmed = true
            } else if (state === 2 && command._overlayArmed) {
                command._overlayArmed = false
                if (command.overlay && !(command.stateData && command.stateData.simpleProjectActive)
                        && command._inspection)
                    command.overlay.showInspectionElements(command._inspection.objectType)
            } else if (state === 0 && command.overlay) {
                command.overlay.hideStartUpInspElements()
            }
        }
    }
    property Connections _videoReads: Connections {
        target: command._videoRead !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onChildObjectsReadingFinished(operationId, object, errorCode) {
            if (operationId !== command._videoRead)
                return
            command._videoRead = 0
            // Taken for "no video", a failed read would start a second video of the inspection.
            if (errorCode && !errorCode.isNoError) {
                command.showError(errorCode, function() { command.running = false })
                return
            }
            // The inspection closed meanwhile has nothing to record.
            if (!command._inspection || command._inspection.id() !== object.id()) {
                command.running = false
                return
            }
            command._startOnVideos(command._inspection)
        }
    }
    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onErrorOccurred(errorCode) {
            command.showError(errorCode, function() { command.running = false })
        }
        function onVideoCreated() { command.running = false }
        function onObjectCreated() { command.running = false }
    }
}
