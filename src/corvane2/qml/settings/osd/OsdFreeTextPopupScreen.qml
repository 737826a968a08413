import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import velk.controls 1.0
import velk.screens 1.0
import "../../utils"
import "OsdSettingsLogic.js" as Logic

// Entering the free text shown over the video: up to 14 lines of the grid's width, filled by
// hand or from a favourite.
ScreenBase {
    id: screen

    property var elementModel: VideoOverlayElementListModel
    property var favorites: VideoOverlayFreeTextFavorites
    property var screens: screenManager
    property var profileSaver: OsdProfileSaver
    // A still picture of the current video, when the shell has one.
    property url stillPicture: ""
    property bool favoritesOpen: false
    // A favourite's lines stay shown even beyond the line count.
    property int favoriteLineCount: 0

    readonly property int shownLines: Math.max(favoriteLineCount, Math.max(1,
            Math.min(Logic.maxFreeTextLines, favorites.maxlinenumber)))
    readonly property alias lineRepeater: lineRepeater

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsFreeTextEnter" }

    caption: tr.txt("TxtCaption", "OSD Free Text Enter")

    function line(index) { return lineRepeater.itemAt(index).text }
    function setLine(index, text) { lineRepeater.itemAt(index).text = text }

    function lines() {
        var all = []
        for (var i = 0; i < Logic.maxFreeTextLines; ++i)
            all.push(line(i))
        return all
    }

    function shownLineTexts() { return lines().slice(0, shownLines) }

    function enter() {
        favoriteLineCount = 0
        for (var i = 2; i < Logic.maxFreeTextLines; ++i)
            setLine(i, "")
        var first = lineRepeater.itemAt(0)
        first.text = tr.txt("TxtAddNewFreeText", "add new free text")
        first.forceActiveFocus()
        first.selectAll()
        Qt.inputMethod.show()
    }

    // A favourite's lines; the shown lines it does not reach are emptied.
    function takeFavorite(text) {
        var favoriteLines = Logic.splitFavorite(text)
        for (var i = 0; i < Logic.maxFreeTextLines; ++i)
            setLine(i, i < favoriteLines.length ? favoriteLines[i] : "")
        favoriteLineCount = favoriteLines.length
        favoritesOpen = false
    }

    function accept() {
        var element = elementModel.freeText
        if (element) {
            element.baseVisible = false
            element.text = Logic.freeTextFromLines(lines())
            element.baseVisible = true
        } else {
            // A profile without the free-text element has nowhere to show the text.
            UiMessenger.warning(tr.txt("TxtCaption", "OSD Free Text Enter"),
                                tr.txt("TxtNoFreeTextElement",
                                       "The current OSD profile has no free text box."))
        }
        screens.close()
        profileSaver.saveOnLeave()
    }

    function addFavorite() {
        return Logic.addFavorite(favorites, Logic.joinFavorite(shownLineTexts()))
    }

    function cancel() {
        screens.close()
        profileSaver.saveOnLeave()
    }

    Image {
        objectName: "stillPicture"
        anchors.fill: parent
        source: screen.stillPicture
        fillMode: Image.PreserveAspectFit
    }

    Column {
        id: lineColumn
        x: 20
        y: 20
        spacing: 4
        Text { color: "white"; font.pixelSize: 18; font.bold: true; text: screen.caption }
        Repeater {
            id: lineRepeater
            model: Logic.maxFreeTextLines
            TextInput {
                width: 54 * 14
                height: 28
                visible: index < screen.shownLines
                maximumLength: Logic.columnCount
                color: "white"
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 20
                Rectangle { anchors.fill: parent; z: -1; color: "#c0303030"; border.color: "#606060" }
            }
        }
    }

    // In the window's right column, which the keyboard that opens with the screen leaves free
    // (the screen ends the raster's margin before the window's edge).
    Column {
        id: buttonColumn
        objectName: "buttonColumn"
        readonly property real keyboardFreeWidth: 120
        x: screen.width + Raster.horizontalMargin - keyboardFreeWidth
           + (keyboardFreeWidth - width) / 2
        y: 20
        spacing: 8
        CommandButton {
            objectName: "okButton"
            text: tr.txt("TxtOk", "Ok")
            enabled: !screen.favoritesOpen
            onClicked: screen.accept()
        }
        CommandButton {
            objectName: "addFavoriteButton"
            text: tr.txt("TxtAddFavorite", "Add favorite")
            enabled: !screen.favoritesOpen
            onClicked: screen.addFavorite()
        }
        CommandButton {
            objectName: "cancelButton"
            text: tr.txt("TxtCancel", "Cancel")
            enabled: !screen.favoritesOpen
            onClicked: screen.cancel()
        }
        CommandButton {
            objectName: "favoritesButton"
            text: tr.txt("TxtFavorites", "Favorites")
            enabled: true
            checked: screen.favoritesOpen
            onClicked: screen.favoritesOpen = !screen.favoritesOpen
        }
    }

    Rectangle {
        objectName: "favoritesList"
        visible: screen.favoritesOpen
        // Above the keyboard, beside the buttons.
        anchors { right: buttonColumn.left; top: parent.top; margins: 20 }
        width: 340
        height: 260
        color: "#303030"
        border.color: "#808080"
        ListView {
            anchors.fill: parent
            anchors.margins: 4
            clip: true
            model: screen.favorites
            delegate: Rectangle {
                width: ListView.view.width
                height: 56
                color: index % 2 ? "#383838" : "#404040"
                Text {
                    anchors.fill: parent
                    anchors.margins: 4
                    color: "white"
                    text: Logic.favoriteSummary(model.display)
                }
                MouseArea { anchors.fill: parent; onClicked: screen.takeFavorite(model.display) }
            }
        }
    }
}
