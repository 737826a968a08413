import QtQuick 2.15

// A row of the file list bound to its model row. A tap selects it, a double tap opens a folder
// or accepts a file; the check box writes the row's check mark and follows the model again.
FileDialogItemDelegateForm {
    id: delegate

    property var dialog: null
    property var listView: null
    readonly property bool projectLike: modelData_IsProjectDir || modelData_IsSildraDir

    width: listView ? listView.width : 0
    isCurrent: listView !== null && listView.currentIndex === index
    underlined: projectLike && dialog !== null && dialog.markProjectItem
    sizeColumnShown: dialog !== null && !dialog.paneShown
    detailsShown: modelData_IsFile || modelData_IsProjectDir
    enabled: dialog !== null && dialog.allowFolderBrowsing
    icon.isFile: modelData_IsFile
    icon.highlighted: isCurrent
    nameLabel.text: modelData_ItemName
    sizeLabel.text: modelData_ItemSize
    dateLabel.text: modelData_LastModDate
    checkBox.visible: underlined && dialog.importProjectMode
    checkBox.checked: modelData_Selected
    checkBox.onClicked: {
        modelData_Selected = checkBox.checked
        checkBox.checked = Qt.binding(function() { return modelData_Selected })
    }
    touchArea.onClicked: {
        dialog.setActiveIndex(index)
        dialog.selectItem(modelData_ItemPath)
    }
    touchArea.onDoubleClicked: {
        dialog.setActiveIndex(index)
        if (modelData_IsFile)
            dialog.acceptItem(modelData_ItemPath)
        else
            dialog.openFolder(modelData_ItemPath, modelData_IsProjectDir)
    }
}
