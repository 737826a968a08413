import QtQuick 2.15

// Stands in for the shell's USB drive file dialog: a test answers with the chosen paths.
QtObject {
    property var nameFilters: []
    property bool selectMultiple: false
    property bool selectFolder: false
    property bool allowCreateFolder: false
    property string confirmationCaption: ""
    property string confirmationText: ""
    property var callback: null
    property bool opened: false

    signal dialogClose()

    function open(done) {
        callback = done
        opened = true
    }

    function answer(paths) {
        var done = callback
        callback = null
        opened = false
        dialogClose()
        if (done)
            done(paths)
    }
}
