import QtQuick 2.15
import Tavrin.UiTools 1.0

// The distance at a paused video's position from its clip information file, asked at most
// once a 200 ms burst of changes.
Item {
    id: preview

    property bool available: false
    property string videoFilePath: ""
    property int videoTime: -1
    property int calculationDelayMs: 200
    property var distanceValue: undefined
    property string distanceText: ""
    property var lookup: typeof merivane !== "undefined" && merivane ? merivane : null

    function _usable() {
        return available && videoFilePath !== "" && videoTime >= 0
    }
    function _clear() {
        distanceValue = undefined
        distanceText = ""
    }
    function refresh() {
        if (!_usable()) {
            _clear()
            timer.stop()
            return
        }
        if (!timer.running)
            timer.start()
    }

    width: 0
    height: 0
    visible: false

    onAvailableChanged: refresh()
    onVideoFilePathChanged: refresh()
    onVideoTimeChanged: refresh()

    FormatHelper { id: formatHelper }
    Timer {
        id: timer
        interval: preview.calculationDelayMs
        onTriggered: {
            if (!preview._usable() || !preview.lookup) {
                preview._clear()
                return
            }
            var value = preview.lookup.distanceValueForVideoTime(preview.videoFilePath, preview.videoTime)
            if (value === undefined || value === null) {
                preview._clear()
                return
            }
            preview.distanceValue = value
            preview.distanceText = formatHelper.distanceValueToLocalizedString(value, false)
        }
    }
}
