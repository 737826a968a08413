import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import utils 1.0
import velk.design 1.0

// The logo folder is the fixture's Logos/; the "drive" beside it holds the files to choose.
Item {
    id: root
    width: 1280
    height: 800

    readonly property string fixture: Qt.resolvedUrl("logofixture/").toString().replace("file://", "")
    readonly property string logoFolder: fixture + "Logos/"

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    FileSystemHelper { id: files }

    // The form being edited: its save runs the logo copy.
    QtObject {
        id: screenController
        property var additionalLogoSaveAction: null
    }
    // Records copies instead of writing into the fixture.
    QtObject {
        id: copier
        property var copies: []
        function copyFile(source, destination) {
            var list = copies
            list.push([source, destination])
            copies = list
            return true
        }
    }
    // Records the screens and message boxes shown.
    QtObject {
        id: screenManager
        property var screens: []
        property var messages: []
        function show(key, properties) {
            var list = screens
            list.push({ key: key, properties: properties })
            screens = list
            // As the shell's: the screen it opened.
            return { _key: key }
        }
        function _show(key, properties) {
            var list = messages
            list.push(properties.uiMessage)
            messages = list
        }
        // Message boxes are recorded apart: none stands on the stack.
        function topScreenKey() { return "" }
    }
    QtObject {
        id: noDrive
        function getUSBMountPathRoot() { return ["", false] }
    }
    QtObject {
        id: drive
        function getUSBMountPathRoot() { return [root.fixture + "drive/", true] }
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
        id: handlerComponent
        LogoFileHandler {
            logoFolderPath: root.logoFolder
            saveTarget: screenController
            fileCopier: copier
        }
    }
    Component {
        id: plainHandlerComponent
        LogoFileHandler { }
    }
    Component {
        id: comparison
        QtObject {
            property bool succeed: false
            property bool identical: false
        }
    }
    Component {
        id: loadComponent
        LoadFile { logoSelection: true; logoFolderPath: root.logoFolder }
    }

    TestCase {
        name: "LogoSelection"
        when: windowShown

        function init() {
            MessageBox.init(screenManager, UiMessenger)
            screenManager.screens = []
            screenManager.messages = []
            copier.copies = []
            screenController.additionalLogoSaveAction = null
        }

        function handlerFor(chosen) {
            var handler = createTemporaryObject(handlerComponent, root)
            handler.fileNameExtracted = chosen.substring(chosen.lastIndexOf("/") + 1)
            verify(handler.temporaryCopy.copyFrom(chosen))
            handler.srcPath = handler.temporaryCopy.path
            return handler
        }

        // A unit that never held a logo has no logo folder yet: the first save makes it and
        // copies the logo into it, with the program's own folder and copier.
        function test_firstLogoMakesTheLogoFolder() {
            var handler = createTemporaryObject(plainHandlerComponent, root)
            handler.saveTarget = screenController
            var folder = handler.logoFolderPath
            verify(folder.indexOf(merivane.appStateData.projectsDirectory()) === 0)
            verify(!files.fileExists(folder))
            handler.fileNameExtracted = "fresh.png"
            verify(handler.temporaryCopy.copyFrom(root.fixture + "drive/fresh.png"))
            handler.srcPath = handler.temporaryCopy.path
            var names = []
            handler.filePathEstabilished.connect(function(name) { names.push(name) })
            handler.handleLogoFile()
            compare(names, ["fresh.png"])
            verify(!files.fileExists(folder + "fresh.png"))
            verify(screenController.additionalLogoSaveAction())
            verify(files.fileExists(folder + "fresh.png"))
            var result = comparison.createObject(root)
            files.compareFiles(root.fixture + "drive/fresh.png", folder + "fresh.png", result)
            verify(result.succeed && result.identical)
            result.destroy()
            verify(files.deleteFile(folder + "fresh.png"))
        }

        function test_newNameIsStoredAndCopiedOnlyOnSave() {
            var handler = handlerFor(root.fixture + "drive/fresh.png")
            var names = []
            handler.filePathEstabilished.connect(function(name) { names.push(name) })
            handler.handleLogoFile()
            compare(names, ["fresh.png"])
            compare(copier.copies.length, 0)
            compare(screenManager.messages.length, 0)
            screenController.additionalLogoSaveAction()
            compare(copier.copies.length, 1)
            compare(copier.copies[0][1], root.logoFolder + "fresh.png")
            verify(copier.copies[0][0] !== root.logoFolder + "fresh.png")
        }

        function test_identicalFileNeedsNoCopy() {
            var handler = handlerFor(root.fixture + "drive/same/logo.png")
            var names = []
            handler.filePathEstabilished.connect(function(name) { names.push(name) })
            handler.handleLogoFile()
            compare(names, ["logo.png"])
            compare(screenController.additionalLogoSaveAction, null)
            compare(screenManager.messages.length, 0)
        }

        function test_differentFileAsks() {
            var handler = handlerFor(root.fixture + "drive/different/logo.png")
            var names = []
            handler.filePathEstabilished.connect(function(name) { names.push(name) })
            handler.handleLogoFile()
            compare(names, [])
            compare(screenManager.messages.length, 1)
            compare(screenManager.messages[0], handler.question)
            compare(handler.question.actions.length, 3)
            // "Use file from ...": the name without a copy.
            handler.question.actions[2].trigger()
            compare(names, ["logo.png"])
            compare(screenController.additionalLogoSaveAction, null)
        }

        function test_replaceCopiesOnSave() {
            var handler = handlerFor(root.fixture + "drive/different/logo.png")
            handler.handleLogoFile()
            handler.question.actions[1].trigger()
            verify(screenController.additionalLogoSaveAction !== null)
            screenController.additionalLogoSaveAction()
            compare(copier.copies[0][1], root.logoFolder + "logo.png")
        }

        function test_newName_data() {
            return [
                { tag: "extension appended", typed: "brand", stored: "brand.png" },
                { tag: "extension kept", typed: "brand.png", stored: "brand.png" },
                { tag: "name one shorter than the extension", typed: "abc", stored: "abc.png" },
                { tag: "extension inside the name", typed: "a.png.old", stored: "a.png.old.png" },
                { tag: "name taken again asks again", typed: "logo2", stored: "" }
            ]
        }
        function test_newName(data) {
            var handler = handlerFor(root.fixture + "drive/different/logo.png")
            var names = []
            handler.filePathEstabilished.connect(function(name) { names.push(name) })
            handler.handleLogoFile()
            handler.question.actions[0].trigger()
            var rename = screenManager.screens[screenManager.screens.length - 1]
            compare(rename.key, "Input::ValueInputScreen")
            compare(rename.properties.defaultValue, "logo.png")
            rename.properties.screenCallback(data.typed)
            if (data.stored === "") {
                compare(names, [])
                compare(screenManager.messages.length, 2)
            } else {
                compare(names, [data.stored])
                compare(handler.dstPath, root.logoFolder + data.stored)
            }
        }

        function test_temporaryCopyGoesWithTheHandler() {
            var handler = handlerComponent.createObject(root)
            verify(handler.temporaryCopy.copyFrom(root.fixture + "drive/fresh.png"))
            var path = handler.temporaryCopy.path
            verify(path !== "")
            verify(files.fileExists(path))
            var other = handlerComponent.createObject(root)
            verify(other.temporaryCopy.copyFrom(root.fixture + "drive/fresh.png"))
            verify(other.temporaryCopy.path !== path)
            handler.destroy()
            tryVerify(function() { return !files.fileExists(path) }, 10000)
            verify(files.fileExists(other.temporaryCopy.path))
            other.destroy()
        }

        // A logo of that name is in the folder but the chosen file cannot be read.
        function test_failedComparisonWarnsWithItsCode() {
            var handler = createTemporaryObject(handlerComponent, root)
            handler.fileNameExtracted = "logo.png"
            handler.srcPath = root.fixture + "drive/missing.png"
            var names = []
            handler.filePathEstabilished.connect(function(name) { names.push(name) })
            handler.handleLogoFile()
            compare(names, [])
            compare(screenController.additionalLogoSaveAction, null)
            compare(screenManager.messages.length, 1)
            var message = screenManager.messages[0]
            compare(message.title, "Could not read logo file")
            var code = merivane.errorCodeHelper.logoFileHandlerReadErrorCode.errorCode
            verify(code !== 0)
            compare(message.errorCode, code)
        }

        function test_unreadableSourceGivesNoCopy() {
            var handler = createTemporaryObject(handlerComponent, root)
            verify(!handler.temporaryCopy.copyFrom(root.fixture + "drive/missing.png"))
            compare(handler.temporaryCopy.path, "")
        }

        function test_noDriveOffersTheLogoFolder() {
            var lock = createTemporaryObject(lockComponent, root)
            var command = createTemporaryObject(loadComponent, root,
                                                { usbDevices: noDrive, driveAccess: lock })
            var names = []
            command.fileSelected.connect(function(name) { names.push(name) })
            command.execute()
            compare(screenManager.messages.length, 1)
            screenManager.messages[0].finish(1)
            compare(screenManager.screens.length, 1)
            var dialog = screenManager.screens[0]
            compare(dialog.key, "Input::FileDialogScreen")
            compare(dialog.properties.initialPath, root.logoFolder)
            // The next run asks for the drive again.
            compare(command.initialPath, "")
            dialog.properties.screenCallback([root.logoFolder + "logo.png"])
            compare(names, ["logo.png"])
            compare(screenManager.messages.length, 1)
            verify(!command.running)
            // The logo folder is no drive: nothing was locked or released.
            compare(lock.calls, [])
        }

        function test_noDriveAnsweredNoEnds() {
            var command = createTemporaryObject(loadComponent, root,
                                                { usbDevices: noDrive, driveAccess: createTemporaryObject(lockComponent, root) })
            command.execute()
            screenManager.messages[0].finish(2)
            compare(screenManager.screens.length, 0)
            verify(!command.running)
            command.execute()
            compare(screenManager.messages.length, 2)
        }

        function test_ordinarySelectionFromDrive() {
            var lock = createTemporaryObject(lockComponent, root)
            var command = createTemporaryObject(loadComponent, root,
                                                { usbDevices: drive, driveAccess: lock,
                                                  logoSelection: false })
            var names = []
            command.fileSelected.connect(function(name) { names.push(name) })
            command.execute()
            compare(screenManager.messages.length, 1)
            compare(lock.calls, ["lock " + root.fixture + "drive/"])
            screenManager.messages[0].finish(1)
            var dialog = screenManager.screens[0]
            compare(dialog.key, "Input::FileDialogScreen")
            compare(dialog.properties.initialPath, root.fixture + "drive/")
            verify(dialog.properties.fileSelection)
            verify(dialog.properties.allowFolderBrowsing)
            verify(dialog.properties.allowExistingOnly)
            verify(!dialog.properties.allowCreateFolder)
            verify(!dialog.properties.disallowBrowsingUp)
            dialog.properties.screenCallback([root.fixture + "drive/fresh.png"])
            compare(names, [root.fixture + "drive/fresh.png"])
            compare(lock.calls, ["lock " + root.fixture + "drive/", "unlock"])
            verify(!command.running)
        }

        // Runs the logo selection from the drive up to the file dialog's choice.
        function chooseFromDrive(command, chosen) {
            command.execute()
            screenManager.messages[screenManager.messages.length - 1].finish(1)
            var dialog = screenManager.screens[screenManager.screens.length - 1]
            compare(dialog.key, "Input::FileDialogScreen")
            dialog.properties.screenCallback([chosen])
        }

        // A chosen logo that cannot be copied off the drive: the operator is told, the field
        // and an earlier choice's save stay as they were, and the drive is released.
        function test_unreadableChoiceTellsTheOperator() {
            var lock = createTemporaryObject(lockComponent, root)
            var command = createTemporaryObject(loadComponent, root,
                                                { usbDevices: drive, saveTarget: screenController,
                                                  driveAccess: lock })
            var names = []
            command.fileSelected.connect(function(name) { names.push(name) })
            chooseFromDrive(command, root.fixture + "drive/fresh.png")
            var save = screenController.additionalLogoSaveAction
            verify(typeof save === "function")
            var before = screenManager.messages.length
            ignoreWarning(/Could not copy the chosen logo .*missing\.png/)
            chooseFromDrive(command, root.fixture + "drive/missing.png")
            compare(names, ["fresh.png"])
            compare(screenManager.messages.length, before + 2)
            var message = screenManager.messages[screenManager.messages.length - 1]
            compare(message.level, MessageBox.Type.Warning)
            compare(message.title, "Logo not read")
            verify(message.body.indexOf("missing.png") >= 0, message.body)
            compare(screenController.additionalLogoSaveAction, save)
            compare(lock.calls.slice(-1), ["unlock"])
            verify(!command.running)
        }

        // The form's save follows the last choice: one that needs no copy takes back the copy
        // of an earlier one, and a choice still being decided keeps the earlier copy's source.
        function test_saveActionFollowsTheLastChoice() {
            var command = createTemporaryObject(loadComponent, root,
                                                { usbDevices: drive, saveTarget: screenController,
                                                  driveAccess: createTemporaryObject(lockComponent, root) })
            var names = []
            command.fileSelected.connect(function(name) { names.push(name) })
            chooseFromDrive(command, root.fixture + "drive/fresh.png")
            compare(names, ["fresh.png"])
            verify(typeof screenController.additionalLogoSaveAction === "function")
            var source = command.handler.temporaryCopy.path
            verify(files.fileExists(source))

            // A file of that name but different: the question stays open, the earlier copy holds.
            chooseFromDrive(command, root.fixture + "drive/different/logo.png")
            compare(screenManager.messages[screenManager.messages.length - 1].title,
                    "Logo file name already exists")
            compare(names, ["fresh.png"])
            wait(50)
            verify(files.fileExists(source))
            verify(typeof screenController.additionalLogoSaveAction === "function")

            chooseFromDrive(command, root.fixture + "drive/same/logo.png")
            compare(names, ["fresh.png", "logo.png"])
            compare(screenController.additionalLogoSaveAction, null)
            tryVerify(function() { return !files.fileExists(source) }, 5000)

            // Chosen inside the logo folder itself, after a new one: nothing to copy either.
            chooseFromDrive(command, root.fixture + "drive/fresh.png")
            verify(typeof screenController.additionalLogoSaveAction === "function")
            chooseFromDrive(command, root.logoFolder + "logo2.png")
            compare(names, ["fresh.png", "logo.png", "fresh.png", "logo2.png"])
            compare(screenController.additionalLogoSaveAction, null)
        }

        // "Use file from Tavrin_Projects/Logos/" after a new logo: nothing is copied on save.
        function test_logoFolderFileTakesBackTheCopy() {
            var first = handlerFor(root.fixture + "drive/fresh.png")
            first.handleLogoFile()
            verify(typeof screenController.additionalLogoSaveAction === "function")
            var second = handlerFor(root.fixture + "drive/different/logo.png")
            second.handleLogoFile()
            var question = screenManager.messages[screenManager.messages.length - 1]
            compare(question.actions.length, 3)
            question.actions[2].trigger()
            compare(screenController.additionalLogoSaveAction, null)
            compare(copier.copies.length, 0)
        }

        function test_dialogClosedWithoutChoiceReleases() {
            var lock = createTemporaryObject(lockComponent, root)
            var command = createTemporaryObject(loadComponent, root,
                                                { usbDevices: drive, driveAccess: lock,
                                                  logoSelection: false })
            command.execute()
            screenManager.messages[screenManager.messages.length - 1].finish(1)
            var dialog = screenManager.screens[screenManager.screens.length - 1]
            dialog.properties.screenCallback(undefined)
            dialog.properties.onOperationCancelCallback()
            compare(lock.calls, ["lock " + root.fixture + "drive/", "unlock"])
            verify(!command.running)
        }
    }
}
