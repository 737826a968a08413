import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// The screens' face of the photo capture flow: hands it the flow results of the observation
// screen and keeps the last measurement image taken while a new observation is entered.
QtObject {
    id: handler

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var flowHandler: _merivane ? _merivane.observationPhotoFlowHandler : null
    readonly property var stateMap: ({ Idle: 0, Running: 1, Completed: 2, Failed: 3 })
    readonly property bool running: flowHandler ? flowHandler.running : false
    property int state: stateMap.Idle
    property var observationModel: null
    property bool newObservation: false
    property var latestMeasurementPhoto: undefined

    signal completed()
    signal failed()

    // Every screen's handler hears the one flow handler: only the flow this one started is its
    // own to report, or an edit screen would close on another observation's photo.
    property bool _ownFlow: false
    property var messageBox: MessageBox
    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.ObservationPhotoHandler"
    }

    function syncInitialMeasurementPhoto() {
        if (!newObservation)
            latestMeasurementPhoto = undefined
        if (flowHandler)
            flowHandler.syncInitialMeasurementPhoto(observationModel, newObservation,
                                                    latestMeasurementPhoto)
    }

    function handleObservationResult(result) {
        var plan = result && result.executionPlan ? result.executionPlan : []
        for (var i = 0; i < plan.length; ++i) {
            if (plan[i].source === "video") {
                Globals.photoTaken(null, "")
                break
            }
        }
        if (!flowHandler)
            return false
        // Set first: a flow may end within the call.
        _ownFlow = true
        var started = flowHandler.handleObservationResult(result)
        if (!started) {
            _ownFlow = false
            // Photo steps that cannot start (no streaming video, another flow running) leave the
            // stored observation without them.
            if (plan.length > 0)
                _tellMissingPhotos()
        }
        return started
    }
    function _tellMissingPhotos() {
        if (messageBox)
            messageBox.error(tr.msg("MsgObservationPhotoFailed",
                                    "The observation is stored, but not all of its photos could be taken."),
                             tr.msg("ErrorMessageCaption", "Error"))
    }

    property Connections _flowConnections: Connections {
        target: handler.flowHandler
        ignoreUnknownSignals: true
        function onRunningChanged() {
            handler.state = handler.flowHandler.running ? handler.stateMap.Running
                                                        : handler.stateMap.Idle
        }
        function onCompleted() {
            if (!handler._ownFlow)
                return
            handler._ownFlow = false
            handler.state = handler.stateMap.Completed
            handler.completed()
            handler.state = handler.stateMap.Idle
        }
        function onFailed() {
            if (!handler._ownFlow)
                return
            handler._ownFlow = false
            handler.state = handler.stateMap.Failed
            handler.failed()
            handler.state = handler.stateMap.Idle
            // The observation is stored by now: the operator learns that a photo is missing.
            handler._tellMissingPhotos()
        }
        function onMeasurementPhotoConsumed() { handler.latestMeasurementPhoto = undefined }
    }

    property Connections _globalsConnections: Connections {
        target: handler.observationModel && handler.newObservation ? Globals : null
        ignoreUnknownSignals: true
        function onPhotoTaken(image, filePath) {
            if (image)
                handler.latestMeasurementPhoto = image
            if (handler.flowHandler)
                handler.flowHandler.syncMeasurementPhotoEvent(handler.observationModel,
                                                              handler.newObservation, image,
                                                              filePath)
        }
    }
}
