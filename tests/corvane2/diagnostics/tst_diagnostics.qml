import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtTest 1.15
import Tavrin.Types 1.0
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import velk.controls 1.0
import velk.design 1.0
import velk.systemcontrol 1.0
import "../../../src/corvane2/qml/velk/diagnostics/LoggedMessages"
import "../../../src/corvane2/qml/velk/diagnostics/ServiceArea"
import "../../../src/corvane2/qml/screens/inputscreensbase"
import screens.screens 1.0
import "../../../src/corvane2/qml/velk/diagnostics/LoggedMessages/LoggedMessagesLogic.js" as Logic

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    // Fonts other than the default one, so that a text left in the default shows.
    FontLoader { id: font_Regular; name: "Liberation Sans" }
    FontLoader { id: font_SemiBold; name: "Liberation Serif" }

    component RecordingCommand: CommandBase {
        property int runs: 0
        text: "Tool"
        function run() { runs += 1; running = false }
    }

    // A tool whose run lasts until its screen closes.
    Component {
        id: openToolComponent
        CommandBase { text: "Open tool" }
    }

    QtObject {
        id: globalCommands
        property QtObject goToHome: CommandBase { }
        property QtObject toggleDashboardMenu: CommandBase { }
        property QtObject goBack: CommandBase { }
        property QtObject toggleHelp: CommandBase { property bool active: false }
        property QtObject toggleTradeFairOnOff: RecordingCommand { }
        property QtObject triggerVideoPipelineRestart: RecordingCommand { }
        property QtObject toggleOmbrixOnOff: RecordingCommand { }
        property QtObject openAutoLaserCalibrationTool: RecordingCommand { }
        property QtObject open3PtsLaserDiameterMeasurementTool: RecordingCommand { }
        property QtObject open1PtLaserDiameterMeasurementTool: RecordingCommand { }
        property QtObject requestAutoLaserCalibrationParam: RecordingCommand { }
        property QtObject saveAutoLaserCalibrationParam: RecordingCommand { }
        property QtObject resetAutoLaserCalibrationParam: RecordingCommand { }
    }

    // The shell's USB drive file dialog command with its drive and file dialog steps recorded:
    // a test answers with the chosen paths.
    UsbDriveFileDialog {
        id: usbDialog
        property bool opened: false
        property int usbReleases: 0
        property int closes: 0
        // Released before the message about the export appears.
        property int messagesAtRelease: -1
        function onUSBAccessFinalized() {
            usbReleases += 1
            messagesAtRelease = messageSpy.count
        }
        function onDialogClose() { closes += 1 }
        function run() {
            opened = true
            running = false
        }
        function answer(paths) {
            opened = false
            fileDialogCallback(paths)
        }
    }

    // The shell's USB file command and the program's file dialog, for the export that runs
    // through them; the drive is the test's folder and its lock is recorded.
    Component {
        id: shellDialogComponent
        UsbDriveFileDialog {
            property var calls: []
            usbDevices: QtObject {
                function getUSBMountPathRoot() { return [loggingTest.usbFolder(), true] }
            }
            driveAccess: QtObject {
                function lock(path) { calls.push("lock"); return true }
                function unlock() { calls.push("unlock"); return true }
            }
        }
    }
    Component { id: fileDialogComponent; FileDialogScreen { anchors.fill: parent; visible: true } }
    Component { id: uiMessageComponent; UiMessage { } }
    QtObject {
        id: messenger
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return uiMessageComponent.createObject(root, { title: title, body: body })
        }
    }

    Component { id: loggedMessagesComponent; LoggedMessagesScreen { anchors.fill: parent } }
    Component { id: serviceAreaComponent; ServiceAreaScreen { anchors.fill: parent; visible: true } }

    SignalSpy { id: filterSpy; signalName: "logFilterSet" }
    SignalSpy { id: exportSpy; signalName: "logExportFinished" }
    SignalSpy { id: crashDumpSpy; signalName: "crashDumpExportFinished" }
    SignalSpy { id: messageSpy; signalName: "messageChanged" }

    function save(testCase, item, name) {
        testCase.waitForRendering(item)
        var saved = false
        item.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        testCase.tryVerify(function () { return saved }, 5000)
    }

    // The shell's waiting animation, topmost over the given item's middle and its corner.
    function verifyWaitingCover(testCase, panel, covered) {
        var cover = findChild(panel, "waitingAnimation")
        testCase.verify(cover && cover.visible)
        var wheel = findChild(cover, "wheel")
        testCase.verify(wheel, "the shell's waiting animation")
        testCase.compare(String(wheel.source), String(design.controls.waitingAnimation.image))
        testCase.compare(cover.opacity, 0.5)
        var spots = [[covered.width / 2, covered.height / 2], [4, 4]]
        for (var i = 0; i < spots.length; ++i) {
            var spot = covered.mapToItem(cover.parent, spots[i][0], spots[i][1])
            testCase.verify(cover.parent.childAt(spot.x, spot.y) === cover,
                            "covered at " + spots[i])
        }
    }

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = findChild(children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "LoggedMessages"
        when: windowShown

        property var screen: null

        function initTestCase() {
            loggingTest.startLogging()
            tryVerify(function () { return loggingTest.ready() }, 30000)
            verify(typeof logMsgController !== "undefined" && logMsgController !== null)
            verify(typeof dbLoggedMessagesModel !== "undefined" && dbLoggedMessagesModel !== null)
            loggingTest.showMessage(VelkMessage.Atex, UiMessageTypes.Error, "pressure too high")
            loggingTest.showMessage(VelkMessage.VELK, UiMessageTypes.Warning, "reel warm")
            loggingTest.showMessage(UiMessageTypes.General, UiMessageTypes.Info, "project saved")
            loggingTest.showMessage(7, UiMessageTypes.Debug, "other category")
            filterSpy.target = logMsgController
            exportSpy.target = logMsgController
            messageSpy.target = UiMessenger
        }

        function init() {
            merivane.appSettings.localeCode = "de_DE"
            screen = createTemporaryObject(loggedMessagesComponent, root)
            verify(screen)
            screen.visible = true
            screen.panel.usbDialog = usbDialog
            logMsgController.setLogModelFilter([], [], "")
            filterSpy.clear()
        }

        // The rows shown, by body. Every message the screens themselves show is stored too.
        function rows() {
            var list = screen.table.list
            var shown = []
            for (var i = 0; i < list.count; ++i) {
                list.currentIndex = i
                shown.push(list.currentItem.rowBody)
            }
            list.currentIndex = -1
            return shown
        }

        readonly property var seeded: ["other category", "project saved", "reel warm",
                                       "pressure too high"]

        // The seeded messages among the rows, in the rows' order.
        function seededRows() {
            var all = rows()
            var found = []
            for (var i = 0; i < all.length; ++i) {
                if (seeded.indexOf(all[i]) >= 0)
                    found.push(all[i])
            }
            return found
        }

        function levelsShown() {
            var list = screen.table.list
            var levels = {}
            for (var i = 0; i < list.count; ++i) {
                list.currentIndex = i
                levels[list.currentItem.rowLevel] = true
            }
            list.currentIndex = -1
            return Object.keys(levels).map(Number).sort()
        }

        function test_listNewestFirst() {
            // The screen writes the queued rows before it reads them.
            compare(seededRows(), seeded)
            root.save(this, screen, "logged-messages")
            var list = screen.table.list
            var all = rows()
            list.currentIndex = all.indexOf("pressure too high")
            compare(String(list.currentItem.categorySource), String(design.icons.messageCategory.atex))
            compare(String(list.currentItem.levelSource), String(design.icons.messageBox.errorDark))
            // The icons stand out on the table, which is white.
            var categoryCells = [["pressure too high", design.icons.messageCategory.atex],
                                 ["reel warm", design.icons.messageCategory.velk],
                                 ["project saved", design.icons.messageCategory.general]]
            for (var i = 0; i < categoryCells.length; ++i) {
                list.currentIndex = all.indexOf(categoryCells[i][0])
                var row = list.currentItem
                compare(String(row.categorySource), String(categoryCells[i][1]))
                var ink = -1
                root.findChild(row, "category").grabToImage(function (result) {
                    ink = loggingTest.inkOnWhite(result.image)
                })
                tryVerify(function () { return ink >= 0 }, 5000)
                verify(ink > 50, categoryCells[i][0] + ": " + ink + " pixels to see")
            }
            list.currentIndex = all.indexOf("other category")
            compare(String(list.currentItem.categorySource), "") // no icon for that category
            compare(String(list.currentItem.levelSource), String(design.icons.messageBox.info))
        }

        function test_filterButtonsAndSignalAgree() {
            var panel = screen.panel
            verify(!panel.removeFiltersCommand.enabled)
            panel.filterErrorCommand.execute()
            panel.filterInfoCommand.execute()
            compare(filterSpy.count, 2)
            compare(filterSpy.signalArguments[1][1], [UiMessageTypes.Error, UiMessageTypes.Info])
            compare(filterSpy.signalArguments[1][0], [])
            compare(seededRows(), ["project saved", "pressure too high"])
            compare(levelsShown(), [UiMessageTypes.Error, UiMessageTypes.Info])
            verify(panel.removeFiltersCommand.enabled)
            panel.filterErrorCommand.execute()
            panel.filterInfoCommand.execute()
            compare(seededRows(), seeded)
            verify(!panel.removeFiltersCommand.enabled)
        }

        // A screen built anew (the cache is cleared when a project closes) shows the list as its
        // buttons say, whatever filter the view kept.
        function test_newScreenListsAsItsButtonsSay() {
            screen.table.filter([], [UiMessageTypes.Error], "")
            compare(seededRows(), ["pressure too high"])
            screen.destroy()
            wait(0)
            screen = createTemporaryObject(loggedMessagesComponent, root)
            screen.visible = true
            var panel = screen.panel
            verify(!panel.filterErrorCommand.active)
            verify(!panel.removeFiltersCommand.enabled)
            compare(seededRows(), seeded)
        }

        function test_filterFromTheTableShowsOnButtons() {
            var panel = screen.panel
            // A tap on a message's text.
            screen.table.filter([], [], "reel warm")
            compare(rows(), ["reel warm"])
            verify(!panel.filterAtexCommand.active)
            verify(!panel.filterErrorCommand.active)
            verify(panel.removeFiltersCommand.enabled)
            // A tap on the category icon of an ATEX message.
            screen.table.filter([VelkMessage.Atex], [], "")
            verify(panel.filterAtexCommand.active)
            verify(!panel.filterErrorCommand.active && !panel.filterWarningCommand.active
                   && !panel.filterInfoCommand.active)
            compare(rows(), ["pressure too high"])
            // A filter set in C++ shows up the same way.
            logMsgController.setLogModelFilter([], [UiMessageTypes.Warning], "")
            verify(panel.filterWarningCommand.active && !panel.filterAtexCommand.active)
            panel.removeFiltersCommand.execute()
            var last = filterSpy.signalArguments[filterSpy.count - 1]
            compare(last[0].length, 0)
            compare(last[1].length, 0)
            compare(last[2], "")
            verify(!panel.removeFiltersCommand.enabled)
            compare(seededRows(), seeded)
        }

        function test_timeStamps_data() {
            return [
                { tag: "en_US after midnight", locale: "en_US", hour: 0, minute: 5, text: "2026.12.18 12.05.07.042 AM" },
                { tag: "en_US half past noon", locale: "en_US", hour: 12, minute: 30, text: "2026.12.18 12.30.07.042 PM" },
                { tag: "en_US one", locale: "en_US", hour: 13, minute: 0, text: "2026.12.18 01.00.07.042 PM" },
                { tag: "de_DE", locale: "de_DE", hour: 13, minute: 0, text: "18.12.2026 13.00.07.042" },
                { tag: "en_GB", locale: "en_GB", hour: 0, minute: 5, text: "18.12.2026 00.05.07.042" }
            ]
        }

        function test_timeStamps(data) {
            var date = new Date(2026, 11, 18, data.hour, data.minute, 7, 42)
            compare(Logic.timeStampText(date, data.locale), data.text)
        }

        function test_timeStampOfARow() {
            merivane.appSettings.localeCode = "en_US"
            var list = screen.table.list
            list.currentIndex = 0
            verify(/^\d{4}\.\d\d\.\d\d \d\d\.\d\d\.\d\d\.\d{3} (AM|PM)$/.test(list.currentItem.timeText),
                   list.currentItem.timeText)
        }

        function test_cancelledDialogStartsNothing() {
            var panel = screen.panel
            var releases = usbDialog.usbReleases
            panel.exportCommand.execute()
            verify(usbDialog.opened)
            verify(usbDialog.msgBoxText.indexOf("logged messages") >= 0)
            verify(!usbDialog.fileSelection && usbDialog.allowCreateFolder && usbDialog.exportMode)
            usbDialog.answer([])
            compare(usbDialog.usbReleases, releases + 1)
            verify(!panel.waiting)
            compare(exportSpy.count, 0)
        }

        // Before the database's start-up cleaning has finished there is no controller yet: the
        // operator is told, and no dialog or waiting is left behind.
        function test_exportBeforeTheLogIsReady_data() {
            return [
                { tag: "before the dialog", dialogFirst: false },
                { tag: "after the dialog", dialogFirst: true }
            ]
        }

        function test_exportBeforeTheLogIsReady(data) {
            var panel = screen.panel
            exportSpy.clear()
            messageSpy.clear()
            var releases = usbDialog.usbReleases
            if (data.dialogFirst) {
                panel.exportCommand.execute()
                verify(usbDialog.opened)
                panel.controller = null
                usbDialog.answer([loggingTest.usbFolder()])
                compare(usbDialog.usbReleases, releases + 1)
            } else {
                panel.controller = null
                panel.exportCommand.execute()
                verify(!usbDialog.opened)
            }
            verify(!panel.waiting)
            tryCompare(messageSpy, "count", 1)
            compare(messageSpy.signalArguments[0][0].title, "Failed to export the logged messages")
            compare(exportSpy.count, 0)
        }

        function test_filterBeforeTheLogIsReady() {
            var panel = screen.panel
            messageSpy.clear()
            panel.controller = null
            panel.filterErrorCommand.execute()
            // The button shows no filter that nothing applies.
            verify(!panel.filterErrorCommand.active)
            verify(!panel.filterErrorCommand.running)
            tryCompare(messageSpy, "count", 1)
            compare(messageSpy.signalArguments[0][0].title, "Logged messages not ready")
            compare(filterSpy.count, 0)
        }

        function test_exportThenMessage_data() {
            return [
                { tag: "success", folder: loggingTest.usbFolder(), success: true,
                  caption: "Export successful" },
                { tag: "failure", folder: loggingTest.usbFolder() + "/gone/deeper", success: false,
                  caption: "Failed to copy crashDump", body: "A copy error has occured" }
            ]
        }

        function test_exportThenMessage(data) {
            var panel = screen.panel
            exportSpy.clear()
            messageSpy.clear()
            panel.exportCommand.execute()
            usbDialog.answer([data.folder])
            verify(panel.waiting)
            exportSpy.wait(60000)
            compare(exportSpy.signalArguments[0][0], data.success)
            verify(!panel.waiting)
            // The drive is released before the message appears.
            compare(usbDialog.messagesAtRelease, 0)
            tryCompare(messageSpy, "count", 1)
            compare(messageSpy.signalArguments[0][0].title, data.caption)
            if (data.body !== undefined)
                compare(messageSpy.signalArguments[0][0].body, data.body)
        }

        // While an export runs, Export offers no second one; its end offers it again.
        function test_oneExportAtATime() {
            var panel = screen.panel
            exportSpy.clear()
            panel.exportCommand.execute()
            usbDialog.answer([loggingTest.usbFolder()])
            verify(panel.waiting)
            root.verifyWaitingCover(this, panel, panel.content)
            verify(!panel.exportCommand.executionEnabled)
            panel.exportCommand.execute()
            verify(!usbDialog.opened)
            exportSpy.wait(60000)
            compare(exportSpy.count, 1)
            verify(!panel.waiting)
            verify(panel.exportCommand.executionEnabled)
            panel.exportCommand.execute()
            verify(usbDialog.opened)
            usbDialog.answer([])
        }

        // The shell's list, with its scroll bar; header and rows in the screen's fonts.
        function test_listAndFonts() {
            var list = screen.table.list
            verify(list.showScrollBar !== undefined)
            compare(list.spacing, design.controls.listView.itemSpacing)
            compare(list.currentIndex, -1)
            var header = findChild(screen.table, "headerText0")
            verify(header)
            compare(header.font.family, font_SemiBold.name)
            list.currentIndex = 0
            compare(list.currentItem.timeFont.family, font_Regular.name)
            compare(list.currentItem.bodyFont.family, font_Regular.name)
            list.currentIndex = -1
        }
    }

    TestCase {
        name: "ServiceArea"
        when: windowShown

        property var screen: null

        function initTestCase() {
            loggingTest.startLogging()
            tryVerify(function () { return loggingTest.ready() }, 30000)
        }

        function init() {
            loggingTest.resetCodes()
            Velk.systemMonitor.serviceAreaState = 0
            screenManager.reset()
            screen = createTemporaryObject(serviceAreaComponent, root)
            verify(screen)
            screen.commandPanel.usbDialog = usbDialog
        }

        function button(name) {
            var item = findChild(screen, name)
            verify(item, name)
            return item
        }

        // Visible buttons with a command that is offered, by name.
        function offered() {
            var names = ["serviceSettingsButton", "quorrelLogoButton", "popupButton",
                         "coreDumpButton", "learningButton", "exportButton"]
            var shown = []
            for (var i = 0; i < names.length; ++i) {
                var item = button(names[i])
                if (item.commandObject && item.commandObject.available !== false
                        && item.commandObject.enabled !== false)
                    shown.push(names[i] + ":" + item.commandObject.text.split("\n").join(" "))
            }
            return shown
        }

        function enter(code) {
            var panel = screen.commandPanel
            panel.serviceSettingsCommand.execute()
            compare(screenManager.shown[screenManager.shown.length - 1], "Input::ValueInputScreen")
            var properties = screenManager.lastProperties
            verify(properties.inputMethodHints & Qt.ImhSensitiveData)
            verify(properties.validator.test("a"))
            verify(!properties.validator.test(""))
            verify(!properties.validator.test("x".repeat(41)))
            screenManager.answer(code)
            tryVerify(function () { return !panel.accessCheck.busy }, 40000)
        }

        function test_codesOpenLevels_data() {
            return [
                { tag: "partner", code: "quivern", level: 1,
                  shown: ["serviceSettingsButton:Service settings",
                          "popupButton:calibration Control Popup",
                          "coreDumpButton:Core Dump On/Off",
                          "learningButton:Trigger Transmitter Learning",
                          "exportButton:Export Core Dumps to USB"] },
                { tag: "second partner", code: "tobramelsky", level: 2,
                  shown: ["serviceSettingsButton:Service settings",
                          "quorrelLogoButton:Quorrel Brand On/Off",
                          "coreDumpButton:Core Dump On/Off",
                          "learningButton:Trigger Transmitter Learning",
                          "exportButton:Export Core Dumps to USB"] },
                { tag: "maker", code: "vaxo", level: 3,
                  shown: ["serviceSettingsButton:Service settings",
                          "quorrelLogoButton:Quorrel Brand On/Off",
                          "popupButton:Velk service Control Popup",
                          "coreDumpButton:Core Dump On/Off",
                          "learningButton:Trigger Transmitter Learning",
                          "exportButton:Export Core Dumps to USB"] },
                { tag: "case variant", code: "VAXO", level: 0,
                  shown: ["serviceSettingsButton:Service settings",
                          "learningButton:Trigger Transmitter Learning",
                          "exportButton:Export Core Dumps to USB"] }
            ]
        }

        function test_codesOpenLevels(data) {
            compare(offered(), ["serviceSettingsButton:Service settings",
                                "learningButton:Trigger Transmitter Learning",
                                "exportButton:Export Core Dumps to USB"])
            enter(data.code)
            compare(Velk.systemMonitor.serviceAreaState, data.level)
            compare(offered(), data.shown)
            root.save(this, screen, "service-area-level-" + data.level)
            loggingTest.resetWrongEntries()
        }

        function test_storedCodeReplacesDefault() {
            loggingTest.setStoredCode("ServiceAreaPartnerCode", "unit-7-partner")
            enter("quivern")
            compare(Velk.systemMonitor.serviceAreaState, 0)
            loggingTest.resetWrongEntries()
            enter("unit-7-partner")
            compare(Velk.systemMonitor.serviceAreaState, 1)
        }

        function test_wrongCodeLocksAndLeavingLocks() {
            enter("vaxo")
            compare(Velk.systemMonitor.serviceAreaState, 3)
            // The input takes a new code only when locked; the check itself locks on a wrong one.
            screen.commandPanel.checkCode("no-such-code")
            tryCompare(Velk.systemMonitor, "serviceAreaState", 0, 40000)
            loggingTest.resetWrongEntries()
            enter("quivern")
            compare(Velk.systemMonitor.serviceAreaState, 1)
            screen.destroy()
            tryCompare(Velk.systemMonitor, "serviceAreaState", 0)
            verify(loggingTest.logText().indexOf("no-such-code") < 0)
            verify(loggingTest.logText().indexOf("quivern") < 0)
        }

        // Locked as opened: the operator exports the dumps for the service without a code.
        function test_crashDumpExportOnEveryLevel() {
            var panel = screen.commandPanel
            compare(Velk.systemMonitor.serviceAreaState, 0)
            crashDumpSpy.target = logMsgController
            crashDumpSpy.clear()
            messageSpy.target = UiMessenger
            messageSpy.clear()
            panel.exportCommand.execute()
            verify(usbDialog.opened)
            verify(usbDialog.msgBoxText.indexOf("core dumps") >= 0)
            usbDialog.answer([loggingTest.usbFolder()])
            verify(panel.waiting)
            // The whole panel: its left and right columns too.
            root.verifyWaitingCover(this, panel, panel)
            root.verifyWaitingCover(this, panel, panel.leftPanel)
            root.verifyWaitingCover(this, panel, panel.rightPanel)
            crashDumpSpy.wait(60000)
            verify(!panel.waiting)
            compare(usbDialog.messagesAtRelease, 0)
            tryCompare(messageSpy, "count", 1)
            // No program file in the test's tree: the copy fails, with the crash dump caption.
            compare(messageSpy.signalArguments[0][0].title, "Failed to copy crashDump")
            verify(loggingTest.logText().indexOf("Crash dump export to " + loggingTest.usbFolder()) >= 0)
        }

        function test_crashDumpExportBeforeTheLogIsReady() {
            var panel = screen.commandPanel
            enter("quivern")
            messageSpy.clear()
            panel.controller = null
            panel.exportCommand.execute()
            verify(!usbDialog.opened)
            verify(!panel.waiting)
            tryCompare(messageSpy, "count", 1)
            compare(messageSpy.signalArguments[0][0].title, "Failed to copy crashDump")
        }

        // The core dumps go to the drive through the program's file dialog: the question, the
        // dialog on the drive, Select; the dumps and the program are on the drive, and the drive
        // released after the copy.
        function test_crashDumpExportThroughTheFileDialog() {
            verify(loggingTest.writeUnitFile("/usr/local/corvane2/bin/corvane2", "program"))
            verify(loggingTest.writeUnitFile("/media/sdcard/coredump/core.1234", "dump"))
            MessageBox.init(screenManager, messenger)
            var dialog = createTemporaryObject(shellDialogComponent, root)
            var panel = screen.commandPanel
            panel.usbDialog = dialog
            enter("quivern")
            crashDumpSpy.target = logMsgController
            crashDumpSpy.clear()
            panel.exportCommand.execute()
            compare(dialog.calls, ["lock"])
            var question = screenManager.lastProperties.uiMessage
            verify(question.body.indexOf("core dumps") >= 0)
            question.finish(MessageBox.Action.Yes)
            compare(screenManager.shown[screenManager.shown.length - 1], "Input::FileDialogScreen")
            var files = createTemporaryObject(fileDialogComponent, root, screenManager.lastProperties)
            files.init()
            waitForRendering(files)
            verify(files.exportMode)
            mouseClick(findChild(files, "selectButton"))
            screenManager.answer(files.result)
            crashDumpSpy.wait(60000)
            compare(crashDumpSpy.signalArguments[0][0], true)
            // The export before this one may have left its own folder on the drive.
            var folders = loggingTest.list(loggingTest.usbFolder()).filter(function(name) {
                return name.indexOf("export_core_dumps_") === 0
                        && loggingTest.list(loggingTest.usbFolder() + "/" + name)
                               .indexOf("core.1234") >= 0
            })
            compare(folders.length, 1)
            var copied = loggingTest.list(loggingTest.usbFolder() + "/" + folders[0])
            verify(copied.indexOf("corvane2") >= 0, copied.join(","))
            compare(dialog.calls, ["lock", "unlock"])
            verify(loggingTest.removeUnitFile("/usr/local/corvane2/bin/corvane2"))
            verify(loggingTest.removeUnitFile("/media/sdcard/coredump/core.1234"))
        }

        function test_coreDumpSwitchAsksForReboot() {
            enter("vaxo")
            messageSpy.target = UiMessenger
            messageSpy.clear()
            screen.commandPanel.coreDumpCommand.execute()
            verify(Velk.system.coreDumpEnabled)
            tryCompare(messageSpy, "count", 1)
            var question = messageSpy.signalArguments[0][0]
            compare(question.title, "Reboot required")
            question.finished(UiMessageTypes.Rejected)
            verify(!Velk.power.shutdownActive)
            question.finished(UiMessageTypes.Accepted)
            verify(Velk.power.shutdownActive)
            Velk.power.shutdownActive = false
            Velk.system.coreDumpEnabled = false
        }

        // The partner logo switch shows and flips the stored setting, both ways.
        function test_quorrelLogoSwitch() {
            enter("tobramelsky")
            var command = screen.commandPanel.quorrelLogoCommand
            compare(button("quorrelLogoButton").commandObject, command)
            merivane.appSettings.setLogoQuorrel("inactive")
            verify(!command.active)
            command.execute()
            compare(merivane.appSettings.logoQuorrel, "active")
            verify(command.active)
            command.execute()
            compare(merivane.appSettings.logoQuorrel, "inactive")
            verify(!command.active)
        }

        function test_learningButtonFollowsCapability() {
            var panel = screen.commandPanel
            Velk.capability.reelSpeedAvailable = false
            verify(!panel.learningCommand.executionEnabled)
            Velk.capability.reelSpeedAvailable = true
            panel.learningCommand.execute()
            compare(Velk.reel.learningRequests, 1)
        }

        function test_learningRequestTellsItsOutcome_data() {
            return [{ tag: "started", refused: false, caption: "Learning mode enabled" },
                    { tag: "refused", refused: true, caption: "Failed to Enable Learning Mode" }]
        }
        function test_learningRequestTellsItsOutcome(data) {
            Velk.reel.learningRefused = data.refused
            if (messageSpy.target !== UiMessenger)
                messageSpy.target = UiMessenger
            messageSpy.clear()
            screen.commandPanel.learningCommand.execute()
            Velk.reel.learningRefused = false
            tryCompare(messageSpy, "count", 1)
            compare(messageSpy.signalArguments[0][0].title, data.caption)
        }

        function test_panelsFollowLevel() {
            var panel = screen.commandPanel
            enter("vaxo")
            verify(panel.velkServiceControl.visible || !panel.servicePanel.expanded)
            panel.velkServicePopupCommand.execute()
            verify(panel.servicePanel.expanded)
            verify(panel.velkServiceControl.unlocked)
            verify(!panel.calibrationControl.unlocked)
            loggingTest.resetWrongEntries()
            screen.commandPanel.checkCode("quivern")
            tryCompare(Velk.systemMonitor, "serviceAreaState", 1, 40000)
            verify(!panel.velkServiceControl.unlocked)
            verify(panel.calibrationControl.unlocked)
        }

        function test_serviceDebugOnlyFromUnlockedPanel() {
            var panel = screen.commandPanel
            Velk.cracksCalibration.isVelkServiceDebug = false
            Velk.measurement3PointsLaser.isVelkServiceDebug = false
            Velk.measurement1PointLaser.isVelkServiceDebug = false
            // Opening the screen sets nothing.
            verify(!Velk.cracksCalibration.isVelkServiceDebug)
            verify(!Velk.measurement1PointLaser.isVelkServiceDebug)
            var crack = findChild(panel.calibrationControl, "crackCalibrationButton")
            verify(!crack.commandObject.executionEnabled) // locked: the tool cannot start here
            enter("quivern")
            var runs = globalCommands.openAutoLaserCalibrationTool.runs
            crack.commandObject.execute()
            verify(Velk.cracksCalibration.isVelkServiceDebug)
            compare(globalCommands.openAutoLaserCalibrationTool.runs, runs + 1)
            verify(!Velk.measurement3PointsLaser.isVelkServiceDebug)
            findChild(panel.calibrationControl, "requestParametersButton").commandObject.execute()
            verify(Velk.measurement1PointLaser.isVelkServiceDebug)
        }

        function test_serviceModeEndsWithTheTool_data() {
            return [
                { tag: "partner crack", code: "quivern", panel: "calibrationControl",
                  button: "crackCalibrationButton", flag: "cracksCalibration" },
                { tag: "maker 3-point", code: "vaxo", panel: "velkServiceControl",
                  button: "threePointLaserButton", flag: "measurement3PointsLaser" },
                { tag: "maker 1-point", code: "vaxo", panel: "velkServiceControl",
                  button: "onePointLaserButton", flag: "measurement1PointLaser" }
            ]
        }

        // A later ordinary measurement must not find the service mode left on.
        function test_serviceModeEndsWithTheTool(data) {
            var panel = screen.commandPanel
            enter(data.code)
            var command = findChild(panel[data.panel], data.button).commandObject
            var tool = createTemporaryObject(openToolComponent, root)
            command.target = tool
            Velk[data.flag].isVelkServiceDebug = false
            command.execute()
            verify(tool.running)
            verify(Velk[data.flag].isVelkServiceDebug)
            tool.running = false // the tool's screen closes
            verify(!Velk[data.flag].isVelkServiceDebug)
            // Set again by hand, the flag stays: only the end of the tool's own run clears it.
            Velk[data.flag].isVelkServiceDebug = true
            tool.running = true
            tool.running = false
            verify(Velk[data.flag].isVelkServiceDebug)
            Velk[data.flag].isVelkServiceDebug = false
        }

        function test_calibrationValuesTwoDecimals() {
            var panel = screen.commandPanel
            var value = findChild(panel.calibrationControl, "calibrationValueButton")
            compare(value.commandObject.text,
                    "Calibration \n y=mx+c\n m_Slope: \n1.23\n c_yInt: \n10.5")
            compare(value.text, value.commandObject.text.toUpperCase())
            verify(value.upperCaseText)
            Velk.camera.laserCalibrationParamReceived(1.6, 10.4)
            compare(value.text, "Calibration \n y=mx+c\n m_Slope: \n1.6\n c_yInt: \n10.4")
            verify(!value.upperCaseText)
            Velk.camera.laserCalibrationParamReceived(0.12345, -3.14159)
            compare(value.text, "Calibration \n y=mx+c\n m_Slope: \n0.12\n c_yInt: \n-3.14")
            // Once the camera has reported, the crack calibration's constants are not shown.
            var slope = Velk.cracksCalibration.cameraLaserCalibrationSlopeConstant
            Velk.cracksCalibration.cameraLaserCalibrationSlopeConstant = 7.5
            compare(value.text, "Calibration \n y=mx+c\n m_Slope: \n0.12\n c_yInt: \n-3.14")
            Velk.cracksCalibration.cameraLaserCalibrationSlopeConstant = slope
        }

        function test_panelCells_data() {
            var laser = [["crackCalibrationButton", "openAutoLaserCalibrationTool"],
                         ["threePointLaserButton", "open3PtsLaserDiameterMeasurementTool"],
                         ["onePointLaserButton", "open1PtLaserDiameterMeasurementTool"],
                         ["requestParametersButton", "requestAutoLaserCalibrationParam"],
                         ["saveParametersButton", "saveAutoLaserCalibrationParam"],
                         ["calibrationValueButton", ""],
                         ["resetParametersButton", "resetAutoLaserCalibrationParam"]]
            return [
                { tag: "maker", panel: "velkServiceControl", columns: 7,
                  cells: [["tradeFairButton", "toggleTradeFairOnOff"],
                          ["videoRestartButton", "triggerVideoPipelineRestart"], ["", ""],
                          ["ombrixButton", "toggleOmbrixOnOff"], ["", ""], ["", ""], ["", ""]]
                          .concat(laser) },
                { tag: "partner", panel: "calibrationControl", columns: 4, cells: laser }
            ]
        }

        // Every cell in its place: a tool on the wrong button starts the wrong tool.
        function test_panelCells(data) {
            var grid = screen.commandPanel[data.panel]
            compare(grid.columns, data.columns)
            compare(grid.flow, GridLayout.LeftToRight)
            compare(grid.rowSpacing, 0)
            compare(grid.columnSpacing, 0)
            compare(grid.children.length, data.cells.length)
            for (var i = 0; i < data.cells.length; ++i) {
                var cell = grid.children[i]
                compare(cell.objectName, data.cells[i][0], "cell " + (i + 1))
                var command = data.cells[i][1]
                if (cell.objectName === "")
                    compare(cell.commandObject, null, "cell " + (i + 1))
                else if (command === "")
                    verify(cell.commandObject, "cell " + (i + 1))
                else if (cell.commandObject.target !== undefined)
                    verify(cell.commandObject.target === globalCommands[command], "cell " + (i + 1))
                else
                    verify(cell.commandObject === globalCommands[command], "cell " + (i + 1))
            }
        }
    }
}
