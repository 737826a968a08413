import QtQuick 2.15

// Stands in for the file dialog: keeps what it was opened with; a test picks or cancels.
PlainScreen {
    property string initialPath: ""
    property bool fileSelection: false
    property bool disallowBrowsingUp: false
    property bool allowExistingOnly: false
    property bool allowCreateFolder: false
    property bool exportMode: false
    property var nameFilters: []
    property var onOperationCancelCallback: null

    // The screen manager hands the result to the caller's callback as the screen closes.
    function pick(paths) {
        result = paths
        screenManager.close()
    }
    function cancel() {
        var callback = onOperationCancelCallback
        screenManager.close()
        callback()
    }
}
