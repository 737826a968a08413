import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0

// The observations of an inspection with their two photos: the operator picks the observation
// and the slot whose photo is taken, or deletes a photo. The result names both; leaving without
// a choice gives none.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var inspectionObject: DomainObjectProvider.invalidObject
    property var observationObject: DomainObjectProvider.invalidObject
    property bool allowNewPhotos: true
    property bool hideRightPanel: false
    property var photo1Object: DomainObjectProvider.invalidObject
    property var photo2Object: DomainObjectProvider.invalidObject
    property string photo1FileName: ""
    property string photo2FileName: ""
    readonly property alias list: list
    readonly property alias objectModel: objectModel
    readonly property alias createPhoto1: createPhoto1
    readonly property alias createPhoto2: createPhoto2
    readonly property alias deletePhoto1: deletePhoto1
    readonly property alias deletePhoto2: deletePhoto2
    readonly property bool _node: inspectionObject && inspectionObject.valid
                                  && inspectionObject.objectType === Database.ObjectTypeNodeInspection

    caption: tr.txt("TxtCaption", "Observation Photo Management")

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ObservationPhotoManagementScreen" }
    Translator { id: formTr; translationClassName: "Tavrin.Merivane.App.PhotoMenagmentScreen" }
    UrlHelper { id: urls }

    function _handle(value) {
        return value !== undefined && value !== null ? value : DomainObjectProvider.invalidObject
    }
    function _text(value) {
        return value !== undefined && value !== null ? String(value) : ""
    }
    function selectRow(row) {
        if (row < 0 || row >= list.count) {
            observationObject = DomainObjectProvider.invalidObject
            photo1Object = DomainObjectProvider.invalidObject
            photo2Object = DomainObjectProvider.invalidObject
            photo1FileName = ""
            photo2FileName = ""
            return
        }
        list.currentIndex = row
        list.forceActiveFocus()
        var index = objectModel.index(row, 0)
        // The object list model's roles: the object, photo objects, full file names.
        observationObject = _handle(objectModel.data(index, 256))
        photo1Object = _handle(objectModel.data(index, 263))
        photo2Object = _handle(objectModel.data(index, 264))
        photo1FileName = _text(objectModel.data(index, 267))
        photo2FileName = _text(objectModel.data(index, 268))
    }
    function init() {
        photo1FileName = ""
        photo2FileName = ""
    }
    function enter() {
        selectRow(list.currentIndex)
    }
    function _choose(observation, slot) {
        result = { observation: observation, slotNumber: slot }
        if (screens)
            screens.close()
    }
    function _label(name) {
        if (name === "")
            return formTr.txt("TxtPictureBoxPictureNotAvailable", "Picture not avaible")
        return name.substring(name.lastIndexOf("/") + 1)
    }

    ObjectListModel {
        id: objectModel
        dbObject: screen.inspectionObject
        displayOptions: screen._node ? ObjectListModel.DisplayOptionShowNodeObservations
                                     : ObjectListModel.DisplayOptionShowPipeObservations
        autoFetch: true
    }

    CreatePhotoInSlot {
        id: createPhoto1
        slot: 1
        observationObject: screen.observationObject
        enabled: screen.allowNewPhotos
        icon: typeof design !== "undefined" ? design.icons.obsPhotoMntPhoto1 : null
        onPhotoCreationRequested: screen._choose(observation, slot)
    }
    DeletePhotoInSlot {
        id: deletePhoto1
        slot: 1
        photoObject: screen.photo1Object
        icon: typeof design !== "undefined" ? design.icons.obsPhotoMntBasket1 : null
        onPhotoDeleted: {
            screen.photo1FileName = ""
            screen.photo1Object = DomainObjectProvider.invalidObject
        }
    }
    CreatePhotoInSlot {
        id: createPhoto2
        slot: 2
        observationObject: screen.observationObject
        enabled: screen.allowNewPhotos
        icon: typeof design !== "undefined" ? design.icons.obsPhotoMntPhoto2 : null
        onPhotoCreationRequested: screen._choose(observation, slot)
    }
    DeletePhotoInSlot {
        id: deletePhoto2
        slot: 2
        photoObject: screen.photo2Object
        icon: typeof design !== "undefined" ? design.icons.obsPhotoMntBasket2 : null
        onPhotoDeleted: {
            screen.photo2FileName = ""
            screen.photo2Object = DomainObjectProvider.invalidObject
        }
    }
    ExitScreen { id: exitCommand }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        rightPanel.enabled: !screen.hideRightPanel
        Column {
            parent: panel.leftPanel
            CommandButton { objectName: "createPhoto1Button"; commandObject: createPhoto1 }
            CommandButton { objectName: "deletePhoto1Button"; commandObject: deletePhoto1 }
            CommandButton { objectName: "createPhoto2Button"; commandObject: createPhoto2 }
            CommandButton { objectName: "deletePhoto2Button"; commandObject: deletePhoto2 }
            CommandButton { objectName: "emptyLeft5"; enabled: false }
            CommandButton { objectName: "exitButton"; commandObject: exitCommand }
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
            Text {
                id: observationsTitle
                anchors { left: parent.left; top: parent.top; margins: 10 }
                text: formTr.txt("TxtObservationsTitle", "Observations")
                font.pixelSize: 22
                font.bold: true
            }
            ListView {
                id: list
                objectName: "observationList"
                anchors {
                    left: parent.left; top: observationsTitle.bottom; bottom: parent.bottom
                    margins: 10
                }
                width: parent.width * 0.45
                clip: true
                model: objectModel
                onCountChanged: screen.selectRow(count - 1)
                delegate: Rectangle {
                    objectName: "observationRow" + index
                    width: list.width
                    height: 56
                    color: ListView.isCurrentItem ? design.colors.markedListItemBackground : "white"
                    border.color: "#E0E0E0"
                    Text {
                        anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 20
                        // An observation without its text still shows what it is.
                        text: {
                            var text = screen._text(model.modelData_ObservationText)
                            if (text !== "")
                                return text
                            // The distance comes as a localised text with its unit.
                            return screen._text(model.modelData_ObservationCode) + "   "
                                    + screen._text(model.modelData_ObservationDistanceValue)
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: screen.selectRow(index) }
                }
            }
            Text {
                id: picturesTitle
                anchors { left: list.right; leftMargin: 20; top: parent.top; topMargin: 10 }
                text: formTr.txt("TxtPicturesTitle", "Pictures")
                font.pixelSize: 22
                font.bold: true
            }
            Column {
                anchors {
                    left: list.right; leftMargin: 20; right: parent.right; rightMargin: 10
                    top: picturesTitle.bottom; topMargin: 10
                }
                spacing: 10
                Repeater {
                    model: 2
                    Rectangle {
                        readonly property string fileName: index === 0 ? screen.photo1FileName
                                                                       : screen.photo2FileName
                        objectName: "slotPanel" + (index + 1)
                        width: parent.width
                        height: 250
                        color: "#3E3E3D"
                        Image {
                            anchors { fill: parent; margins: 6; bottomMargin: 40 }
                            fillMode: Image.PreserveAspectFit
                            cache: false
                            asynchronous: true
                            source: fileName !== "" ? urls.fromLocalFileCaseInsensitive(fileName) : ""
                        }
                        Text {
                            objectName: "slotName" + (index + 1)
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideMiddle
                            color: "white"
                            font.pixelSize: 18
                            text: screen._label(fileName)
                        }
                    }
                }
            }
        }
    }
}
