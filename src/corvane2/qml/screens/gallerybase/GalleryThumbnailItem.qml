import QtQuick 2.15
import Tavrin.UiTools 1.0
import gallery 1.0

// A gallery's thumbnail of one row: a click makes the row current, a double click opens it.
GalleryThumbnailItemForm {
    id: item

    property var gridView: GridView.view
    // Not "screen": in the galleries' delegates that name would bind to itself.
    property var galleryScreen: null
    property string imageProviderUrl: ""
    readonly property var rowObject: model.modelData_Object
    readonly property string fullFileName: model.modelData_FullFileName !== undefined
                                           && model.modelData_FullFileName !== null
                                           ? String(model.modelData_FullFileName) : ""

    function getObject() { return rowObject }
    function getFullFileName() { return fullFileName }

    objectName: "thumbnail" + index
    width: gridView ? gridView.cellWidth - 10 : design.misc.thumbnailItem.width
    height: gridView ? gridView.cellHeight - 10 : design.misc.thumbnailItem.height
    state3: activeFocus ? 2 : (focus ? 1 : 0)

    UrlHelper { id: urls }

    label.text: model.modelData_FileName !== undefined ? String(model.modelData_FileName) : ""
    keyOverlay.text: model.modelData_Key !== undefined && model.modelData_Key !== null
                     ? String(model.modelData_Key) : ""
    picture.source: fullFileName !== ""
                    ? imageProviderUrl + urls.fromLocalFileCaseInsensitive(fullFileName) : ""

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (item.gridView)
                item.gridView.currentIndex = index
            item.forceActiveFocus()
        }
        onDoubleClicked: {
            if (item.gridView)
                item.gridView.currentIndex = index
            if (item.galleryScreen)
                item.galleryScreen.openMedia(index)
        }
    }
}
