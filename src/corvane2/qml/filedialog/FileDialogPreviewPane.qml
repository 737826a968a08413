import QtQuick 2.15
import Tavrin.Dialogs.Models 1.0
import controls 1.0 as ShellControls
import "../utils"

// The preview pane beside the list: the selected image, or a text saying why there is none,
// with the file name, size and resolution below.
Rectangle {
    id: pane

    property var previewState: null
    property bool folderPicking: false
    property string fileName: ""
    property alias statusLabel: statusLabelItem
    property alias infoLabel: infoLabelItem
    readonly property string source: previewState ? previewState.previewSource : ""
    readonly property int status: previewState ? previewState.previewStatus : 0
    readonly property string statusText: {
        if (!previewState || previewState.selectedPath === "")
            return tr.txt("PreviewNoFileSelectedTxt", "No file selected")
        if (folderPicking || fileName === "")
            return tr.txt("PreviewNotAvailableForFoldersTxt", "Preview available only for image files")
        switch (status) {
        case FileDialogPreviewManager.PreviewUnsupported:
            return tr.txt("PreviewUnsupportedTypeTxt", "Preview not available for this file type")
        case FileDialogPreviewManager.PreviewTooLarge:
            return tr.txt("PreviewTooLargeTxt", "Preview disabled for very large image")
        case FileDialogPreviewManager.PreviewLoading:
            return tr.txt("PreviewLoadingTxt", "Loading preview")
        case FileDialogPreviewManager.PreviewReady:
            return ""
        default:
            return tr.txt("PreviewNoImageLoadedTxt", "No image loaded")
        }
    }
    readonly property string infoText: {
        var parts = []
        if (previewState && previewState.previewFileSize !== "")
            parts.push(previewState.previewFileSize)
        if (previewState && previewState.previewResolution !== "")
            parts.push(previewState.previewResolution)
        return parts.join(" | ")
    }

    color: design.colors.backgroundGrey

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.FileDialogScreen" }

    ShellControls.Label {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        text: tr.txt("PreviewHeaderTxt", "PREVIEW")
        font.bold: true
        color: design.colors.white
    }
    Item {
        id: imageArea
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: nameLabel.top; margins: 10 }
        Image {
            id: previewImage
            objectName: "paneImage"
            anchors.fill: parent
            visible: pane.source !== ""
            source: pane.source
            sourceSize.width: 600
            sourceSize.height: 600
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        ShellControls.WaitingAnimation {
            anchors.fill: parent
            visible: pane.source !== "" && pane.status === FileDialogPreviewManager.PreviewLoading
        }
        ShellControls.Label {
            id: statusLabelItem
            objectName: "paneStatus"
            anchors.fill: parent
            visible: pane.source === ""
            horizontalAlignment: Text.AlignHCenter
            text: pane.statusText
            color: design.colors.white
        }
    }
    ShellControls.Label {
        id: nameLabel
        anchors { left: parent.left; right: parent.right; bottom: infoLabelItem.top; margins: 10 }
        wrapMode: Text.NoWrap
        elide: Text.ElideMiddle
        text: pane.fileName !== "" ? pane.fileName : tr.txt("PreviewNoFileSelectedTxt", "No file selected")
        color: design.colors.white
    }
    ShellControls.Label {
        id: infoLabelItem
        objectName: "paneInfo"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        visible: pane.infoText !== ""
        height: visible ? implicitHeight + 10 : 0
        text: pane.infoText
        color: design.colors.white
    }
}
