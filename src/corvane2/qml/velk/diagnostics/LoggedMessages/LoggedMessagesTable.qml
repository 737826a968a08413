import QtQuick 2.15
import Tavrin.Types 1.0
import controls 1.0 as Controls
import velk.systemcontrol 1.0
import "../../../utils"
import "components"
import "LoggedMessagesLogic.js" as Logic

// The stored messages, newest first: category and level icons, time and text. A tap on an
// icon or a text filters the list by it.
Rectangle {
    id: table

    property var controller: typeof logMsgController !== "undefined" ? logMsgController : null
    property var messages: typeof dbLoggedMessagesModel !== "undefined" ? dbLoggedMessagesModel
                                                                         : null
    property string localeCode: merivane.appSettings.localeCode
    property alias list: listView
    readonly property QtObject sizes: parameters.tableLogMsg

    function categoryIcon(category) {
        if (category === VelkMessage.Atex)
            return design.icons.messageCategory.atex
        if (category === UiMessageTypes.General)
            return design.icons.messageCategory.general
        if (category === VelkMessage.VELK)
            return design.icons.messageCategory.velk
        return ""
    }

    function levelIcon(level) {
        if (level === UiMessageTypes.Error)
            return design.icons.messageBox.errorDark
        if (level === UiMessageTypes.Warning)
            return design.icons.messageBox.warning
        if (level === UiMessageTypes.Question)
            return design.icons.messageBox.question
        return design.icons.messageBox.info
    }

    function timeText(timeStamp) {
        return Logic.timeStampText(new Date(timeStamp), localeCode)
    }

    function filter(categories, levels, body) {
        if (controller)
            controller.setLogModelFilter(categories, levels, body)
    }

    anchors.fill: parent

    Parameters { id: parameters }
    Translator { id: texts; translationClassName: "Velk.Corvane.App.LoggedMessagesTable" }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: sizes.header.height

        Row {
            anchors { fill: parent; leftMargin: sizes.header.padding; topMargin: sizes.header.topMargin }
            spacing: sizes.header.spacing
            Repeater {
                model: [
                    { text: texts.txt("TxtCategory", "Category"), width: 114, lines: 1 },
                    { text: texts.txt("TxtType", "Type"), width: 114, lines: 1 },
                    { text: texts.txt("TxtTimestamp", "Timestamp"), width: 200, lines: 1 },
                    { text: texts.txt("TxtMessageContent", "Message content"), width: 200, lines: 3 }
                ]
                Text {
                    objectName: "headerText" + index
                    width: modelData.width
                    height: parent.height
                    text: modelData.text
                    color: design.misc.listViewHeader.textColor
                    font.family: sizes.header.fontFamily
                    font.bold: true
                    font.pixelSize: sizes.header.fontSize
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: modelData.lines
                }
            }
        }
        Separator { height: 2 }
    }

    Controls.ListView {
        id: listView
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        model: table.messages
        clip: true
        focus: true
        currentIndex: -1
        headerPositioning: ListView.OverlayHeader
        highlightMoveDuration: 200
        highlight: Rectangle {
            width: listView.width
            height: sizes.header.height
            color: design.colors.markedListItemBackground
        }

        delegate: Item {
            id: row
            objectName: "messageRow" + index
            width: listView.width
            height: sizes.item.height
            readonly property int rowCategory: model.category
            readonly property int rowLevel: model.level
            readonly property string rowBody: model.body
            readonly property alias categorySource: categoryImage.source
            readonly property alias levelSource: levelImage.source
            readonly property alias timeText: timeLabel.text
            readonly property alias timeFont: timeLabel.font
            readonly property alias bodyFont: bodyLabel.font

            Image {
                id: categoryImage
                objectName: "category"
                x: sizes.item.padding
                y: 6
                width: 50
                height: 50
                fillMode: Image.PreserveAspectFit
                source: table.categoryIcon(row.rowCategory)
                MouseArea {
                    anchors.fill: parent
                    onClicked: table.filter([row.rowCategory], [], "")
                }
            }
            Image {
                id: levelImage
                objectName: "level"
                x: sizes.item.padding + sizes.item.widthCategory + sizes.item.spacing
                y: 8
                width: 44
                height: 44
                source: table.levelIcon(row.rowLevel)
                MouseArea {
                    anchors.fill: parent
                    onClicked: table.filter([], [row.rowLevel], "")
                }
            }
            Text {
                id: timeLabel
                x: levelImage.x + sizes.item.widthType + sizes.item.spacing
                width: sizes.item.widthTimeStamp
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                font.family: sizes.item.fontFamily
                font.pixelSize: sizes.item.fontSize
                text: table.timeText(model.time_stamp)
            }
            Text {
                id: bodyLabel
                objectName: "body"
                x: timeLabel.x + sizes.item.widthTimeStamp + sizes.item.spacing
                width: sizes.item.widthBody
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 3
                font.family: sizes.item.fontFamily
                font.pixelSize: sizes.item.fontSize
                text: row.rowBody
                MouseArea {
                    anchors.fill: parent
                    onClicked: table.filter([], [], row.rowBody)
                }
            }
            Separator { height: 2 }
        }
    }
}
