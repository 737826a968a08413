import QtQuick 2.15
import controls 1.0 as ShellControls
import screens.screens 1.0
import velk.controls 1.0 as Controls
import velk.screens 1.0

// The file dialog's layout: the navigation bar (up button, description and current path), the
// column header, the list or the thumbnail grid, the preview pane, the file name bar and the
// command panel. Preview modes: off 0, list with the pane 1, grid 2.
ScreenBase {
    id: form

    readonly property int previewModeOff: 0
    readonly property int previewModePane: 1
    readonly property int previewModeGrid: 2
    property int shownPreviewMode: previewModeOff
    property bool fileNameBarShown: false
    readonly property bool paneShown: shownPreviewMode === previewModePane
    readonly property bool gridShown: shownPreviewMode === previewModeGrid
    // The left column holds only the create-folder button, and not while a preview is shown.
    property bool createFolderShown: false
    readonly property bool leftColumnShown: shownPreviewMode === previewModeOff && createFolderShown
    readonly property real contentLeft: leftColumnShown ? Raster.rasterSize : 0

    property alias upButton: upButtonItem
    property alias pathDescription: pathDescriptionLabel
    property alias pathLabel: pathLabelItem
    property alias listHeader: listHeaderItem
    property alias list: listItem
    property alias grid: gridItem
    property alias previewPane: previewPaneItem
    property alias fileNameLabel: fileNameLabelItem
    property alias fileNameField: fileNameFieldItem
    property alias commandPanel: commandPanelItem

    Rectangle {
        anchors.fill: parent
        color: design.colors.backgroundDark
    }

    FileDialogCommandPanel {
        id: commandPanelItem
        anchors.fill: parent
        // Above the content: the preview mode pop-up slides out over the list.
        z: 2
        leftPanel.visible: form.leftColumnShown
    }

    Item {
        id: content
        anchors {
            fill: parent
            leftMargin: form.contentLeft
            rightMargin: Raster.rasterSize
        }

        Rectangle {
            id: navigationBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 70
            color: design.colors.backgroundGrey

            FileDialogUpButton {
                id: upButtonItem
                objectName: "upButton"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: 70
                height: 70
            }
            ShellControls.Label {
                id: pathDescriptionLabel
                objectName: "pathDescription"
                anchors { left: upButtonItem.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                width: text.length > 0 ? Math.min(implicitWidth, parent.width / 3) : 0
                wrapMode: Text.NoWrap
                color: design.colors.white
            }
            ShellControls.Label {
                id: pathLabelItem
                objectName: "currentPath"
                anchors {
                    left: pathDescriptionLabel.right; leftMargin: pathDescriptionLabel.width > 0 ? 6 : 0
                    right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter
                }
                wrapMode: Text.NoWrap
                elide: Text.ElideLeft
                color: design.colors.white
            }
        }

        FileDialogListHeader {
            id: listHeaderItem
            anchors { left: parent.left; right: previewPaneItem.left; top: navigationBar.bottom }
            visible: !form.gridShown
            height: visible ? 44 : 0
            sizeColumnShown: !form.paneShown
        }

        Rectangle {
            anchors {
                left: parent.left; right: previewPaneItem.left
                top: listHeaderItem.bottom; bottom: fileNameBar.top
            }
            color: design.colors.listViewBackground

            ShellControls.ListView {
                id: listItem
                objectName: "fileList"
                anchors.fill: parent
                visible: !form.gridShown
                spacing: 0
                highlightMoveDuration: 0
                boundsBehavior: Flickable.StopAtBounds
            }
            ShellControls.GridView {
                id: gridItem
                objectName: "fileGrid"
                anchors { fill: parent; margins: 6 }
                visible: form.gridShown
                cellWidth: 190
                cellHeight: 170
                boundsBehavior: Flickable.StopAtBounds
                highlightMoveDuration: 0
            }
        }

        FileDialogPreviewPane {
            id: previewPaneItem
            anchors { right: parent.right; top: navigationBar.bottom; bottom: fileNameBar.top }
            visible: form.paneShown
            width: visible ? Math.max(2 * Raster.rasterSize, 0.35 * content.width) : 0
        }

        Rectangle {
            id: fileNameBar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            visible: form.fileNameBarShown
            height: visible ? 64 : 0
            color: design.colors.backgroundGrey

            ShellControls.Label {
                id: fileNameLabelItem
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: 170
                color: design.colors.white
            }
            Controls.DialogTextInput {
                id: fileNameFieldItem
                objectName: "fileNameField"
                anchors {
                    left: fileNameLabelItem.right; right: parent.right; rightMargin: 12
                    verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
