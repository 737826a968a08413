import QtQuick 2.15
import controls 1.0 as Controls
import utils 1.0

// The field rows of a content model; a row that opens its input scrolls to the top.
Controls.ListView {
    id: view

    property string itemViewName: ""
    property bool listItemButtonEnabled: true
    property bool showStatusDisplay: false
    property alias statusDisplay: statusDisplayItem
    property bool displayOptional: true
    signal fieldEdited(string boundColumn, var value)

    function _scrollToTop(item) {
        scrollAnimation.to = Math.min(Math.max(item.y, originY), Math.max(originY, contentHeight - height + originY))
        scrollAnimation.restart()
    }

    delegate: ObjectContentListItem {
        id: row
        width: view.width
        viewName: view.itemViewName
        listItemButtonEnabled: view.listItemButtonEnabled
        onStateChanged: if (state === "StateExpanded") view._scrollToTop(row)
        onEnsureVisibility: view.ensureCurrentItemVisible()
        onFieldEdited: view.fieldEdited(boundColumn, value)
    }

    NumberAnimation {
        id: scrollAnimation
        target: view
        property: "contentY"
        duration: 150
    }

    TemplateLoaderStatusDisplay {
        id: statusDisplayItem
        anchors.fill: parent
        visible: view.showStatusDisplay
    }
}
