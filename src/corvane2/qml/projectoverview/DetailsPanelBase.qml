import QtQuick 2.15
import utils 1.0

// The fields of the selected part or connection, or a text when none is selected.
Item {
    id: panel

    property var contentModel: null
    property string emptyText: ""
    property string viewName: ""
    readonly property alias list: list

    function focusIndex(index) {
        if (!contentModel)
            return
        list.positionViewAtIndex(index, ListView.Contain)
        list.currentIndex = index
    }

    ObjectContentListView {
        id: list
        objectName: "detailsList"
        anchors.fill: parent
        model: panel.contentModel
        itemViewName: panel.viewName
        listItemButtonEnabled: false
    }
    Text {
        objectName: "emptyDetailsText"
        anchors.centerIn: parent
        visible: !panel.contentModel
        text: panel.emptyText
        color: design.colors.white
        font.pixelSize: design.misc.listItem.fontPixelSize * 0.7
    }
}
