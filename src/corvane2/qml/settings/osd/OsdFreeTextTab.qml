import QtQuick 2.15
import "../../utils"
import "OsdSettingsLogic.js" as Logic

// The free-text element's settings, its line count and the favourites.
Item {
    id: tab

    property var elementModel: VideoOverlayElementListModel
    property var favorites: VideoOverlayFreeTextFavorites
    property var screens: null
    property var picker: null
    readonly property var freeText: elementModel.freeText
    readonly property alias popup: popup
    readonly property alias lineCountField: lineCountField
    readonly property string inputKey: "OsdSettings::FavoriteInputScreen"

    // The free text's row and the text it should show; an empty text shows the empty box.
    signal freeTextPreviewRequested(int sourceRow, string text)

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsTabs" }
    Translator { id: headerTr
                 translationClassName: "Tavrin.Merivane.App.InspText.RightTableHeader" }

    readonly property int nameWidth: 200
    readonly property int cellWidth: 90
    component Cell: Item {
        width: tab.cellWidth
        height: 44
    }

    function freeTextRow() {
        for (var row = 0; row < elementModel.rowCount(); ++row) {
            if (elementModel.data(elementModel.index(row, 0), 0) === freeText)
                return row
        }
        return -1
    }

    function preview(text) {
        var row = freeTextRow()
        if (row >= 0)
            freeTextPreviewRequested(row, text)
    }

    function favorite(row) {
        return favorites.data(favorites.index(row, 0))
    }

    function setLineCount(count) {
        favorites.maxlinenumber = count
        if (freeText)
            freeText.maxlinenumber = favorites.maxlinenumber
    }

    function inputLineCount() {
        return Math.min(Logic.maxFreeTextLines, favorites.maxlinenumber)
    }

    function addFavorite() {
        screens.show(inputKey, {
            caption: tr.txt("TxtAddFreeTextCaption", "Add Free Text line"),
            lineCount: inputLineCount(),
            initialLines: [tr.txt("TxtAddNewFreeTextLine", " (add new free text)")],
            screenCallback: function(text) {
                if (text !== undefined && text !== null)
                    Logic.addFavorite(favorites, String(text))
            }
        })
    }

    // The edited text goes to the front; the favourite it came from stays.
    function editFavorite(row) {
        var lines = Logic.splitFavorite(favorite(row))
        screens.show(inputKey, {
            caption: tr.txt("TxtEditFreeTextCaption", "Edit Free Text line"),
            lineCount: Math.max(lines.length, inputLineCount()),
            initialLines: lines,
            screenCallback: function(text) {
                if (text !== undefined && text !== null)
                    Logic.addFavorite(favorites, String(text))
            }
        })
    }

    function askDeleteAll() {
        popup.ask(tr.txt("TxtDeleteAll", "Delete all"), tr.txt("TxtFavorites", "favorites"), [
            { text: tr.txt("TxtOk", "Ok"), action: function() {
                while (favorites.rowCount() > 0)
                    favorites.remove(favorites.rowCount() - 1)
            } },
            { text: tr.txt("TxtCancel", "Cancel") }
        ])
    }

    Column {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        // The free text's settings under their column names, as in the element tables.
        Row {
            visible: tab.freeText !== null
            height: 40
            Item { width: tab.nameWidth; height: parent.height }
            Repeater {
                model: [ headerTr.txt("LabelPreview", "preview"),
                         headerTr.txt("LabelTimeout", "timeout"),
                         headerTr.txt("LabelRow", "row"),
                         headerTr.txt("LabelColumn", "column"),
                         headerTr.txt("LabelText", "text"),
                         headerTr.txt("LabelBackground", "background") ]
                Text {
                    width: tab.cellWidth
                    height: parent.height
                    color: "white"
                    font.pixelSize: 13
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    text: modelData
                }
            }
        }

        Row {
            visible: tab.freeText !== null
            height: 44
            Text {
                width: tab.nameWidth
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                text: tr.txt("FreeTextBoxLabel", "OSD Free Text Box")
            }
            Cell {
                OsdIconButton {
                    objectName: "freeTextPreview"
                    anchors.centerIn: parent
                    onClicked: tab.preview("")
                }
            }
            Cell {
                OsdNumberField {
                    objectName: "freeTextTimeout"
                    anchors.centerIn: parent
                    width: 60
                    from: 0
                    to: 60
                    value: tab.freeText ? tab.freeText.timeout : 0
                    onValueModified: tab.freeText.timeout = value
                }
            }
            Cell {
                OsdNumberField {
                    anchors.centerIn: parent
                    width: 60
                    from: 0
                    to: Logic.rowCount - 1
                    value: tab.freeText ? tab.freeText.row : 0
                    onValueModified: tab.freeText.row = value
                }
            }
            Cell {
                OsdNumberField {
                    anchors.centerIn: parent
                    width: 60
                    from: 0
                    to: Logic.columnCount - 1
                    value: tab.freeText ? tab.freeText.column : 0
                    onValueModified: tab.freeText.column = value
                }
            }
            Cell {
                OsdColorButton {
                    anchors.centerIn: parent
                    picker: tab.picker
                    title: tr.txt("LabelTextColor", "Text Color")
                    value: tab.freeText ? tab.freeText.textColor : "transparent"
                    onColorChosen: tab.freeText.textColor = color
                }
            }
            Cell {
                OsdColorButton {
                    anchors.centerIn: parent
                    picker: tab.picker
                    title: tr.txt("LabelBackgroundColor", "Background Color")
                    value: tab.freeText ? tab.freeText.backgroundColor : "transparent"
                    onColorChosen: tab.freeText.backgroundColor = color
                }
            }
        }

        Row {
            spacing: 12
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                text: tr.txt("TxtMaxLineNumber", "Line number (minimum 1, maximum 14)")
            }
            OsdNumberField {
                id: lineCountField
                objectName: "lineCountField"
                width: 60
                from: 1
                to: Logic.maxFreeTextLines
                value: tab.favorites.maxlinenumber
                onValueModified: tab.setLineCount(value)
            }
        }

        Row {
            spacing: 12
            Text {
                width: 200
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                font.bold: true
                text: tr.txt("TxtFavorites", "Favorites")
            }
            Repeater {
                // A model's entries keep no functions: the index chooses the action.
                model: [ tr.txt("TxtOsdSettingsTableStaticTextAdd", "add text"),
                         tr.txt("TxtDeleteAll", "Delete all") ]
                Rectangle {
                    width: 100
                    height: 36
                    radius: 4
                    color: "#4a6a9a"
                    Text { anchors.centerIn: parent; color: "white"; text: modelData }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: index === 0 ? tab.addFavorite() : tab.askDeleteAll()
                    }
                }
            }
        }

        ListView {
            id: favoriteList
            width: parent.width
            height: parent.height - y
            clip: true
            model: tab.favorites
            delegate: Rectangle {
                width: favoriteList.width
                height: 56
                color: index % 2 ? "#303030" : "#383838"
                Text {
                    x: 8
                    width: parent.width - 120
                    anchors.verticalCenter: parent.verticalCenter
                    color: "white"
                    text: Logic.favoriteSummary(model.display)
                    MouseArea { anchors.fill: parent; onClicked: tab.editFavorite(index) }
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter
                              rightMargin: 8 }
                    spacing: 8
                    // A profile without the free-text element has nothing to show it in.
                    OsdIconButton {
                        objectName: "favoritePreview"
                        visible: tab.freeText !== null
                        onClicked: tab.preview(model.display)
                    }
                    OsdIconButton { deleting: true; onClicked: tab.favorites.remove(index) }
                }
            }
        }
    }

    OsdChoicePopup { id: popup }
}
