import QtQuick 2.15

// Where a new observation is entered on a paused recorded video: its file and position.
QtObject {
    property bool newObservation: false
    property var inspectionObject: null
    property var context: ({})
    readonly property var videoTime: context && context.videoTime !== undefined
                                     && context.videoTime !== null ? Number(context.videoTime) : -1
    readonly property string videoFilePath: context && context.videoFilePath
                                            ? String(context.videoFilePath) : ""
    readonly property bool active: newObservation && inspectionObject !== null
                                   && inspectionObject !== undefined
                                   && inspectionObject.valid === true && videoTime >= 0
}
