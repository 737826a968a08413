import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0
import "GalleryNames.js" as Names

// The recorded videos of the project or of the active inspection: play, delete and rename.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property alias dbObject: videoModel.dbObject
    readonly property alias videoListModel: videoModel
    readonly property string imageProviderUrl: "image://VideoThumbnailImageProvider/"
    readonly property alias videoGridView: grid
    readonly property alias openVideoViewScreenCommand: viewCommand
    readonly property alias deleteCommand: deleteCommand
    readonly property alias renameVideoCommand: renameCommand
    readonly property bool _hasCurrent: grid.currentIndex >= 0 && grid.currentIndex < grid.count

    caption: tr.txt("TxtCaption", "Video Gallery")
    cacheable: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.VideoGalleryScreen" }

    function getSelectedObject() {
        // Read for the bindings: a deleted current row leaves the index as it is, but its
        // place goes to the next row's item, which the commands must work on.
        var item = grid.currentItem
        return _hasCurrent ? videoModel.objectAt(grid.currentIndex) : DomainObjectProvider.invalidObject
    }
    function getInspectionContextObject() {
        var object = dbObject
        if (object && object.valid && (object.objectType === DatabaseManager.ObjectTypePipeInspection
                                       || object.objectType === DatabaseManager.ObjectTypeNodeInspection))
            return object
        return DomainObjectProvider.invalidObject
    }
    function getVideoName() {
        return _hasCurrent ? Names.fileName(videoModel.getVideoFullName(grid.currentIndex)) : ""
    }
    function getVideoNameNoExt() {
        return Names.videoDefaultName(getVideoName())
    }
    function openMedia(row) {
        grid.currentIndex = row
        viewCommand.execute()
    }

    VideoObjectListModel { id: videoModel }
    RegExpValidator { id: nameValidator; regExp: Names.nameValidator }

    CommandBase {
        id: viewCommand
        text: tr.txt("OpenVideoViewScreen", "View Video")
        icon: typeof design !== "undefined" ? design.icons.fullScreen : null
        executionEnabled: screen._hasCurrent
        function run() {
            var shown = screen.screens ? screen.screens.show("Gallery::VideoViewScreen", {
                videoModel: videoModel,
                videoIndex: grid.currentIndex,
                inspectionObject: screen.getInspectionContextObject(),
                screenCallback: function(row) {
                    if (row !== undefined && row !== null && row >= 0)
                        grid.currentIndex = row
                    viewCommand.running = false
                }
            }) : false
            if (!shown)
                running = false
        }
    }
    DeleteObject { id: deleteCommand; dbObject: screen.getSelectedObject() }
    CommandBase {
        id: renameCommand
        text: tr.txt("TxtButtonEditNameVideo", "Rename video")
        icon: typeof design !== "undefined" ? design.icons.editButton : null
        executionEnabled: screen._hasCurrent
        function run() {
            var player = screen._merivane ? screen._merivane.videoPlayer : null
            if (player && typeof player.stop === "function")
                player.stop()
            var row = grid.currentIndex
            var old = screen.getVideoNameNoExt()
            var shown = screen.screens ? screen.screens.show("Input::ValueInputScreen", {
                caption: tr.txt("TxtCaption", "Edit name"),
                text: tr.txt("TxtVideoName", "Video Name"),
                validator: nameValidator,
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText,
                defaultValue: old,
                screenCallback: function(value) {
                    renameCommand.running = false
                    if (value === undefined || value === null || String(value) === ""
                            || String(value) === old)
                        return
                    // Nobody would see a refused rename otherwise.
                    if (!videoModel.renameVideo(String(value), row))
                        screen.messageBox.info(tr.msg("ErrorFailedRenameVideo", "Failed to rename video"),
                                               tr.msg("ErrorMessageCaption", "Error"))
                }
            }) : false
            if (!shown)
                running = false
        }
    }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Column {
            parent: panel.leftPanel
            CommandButton { objectName: "viewVideoButton"; commandObject: viewCommand }
            CommandButton { objectName: "deleteVideoButton"; commandObject: deleteCommand }
            CommandButton { objectName: "renameVideoButton"; commandObject: renameCommand }
            CommandButton { objectName: "emptyLeft4"; enabled: false }
            CommandButton { objectName: "emptyLeft5"; enabled: false }
            CommandButton { objectName: "emptyLeft6"; enabled: false }
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
            GridView {
                id: grid
                objectName: "videoGrid"
                anchors { fill: parent; margins: 10 }
                clip: true
                model: videoModel
                currentIndex: -1
                cellWidth: design.misc.thumbnailItem.width + 10
                cellHeight: design.misc.thumbnailItem.height + 10
                delegate: GalleryThumbnailItem {
                    galleryScreen: screen
                    imageProviderUrl: screen.imageProviderUrl
                }
            }
            Text {
                anchors.centerIn: parent
                // Not while the lists are still being read.
                visible: grid.count === 0 && !videoModel.loading
                text: tr.txt("TxtNoVideos", "No videos")
                font.pixelSize: 24
                color: "#666666"
            }
        }
    }
}
