import QtQuick 2.15
import controls 1.0 as ShellControls

// A tile of the thumbnail grid: the preview when it is there, else the file or folder symbol;
// an image without a visible preview carries a grey placeholder saying why.
Item {
    id: tile

    property var dialog: null
    property var gridView: null
    readonly property bool isCurrent: gridView !== null && gridView.currentIndex === index
    readonly property bool isImage: /^(jpe?g|png|bmp)$/i.test(modelData_FileExtension)

    width: gridView ? gridView.cellWidth : 0
    height: gridView ? gridView.cellHeight : 0
    enabled: dialog !== null && dialog.allowFolderBrowsing

    Rectangle {
        anchors { fill: parent; margins: 4 }
        color: tile.isCurrent ? design.colors.markedListItemBackground : design.colors.unmarkedListItemBackground
        border.color: tile.isCurrent ? design.colors.backgroundBlue : design.colors.backgroundVeryClearGrey
        border.width: 2

        Item {
            id: picture
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: nameLabel.top; margins: 8 }
            Image {
                objectName: "tilePreview"
                anchors.fill: parent
                visible: modelData_PreviewVisible
                source: modelData_PreviewVisible ? modelData_PreviewSource : ""
                sourceSize.width: 180
                sourceSize.height: 120
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            FileIcon {
                anchors.centerIn: parent
                width: 72
                height: 72
                visible: !modelData_PreviewVisible
                isFile: modelData_IsFile
                highlighted: tile.isCurrent
            }
            Rectangle {
                objectName: "tilePlaceholder"
                anchors.fill: parent
                visible: modelData_IsFile && tile.isImage && !modelData_PreviewVisible
                color: design.colors.backgroundClearGrey
                opacity: 0.85
                Text {
                    anchors.centerIn: parent
                    text: modelData_PreviewBlocked ? "TOO LARGE" : "PREVIEW"
                    color: design.colors.white
                    font.bold: true
                    font.pixelSize: 18
                }
            }
        }
        ShellControls.Label {
            id: nameLabel
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
            height: 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideMiddle
            font.pixelSize: 16
            font.underline: (modelData_IsProjectDir || modelData_IsSildraDir) && dialog !== null && dialog.markProjectItem
            color: design.colors.unmarkedListItemText
            text: modelData_ItemName
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            tile.dialog.setActiveIndex(index)
            tile.dialog.selectItem(modelData_ItemPath)
        }
        onDoubleClicked: {
            tile.dialog.setActiveIndex(index)
            if (modelData_IsFile)
                tile.dialog.acceptItem(modelData_ItemPath)
            else
                tile.dialog.openFolder(modelData_ItemPath, modelData_IsProjectDir)
        }
    }
}
