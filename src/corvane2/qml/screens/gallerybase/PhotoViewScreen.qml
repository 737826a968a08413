import QtQuick 2.15
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0
import "GalleryNames.js" as Names

// One photo of the gallery's model a page, swiped through; renaming works on the page shown.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    property var photoModel: null
    property int photoIndex: -1
    readonly property alias photoListView: pages
    readonly property alias renameCommand: renameCommand

    caption: tr.txt("TxtPhotoViewer", "Photo Viewer")
    autoCloseOnLeave: true

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PhotoViewScreen" }
    Translator { id: panelTr; translationClassName: "Tavrin.Merivane.App.PhotoViewerCommandPanel" }
    UrlHelper { id: urls }
    RegExpValidator { id: nameValidator; regExp: Names.nameValidator }

    function getPhotoName() {
        return pages.currentItem ? Names.fileName(pages.currentItem.fullFileName) : ""
    }
    function init() {
        pages.positionViewAtIndex(photoIndex, ListView.Center)
        pages.currentIndex = photoIndex
    }
    function deinit() {
        if (pages.currentItem)
            pages.currentItem.resetZoom(0, 0)
        result = pages.currentIndex
    }
    function closePhoto() {
        if (screens)
            screens.close()
    }

    CommandBase {
        id: renameCommand
        text: panelTr.txt("TxtButtonRenamePhoto", "Rename Photo")
        icon: typeof design !== "undefined" ? design.icons.editButton : null
        function run() {
            var row = pages.currentIndex
            var model = screen.photoModel
            if (!model || row < 0) {
                running = false
                return
            }
            var old = model.getPhotoName(row)
            var shown = screen.screens ? screen.screens.show("Input::ValueInputScreen", {
                caption: panelTr.txt("TxtSetNewPictureName", "Change Picture Name"),
                text: panelTr.txt("TxtPictureName", "Picture Name"),
                validator: nameValidator,
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText,
                defaultValue: Names.photoDefaultName(old),
                screenCallback: function(value) {
                    renameCommand.running = false
                    // Cancel hands back the offered name: the file keeps it, and nothing is told.
                    if (value === undefined || value === null || String(value) === ""
                            || String(value) === Names.photoDefaultName(old))
                        return
                    if (!model.renamePhoto(String(value), row))
                        screen.messageBox.info(panelTr.msg("ErrorFaildRenamePicture", "Failed to rename picture"),
                                               panelTr.msg("ErrorMessageCaption", "Error"))
                }
            }) : false
            if (!shown)
                running = false
        }
    }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        sliderButtonsPageView: pages
        Column {
            parent: panel.leftPanel
            CommandButton { objectName: "renamePhotoButton"; commandObject: renameCommand }
            CommandButton { objectName: "emptyLeft2"; enabled: false }
            CommandButton { objectName: "emptyLeft3"; enabled: false }
            CommandButton { objectName: "emptyLeft4"; enabled: false }
            CommandButton { objectName: "emptyLeft5"; enabled: false }
            CommandButton { objectName: "emptyLeft6"; enabled: false }
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
            Text {
                id: nameLabel
                objectName: "photoNameLabel"
                anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
                text: screen.getPhotoName()
                font.pixelSize: 22
            }
            ListView {
                id: pages
                objectName: "photoPages"
                anchors { top: nameLabel.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
                width: Math.min(1000, parent.width - 20)
                height: 576
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 200
                clip: true
                currentIndex: -1
                model: screen.photoModel
                delegate: GalleryViewItem {
                    readonly property string fullFileName: model.modelData_FullFileName !== undefined
                                                           && model.modelData_FullFileName !== null
                                                           ? String(model.modelData_FullFileName) : ""
                    width: pages.width
                    height: pages.height
                    onDoubleClicked: screen.closePhoto()
                    delegate: Image {
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        cache: false
                        asynchronous: true
                        source: fullFileName !== "" ? urls.fromLocalFileCaseInsensitive(fullFileName) : ""
                    }
                }
            }
        }
    }
}
