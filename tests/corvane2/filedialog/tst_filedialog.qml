import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import velk.commands 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/settings"
import "../../../src/corvane2/qml/velk/diagnostics/LoggedMessages"

// The file dialog screen over its real models and the real screen manager, driven by taps, on a
// folder tree that stands in for the USB drive. The drive list and its lock are the unit's
// hardware: a stand-in names the tree as the drive and the lock is recorded.
Item {
    id: root
    width: 1280
    height: 800

    property string drive: ""

    function save(testCase, item, name) {
        testCase.waitForRendering(item)
        var saved = false
        item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        testCase.tryVerify(function() { return saved }, 5000)
    }
    // The RGBA bytes of an area of an item as drawn; the grab's corner pixel is the background.
    function pixelsOf(testCase, item, area) {
        testCase.waitForRendering(item)
        var url = ""
        item.grabToImage(function(result) { url = result.url; pixelProbe.grab = result })
        testCase.tryVerify(function() { return url !== "" }, 5000)
        pixelProbe.pixels = null
        pixelProbe.area = area
        pixelProbe.url = url
        pixelProbe.loadImage(url)
        pixelProbe.requestPaint()
        testCase.tryVerify(function() { return pixelProbe.pixels !== null }, 5000)
        return pixelProbe.pixels
    }
    Canvas {
        id: pixelProbe
        // Keeps the grab, whose url lives only as long as it does.
        property var grab: null
        property string url: ""
        property rect area
        property var pixels: null
        width: Math.max(1, area.width)
        height: Math.max(1, area.height)
        visible: false
        onImageLoaded: requestPaint()
        onPaint: {
            if (url === "" || !isImageLoaded(url))
                return
            var context = getContext("2d")
            context.clearRect(0, 0, width, height)
            context.drawImage(url, -area.x, -area.y)
            pixels = context.getImageData(0, 0, area.width, area.height).data
        }
    }
    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }
    PageStack { id: pageStack; anchors.fill: parent }
    ScreenManager { id: screenManager }

    Component { id: messageComponent; UiMessage { } }
    QtObject {
        id: messenger
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(root, { title: title, body: body })
        }
    }
    Component {
        id: drivesComponent
        QtObject {
            property var answer: [root.drive, true]
            function getUSBMountPathRoot() { return answer }
        }
    }
    Component {
        id: lockComponent
        QtObject {
            property var calls: []
            function lock(path) {
                calls = calls.concat(["lock " + path])
                return true
            }
            function unlock() {
                calls = calls.concat(["unlock"])
                return true
            }
        }
    }
    Component {
        id: loadFileComponent
        LoadFile { }
    }
    Component {
        id: exportDialogComponent
        UsbDriveFileDialog {
            property var chosen: "none"
            msgBoxText: "Export to the drive?"
            msgBoxCaption: "Export"
            exportMode: true
            allowCreateFolder: true
            fileDialogCallback: function(paths) { chosen = paths }
        }
    }

    Component {
        id: plainDialogComponent
        UsbDriveFileDialog { }
    }
    Component {
        id: logPanelComponent
        LoggedMessagesCommandPanel { anchors.fill: parent }
    }

    Component {
        id: settingsComponent
        SettingsPlusScreen {
            deviceSettings: unitSettings
            controlPanel: QtObject { property bool joystickAssignment: false }
            power: QtObject {
                property int shutdownDelay: 0
                property bool shutdownActive: false
            }
            runner: null
            videoInput: null
        }
    }

    TestCase {
        id: testCase
        name: "FileDialog"
        when: windowShown

        property var lock

        function init() {
            while (pageStack.depth > 0) {
                var item = pageStack._stack[pageStack.depth - 1]
                pageStack._stack = pageStack._stack.slice(0, pageStack.depth - 1)
                item.destroy()
            }
            screenManager._screens = ({})
            screenManager._postponedScreensQueue = []
            screenManager._postponedCloseScreen = 0
            screenManager.init(pageStack)
            MessageBox.init(screenManager, messenger)
            screenManager.show("Screens::InspectionScreen", {})
            root.drive = driveFixture.makeDrive()
            verify(root.drive !== "")
            lock = createTemporaryObject(lockComponent, root)
            merivane.appSettings.setCustomSetting("FileDialogTestPreviewMode", "OFF")
        }

        function open(properties) {
            var args = { allowFolderBrowsing: true, initialPath: root.drive }
            for (var key in properties)
                args[key] = properties[key]
            var screen = screenManager.show("Input::FileDialogScreen", args)
            verify(screen)
            compare(pageStack.top(), screen)
            waitForRendering(screen)
            return screen
        }
        function names(screen) {
            var model = screen.proxyModel
            var list = []
            for (var row = 0; row < model.rowCount(); ++row)
                list.push(String(model.data(model.index(row, 0), 0)))
            return list
        }
        // The list's row of that name, as the operator sees it.
        function row(screen, name) {
            var items = screen.list.contentItem.children
            for (var i = 0; i < items.length; ++i) {
                if (items[i].nameLabel && items[i].nameLabel.text === name)
                    return items[i]
            }
            return null
        }
        function tapRow(screen, name) {
            var item = row(screen, name)
            verify(item, "no row " + name)
            mouseClick(item)
        }
        function openRow(screen, name) {
            var item = row(screen, name)
            verify(item, "no row " + name)
            mouseDoubleClickSequence(item)
            waitForRendering(screen)
        }
        function tap(screen, objectName) {
            var item = findChild(screen, objectName)
            verify(item, "no item " + objectName)
            verify(item.enabled, objectName + " is disabled")
            mouseClick(item)
        }
        function answerTop(action) {
            var box = pageStack.top()
            compare(box._key, "MessageBox")
            var message = box.uiMessage
            box.answer()
            message.finish(action)
        }

        function test_listing_data() {
            return [
                { tag: "folders", properties: {},
                  rows: ["exports", "files", "photos", "projects", "system volume information"],
                  caption: "Select Folder" },
                { tag: "image filter", properties: { fileSelection: true, initialPath: "photos",
                                                     nameFilters: "*.jpg;*.JPEG, *.png  *.bmp" },
                  rows: ["holiday", "huge.png", "joint.PNG", "old.bmp", "pipe.jpg"],
                  caption: "Select File" },
                { tag: "filter list of the USB commands", properties: {
                        fileSelection: true, initialPath: "photos", nameFilters: ["*.png", "*.txt"] },
                  rows: ["holiday", "huge.png", "joint.PNG", "readme.txt"], caption: "Select File" },
                { tag: "files shown in folder picking", properties: {
                        initialPath: "files", showFilesInFolderSelectionMode: true },
                  rows: ["one.bin", "small.txt", "three.bin"], caption: "Select Folder" }
            ]
        }

        function test_listing(data) {
            var properties = data.properties
            if (properties.initialPath)
                properties.initialPath = root.drive + "/" + properties.initialPath
            var screen = open(properties)
            compare(screen.caption, data.caption)
            compare(names(screen), data.rows)
            compare(screen.pathLabel.text, properties.initialPath || root.drive)
            // After a listing, the first row is current.
            tryCompare(screen.list, "currentIndex", 0)
            if (data.tag === "folders")
                root.save(this, screen, "filedialog-folders")
        }

        // Every folder row shows its symbol, not only the one in focus: the drawn row differs
        // from its own background somewhere inside the icon.
        function test_folderRowsShowTheirSymbol() {
            var screen = open({})
            tryCompare(screen.list, "currentIndex", 0)
            var names = ["exports", "photos"]
            for (var n = 0; n < names.length; ++n) {
                var item = row(screen, names[n])
                verify(item, "no row " + names[n])
                compare(item.isCurrent, n === 0)
                var icon = item.icon.mapToItem(item, 0, 0)
                var pixels = root.pixelsOf(this, item, Qt.rect(Math.floor(icon.x), Math.floor(icon.y),
                                                               item.icon.width, item.icon.height))
                var drawn = false
                for (var i = 4; i < pixels.length && !drawn; i += 4) {
                    drawn = pixels[i] !== pixels[0] || pixels[i + 1] !== pixels[1]
                            || pixels[i + 2] !== pixels[2]
                }
                verify(drawn, "no folder symbol on the row " + names[n])
            }
        }

        function test_driveListAtTheRoot() {
            var screen = open({ initialPath: "/" })
            verify(!screen.upButton.enabled)
            screen.listModel.navigateUp()
            compare(names(screen), ["/"])
            compare(screen.pathLabel.text, "This Device")
            verify(!screen.listModel.canNavigateUp)
        }

        function test_upFromTheStartFolderInExportFilePicking() {
            var screen = open({ initialPath: root.drive + "/exports", exportMode: true,
                                fileSelection: true })
            verify(screen.upButton.enabled)
            mouseClick(screen.upButton)
            compare(screen.pathLabel.text, root.drive)
            compare(names(screen), ["exports"])
            tryCompare(screen.list, "currentIndex", 0)
            verify(!screen.upButton.enabled)
            verify(!screen.createFolderCommand.enabled)
        }

        function test_upReturnsToTheFolderLeft() {
            var screen = open({ initialPath: root.drive + "/projects", markProjectItem: true })
            verify(!screen.upButton.enabled)
            openRow(screen, "notes")
            compare(screen.pathLabel.text, root.drive + "/projects/notes")
            verify(screen.upButton.enabled)
            mouseClick(screen.upButton)
            compare(screen.pathLabel.text, root.drive + "/projects")
            tryCompare(screen.list, "currentIndex", 2)
            verify(!screen.upButton.enabled)
        }

        function test_browsingUpDisallowed() {
            var screen = open({ initialPath: root.drive + "/photos", disallowBrowsingUp: true })
            openRow(screen, "holiday")
            verify(!screen.upButton.enabled)
        }

        function test_importSeveralProjects() {
            var screen = open({ initialPath: root.drive + "/projects", importProjectMode: true,
                                markProjectItem: true })
            var chosen = "none"
            screen.screenCallback = function(paths) { chosen = paths }
            compare(names(screen), ["Bridge", "Street12", "notes"])
            verify(row(screen, "Bridge").checkBox.visible)
            verify(row(screen, "Street12").nameLabel.font.underline)
            verify(!row(screen, "notes").checkBox.visible)
            mouseClick(row(screen, "Street12").checkBox)
            mouseClick(row(screen, "Bridge").checkBox)
            compare(screen.listModel.selectedNum, 2)
            verify(row(screen, "Bridge").checkBox.checked)
            root.save(this, screen, "filedialog-import-projects")
            tap(screen, "selectButton")
            compare(chosen, [root.drive + "/projects/Bridge", root.drive + "/projects/Street12"])
            compare(pageStack.top()._key, "Screens::InspectionScreen")
        }

        function test_importWithoutChecksOpensAPlainFolder() {
            var screen = open({ initialPath: root.drive + "/projects", importProjectMode: true,
                                markProjectItem: true })
            tapRow(screen, "notes")
            tap(screen, "selectButton")
            compare(pageStack.top(), screen)
            compare(screen.pathLabel.text, root.drive + "/projects/notes")
        }

        function test_projectFolderRows() {
            var screen = open({ initialPath: root.drive + "/projects", markProjectItem: true })
            var street = row(screen, "Street12")
            verify(street.dateLabel.visible)
            compare(street.dateLabel.text, "Tue Jun 13 09:30:00 2023")
            verify(!row(screen, "notes").dateLabel.visible)
        }

        function test_systemFolderHiddenOnlyInItsOwnSpelling() {
            var screen = open({})
            var shown = names(screen)
            verify(shown.indexOf("System Volume Information") < 0)
            verify(shown.indexOf("system volume information") >= 0)
            verify(driveFixture.isDir(root.drive + "/System Volume Information"))
        }

        function test_sortBySize() {
            var screen = open({ initialPath: root.drive + "/files", fileSelection: true })
            var size = findChild(screen.listHeader, "header_size")
            mouseClick(size)
            compare(names(screen), ["three.bin", "one.bin", "small.txt"])
            mouseClick(size)
            compare(names(screen), ["small.txt", "one.bin", "three.bin"])
            compare(row(screen, "three.bin").sizeLabel.text, "3.0 GB")
            compare(row(screen, "one.bin").sizeLabel.text, "1.0 GB")
            mouseClick(findChild(screen.listHeader, "header_name"))
            compare(names(screen), ["three.bin", "small.txt", "one.bin"])
            root.save(this, screen, "filedialog-size-sort")
        }

        function test_pickByTapsReturnsThePathAndUnlocks() {
            var drives = createTemporaryObject(drivesComponent, root)
            var command = createTemporaryObject(loadFileComponent, root,
                                                { usbDevices: drives, driveAccess: lock })
            var picked = []
            command.fileSelected.connect(function(path) { picked.push(path) })
            command.execute()
            compare(lock.calls, ["lock " + root.drive])
            compare(pageStack.top().uiMessage.body,
                    "Press Ok and select the desired file from your USB storage device.")
            answerTop(MessageBox.Action.Yes)
            var screen = pageStack.top()
            compare(screen._key, "Input::FileDialogScreen")
            compare(screen.caption, "Select File")
            verify(!command.running)
            openRow(screen, "photos")
            tapRow(screen, "pipe.jpg")
            compare(screen.fileNameField.text, "pipe.jpg")
            tap(screen, "selectButton")
            compare(picked, [root.drive + "/photos/pipe.jpg"])
            compare(lock.calls, ["lock " + root.drive, "unlock"])
            compare(pageStack.top()._key, "Screens::InspectionScreen")
        }

        function test_doubleTapOnAFileAccepts() {
            var screen = open({ initialPath: root.drive + "/photos", fileSelection: true,
                                allowedExtensions: ["jpg", "png"] })
            var chosen = "none"
            screen.screenCallback = function(paths) { chosen = paths }
            // Not an allowed suffix: Select stays off and a double tap does nothing.
            tapRow(screen, "old.bmp")
            verify(!findChild(screen, "selectButton").enabled)
            openRow(screen, "old.bmp")
            compare(pageStack.top(), screen)
            openRow(screen, "joint.PNG")
            compare(chosen, [root.drive + "/photos/joint.PNG"])
        }

        // A typed name is taken as typed and joined to the current folder, whether or not such a
        // file exists; with an allowed-suffix list the current row's suffix decides, not the name's.
        function test_typedFileName_data() {
            return [
                { tag: "no suffix list", allowed: [], row: "readme.txt", typed: "new report.pdf",
                  picked: true },
                { tag: "allowed row, other typed suffix", allowed: ["jpg"], row: "pipe.jpg",
                  typed: "notes.pdf", picked: true },
                { tag: "refused row, allowed typed suffix", allowed: ["jpg"], row: "readme.txt",
                  typed: "x.jpg", picked: false }
            ]
        }
        function test_typedFileName(data) {
            var screen = open({ initialPath: root.drive + "/photos", fileSelection: true,
                                allowedExtensions: data.allowed })
            var chosen = "none"
            screen.screenCallback = function(paths) { chosen = paths }
            tapRow(screen, data.row)
            screen.fileNameField.text = data.typed
            var select = findChild(screen, "selectButton")
            compare(select.enabled, data.picked)
            if (data.picked) {
                tap(screen, "selectButton")
                compare(chosen, [root.drive + "/photos/" + data.typed])
                compare(pageStack.top()._key, "Screens::InspectionScreen")
            } else {
                mouseClick(select)
                compare(chosen, "none")
                compare(pageStack.top(), screen)
            }
            verify(!driveFixture.exists(root.drive + "/photos/" + data.typed))
        }

        function test_cancelReleasesTheDrive_data() {
            return [ { tag: "cancel" }, { tag: "closed" } ]
        }
        function test_cancelReleasesTheDrive(data) {
            var drives = createTemporaryObject(drivesComponent, root)
            var command = createTemporaryObject(exportDialogComponent, root,
                                                { usbDevices: drives, driveAccess: lock })
            command.execute()
            answerTop(MessageBox.Action.Yes)
            var screen = pageStack.top()
            compare(screen._key, "Input::FileDialogScreen")
            compare(screen.caption, "Select Folder")
            // Export mode: no row is current.
            wait(50)
            compare(screen.list.currentIndex, -1)
            if (data.tag === "cancel")
                tap(screen, "cancelButton")
            else
                screenManager.close()
            compare(pageStack.top()._key, "Screens::InspectionScreen")
            compare(lock.calls, ["lock " + root.drive, "unlock"])
            compare(command.chosen, undefined)
        }

        // A drive pulled between the question and the dialog: no listing of the unit's root.
        function test_missingStartFolderEndsTheDialog() {
            var drives = createTemporaryObject(drivesComponent, root)
            drives.answer = [root.drive + "/pulled", true]
            var command = createTemporaryObject(exportDialogComponent, root,
                                                { usbDevices: drives, driveAccess: lock })
            command.execute()
            answerTop(MessageBox.Action.Yes)
            tryVerify(function() {
                var top = pageStack.top()
                return top._key === "MessageBox"
                        && top.uiMessage.body === "The folder could not be opened."
            })
            answerTop(MessageBox.Action.NoResult)
            tryCompare(pageStack.top(), "_key", "Screens::InspectionScreen")
            compare(lock.calls, ["lock " + root.drive + "/pulled", "unlock"])
        }

        function test_exportTakesTheCurrentFolder() {
            var drives = createTemporaryObject(drivesComponent, root)
            var command = createTemporaryObject(exportDialogComponent, root,
                                                { usbDevices: drives, driveAccess: lock })
            command.execute()
            answerTop(MessageBox.Action.Yes)
            var screen = pageStack.top()
            openRow(screen, "exports")
            tap(screen, "selectButton")
            compare(command.chosen, [root.drive + "/exports"])
            // The deriving command releases the drive once its export is done.
            compare(lock.calls, ["lock " + root.drive])
            command.onUSBAccessFinalized()
            command.onUSBAccessFinalized()
            compare(lock.calls, ["lock " + root.drive, "unlock"])
        }

        function createFolderNamed(screen, name) {
            tap(screen, "createFolderButton")
            var input = pageStack.top()
            compare(input._key, "Input::ValueInputScreen")
            compare(input.caption, "Enter new folder name")
            input.input.text = name
            mouseClick(findChild(input, "okButton"))
        }

        function test_createFolderRefusesPaths_data() {
            return [
                { tag: "up and over", name: "../x" },
                { tag: "up", name: ".." },
                { tag: "nested", name: "a/b" },
                { tag: "absolute", name: "/tmp/x" },
                { tag: "blank around", name: " x " }
            ]
        }
        function test_createFolderRefusesPaths(data) {
            var screen = open({ initialPath: root.drive + "/exports" })
            var before = driveFixture.list(root.drive)
            createFolderNamed(screen, data.name)
            var box = pageStack.top()
            compare(box._key, "MessageBox")
            compare(box.uiMessage.body, "Unable to create folder.")
            answerTop(MessageBox.Action.NoResult)
            compare(pageStack.top(), screen)
            compare(driveFixture.list(root.drive + "/exports"), [])
            compare(driveFixture.list(root.drive), before)
            verify(!driveFixture.exists(root.drive + "/x"))
            compare(screen.pathLabel.text, root.drive + "/exports")
        }

        function test_createFolderOpensTheNewFolder() {
            var screen = open({ initialPath: root.drive + "/exports" })
            createFolderNamed(screen, "Report 1")
            compare(pageStack.top(), screen)
            verify(driveFixture.isDir(root.drive + "/exports/Report 1"))
            compare(screen.pathLabel.text, root.drive + "/exports/Report 1")
        }

        function test_createFolderCancelledMakesNothing() {
            var screen = open({ initialPath: root.drive + "/exports" })
            tap(screen, "createFolderButton")
            var input = pageStack.top()
            compare(input._key, "Input::ValueInputScreen")
            compare(input.input.text, "NewFolder")
            mouseClick(findChild(input, "cancelButton"))
            compare(pageStack.top(), screen)
            compare(driveFixture.list(root.drive + "/exports"), [])
        }

        function test_createFolderDisabledAboveTheStart() {
            var screen = open({ initialPath: root.drive + "/exports", exportMode: true })
            verify(screen.createFolderCommand.enabled)
            var hidden = open({ initialPath: root.drive + "/exports", allowCreateFolder: false })
            verify(!findChild(hidden, "createFolderButton").visible)
        }

        function test_storedPreviewMode_data() {
            return [
                { tag: "grid offered", stored: "GRID", offered: true, grid: true, pane: false },
                { tag: "pane offered", stored: "LIST", offered: true, grid: false, pane: true },
                { tag: "unknown text", stored: "TILES", offered: true, grid: false, pane: false },
                { tag: "not offered", stored: "GRID", offered: false, grid: false, pane: false }
            ]
        }
        function test_storedPreviewMode(data) {
            merivane.appSettings.setCustomSetting("FileDialogTestPreviewMode", data.stored)
            var screen = open({ initialPath: root.drive + "/photos", fileSelection: true,
                                previewUiEnabled: data.offered,
                                previewSettingsKey: "FileDialogTestPreviewMode" })
            compare(screen.grid.visible, data.grid)
            compare(screen.list.visible, !data.grid)
            compare(screen.previewPane.visible, data.pane)
            compare(screen.listHeader.visible, !data.grid)
            compare(findChild(screen, "previewModeButton").enabled, data.offered)
            compare(merivane.appSettings.getCustomSetting("FileDialogTestPreviewMode", ""),
                    data.stored)
        }

        function test_choosingAPreviewModeStoresIt() {
            var screen = open({ initialPath: root.drive + "/photos", fileSelection: true,
                                previewUiEnabled: true,
                                previewSettingsKey: "FileDialogTestPreviewMode" })
            tap(screen, "previewModeButton")
            var popup = findChild(screen, "previewModePopup")
            tryCompare(popup, "width", popup.fullWidth)
            root.save(this, screen, "filedialog-preview-mode-popup")
            tap(screen, "paneModeButton")
            verify(!popup.expanded)
            verify(screen.previewPane.visible)
            compare(merivane.appSettings.getCustomSetting("FileDialogTestPreviewMode", ""), "LIST")
            tap(screen, "previewModeButton")
            tap(screen, "gridModeButton")
            compare(merivane.appSettings.getCustomSetting("FileDialogTestPreviewMode", ""), "GRID")
            verify(screen.grid.visible)
        }

        function test_previewPane() {
            merivane.appSettings.setCustomSetting("FileDialogTestPreviewMode", "LIST")
            var screen = open({ initialPath: root.drive + "/photos", fileSelection: true,
                                previewUiEnabled: true,
                                previewSettingsKey: "FileDialogTestPreviewMode" })
            var status = findChild(screen.previewPane, "paneStatus")
            tapRow(screen, "readme.txt")
            compare(status.text, "No image loaded")
            tapRow(screen, "huge.png")
            tryCompare(status, "text", "Preview disabled for very large image")
            tapRow(screen, "pipe.jpg")
            // Nothing is loaded while the row is only passed over.
            compare(screen.previewState.previewSource, "")
            var image = findChild(screen.previewPane, "paneImage")
            tryCompare(image, "status", Image.Ready)
            verify(image.visible)
            var info = findChild(screen.previewPane, "paneInfo")
            tryVerify(function() { return /^[0-9.]+ KB \| 640 x 480$/.test(info.text) })
            root.save(this, screen, "filedialog-preview-pane")
            tapRow(screen, "holiday")
            compare(screen.fileNameField.text, "")
            compare(status.text, "Preview available only for image files")
        }

        function test_gridTiles() {
            merivane.appSettings.setCustomSetting("FileDialogTestPreviewMode", "GRID")
            var screen = open({ initialPath: root.drive + "/photos", fileSelection: true,
                                previewUiEnabled: true,
                                previewSettingsKey: "FileDialogTestPreviewMode" })
            verify(screen.grid.visible)
            tryVerify(function() {
                var items = screen.grid.contentItem.children
                var huge = null
                var pipe = null
                for (var i = 0; i < items.length; ++i) {
                    var placeholder = findChild(items[i], "tilePlaceholder")
                    var preview = findChild(items[i], "tilePreview")
                    if (!placeholder || !preview)
                        continue
                    if (placeholder.visible && placeholder.children[0].text === "TOO LARGE")
                        huge = items[i]
                    if (preview.visible && preview.status === Image.Ready)
                        pipe = items[i]
                }
                return huge !== null && pipe !== null
            }, 5000)
            // The tiles are the galleries' thumbnails: the current one in the thumbnail's active
            // colour, the others in its normal one, each with the row's name below.
            tryCompare(screen.grid, "currentIndex", 0)
            var current = null
            var other = null
            var items = screen.grid.contentItem.children
            for (var i = 0; i < items.length; ++i) {
                if (items[i].isCurrent === true)
                    current = items[i]
                else if (items[i].isCurrent === false && items[i].visible)
                    other = items[i]
            }
            verify(current && other)
            compare(current.label.text, "holiday")
            compare(current.color, design.misc.thumbnailItem.backgroundColor.active)
            compare(other.color, design.misc.thumbnailItem.backgroundColor.normal)
            root.save(this, screen, "filedialog-grid")
        }
    
        // The logged messages' export, as the operator runs it: the export button, the
        // question, the dialog on the drive, a folder, Select; the log file is on the drive and
        // the drive released once the export has ended.
        function test_logExportThroughTheDialog() {
            tryVerify(function() { return driveFixture.loggingReady() }, 10000)
            var dialog = createTemporaryObject(plainDialogComponent, root, {
                usbDevices: createTemporaryObject(drivesComponent, root), driveAccess: lock })
            var panel = createTemporaryObject(logPanelComponent, pageStack.top(), { usbDialog: dialog })
            var finished = false
            panel.controller.logExportFinished.connect(function(success) { finished = success })
            panel.exportCommand.execute()
            compare(lock.calls, ["lock " + root.drive])
            verify(pageStack.top().uiMessage.body.indexOf("logged messages") >= 0)
            answerTop(MessageBox.Action.Yes)
            var screen = pageStack.top()
            compare(screen._key, "Input::FileDialogScreen")
            verify(screen.exportMode)
            openRow(screen, "exports")
            tap(screen, "selectButton")
            tryVerify(function() { return finished }, 10000)
            var written = driveFixture.list(root.drive + "/exports")
            compare(written.length, 1)
            verify(/^RT850_msg_log_.*\.csv$/.test(written[0]), written[0])
            verify(driveFixture.read(root.drive + "/exports/" + written[0]).length > 0)
            compare(lock.calls, ["lock " + root.drive, "unlock"])
        }
    
        function settingsScreen() {
            var screen = createTemporaryObject(settingsComponent, pageStack.top())
            screen.folderChoice.usbDevices = createTemporaryObject(drivesComponent, root)
            screen.folderChoice.driveAccess = lock
            return screen
        }

        // The user settings go to the drive through the dialog and come back from it: the files
        // are on the drive, and after the import the unit's own again, before the reboot.
        function test_settingsExportAndImportThroughTheDialog() {
            var screen = settingsScreen()
            screen.exportUserSettings()
            compare(lock.calls, ["lock " + root.drive])
            answerTop(MessageBox.Action.Yes)
            var dialog = pageStack.top()
            compare(dialog._key, "Input::FileDialogScreen")
            verify(dialog.exportMode)
            openRow(dialog, "exports")
            tap(dialog, "selectButton")
            compare(lock.calls, ["lock " + root.drive, "unlock"])
            var exported = root.drive + "/exports/RT850_settings"
            compare(driveFixture.read(exported + "/sdcard/.config/viewer.conf"), "zoom=2\n")
            compare(driveFixture.read(exported + "/userdata/notes.txt"), "unit notes")
            compare(driveFixture.read(exported + "/sdcard/Logos/client.png"), "PNG client")
            verify(driveFixture.exists(exported + "/sdcard/Meta.db3"))

            verify(driveFixture.write(driveFixture.unitPath("/media/userdata/notes.txt"), "changed"))
            lock.calls = []
            screen.importUserSettings()
            answerTop(MessageBox.Action.Yes)
            dialog = pageStack.top()
            compare(dialog._key, "Input::FileDialogScreen")
            verify(dialog.importDirectoryMode)
            openRow(dialog, "exports")
            openRow(dialog, "RT850_settings")
            tap(dialog, "selectButton")
            compare(driveFixture.read(driveFixture.unitPath("/media/userdata/notes.txt")), "unit notes")
            var runs = driveFixture.unitRuns()
            compare(runs[runs.length - 1], "reboot --poweroff")
            compare(lock.calls, ["lock " + root.drive, "unlock"])
        }
    }
}
