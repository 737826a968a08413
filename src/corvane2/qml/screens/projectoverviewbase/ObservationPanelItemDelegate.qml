import QtQuick 2.15
import Tavrin.UiTools 1.0
import projectoverview 1.0

// An observation row of the overview; its photos open the full-size preview.
ObservationPanelItemDelegateForm {
    id: row

    // Made from the local path: a "#" or "?" in a file name must not end the path. A name
    // stored in another letter case than the file (written on another system) finds the file,
    // as the gallery does.
    property var fileUrl: function(path) {
        return path ? urls.fromLocalFileCaseInsensitive(path).toString() : ""
    }
    signal tapped()
    signal doubleTapped()
    signal photoTapped(string source)

    function thumbnail(fullName, key) {
        if (!fullName)
            return ""
        var source = "image://PhotoThumbnailImageProvider/" + fileUrl(fullName)
        return key ? source + "?v=" + key : source
    }

    UrlHelper { id: urls }

    width: ListView.view ? ListView.view.width : 0
    current: ListView.isCurrentItem
    distanceText: model.modelData_ObservationDistanceValue !== undefined
                  ? String(model.modelData_ObservationDistanceValue) : ""
    codeText: model.modelData_ObservationCode || ""
    continuousText: model.modelData_ObservationCD || ""
    observationText: model.modelData_ObservationText || ""
    photo1.source: thumbnail(model.modelData_ObservationPhoto1FullFileName,
                             model.modelData_ObservationPhoto1Key)
    photo2.source: thumbnail(model.modelData_ObservationPhoto2FullFileName,
                             model.modelData_ObservationPhoto2Key)
    photo1Key: model.modelData_ObservationPhoto1Key || ""
    photo2Key: model.modelData_ObservationPhoto2Key || ""

    mouseArea.onClicked: row.tapped()
    mouseArea.onDoubleClicked: row.doubleTapped()
    photo1Area.onClicked: {
        row.tapped()
        row.photoTapped(fileUrl(model.modelData_ObservationPhoto1FullFileName))
    }
    photo2Area.onClicked: {
        row.tapped()
        row.photoTapped(fileUrl(model.modelData_ObservationPhoto2FullFileName))
    }
}
