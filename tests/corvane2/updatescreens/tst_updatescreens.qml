import QtQuick 2.15
import QtTest 1.2
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import controls 1.0 as StandardControls
import screens.screens 1.0
import settings.update 1.0
import velk.design 1.0

// The update menu as the program opens it, over a stand-in update client and USB drive: its
// boxes go through the program's message box script and message bus. One check however often
// the button is pressed, the check's error text, the warnings, no installation on battery
// power, and the stick released after every USB choice.
TestCase {
    id: testCase
    name: "UpdateScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    Design { id: design }
    // The right column's commands of the command panel.
    QtObject {
        id: globalCommands
        property QtObject goToHome: CommandBase { }
        property QtObject toggleDashboardMenu: CommandBase { }
        property QtObject goBack: CommandBase { }
        property QtObject toggleHelp: CommandBase { property bool active: false }
    }

    Component {
        id: velkComponent
        QtObject {
            property QtObject power: QtObject { property int activePowerSource: 3 }
            property QtObject capability: QtObject {
                property bool cutterLMC43Available: false
                property bool cutterLMC43HDAvailable: false
            }
            property QtObject uiHelper: QtObject {
                property int webBatterySupplyErrorCode: 0x3027
                property int usbBatterySupplyErrorCode: 0x3029
                property int webStartUpdateFailedErrorCode: 0x3028
                property int webOlderSwVersionErrorCode: 0x3025
                property int webTheSameSwVersionErrorCode: 0x3026
            }
            // Refuses every package, as for a file of another device: the update never starts.
            property QtObject system: QtObject {
                property var started: []
                function startSoftwareUpdateFromCustomLocation(path) { started = started.concat([path]) }
            }
            property QtObject updateNotifier: QtObject {
                property int rejected: 0
                function rejectUpdate() { rejected += 1 }
                function remindMeLater() { }
            }
            property QtObject updateDownloader: QtObject {
                property var packages: [{ Version: "V3.0", Type: 10, ReleaseNote: "a\nb" }]
                property bool newerVersionAvailable: true
                property int downloadProgress: 0
                property int requests: 0
                property int infoError: 1
                signal infoDownloadFinished(bool success)
                function requestLatestPackages() { requests += 1 }
                function latestInfoError() { return infoError }
                property bool installed: false
                function isAlreadyInstalled(info) { return installed }
                property var downloads: []
                property int cancels: 0
                property int updates: 0
                signal downloadFinished(bool success)
                signal downloadFailed(int error)
                signal downloadCanceled()
                function startDownload(index) { downloads = downloads.concat([index]) }
                // As the package downloader may: its cancel reported as a failure as well.
                function cancelDownload() {
                    cancels += 1
                    downloadFailed(7)
                    downloadCanceled()
                }
                function startUpdate() { updates += 1 }
            }
        }
    }

    // The mounted stick and its clean-removal lock, as the drive layer reports them.
    Component {
        id: driveComponent
        QtObject {
            property var calls: []
            property QtObject devices: QtObject {
                function getUSBMountPathRoot() { return ["/media/usb", true] }
            }
            property QtObject access: QtObject {
                function lock(path) { calls = calls.concat(["lock"]); return true }
                function unlock() { calls = calls.concat(["unlock"]); return true }
            }
        }
    }

    Component { id: menuComponent; UpdateMenuScreen { width: 1280; height: 800 } }
    Component { id: notesComponent; ShowReleaseNotesScreen { } }
    Component { id: downloadComponent; StartingUpdateScreen { } }

    // The main window's waiting box, which the download screen finds by its name.
    StandardControls.WaitingBox { id: waitingBox_Main; visible: false; z: 10 }

    SignalSpy { id: busSpy; target: UiMessenger; signalName: "messageChanged" }

    // As the main window wires the message box script.
    function initTestCase() {
        MessageBox.init(screenManager, UiMessenger)
    }

    function init() {
        screenManager.reset()
        busSpy.clear()
    }

    function save(item, name) {
        waitForRendering(item)
        var saved = false
        item.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        tryVerify(function () { return saved }, 5000)
    }

    function openMenu(velk, drive) {
        var menu = createTemporaryObject(menuComponent, testCase, { velk: velk, visible: true })
        verify(menu)
        waitForRendering(menu)
        if (drive) {
            menu.usbFileDialog.usbDevices = drive.devices
            menu.usbFileDialog.driveAccess = drive.access
        }
        return menu
    }

    // The message boxes shown, in order, as the message box screen gets them.
    property var boxes: []
    Connections {
        target: screenManager
        function onLastPropertiesChanged() {
            var shown = screenManager.shown
            if (shown.length > 0 && shown[shown.length - 1] === "MessageBox"
                    && screenManager.lastProperties)
                testCase.boxes = testCase.boxes.concat([screenManager.lastProperties.uiMessage])
        }
    }
    function boxesShown() {
        var list = boxes
        boxes = []
        return list
    }

    function test_checkStartsOnce() {
        var velk = createTemporaryObject(velkComponent, testCase)
        var view = openMenu(velk).webView
        boxesShown()
        view.checkForUpdate()
        view.checkForUpdate()
        compare(velk.updateDownloader.requests, 1)
        compare(view.statusText, "Searching ...")
        velk.updateDownloader.infoDownloadFinished(true)
        verify(!view.checkRunning)
        compare(boxesShown().length, 0)
        // A failed check with the network down names its cause.
        velk.updateDownloader.infoError = -4
        view.checkForUpdate()
        compare(velk.updateDownloader.requests, 2)
        velk.updateDownloader.infoDownloadFinished(false)
        velk.updateDownloader.infoDownloadFinished(false)
        var shown = boxesShown()
        compare(shown.length, 1)
        compare(shown[0].level, 0) // an error
        compare(shown[0].title, "Error when checking for updates")
        compare(shown[0].body, "A network error occured.\n Please make sure that the device is connected to the internet.")
        compare(shown[0].errorCode, 0x3028)
    }

    function test_batteryBlocksWebAndUsbInstall_data() {
        return [
            { tag: "mains", source: 3, cutter: false, blocked: false },
            { tag: "battery 1", source: 1, cutter: false, blocked: true },
            { tag: "battery 2", source: 2, cutter: false, blocked: true },
            { tag: "battery with cutter", source: 2, cutter: true, blocked: false }
        ]
    }

    function test_batteryBlocksWebAndUsbInstall(data) {
        var velk = createTemporaryObject(velkComponent, testCase)
        velk.power.activePowerSource = data.source
        velk.capability.cutterLMC43HDAvailable = data.cutter
        var drive = createTemporaryObject(driveComponent, testCase)
        var menu = openMenu(velk, drive)
        boxesShown()

        menu.webView.selectedRow = 0
        menu.webView.downloadAndInstall()
        menu.usbView.executeUsbUpdate()

        var downloads = screenManager.shown.filter(function(k) {
            return k === "UpdateSettings::StartingUpdateScreen" })
        var shown = boxesShown()
        if (data.blocked) {
            compare(downloads.length, 0)
            compare(drive.calls, [])
            compare(velk.system.started.length, 0)
            compare(shown.length, 2)
            for (var i = 0; i < 2; ++i) {
                compare(shown[i].level, 1) // a warning
                compare(shown[i].body, "You are running on battery power. Please switch to AC power supply before updating.")
            }
            compare(shown[0].title, "Update prohibited")
            compare(shown[0].errorCode, 0x3027)
            compare(shown[1].title, "UPDATE PROHIBITED")
            compare(shown[1].errorCode, 0x3029)
        } else {
            compare(downloads.length, 1)
            // The USB drive's question, then its file dialog.
            compare(shown.length, 1)
            compare(shown[0].body, "Do you want to update firmware from USB?")
            shown[0].finish(MessageBox.Action.Yes)
            compare(screenManager.shown[screenManager.shown.length - 1], "Input::FileDialogScreen")
            compare(screenManager.lastProperties.nameFilters, ["*.swu"])
            verify(screenManager.lastProperties.fileSelection)
            screenManager.answer(["/media/usb/pkg.swu"])
            compare(velk.system.started, ["/media/usb/pkg.swu"])
        }
    }

    // A package the system refuses (another device's, a wrong sum, a failed copy) leaves the
    // stick released, as does a dialog closed without a file.
    function test_usbChoiceReleasesTheStick_data() {
        return [
            { tag: "refused file", answer: ["/media/usb/other.swu"], started: ["/media/usb/other.swu"] },
            { tag: "no file", answer: [], started: [] }
        ]
    }

    function test_usbChoiceReleasesTheStick(data) {
        var velk = createTemporaryObject(velkComponent, testCase)
        var drive = createTemporaryObject(driveComponent, testCase)
        var menu = openMenu(velk, drive)
        boxesShown()
        var tab = findNamed(menu, "usbTab")
        verify(tab)
        mouseClick(tab)
        tryVerify(function() { return findNamed(menu, "executeUsbUpdateButton") !== null })
        mouseClick(findNamed(menu, "executeUsbUpdateButton"))
        var shown = boxesShown()
        compare(shown.length, 1)
        shown[0].finish(MessageBox.Action.Yes)
        compare(drive.calls, ["lock"])
        screenManager.answer(data.answer)
        compare(velk.system.started, data.started)
        compare(drive.calls, ["lock", "unlock"])
    }

    // An older package and the installed one are installed only after the warning, whose
    // "Update anyway" goes on to the download.
    function test_warningsBeforeInstall_data() {
        return [
            { tag: "older", type: 20, installed: false, code: 0x3025,
              body: "It's not recommended to install an old version or a release candidate. You can do it at your own risk.\nPlease keep in mind that this software version should not be used in a production system." },
            { tag: "installed", type: 10, installed: true, code: 0x3026,
              body: "The version you selected is already installed! Are you sure you want to continue?" }
        ]
    }

    function test_warningsBeforeInstall(data) {
        var velk = createTemporaryObject(velkComponent, testCase)
        velk.updateDownloader.packages = [{ Version: "V3.0", Type: data.type, ReleaseNote: "" }]
        velk.updateDownloader.installed = data.installed
        var view = openMenu(velk).webView
        view.selectedRow = 0
        busSpy.clear()
        view.downloadAndInstall()
        compare(screenManager.shown, [])
        compare(busSpy.count, 1)
        var message = busSpy.signalArguments[0][0]
        compare(message.title, "Warning!")
        compare(message.body, data.body)
        compare(message.errorCode, data.code)
        compare(message.level, 1)
        compare(message.category, 1)
        compare(message.actions.length, 2)
        compare(message.actions[1].text, "Abort")
        message.actions[1].trigger()
        compare(screenManager.shown, [])
        compare(message.actions[0].text, "Update anyway")
        message.actions[0].trigger()
        compare(screenManager.shown, ["UpdateSettings::StartingUpdateScreen"])
        compare(screenManager.lastProperties.packageIndex, 0)
    }

    function test_noRowNoInstall() {
        var velk = createTemporaryObject(velkComponent, testCase)
        var web = openMenu(velk).webView
        web.downloadAndInstall()
        compare(screenManager.shown.length, 0)
        velk.updateDownloader.packages = []
        velk.updateDownloader.newerVersionAvailable = false
        compare(web.statusText, "No update packages available!")
    }

    function findNamed(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // What the operator taps: the check, the offered package with its release notes, the
    // installation of the selected row, and the USB drive's package.
    function test_buttonsReachTheirActions() {
        var velk = createTemporaryObject(velkComponent, testCase)
        velk.updateDownloader.packages = []
        velk.updateDownloader.newerVersionAvailable = false
        var drive = createTemporaryObject(driveComponent, testCase)
        var menu = openMenu(velk, drive)
        save(menu, "update-menu-empty")
        verify(!findNamed(menu, "allVersionsButton"))
        verify(!findNamed(menu, "downloadAndInstallButton"))
        mouseClick(findNamed(menu, "checkForUpdateButton"))
        mouseClick(findNamed(menu, "checkForUpdateButton"))
        compare(velk.updateDownloader.requests, 1)
        velk.updateDownloader.packages = [{ Version: "V3.0", CreationDate: "2026-12-01", Type: 10,
                                            ReleaseNote: "notes" },
                                          { Version: "V2.9", CreationDate: "2026-10-01", Type: 10,
                                            ReleaseNote: "older" }]
        velk.updateDownloader.newerVersionAvailable = true
        velk.updateDownloader.infoDownloadFinished(true)
        // The new version alone, no row chosen yet.
        tryVerify(function() { return findNamed(menu, "packageRow0") !== null })
        verify(!findNamed(menu, "packageRow1"))
        verify(!findNamed(menu, "downloadAndInstallButton").enabled)
        mouseClick(findNamed(menu, "allVersionsButton"))
        tryVerify(function() { return findNamed(menu, "packageRow1") !== null })
        save(menu, "update-menu-all-versions")
        mouseClick(findNamed(findNamed(menu, "packageRow1"), "releaseNotesButton"))
        compare(screenManager.shown, ["UpdateSettings::ShowReleaseNotesScreen"])
        compare(menu.webView.selectedRow, 1)
        mouseClick(findNamed(menu, "downloadAndInstallButton"))
        compare(screenManager.shown, ["UpdateSettings::ShowReleaseNotesScreen",
                                      "UpdateSettings::StartingUpdateScreen"])

        mouseClick(findNamed(menu, "usbTab"))
        tryVerify(function() { return findNamed(menu, "executeUsbUpdateButton") !== null })
        save(menu, "update-menu-usb")
        boxesShown()
        mouseClick(findNamed(menu, "executeUsbUpdateButton"))
        boxesShown()[0].finish(MessageBox.Action.Yes)
        screenManager.answer(["/media/usb/pkg.swu"])
        compare(velk.system.started, ["/media/usb/pkg.swu"])
    }

    // A new check that brings fewer packages leaves no row chosen that is not there any more:
    // "Download & Install" does not stay enabled for a row that a tap cannot install.
    function test_shorterListDisablesTheInstall() {
        var velk = createTemporaryObject(velkComponent, testCase)
        velk.updateDownloader.packages = [{ Version: "V3.0", CreationDate: "2026-12-01", Type: 10, ReleaseNote: "" },
                                          { Version: "V2.9", CreationDate: "2026-10-01", Type: 10, ReleaseNote: "" }]
        var menu = openMenu(velk)
        mouseClick(findNamed(menu, "allVersionsButton"))
        tryVerify(function() { return findNamed(menu, "packageRow1") !== null })
        mouseClick(findNamed(menu, "packageRow1"))
        verify(findNamed(menu, "downloadAndInstallButton").enabled)
        velk.updateDownloader.packages = [{ Version: "V3.1", CreationDate: "2027-01-01", Type: 10, ReleaseNote: "" }]
        verify(!findNamed(menu, "downloadAndInstallButton").enabled)
        mouseClick(findNamed(menu, "packageRow0"))
        verify(findNamed(menu, "downloadAndInstallButton").enabled)
        mouseClick(findNamed(menu, "downloadAndInstallButton"))
        compare(screenManager.shown, ["UpdateSettings::StartingUpdateScreen"])
        compare(screenManager.lastProperties.packageIndex, 0)
    }

    // The notes of the row asked for, over the dimmed screen below, which takes no tap; Close
    // closes, and is the only way out.
    function test_releaseNotesOverTheScreenBelow() {
        var velk = createTemporaryObject(velkComponent, testCase)
        var below = createTemporaryObject(tapCounterComponent, testCase)
        var notes = createTemporaryObject(notesComponent, testCase, { velk: velk, usedIndex: 0, visible: true,
                                          width: testCase.width, height: testCase.height })
        compare(findNamed(notes, "releaseNotes").text, "a\nb")
        for (var name of ["homeButton", "menuButton", "backButton", "helpButton"])
            verify(!findNamed(notes, name), name)
        mouseClick(notes, 10, 10)
        compare(below.taps, 0)
        mouseClick(findNamed(notes, "closeButton"))
        compare(screenManager.closes, 1)
    }

    // The download of the chosen row under the waiting box: its progress title, the update
    // started only by a whole download, a failure's box that closes the screen, and the
    // operator's cancel, which shows no error box whatever the downloader reports on it.
    function openDownload(velk, index) {
        var screen = createTemporaryObject(downloadComponent, testCase,
                                           { velk: velk, packageIndex: index })
        verify(screen)
        screen.enter()
        return screen
    }

    function test_downloadScreen() {
        var velk = createTemporaryObject(velkComponent, testCase)
        var downloader = velk.updateDownloader
        var screen = openDownload(velk, 1)
        compare(downloader.downloads, [1])
        verify(waitingBox_Main.visible)
        verify(!waitingBox_Main.rotationAnimationEnabled)
        verify(waitingBox_Main.cancelButtonEnabled)
        compare(waitingBox_Main.textTitle, "Connecting to update server...")
        downloader.downloadProgress = 40
        compare(waitingBox_Main.progressValue, 40)
        compare(waitingBox_Main.textTitle, "Installation will start after download. Downloading package...")
        downloader.downloadFinished(false)
        compare(downloader.updates, 0)
        downloader.downloadFinished(true)
        compare(downloader.updates, 1)

        boxesShown()
        downloader.downloadFailed(3)
        verify(!waitingBox_Main.visible)
        var shown = boxesShown()
        compare(shown.length, 1)
        compare(shown[0].level, 0)
        compare(shown[0].title, "Update Error:")
        compare(shown[0].body, "Failed creating file.")
        compare(shown[0].errorCode, 0)
        compare(screenManager.closes, 0)
        shown[0].finish(MessageBox.Action.Yes)
        compare(screenManager.closes, 1)
    }

    function test_downloadCancelShowsNoError() {
        var velk = createTemporaryObject(velkComponent, testCase)
        var downloader = velk.updateDownloader
        openDownload(velk, 0)
        boxesShown()
        var cancel = findNamed(waitingBox_Main, "cancelButton")
        verify(cancel)
        mouseClick(cancel)
        compare(downloader.cancels, 1)
        compare(boxesShown().length, 0)
        compare(screenManager.closes, 1)
        verify(!waitingBox_Main.visible)
    }

    function test_downloadErrorTexts_data() {
        return [
            { tag: "disk", error: 1, text: "Not enough disk space." },
            { tag: "writing", error: 2, text: "Failed writing file." },
            { tag: "server", error: 4, text: "Failed to connect to the server." },
            { tag: "ongoing", error: 5, text: "The is already a download giong on." },
            { tag: "checksum", error: 6, text: "The checksum is incorrect." },
            { tag: "network", error: 7, text: "Network error." },
            { tag: "ssl", error: 8, text: "Certificate of update server invalid. Please make sure your time and date setting is correct." },
            { tag: "unknown", error: 0, text: "An unknown error occured." },
            { tag: "other", error: 42, text: "An unknown error occured." }
        ]
    }

    function test_downloadErrorTexts(data) {
        var velk = createTemporaryObject(velkComponent, testCase)
        openDownload(velk, 0)
        boxesShown()
        velk.updateDownloader.downloadFailed(data.error)
        compare(boxesShown()[0].body, data.text)
    }

    Component {
        id: tapCounterComponent
        MouseArea {
            property int taps: 0
            width: testCase.width
            height: testCase.height
            onClicked: taps += 1
        }
    }
}
