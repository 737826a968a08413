import QtQuick 2.15

// Records the screens asked for; a test answers through the last one's callback.
QtObject {
    property var shown: []
    property var lastProperties: null
    property int closes: 0

    function show(key, properties) {
        shown = shown.concat([key])
        lastProperties = properties
    }
    function close() { closes += 1 }
    function answer(value) {
        var callback = lastProperties.screenCallback
        lastProperties = null
        callback(value)
    }
    function reset() {
        shown = []
        lastProperties = null
        closes = 0
    }
}
