import QtQuick 2.15
import Tavrin.Dialogs.Models 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import filedialog 1.0
import screens.screens 1.0
import "../../utils"

// The in-application file dialog: picks one file, one folder or several project folders below
// initialPath. The result handed to the opener is always a list of paths; a cancel hands none
// and calls onOperationCancelCallback.
FileDialogScreenForm {
    id: screen

    property bool fileSelection: false
    property var nameFilters: ""
    property bool showFilesInFolderSelectionMode: false
    property bool allowFolderBrowsing: false
    property bool allowExistingOnly: false
    property bool disallowBrowsingUp: false
    property bool allowCreateFolder: true
    property bool exportMode: false
    property bool importDirectoryMode: false
    property bool importProjectMode: false
    property bool restrictProjectFolders: false
    property bool acceptActiveOnProject: false
    property bool markProjectItem: false
    // Given by the USB commands; a double tap on a file accepts it in every case.
    property bool acceptActiveOnRegularFiles: true
    property string defaultFileName: ""
    property string initialPath: ""
    property string currentPathDescription: ""
    property var allowedExtensions: []
    property var onOperationCancelCallback: null
    property bool previewUiEnabled: false
    property string previewSettingsKey: ""

    property int previewMode: previewModeOff
    property bool upEnabled: false
    readonly property bool paneActive: previewUiEnabled && previewMode === previewModePane
    readonly property bool gridActive: previewUiEnabled && previewMode === previewModeGrid
    readonly property string nameFilterText: nameFilters && typeof nameFilters === "object"
                                             && nameFilters.length !== undefined
                                             ? Array.prototype.join.call(nameFilters, ";")
                                             : nameFilters ? String(nameFilters) : ""
    // initialPath without a trailing separator, as the listing writes its paths.
    readonly property string startPath: initialPath.length > 1 && initialPath.endsWith("/")
                                        ? initialPath.slice(0, -1) : initialPath
    readonly property int currentRow: gridActive ? grid.currentIndex : list.currentIndex
    // Counts listings and sorts, so that the current item is read again after each.
    property int _listRevision: 0
    readonly property var currentItem: currentRow >= 0 && _listRevision >= 0 ? itemAt(currentRow) : null
    readonly property alias listModel: listModelItem
    readonly property alias proxyModel: proxyModelItem
    readonly property alias gridModel: gridModelItem
    readonly property alias previewState: previewStateItem
    readonly property alias selectCommand: selectCommandItem
    readonly property alias createFolderCommand: createFolderCommandItem
    readonly property alias cancelCommand: cancelCommandItem

    // Where the current row goes after the next listing: a folder name to find, or none.
    property string _pendingName: ""
    property bool _noCurrentAfterListing: false
    property bool _closing: false

    function itemAt(row) {
        var index = proxyModelItem.index(row, 0)
        if (!index.valid)
            return null
        return {
            path: String(proxyModelItem.data(index, FileDialogListModel.RoleFullPath)),
            isFile: proxyModelItem.data(index, FileDialogListModel.RoleIsFile) === true,
            isProject: proxyModelItem.data(index, FileDialogListModel.RoleItemIsProjectDir) === true,
            isSildra: proxyModelItem.data(index, FileDialogListModel.RoleItemIsSildraDir) === true,
            extension: String(proxyModelItem.data(index, FileDialogListModel.RoleItemExtension))
        }
    }

    function modeFromText(text) {
        return text === "LIST" ? previewModePane : text === "GRID" ? previewModeGrid : previewModeOff
    }
    function modeText(mode) {
        return mode === previewModePane ? "LIST" : mode === previewModeGrid ? "GRID" : "OFF"
    }
    function appSettings() {
        return typeof merivane !== "undefined" && merivane ? merivane.appSettings : null
    }
    function loadPreviewMode() {
        var settings = appSettings()
        if (!previewUiEnabled || previewSettingsKey === "" || !settings) {
            previewMode = previewModeOff
            return
        }
        previewMode = modeFromText(String(settings.getCustomSetting(previewSettingsKey, "OFF")))
    }
    function setPreviewMode(mode) {
        previewMode = previewUiEnabled ? mode : previewModeOff
        var settings = appSettings()
        if (previewUiEnabled && previewSettingsKey !== "" && settings)
            settings.setCustomSetting(previewSettingsKey, modeText(previewMode))
    }

    function init() {
        loadPreviewMode()
        _noCurrentAfterListing = exportMode
        listModelItem.openFolder(initialPath)
        fileNameField.text = defaultFileName
        computeUpState()
        // A start folder that is gone (a pulled drive) must not leave the listing at the
        // unit's root: the operator is told and the dialog ends as cancelled.
        if (!listModelItem.canNavigateUp) {
            MessageBox.info(tr.msg("MsgFolderNotOpened", "The folder could not be opened."),
                            tr.msg("CapFolderNotOpened", "Folder not available"), null)
            Qt.callLater(cancel)
        }
    }

    function computeUpState() {
        var current = listModelItem.currentPath
        upEnabled = allowFolderBrowsing && !disallowBrowsingUp && listModelItem.canNavigateUp
                && (current.length > startPath.length
                    || (exportMode && fileSelection && current.length === startPath.length))
    }

    function setActiveIndex(index) {
        list.currentIndex = index
        grid.currentIndex = index
    }

    function _applyCurrentAfterListing() {
        var row = proxyModelItem.rowCount() > 0 ? 0 : -1
        if (_pendingName !== "") {
            var found = proxyModelItem.mapFromSource(listModelItem.indexOfPath(_pendingName))
            if (found.valid)
                row = found.row
        } else if (_noCurrentAfterListing) {
            row = -1
        }
        _pendingName = ""
        _noCurrentAfterListing = false
        setActiveIndex(row)
        _listRevision += 1
    }

    function _onListReset() {
        computeUpState()
        previewStateItem.clear()
        gridModelItem.setVisibleRange(-1, -1)
        updateVisibleGridRange()
    }

    function goUp() {
        if (!upEnabled)
            return
        var left = listModelItem.currentPath
        listModelItem.navigateUp(left === startPath && fileSelection)
        _pendingName = fileSystem.dirNameFromPath(left)
    }

    function selectItem(path) {
        fileNameField.text = fileSystem.folderExists(path) ? "" : fileSystem.fileNameFromFilePath(path)
        previewStateItem.selectedPath = path
    }

    // The list model's opening, told to the operator when the folder cannot be entered.
    function _enter(path) {
        var before = listModelItem.currentPath
        listModelItem.openFolder(path)
        if (listModelItem.currentPath === before && path !== before)
            MessageBox.info(tr.msg("MsgFolderNotOpened", "The folder could not be opened."),
                            tr.msg("CapFolderNotOpened", "Folder not available"), null)
    }

    function openFolder(path, isProject) {
        if (isProject) {
            if (acceptActiveOnProject) {
                _enter(path)
                acceptItem(path)
                return
            }
            if (restrictProjectFolders)
                return
        }
        _enter(path)
    }

    function checkExtension(item) {
        if (!item)
            return false
        if (allowedExtensions && allowedExtensions.length > 0)
            return Array.prototype.indexOf.call(allowedExtensions, String(item.extension).toLowerCase()) >= 0
        return true
    }

    function acceptItem(path) {
        if (fileSelection) {
            if (fileSystem.folderExists(path)) {
                listModelItem.openFolder(path)
                return
            }
            if (!checkExtension(currentItem))
                return
            selectItem(path)
        }
        finish([path])
    }

    function finish(paths) {
        if (_closing)
            return
        _closing = true
        result = paths
        screenManager.close()
    }

    function cancel() {
        if (_closing)
            return
        _closing = true
        var callback = onOperationCancelCallback
        screenManager.close()
        if (typeof callback === "function")
            callback()
    }

    function select() {
        var item = currentItem
        if (!fileSelection && (exportMode || importDirectoryMode)) {
            acceptItem(listModelItem.currentPath)
            return
        }
        if (!fileSelection && importProjectMode) {
            if (listModelItem.selectedNum === 0 && item) {
                if (item.isProject || item.isSildra)
                    finish([item.path])
                else
                    openFolder(item.path, item.isProject)
                return
            }
            finish(listModelItem.getSelectedProjectsPaths())
            return
        }
        if (fileSelection && fileNameField.text !== "") {
            acceptItem(fileSystem.buildAbsoluteFileName(listModelItem.currentPath, fileNameField.text))
            return
        }
        var path = item ? item.path : listModelItem.currentPath
        if ((!item && !fileSelection) || (item && item.isFile))
            acceptItem(path)
        else
            openFolder(path, item ? item.isProject : false)
    }

    function updateVisibleGridRange() {
        if (!gridActive || !grid.visible || grid.count === 0) {
            gridModelItem.setVisibleRange(-1, -1)
            return
        }
        var columns = Math.max(1, Math.floor(grid.width / grid.cellWidth))
        var firstRow = Math.max(0, Math.floor(grid.contentY / grid.cellHeight))
        var lastRow = Math.floor((grid.contentY + grid.height - 1) / grid.cellHeight)
        gridModelItem.setVisibleRange(firstRow * columns,
                                      Math.min(grid.count - 1, (lastRow + 1) * columns - 1))
    }

    caption: fileSelection ? tr.txt("CaptionFileTxt", "Select File")
                           : tr.txt("CaptionFolderTxt", "Select Folder")
    cacheable: false
    rememberThisScreen: false
    shownPreviewMode: previewUiEnabled ? previewMode : previewModeOff
    fileNameBarShown: fileSelection

    upButton.enabled: upEnabled
    upButton.onClicked: goUp()
    pathDescription.text: currentPathDescription !== "" ? currentPathDescription + ": " : ""
    pathLabel.text: fileSystem.unitPath(listModelItem.currentPath)
    listHeader.onSortRequested: {
        proxyModelItem.sortRole = column === "size" ? FileDialogListModel.RoleItemSizeRaw
                                : column === "date" ? FileDialogListModel.RoleLastModDate
                                                    : FileDialogListModel.RoleItemName
        proxyModelItem.toggleSortingOrder()
        proxyModelItem.sort()
    }
    list.model: proxyModelItem
    list.interactive: allowFolderBrowsing
    list.delegate: FileDialogItemDelegate { dialog: screen; listView: screen.list }
    grid.model: gridModelItem
    grid.interactive: allowFolderBrowsing
    grid.delegate: FileDialogGridTile { dialog: screen; gridView: screen.grid }
    grid.onContentYChanged: updateVisibleGridRange()
    grid.onWidthChanged: updateVisibleGridRange()
    grid.onHeightChanged: updateVisibleGridRange()
    grid.onCountChanged: updateVisibleGridRange()
    grid.onVisibleChanged: updateVisibleGridRange()
    previewPane.previewState: previewStateItem
    previewPane.folderPicking: !fileSelection
    previewPane.fileName: fileNameField.text
    fileNameLabel.text: tr.txt("lblFileName", "File name:")
    fileNameField.readOnly: allowExistingOnly
    commandPanel.selectCommand: selectCommandItem
    commandPanel.createFolderCommand: createFolderCommandItem
    commandPanel.createFolderButton.alwaysVisible: false
    createFolderShown: createFolderCommandItem.available
    commandPanel.cancelCommand: cancelCommandItem
    commandPanel.previewModesOffered: previewUiEnabled
    commandPanel.previewMode: previewMode
    commandPanel.onPreviewModeChosen: setPreviewMode(mode)

    Component.onCompleted: updateVisibleGridRange()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.FileDialogScreen" }
    FileSystemHelper { id: fileSystem }

    FileDialogListModel {
        id: listModelItem
        rootItemText: tr.txt("RootItemTxt", "This Device")
        fileSelection: screen.fileSelection
        nameFilters: screen.nameFilterText
        showFilesInFolderSelectionMode: screen.showFilesInFolderSelectionMode
        onModelReset: screen._onListReset()
        onCountChanged: Qt.callLater(screen._applyCurrentAfterListing)
    }
    FileDialogProxyModel {
        id: proxyModelItem
        sourceModel: listModelItem
        onLayoutChanged: screen._listRevision += 1
    }
    FileDialogListPreviewState {
        id: previewStateItem
        previewEnabled: screen.paneActive
    }
    FileDialogGridViewModel {
        id: gridModelItem
        sourceModel: proxyModelItem
        previewEnabled: screen.gridActive
    }

    CommandBase {
        id: selectCommandItem
        text: tr.txt("SelectBtnTxt", "Select")
        icon: design.icons.ok
        executionEnabled: {
            if (screen.exportMode || screen.importDirectoryMode)
                return true
            var item = screen.currentItem
            if (!item)
                return listModelItem.selectedNum > 0
            return !item.isFile || screen.checkExtension(item)
        }
        function run() {
            running = false
            screen.select()
        }
    }
    CreateFolder {
        id: createFolderCommandItem
        fileSystemModel: listModelItem
        driveRoot: screen.startPath
        available: screen.allowCreateFolder
        enabled: !screen.fileSelection && !screen.allowExistingOnly
                 && listModelItem.currentPath !== screen.startPath.substring(0, screen.startPath.lastIndexOf("/"))
        onFolderCreationDone: {
            if (success)
                listModelItem.openFolder(fileSystem.buildAbsoluteFileName(listModelItem.currentPath, path))
        }
    }
    Cancel {
        id: cancelCommandItem
        function run() {
            running = false
            screen.cancel()
        }
    }
}
