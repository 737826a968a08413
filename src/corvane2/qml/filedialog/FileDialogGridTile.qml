import QtQuick 2.15
import gallery 1.0

// A tile of the thumbnail grid, the galleries' thumbnail with the row's name below: the preview
// when it is there, else the file or folder symbol; an image without a visible preview carries a
// grey placeholder saying why.
GalleryThumbnailItemForm {
    id: tile

    property var dialog: null
    property var gridView: null
    readonly property bool isCurrent: gridView !== null && gridView.currentIndex === index
    readonly property bool isImage: /^(jpe?g|png|bmp)$/i.test(modelData_FileExtension)

    width: gridView ? gridView.cellWidth - 8 : 0
    height: gridView ? gridView.cellHeight - 8 : 0
    enabled: dialog !== null && dialog.allowFolderBrowsing
    state3: isCurrent ? 2 : 0

    label.text: modelData_ItemName
    label.font.underline: (modelData_IsProjectDir || modelData_IsSildraDir) && dialog !== null
                          && dialog.markProjectItem
    picture.objectName: "tilePreview"
    picture.source: modelData_PreviewVisible ? modelData_PreviewSource : ""
    picture.sourceSize.width: 180
    picture.sourceSize.height: 120

    FileIcon {
        anchors.centerIn: tile.picture
        width: 72
        height: 72
        visible: !modelData_PreviewVisible
        isFile: modelData_IsFile
        highlighted: tile.isCurrent
    }
    Rectangle {
        objectName: "tilePlaceholder"
        anchors.fill: tile.picture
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
