import QtQuick 2.15
import QtTest 1.2
import settings.update 1.0

// The update screens over a stand-in update client: one check however often the button is
// pressed, the check's error text, and no installation path on battery power.
TestCase {
    id: testCase
    name: "UpdateScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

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
                function isAlreadyInstalled(info) { return false }
                function startDownload(index) { }
            }
        }
    }

    Component {
        id: boxesComponent
        QtObject {
            property var shown: []
            function record(kind, text, caption, callback, extra) {
                shown = shown.concat([{ kind: kind, text: text, caption: caption, extra: extra }])
            }
            function info(t, c, cb, e) { record("info", t, c, cb, e) }
            function warning(t, c, cb, e) { record("warning", t, c, cb, e) }
            function error(t, c, cb, e) { record("error", t, c, cb, e) }
        }
    }

    Component {
        id: dialogComponent
        QtObject {
            property string msgBoxText
            property string msgBoxCaption
            property var nameFilters
            property bool fileSelection
            property bool disallowBrowsingUp
            property bool allowCreateFolder
            property var fileDialogCallback
            property int runs: 0
            // As the file dialog hands back its choice: a list.
            function run() { runs += 1; fileDialogCallback(["/media/usb/pkg.swu"]) }
        }
    }

    Component { id: webComponent; WebUpdateView { } }
    Component { id: usbComponent; USBUpdateView { } }
    Component { id: notificationComponent; NewUpdateNotification { } }
    Component { id: notesComponent; ShowReleaseNotesScreen { } }

    function init() {
        screenManager.reset()
    }

    function test_checkStartsOnce() {
        var velk = createTemporaryObject(velkComponent, testCase)
        var boxes = createTemporaryObject(boxesComponent, testCase)
        var view = createTemporaryObject(webComponent, testCase, { velk: velk, messageBox: boxes })
        view.checkForUpdate()
        view.checkForUpdate()
        compare(velk.updateDownloader.requests, 1)
        compare(view.statusText, "Searching ...")
        velk.updateDownloader.infoDownloadFinished(true)
        verify(!view.checkRunning)
        compare(boxes.shown.length, 0)
        // A failed check names its cause.
        velk.updateDownloader.infoError = -4
        view.checkForUpdate()
        compare(velk.updateDownloader.requests, 2)
        velk.updateDownloader.infoDownloadFinished(false)
        velk.updateDownloader.infoDownloadFinished(false)
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].kind, "error")
        compare(boxes.shown[0].text, "A network error occured.\n Please make sure that the device is connected to the internet.")
        compare(boxes.shown[0].extra.errorCode, 0x3028)
    }

    function test_batteryBlocksEveryInstallPath_data() {
        return [
            { tag: "mains", source: 3, cutter: false, blocked: false },
            { tag: "battery 1", source: 1, cutter: false, blocked: true },
            { tag: "battery 2", source: 2, cutter: false, blocked: true },
            { tag: "battery with cutter", source: 2, cutter: true, blocked: false }
        ]
    }

    function test_batteryBlocksEveryInstallPath(data) {
        var velk = createTemporaryObject(velkComponent, testCase)
        velk.power.activePowerSource = data.source
        velk.capability.cutterLMC43HDAvailable = data.cutter
        var boxes = createTemporaryObject(boxesComponent, testCase)
        var dialog = createTemporaryObject(dialogComponent, testCase)

        var web = createTemporaryObject(webComponent, testCase, { velk: velk, messageBox: boxes })
        web.selectedRow = 0
        web.downloadAndInstall()
        var usb = createTemporaryObject(usbComponent, testCase,
                                        { velk: velk, messageBox: boxes, fileDialog: dialog })
        usb.executeUsbUpdate()
        var notification = createTemporaryObject(notificationComponent, testCase,
                                                 { velk: velk, messageBox: boxes })
        notification.update()

        var downloads = screenManager.shown.filter(function(k) {
            return k === "UpdateSettings::StartingUpdateScreen" })
        if (data.blocked) {
            compare(downloads.length, 0)
            compare(dialog.runs, 0)
            compare(velk.system.started.length, 0)
            compare(boxes.shown.length, 3)
            for (var i = 0; i < 3; ++i) {
                compare(boxes.shown[i].kind, "warning")
                compare(boxes.shown[i].text, "You are running on battery power. Please switch to AC power supply before updating.")
            }
            compare(boxes.shown[1].caption, "UPDATE PROHIBITED")
            compare(boxes.shown[1].extra.errorCode, 0x3029)
        } else {
            compare(downloads.length, 2)
            compare(dialog.runs, 1)
            compare(dialog.nameFilters, ["*.swu"])
            compare(velk.system.started, ["/media/usb/pkg.swu"])
            compare(boxes.shown.length, 0)
        }
    }

    function test_noRowNoInstall() {
        var velk = createTemporaryObject(velkComponent, testCase)
        var web = createTemporaryObject(webComponent, testCase, { velk: velk })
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
        var boxes = createTemporaryObject(boxesComponent, testCase)
        velk.updateDownloader.packages = []
        velk.updateDownloader.newerVersionAvailable = false
        var web = createTemporaryObject(webComponent, testCase,
                                        { velk: velk, messageBox: boxes, width: 1000, height: 600 })
        verify(!findNamed(web, "allVersionsButton"))
        verify(!findNamed(web, "downloadAndInstallButton"))
        mouseClick(findNamed(web, "checkForUpdateButton"))
        mouseClick(findNamed(web, "checkForUpdateButton"))
        compare(velk.updateDownloader.requests, 1)
        velk.updateDownloader.packages = [{ Version: "V3.0", CreationDate: "2026-12-01", Type: 10,
                                            ReleaseNote: "notes" },
                                          { Version: "V2.9", CreationDate: "2026-10-01", Type: 10,
                                            ReleaseNote: "older" }]
        velk.updateDownloader.newerVersionAvailable = true
        velk.updateDownloader.infoDownloadFinished(true)
        // The new version alone, no row chosen yet.
        tryVerify(function() { return findNamed(web, "packageRow0") !== null })
        verify(!findNamed(web, "packageRow1"))
        verify(!findNamed(web, "downloadAndInstallButton").enabled)
        mouseClick(findNamed(web, "allVersionsButton"))
        tryVerify(function() { return findNamed(web, "packageRow1") !== null })
        mouseClick(findNamed(findNamed(web, "packageRow1"), "releaseNotesButton"))
        compare(screenManager.shown, ["UpdateSettings::ShowReleaseNotesScreen"])
        compare(web.selectedRow, 1)
        mouseClick(findNamed(web, "downloadAndInstallButton"))
        compare(screenManager.shown, ["UpdateSettings::ShowReleaseNotesScreen",
                                      "UpdateSettings::StartingUpdateScreen"])

        var dialog = createTemporaryObject(dialogComponent, testCase)
        var usb = createTemporaryObject(usbComponent, testCase, { velk: velk, messageBox: boxes,
                                        fileDialog: dialog, width: 1000, height: 600 })
        mouseClick(findNamed(usb, "executeUsbUpdateButton"))
        compare(dialog.runs, 1)
        compare(velk.system.started, ["/media/usb/pkg.swu"])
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
