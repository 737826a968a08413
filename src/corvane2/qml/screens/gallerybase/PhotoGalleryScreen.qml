import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0
import "GalleryNames.js" as Names

// The photos of the project or of the active inspection: view, delete, rename, and the way to
// the observation a photo belongs to.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property alias dbObject: photoModel.dbObject
    readonly property alias photoListModel: photoModel
    readonly property string imageProviderUrl: "image://PhotoThumbnailImageProvider/"
    readonly property alias photoGridView: grid
    readonly property alias openPhotoViewScreenCommand: viewCommand
    readonly property alias deleteCommand: deleteCommand
    readonly property alias renameCommand: renameCommand
    readonly property alias editObservationCommand: editObservationCommand
    readonly property bool _hasCurrent: grid.currentIndex >= 0 && grid.currentIndex < grid.count

    caption: tr.txt("TxtCaption", "Photo Gallery")
    cacheable: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PhotoGalleryScreen" }
    Translator { id: panelTr; translationClassName: "Tavrin.Merivane.App.PhotoGalleryCommandPanel" }

    function getSelectedObject() {
        // Read for the bindings: a deleted current row leaves the index as it is, but its
        // place goes to the next row's item, which the commands must work on.
        var item = grid.currentItem
        return _hasCurrent ? photoModel.objectAt(grid.currentIndex) : DomainObjectProvider.invalidObject
    }
    function openMedia(row) {
        grid.currentIndex = row
        viewCommand.execute()
    }
    // The rename shared with the viewer: the name typed without extension, a failure told.
    function renamePhoto(row, done) {
        var old = photoModel.getPhotoName(row)
        var shown = screens ? screens.show("Input::ValueInputScreen", {
            caption: panelTr.txt("TxtSetNewPictureName", "Change Picture Name"),
            text: panelTr.txt("TxtPictureName", "Picture Name"),
            validator: nameValidator,
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText,
            defaultValue: Names.photoDefaultName(old),
            screenCallback: function(value) {
                done()
                // Cancel hands back the offered name: the file keeps it, and nothing is told.
                if (value === undefined || value === null || String(value) === ""
                        || String(value) === Names.photoDefaultName(old))
                    return
                if (!photoModel.renamePhoto(String(value), row))
                    screen.messageBox.info(panelTr.msg("ErrorFaildRenamePicture", "Failed to rename picture"),
                                           panelTr.msg("ErrorMessageCaption", "Error"))
            }
        }) : false
        if (!shown)
            done()
    }

    PhotoObjectListModel { id: photoModel }
    RegExpValidator { id: nameValidator; regExp: Names.nameValidator }

    CommandBase {
        id: viewCommand
        text: panelTr.txt("OpenPhotoViewScreen", "View Photo")
        icon: typeof design !== "undefined" ? design.icons.viewPhoto : null
        executionEnabled: screen._hasCurrent
        function run() {
            var shown = screen.screens ? screen.screens.show("Gallery::PhotoViewScreen", {
                photoModel: photoModel,
                photoIndex: grid.currentIndex,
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
        text: panelTr.txt("TxtButtonRenamePhoto", "Rename Photo")
        icon: typeof design !== "undefined" ? design.icons.editButton : null
        executionEnabled: screen._hasCurrent && screen.getSelectedObject().valid === true
        function run() { screen.renamePhoto(grid.currentIndex, function() { renameCommand.running = false }) }
    }
    CommandBase {
        id: editObservationCommand
        readonly property var _photo: screen.getSelectedObject()
        readonly property var _observation: _photo && _photo.valid ? _photo.queryObservation() : null
        text: panelTr.txt("TxtButtonEditAssociatedObservation", "Edit Associated Observation")
        icon: typeof design !== "undefined" ? design.icons.editAssociatedObservation : null
        available: !(screen._merivane && screen._merivane.appStateData
                     && screen._merivane.appStateData.simpleProjectActive)
        executionEnabled: _observation !== null && _observation.valid === true
        function run() {
            var shown = screen.screens ? screen.screens.show("Observation::ObservationScreen", {
                inspectionObject: _photo.queryInspection(),
                observationObject: _observation,
                screenCallback: function() { editObservationCommand.running = false }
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
            CommandButton { objectName: "viewPhotoButton"; commandObject: viewCommand }
            CommandButton { objectName: "deletePhotoButton"; commandObject: deleteCommand }
            CommandButton { objectName: "renamePhotoButton"; commandObject: renameCommand }
            CommandButton { objectName: "editObservationButton"; commandObject: editObservationCommand }
            CommandButton { objectName: "emptyLeft5"; enabled: false }
            CommandButton { objectName: "emptyLeft6"; enabled: false }
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
            GridView {
                id: grid
                objectName: "photoGrid"
                anchors { fill: parent; margins: 10 }
                clip: true
                model: photoModel
                currentIndex: -1
                cellWidth: design.misc.thumbnailItem.width + 10
                cellHeight: design.misc.thumbnailItem.height + 10
                delegate: GalleryThumbnailItem {
                    galleryScreen: screen
                    imageProviderUrl: screen.imageProviderUrl
                }
                onVisibleChanged: if (visible && currentItem) currentItem.forceActiveFocus()
            }
            Text {
                anchors.centerIn: parent
                // Not while the lists are still being read.
                visible: grid.count === 0 && !photoModel.loading
                text: tr.txt("TxtNoPhotos", "No photos")
                font.pixelSize: 24
                color: "#666666"
            }
        }
    }
}
