import QtQuick 2.15
import screens.screens 1.0

// Stands in for the file dialog screen: the test picks the result and closes it.
ScreenBase {
    property var fileSelection
    property var allowFolderBrowsing
    property var allowExistingOnly
    property var initialPath
    property var disallowBrowsingUp
    property var allowCreateFolder
    property var defaultFileName
    property var exportMode
    property var importProjectMode
    property var importDirectoryMode
    property var showFilesInFolderSelectionMode
    property var restrictProjectFolders
    property var acceptActiveOnProject
    property var acceptActiveOnRegularFiles
    property var markProjectItem
    property var currentPathDescription
    property var allowedExtensions
    property var nameFilters
    property var previewUiEnabled
    property var previewSettingsKey
    property var onOperationCancelCallback

    cacheable: false
    Rectangle { anchors.fill: parent; color: "#202020" }
    Text { anchors.centerIn: parent; color: "white"; text: "File dialog: " + initialPath }
}
