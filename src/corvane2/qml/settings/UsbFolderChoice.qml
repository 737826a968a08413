import QtQuick 2.15
import screens.screens 1.0

// Asks to go on, then lets the operator pick one folder of the USB drive. Only a single
// confirmed folder reaches the callback.
QtObject {
    id: choice

    property string initialPath: "/media/"

    function open(question, caption, callback) {
        MessageBox.question(question, caption, function(result) {
            if (result !== 1)
                return
            screenManager.show("Input::FileDialogScreen", {
                fileSelection: false,
                folderBrowsing: true,
                allowExistingOnly: true,
                initialPath: choice.initialPath,
                browseUp: true,
                createFolder: false,
                defaultFileName: "",
                screenCallback: function(paths) {
                    if (paths && paths.length === 1 && String(paths[0]) !== "")
                        callback(String(paths[0]))
                }
            })
        })
    }
}
