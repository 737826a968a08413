import QtQuick 2.15
import VideoOverlay 1.0

// Simulates what the overlay shows during a section or node inspection: the inspection texts
// appear, and when the last timed one has expired the simulation ends by itself.
QtObject {
    id: simulation

    property var elementModel: VideoOverlayElementListModel
    // "", "section" or "node".
    property string mode: ""
    property int runningTimers: 0
    property var timedElements: []

    function isInspectionElement(element) {
        return element.type === VideoOverlayElement.InspText
                || element.type === VideoOverlayElement.InspStaticText
    }

    function elements() {
        var list = []
        for (var row = 0; row < elementModel.rowCount(); ++row)
            list.push(elementModel.data(elementModel.index(row, 0), 0))
        return list
    }

    function onElementExpired() {
        runningTimers = Math.max(0, runningTimers - 1)
        if (runningTimers === 0 && mode !== "")
            finish()
    }

    function disconnectTimers() {
        for (var i = 0; i < timedElements.length; ++i)
            timedElements[i].timerExpired.disconnect(onElementExpired)
        timedElements = []
    }

    function finish() {
        disconnectTimers()
        elementModel.hideStartUpInspElements()
        elementModel.clearInspectionPreview()
        mode = ""
    }

    function start(requested) {
        if (requested === "section")
            elementModel.previewSectionInspection()
        else
            elementModel.previewNodeInspection()
        mode = requested
        runningTimers = 0
        var timed = []
        var all = elements()
        for (var i = 0; i < all.length; ++i) {
            var element = all[i]
            if (!element.enabled || !isInspectionElement(element))
                continue
            element.baseVisible = true
            if (element.timeout > 0) {
                runningTimers += 1
                element.timerExpired.connect(onElementExpired)
                timed.push(element)
            }
        }
        timedElements = timed
    }

    function stop() {
        var timed = timedElements
        disconnectTimers()
        for (var i = 0; i < timed.length; ++i)
            timed[i].expireTimer()
        finish()
    }

    // An element shown from the tables while a simulation runs counts like the others.
    function countElement(element) {
        if (mode === "" || !isInspectionElement(element) || element.timeout <= 0
                || timedElements.indexOf(element) >= 0)
            return
        runningTimers += 1
        element.timerExpired.connect(onElementExpired)
        timedElements = timedElements.concat([element])
    }

    // Forgets a simulation without touching the elements.
    function reset() {
        disconnectTimers()
        runningTimers = 0
        mode = ""
    }

    // A running simulation stops first; a different mode then starts.
    function toggle(requested) {
        var previous = mode
        if (previous !== "")
            stop()
        if (requested !== previous)
            start(requested)
    }
}
