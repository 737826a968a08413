import QtQuick 2.15
import QtTest 1.15
import Tavrin.Types 1.0
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import velk.commands 1.0
import velk.design 1.0
import velk.systemcontrol 1.0
import "../../../src/corvane2/qml/velk/devices/reelcontrol"
import "../../../src/corvane2/qml/velk/devices/crawlercontrol"
import "../../../src/corvane2/qml/velk/devices/exportdevice"
import "../../../src/corvane2/qml/velk/diagnostics/SystemDeviceOverview"

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }

    // The shell's device commands, which the screens carry, beside stand-ins for its navigation.
    DeviceCommands { id: deviceCommands }
    QtObject {
        id: globalCommands
        property QtObject goToHome: CommandBase { }
        property QtObject toggleDashboardMenu: CommandBase { }
        property QtObject goBack: CommandBase { }
        property QtObject toggleHelp: CommandBase { property bool active: false }
        readonly property QtObject toggleReelAutostop: deviceCommands.toggleReelAutostop
        readonly property QtObject clawlerAntirollONOFF: deviceCommands.clawlerAntirollONOFF
        readonly property QtObject crawlerClutchONOFF: deviceCommands.crawlerClutchONOFF
        readonly property QtObject crawlerGearSpeed: deviceCommands.crawlerGearSpeed
        readonly property QtObject crawlerGearSlow: deviceCommands.crawlerGearSlow
        property QtObject setDistanceCounterAutostop: SetDistanceCounterAutostop { }
    }

    // Records the screens asked for; a test answers the last one.
    QtObject {
        id: screenManager
        property var shown: []
        property var lastProperties: null
        function show(key, properties) {
            shown = shown.concat([key])
            lastProperties = properties
        }
        function answer(value) {
            var callback = lastProperties.screenCallback
            lastProperties = null
            callback(value)
        }
        function reset() {
            shown = []
            lastProperties = null
        }
    }

    // The shell's USB drive file dialog command with its drive and file dialog steps recorded:
    // a test answers with the chosen paths.
    UsbDriveFileDialog {
        id: usbStandIn
        property bool opened: false
        property int releases: 0
        property int messagesAtRelease: -1
        function run() {
            opened = true
            running = false
        }
        function onUSBAccessFinalized() {
            releases += 1
            messagesAtRelease = messageSpy.count
        }
        function answer(paths) {
            opened = false
            fileDialogCallback(paths)
        }
        function reset() {
            msgBoxCaption = msgBoxText = currentPathDescription = ""
            allowCreateFolder = exportMode = opened = false
            fileSelection = disallowBrowsingUp = true
            fileDialogCallback = function(paths) { }
            releases = 0
            messagesAtRelease = -1
        }
    }

    // The main window's two extra-information regions, which the device screens take over.
    Item { id: extraInfoRegionLeftSide; objectName: "extraInfoRegionLeftSide" }
    Item { id: extraInfoRegionRightSide; objectName: "extraInfoRegionRightSide" }

    Component { id: reelComponent; ReelControlScreen { } }
    Component { id: crawlerComponent; CrawlerControlScreen { } }
    Component { id: exportComponent; ExportDevices { usbDialog: usbStandIn } }
    Component { id: overviewComponent; SystemDeviceScreen { } }

    SignalSpy { id: messageSpy; target: UiMessenger; signalName: "messageChanged" }
    SignalSpy { id: canSpy; target: Velk.systemMonitor; signalName: "infoDeviceSystemMonitorUpdate" }
    SignalSpy { id: finishedSpy; signalName: "exportFinished" }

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

    function enabledPlaces(screen, names) {
        return names.map(function (name) {
            var button = findChild(screen, name)
            return button !== null && button.enabled
        })
    }

    function lastMessage() {
        return messageSpy.count > 0 ? messageSpy.signalArguments[messageSpy.count - 1][0] : null
    }

    // The devices for the whole run: a reel (class 23: no autostop or reverse of its own), a
    // crawler, and a bare device that holds the capabilities a test grants.
    readonly property int reelNode: 5
    readonly property int crawlerNode: 2
    readonly property int holderNode: 40
    readonly property int elevatorNode: 8
    property bool devicesMade: false
    function makeDevices() {
        if (devicesMade)
            return
        devices.addDevice(reelNode, 0x23000000 + 23)
        devices.addDevice(crawlerNode, 0x23000000 + 62)
        devices.addDevice(holderNode, 0x23000000 + 250)
        devices.addDevice(elevatorNode, 0x23000000 + 85)
        devicesMade = true
    }

    TestCase {
        name: "ReelControl"
        when: windowShown

        property var screen: null
        readonly property var places: ["distanceCountersButton", "autostopPopupButton",
            "invertModeButton", "unwindDelayPopupButton", "emptyButton4", "emptyButton5"]

        function init() {
            root.makeDevices()
            devices.revokeAll()
            screenManager.reset()
            messageSpy.clear()
            devices.sent()
            screen = createTemporaryObject(reelComponent, root, { width: 1280, height: 800 })
            verify(screen)
            screen.visible = true
            screen.enter()
        }

        function test_entering_data() {
            return [{ tag: "reel", component: reelComponent },
                    { tag: "crawler", component: crawlerComponent }]
        }
        function test_entering(data) {
            var other = createTemporaryObject(data.component, root, { width: 1280, height: 800 })
            verify(other)
            extraInfoRegionLeftSide.parent = root
            extraInfoRegionRightSide.parent = root
            other.enter()
            compare(extraInfoRegionLeftSide.parent, other.commandPanel.content)
            compare(extraInfoRegionRightSide.parent, other.commandPanel.content)
        }

        function test_captionAndPlaces() {
            compare(screen.caption, "Reel Control Screen")
            // Each place holds its command; the last two are empty.
            var panel = screen.commandPanel
            compare(findChild(screen, "invertModeButton").commandObject, panel.invertModeCommand)
            compare(panel.distanceCountersCommand.text, "Distance\nCounters\nPopup")
            compare(panel.autostopPopupCommand.text, "Reel\nAutoStop\nPopup")
            compare(panel.invertModeCommand.text, "Reel\nInvert\nMode")
            compare(panel.unwindDelayPopupCommand.text, "Reel\nUnwind\nDelay\nPopup")
            compare(findChild(screen, "emptyButton4").text, "")
        }

        function test_enableConditions_data() {
            return [
                { tag: "nothing", caps: [], expected: [true, false, false, false, false, false] },
                { tag: "auto/manual", caps: ["ReelAutoManualMode"],
                  expected: [true, true, false, true, false, false] },
                { tag: "auto/manual with Dovrel", caps: ["ReelAutoManualMode", "DovrelConnected"],
                  expected: [true, false, false, false, false, false] },
                { tag: "auto/manual with backyard", caps: ["ReelAutoManualMode", "Backyard"],
                  expected: [true, false, false, false, false, false] },
                { tag: "reverse", caps: ["ReelReverseMode"],
                  expected: [true, false, true, false, false, false] },
                { tag: "both", caps: ["ReelReverseMode", "ReelAutoManualMode"],
                  expected: [true, true, true, true, false, false] }
            ]
        }

        function test_enableConditions(data) {
            verify(devices.grant(root.holderNode, data.caps))
            compare(enabledPlaces(screen, places), data.expected)
        }

        function test_panelClosesWhenItsConditionGoes() {
            verify(devices.grant(root.holderNode, ["ReelAutoManualMode"]))
            var panel = screen.commandPanel
            mouseClick(findChild(screen, "unwindDelayPopupButton"))
            verify(panel.unwindDelayPanel.expanded)
            verify(devices.grant(root.holderNode, ["DovrelConnected"]))
            verify(!panel.unwindDelayPanel.expanded)
        }

        function test_unwindDelayInput_data() {
            return [
                { tag: "lowest", input: "0", expected: 0 },
                { tag: "highest", input: "9999", expected: 9999 },
                { tag: "blanks around", input: " 250 ", expected: 250 },
                { tag: "above", input: "10000", expected: -1 },
                { tag: "negative", input: "-1", expected: -1 },
                { tag: "fraction", input: "12.5", expected: -1 },
                { tag: "text", input: "abc", expected: -1 },
                { tag: "empty", input: "", expected: -1 }
            ]
        }

        function test_unwindDelayInput(data) {
            verify(devices.grant(root.holderNode, ["ReelAutoManualMode"]))
            Velk.reel.unwindDelay = 350
            devices.sent()
            var panel = screen.commandPanel
            mouseClick(findChild(screen, "unwindDelayPopupButton"))
            tryCompare(panel.unwindDelayPanel, "width", panel.unwindDelayPanel.fullWidth, 5000)
            mouseClick(findChild(screen, "unwindDelayButton"))
            compare(screenManager.shown, ["Input::ValueInputScreen"])
            var asked = screenManager.lastProperties
            compare(asked.caption, "Set Reel Unwind Delay")
            compare(asked.text, "New Unwind Delay Value")
            compare(asked.defaultUnit, "ms")
            compare(asked.defaultValue, 350)
            compare(asked.minimumValue, 0)
            compare(asked.maximumValue, 9999)
            screenManager.answer(data.input)
            if (data.expected < 0) {
                compare(Velk.reel.unwindDelay, 350)
                compare(devices.sentAs("CMSG_REELCTRLDATA_CTRLINT"), [])
                compare(devices.storedUnwindDelay(), "350")
            } else {
                compare(Velk.reel.unwindDelay, data.expected)
                compare(devices.sentAs("CMSG_REELCTRLDATA_CTRLINT").length, 1)
                compare(devices.storedUnwindDelay(), String(data.expected))
                compare(panel.unwindDelayCommand.text, "Delay:\n" + data.expected + " ms")
            }
        }

        function test_defaultDelay() {
            verify(devices.grant(root.holderNode, ["ReelAutoManualMode"]))
            Velk.reel.unwindDelay = 350
            var panel = screen.commandPanel
            verify(!panel.unwindDelayCommand.active)
            verify(!panel.defaultDelayCommand.active)
            panel.unwindDelayPopupCommand.execute()
            tryCompare(panel.unwindDelayPanel, "width", panel.unwindDelayPanel.fullWidth, 5000)
            mouseClick(findChild(screen, "defaultDelayButton"))
            compare(Velk.reel.unwindDelay, Velk.reel.reelUnwindDelayDefault)
            verify(findChild(screen, "defaultDelayButton").checked)
            verify(findChild(screen, "unwindDelayButton").checked)
            compare(panel.unwindDelayCommand.text, "Delay:\n200 ms")
        }

        function test_invertModeToggles() {
            verify(devices.grant(root.holderNode, ["ReelReverseMode"]))
            var button = findChild(screen, "invertModeButton")
            Velk.reel.reelDirMode = VelkReel.ReelDirStd
            devices.sent()
            verify(!button.checked)
            mouseClick(button)
            compare(Velk.reel.reelDirMode, VelkReel.ReelDirReverse)
            verify(button.checked)
            mouseClick(button)
            compare(Velk.reel.reelDirMode, VelkReel.ReelDirStd)
            verify(!button.checked)
        }

        function test_autostopCommands() {
            verify(devices.grant(root.holderNode, ["ReelAutoManualMode"]))
            var panel = screen.commandPanel
            mouseClick(findChild(screen, "autostopPopupButton"))
            tryCompare(panel.autostopPanel, "width", panel.autostopPanel.fullWidth, 5000)
            // The shell's autostop commands, as home carries them.
            compare(findChild(screen, "autostopOnOffButton").commandObject,
                    globalCommands.toggleReelAutostop)
            compare(findChild(screen, "autostopDistanceButton").commandObject,
                    globalCommands.setDistanceCounterAutostop)
            // The reel is at the manhole: the reel object refuses and says why.
            verify(!Velk.reel.autostopState)
            mouseClick(findChild(screen, "autostopOnOffButton"))
            verify(!Velk.reel.autostopState)
            verify(messageSpy.count > 0)

            // The distance goes to the application's autostop counter, within its range only.
            merivane.autostopDistanceCounter.distanceValue = 3
            mouseClick(findChild(screen, "autostopDistanceButton"))
            var asked = screenManager.lastProperties
            compare(asked.caption, "Set Autostop Distance Counter")
            // With the autostop off the overall distance is suggested, not the stop counter's.
            compare(asked.defaultValue,
                    String(merivane.overallDistanceCounter.localizedDistanceValue))
            verify(asked.defaultValue !== "3")
            compare(asked.minimumValue, -9999.99)
            compare(asked.maximumValue, 9999.99)
            screenManager.answer("12.5")
            compare(merivane.autostopDistanceCounter.distanceValue, 12.5)
            mouseClick(findChild(screen, "autostopDistanceButton"))
            screenManager.answer("10000")
            compare(merivane.autostopDistanceCounter.distanceValue, 12.5)
            mouseClick(findChild(screen, "autostopDistanceButton"))
            screenManager.answer("-9999.99")
            compare(merivane.autostopDistanceCounter.distanceValue, -9999.99)
        }
    }

    TestCase {
        name: "CrawlerControl"
        when: windowShown

        property var screen: null
        readonly property var places: ["clutchPopupButton", "elevatorPopupButton",
            "antiRollButton", "pitchZeroButton", "yawPopupButton", "emptyButton5"]

        function init() {
            root.makeDevices()
            devices.revokeAll()
            screenManager.reset()
            messageSpy.clear()
            screen = createTemporaryObject(crawlerComponent, root, { width: 1280, height: 800 })
            verify(screen)
            screen.visible = true
            screen.enter()
        }

        function test_enableConditions_data() {
            return [
                { tag: "nothing", caps: [], expected: [false, false, false, false, false, false] },
                { tag: "clutch", caps: ["CrawlerClutchOnOff"],
                  expected: [true, false, false, false, false, false] },
                { tag: "gear 1", caps: ["CrawlerGear1"],
                  expected: [true, false, false, false, false, false] },
                { tag: "gear 2", caps: ["CrawlerGear2"],
                  expected: [true, false, false, false, false, false] },
                { tag: "elevator", caps: ["Elevator"],
                  expected: [false, true, false, false, false, false] },
                { tag: "crawler elevator", caps: ["CrawlerElevator"],
                  expected: [false, true, false, false, false, false] },
                { tag: "elevator calibration", caps: ["ElevatorCalibration"],
                  expected: [false, true, false, false, false, false] },
                { tag: "anti-roll", caps: ["CrawlerAntiRoll"],
                  expected: [false, false, true, false, false, false] },
                { tag: "pitch calibration", caps: ["CrawlerPitchCalibration"],
                  expected: [false, false, false, true, false, false] },
                { tag: "speed control", caps: ["CrawlerSpeedControl"],
                  expected: [false, false, false, false, true, false] }
            ]
        }

        function test_enableConditions(data) {
            verify(devices.grant(root.holderNode, data.caps))
            compare(enabledPlaces(screen, places), data.expected)
        }

        function test_antiRoll() {
            verify(devices.grant(root.holderNode, ["CrawlerAntiRoll"]))
            var button = findChild(screen, "antiRollButton")
            compare(button.commandObject, globalCommands.clawlerAntirollONOFF)
            Velk.crawler.setCrawlerAntiRollStateOff()
            verify(!button.checked)
            mouseClick(button)
            compare(Velk.crawler.crawlerAntiRollState, VelkCrawler.EAntiRollOn)
            verify(button.checked)
            mouseClick(button)
            compare(Velk.crawler.crawlerAntiRollState, VelkCrawler.EAntiRollOff)
            verify(!button.checked)
        }

        function test_pitchZeroAsksFirst() {
            verify(devices.grant(root.holderNode, ["CrawlerPitchCalibration"]))
            devices.sent()
            mouseClick(findChild(screen, "pitchZeroButton"))
            // The crawler object asks before it calibrates; nothing goes out yet.
            compare(messageSpy.count, 1)
            compare(lastMessage().level, UiMessageTypes.Warning)
        }

        function test_elevatorMovesWhileHeld() {
            verify(devices.grant(root.holderNode, ["Elevator"]))
            var panel = screen.commandPanel
            mouseClick(findChild(screen, "elevatorPopupButton"))
            tryCompare(panel.elevatorPanel, "width", panel.elevatorPanel.fullWidth, 5000)
            devices.sent()
            var up = findChild(screen, "elevatorUpButton")
            mousePress(up)
            compare(Velk.crawler.elevatorSpeed, 100)
            mouseRelease(up)
            compare(Velk.crawler.elevatorSpeed, 0)
            var down = findChild(screen, "elevatorDownButton")
            mousePress(down)
            compare(Velk.crawler.elevatorSpeed, -100)
            mouseRelease(down)
            compare(Velk.crawler.elevatorSpeed, 0)
            var lifts = devices.sentAs("CMSG_CRAWLERLIFT").map(function (frame) {
                return frame.split(":")[1].split(" ")[0]
            })
            compare(lifts, ["64", "00", "9c", "00"])
        }

        function openYawPanel() {
            verify(devices.grant(root.holderNode, ["CrawlerSpeedControl"]))
            var panel = screen.commandPanel
            mouseClick(findChild(screen, "yawPopupButton"))
            tryCompare(panel.yawPanel, "height", panel.yawPanel.fullHeight, 5000)
            return panel
        }

        function test_yawSlidersWriteOnlyWhileHeld() {
            var panel = openYawPanel()
            Velk.crawler.crawlerYawCorrectionLeft = 0
            var slider = panel.leftYawSlider.slider
            compare(slider.value, 0)
            // Dragged from the top (0) to the bottom (-10): written while held.
            mousePress(slider, slider.width / 2, 2)
            mouseMove(slider, slider.width / 2, slider.height / 2, -1, Qt.LeftButton)
            mouseMove(slider, slider.width / 2, slider.height - 1, -1, Qt.LeftButton)
            compare(Velk.crawler.crawlerYawCorrectionLeft, Math.round(slider.value))
            mouseRelease(slider, slider.width / 2, slider.height - 1)
            compare(Velk.crawler.crawlerYawCorrectionLeft, -10)
            compare(findChild(panel.leftYawSlider, "valueBox").text, "-10 %")

            // A change from the object moves the slider.
            Velk.crawler.crawlerYawCorrectionLeft = -4
            compare(slider.value, -4)
            // One outside the slider's range is shown at its end and not written back.
            Velk.crawler.crawlerYawCorrectionLeft = 5
            compare(slider.value, 0)
            compare(Velk.crawler.crawlerYawCorrectionLeft, 5)
            Velk.crawler.crawlerSpeed = 120
            compare(panel.cruiseSpeedSlider.slider.value, 100)
            compare(Velk.crawler.crawlerSpeed, 120)
            Velk.crawler.crawlerSpeed = 0
        }

        // Signed bytes reach the screens as numbers, negative ones included.
        function test_signedBytesAreNumbers_data() {
            return [
                { tag: "yaw left", name: "crawlerYawCorrectionLeft", value: -7 },
                { tag: "yaw right", name: "crawlerYawCorrectionRight", value: -3 },
                { tag: "cruise control", name: "cruiseControlSpeed", value: -42 },
                { tag: "crawler speed", name: "crawlerSpeed", value: -100 },
            ]
        }

        function test_signedBytesAreNumbers(data) {
            Velk.crawler[data.name] = data.value
            compare(typeof Velk.crawler[data.name], "number")
            compare(Velk.crawler[data.name], data.value)
            Velk.crawler[data.name] = 0
            compare(Velk.crawler[data.name], 0)
        }

        function test_cruiseSliderAndNullSpeed() {
            var panel = openYawPanel()
            var slider = panel.cruiseSpeedSlider.slider
            Velk.crawler.crawlerSpeed = 0
            mousePress(slider, slider.width / 2, slider.height / 2)
            mouseMove(slider, slider.width / 2, slider.height / 4, -1, Qt.LeftButton)
            mouseMove(slider, slider.width / 2, 2, -1, Qt.LeftButton)
            mouseRelease(slider, slider.width / 2, 2)
            compare(Velk.crawler.crawlerSpeed, 100)
            Velk.crawler.cruiseControlState = VelkCrawler.ECruiseControlOn
            mouseClick(findChild(screen, "nullSpeedButton"))
            compare(Velk.crawler.crawlerSpeed, 0)
            compare(Velk.crawler.cruiseControlState, VelkCrawler.ECruiseControlOff)
            compare(slider.value, 0)
        }
    }

    TestCase {
        name: "ExportDevices"
        when: windowShown

        property var command: null

        function init() {
            root.makeDevices()
            usbStandIn.reset()
            messageSpy.clear()
            command = createTemporaryObject(exportComponent, root)
            verify(command)
        }

        function test_exportedThenToldSuccess() {
            devices.setNetworkDevices({ "peer": { display_name: "Bay 3, \"left\"\nunit",
                                                  connected: "true" } })
            command.execute()
            verify(usbStandIn.opened)
            compare(usbStandIn.msgBoxCaption, "Confirmation required")
            compare(usbStandIn.msgBoxText, "Do you want to export all devices to external drive")
            compare(usbStandIn.currentPathDescription, "Selected export path")
            verify(!usbStandIn.fileSelection && usbStandIn.allowCreateFolder)
            verify(!usbStandIn.disallowBrowsingUp && usbStandIn.exportMode)
            var folder = devices.usbFolder("ok")
            usbStandIn.answer(["file://" + folder])
            var csv = devices.readFile(folder + "/SystemDeviceOverview.csv")
            verify(csv.indexOf(",5,2.5.1,") > 0, csv)
            verify(csv.indexOf("display_name,\"Bay 3, \"\"left\"\"\nunit\",") > 0, csv)
            // The drive is released before the operator is told to remove it.
            compare(usbStandIn.releases, 1)
            compare(usbStandIn.messagesAtRelease, 0)
            compare(messageSpy.count, 1)
            compare(lastMessage().title, "Devices List Exported")
            compare(lastMessage().body,
                    "Devices list exported. Close this dialog and then you can safely remove USB stick")
        }

        function test_unwritableFolderIsReported() {
            var spy = finishedSpy
            spy.clear()
            spy.target = command
            command.execute()
            var folder = devices.unwritableFolder()
            usbStandIn.answer([folder])
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], false)
            verify(!devices.exists(folder + "/SystemDeviceOverview.csv"))
            compare(usbStandIn.releases, 1)
            compare(messageSpy.count, 1)
            compare(lastMessage().title, "Devices List Not Exported")
            compare(lastMessage().level, UiMessageTypes.Error)
        }

        function test_noFolderOnlyEndsTheUsbAccess() {
            command.execute()
            usbStandIn.answer([])
            compare(usbStandIn.releases, 1)
            compare(messageSpy.count, 0)
        }

        function test_offeredOnlyWithExternalDrives() {
            verify(command.available && command.executionEnabled)
            command.externalDriveAccess = false
            verify(!command.available)
            command.execute()
            verify(!usbStandIn.opened)
        }
    }

    TestCase {
        name: "SystemDeviceOverview"
        when: windowShown

        property var screen: null
        property string lostName: ""

        function initTestCase() {
            root.makeDevices()
            lostName = devices.addDevice(77, 0x80000005)
        }

        function init() {
            Velk.uiHelper.isVersionHd = true
            devices.setNetworkDevices({})
            messageSpy.clear()
            screen = createTemporaryObject(overviewComponent, root, { width: 1280, height: 800 })
            verify(screen)
        }

        function shownCanNodes() {
            var nodes = []
            for (var i = 0; i < screen.canRows.count; ++i) {
                if (screen.canRow(i).shown)
                    nodes.push(i)
            }
            return nodes
        }

        function test_rowsFromTheRegistry() {
            compare(screen.caption, "System Device Overview")
            compare(screen.canRows.count, 255)
            compare(screen.networkRows.count, 99)
            compare(shownCanNodes(), [])
            screen.visible = true
            compare(shownCanNodes(), [root.crawlerNode, root.reelNode, root.elevatorNode, root.holderNode, 77])
            var row = screen.canRow(77)
            compare(row.name, lostName)
            compare(row.node, "77")
            compare(row.version, "2.5.1")
            // 2147483653 in hexadecimal on screen.
            compare(row.deviceId, "80000005")
            compare(row.colour, "black")
            compare(screen.canRow(root.reelNode).deviceId, (0x23000000 + 23).toString(16))

            // A lost device turns red by the registry's own report.
            devices.lose(77)
            compare(screen.canRow(77).colour, "red")
        }

        function test_updatesFillOnlyTheirRow() {
            screen.visible = true
            var before = shownCanNodes()
            var monitor = Velk.systemMonitor
            monitor.infoDeviceSystemMonitorUpdate("Camera", "", 12, "1.0.0", "50332735", "123",
                                                  "n/a", "n/a", "black")
            var row = screen.canRow(12)
            verify(row.shown)
            compare(row.description, "-")
            compare(row.deviceId, "300043f")
            compare(row.serial, "123")
            // Rows exist for node ids 0 to 254 only.
            monitor.infoDeviceSystemMonitorUpdate("X", "d", 255, "1", "1", "1", "1", "1", "red")
            monitor.infoDeviceSystemMonitorUpdate("X", "d", -1, "1", "1", "1", "1", "1", "red")
            compare(shownCanNodes(), before.concat([12]).sort(function (a, b) { return a - b }))
            monitor.infoNetworkDeviceMonitorUpdate(99, "X", "1", "1", "black")
            monitor.infoNetworkDeviceMonitorUpdate(-1, "X", "1", "1", "black")
            for (var i = 0; i < screen.networkRows.count; ++i)
                verify(!screen.networkRow(i).shown)
        }

        function test_peerTextIsShownAsText() {
            screen.visible = true
            Velk.systemMonitor.infoDeviceSystemMonitorUpdate("<b>Bold</b>", "<i>x</i>", 13, "1.0.0",
                                                             "1", "s", "n/a", "n/a", "black")
            var view = findChild(screen, "canView")
            view.positionViewAtIndex(13, ListView.Beginning)
            var item = view.itemAtIndex(13)
            verify(item)
            var texts = []
            function collect(node) {
                if (node.textFormat !== undefined && node.text !== undefined)
                    texts.push(node)
                for (var i = 0; i < node.children.length; ++i)
                    collect(node.children[i])
            }
            collect(item)
            var name = texts.filter(function (t) { return t.text === "<b>Bold</b>" })
            compare(name.length, 1)
            compare(name[0].textFormat, Text.PlainText)
            // Shown with its tags, so wider than the word alone.
            var plain = createTemporaryQmlObject("import QtQuick 2.15; Text { text: \"Bold\" }", root)
            verify(name[0].contentWidth > plain.contentWidth)
        }

        function test_networkTabOnHdUnits() {
            devices.setNetworkDevices({ "a": { display_name: "<b>Peer</b>", product_id: "7",
                                               version: "1.4.0", connected: "true" },
                                        "b": { display_name: "Off", connected: "True" } })
            canSpy.clear()
            screen.visible = true
            var tabs = screen.tabs
            verify(tabs.visible, "tabs")
            compare(tabs.currentIndex, 0)
            var reads = devices.networkListReads()
            var firstUpdate = canSpy.count
            verify(firstUpdate > 0, "first CAN update")
            Velk.systemMonitor.infoDeviceSystemMonitorUpdate("Kept", "old", 14, "1.0.0", "1", "s",
                                                             "n/a", "n/a", "red")
            mouseClick(findChild(screen, "tab1"))
            verify(screen.networkList.visible && !screen.canList.visible, "network list shown")
            compare(devices.networkListReads(), reads + 1)
            compare(screen.networkRow(0), { shown: true, name: "<b>Peer</b>", productId: "7",
                                            version: "1.4.0", colour: "black" })
            compare(screen.networkRow(1).colour, "red")
            // Back to the CAN tab: asked again; a row the update does not touch keeps its content.
            var before = canSpy.count
            // Far enough from the first tap not to be a double tap.
            wait(Qt.styleHints.mouseDoubleClickInterval + 100)
            mouseClick(findChild(screen, "tab0"))
            verify(canSpy.count > before, "CAN update again")
            compare(screen.canRow(14).name, "Kept")
            compare(screen.canRow(14).colour, "red")
        }

        function test_noNetworkDevicesOnSdUnits() {
            Velk.uiHelper.isVersionHd = false
            var reads = devices.networkListReads()
            screen.visible = true
            verify(!screen.tabs.visible)
            verify(screen.canList.visible)
            verify(!screen.networkList.visible)
            verify(shownCanNodes().length > 0)
            compare(devices.networkListReads(), reads)
        }

        function test_exportOnTheSixthPlace() {
            screen.visible = true
            for (var i = 0; i < 5; ++i)
                verify(!findChild(screen, "emptyButton" + i).enabled)
            var button = findChild(screen, "exportDevicesButton")
            verify(button.enabled)
            compare(button.commandObject, screen.commandPanel.exportCommand)
            screen.commandPanel.exportCommand.usbDialog = usbStandIn
            usbStandIn.reset()
            mouseClick(button)
            verify(usbStandIn.opened)
            usbStandIn.answer([])
        }
    }
}
