import QtQuick 2.15
import QtTest 1.15
import commandobjects 1.0
import velk.commands 1.0
import velk.design 1.0
import velk.devices.cameracontrol 1.0

// The camera control screen over the real shell controls, with stand-ins for the camera, its
// capabilities, the reel, the input controller, the profiles and the screen manager.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    QtObject {
        id: globalCommands
        property CommandBase goToHome: CommandBase { }
        property CommandBase goBack: CommandBase { }
        property CommandBase toggleHelp: CommandBase { }
        property CommandBase toggleDashboardMenu: CommandBase { }
        // The focus, locator and white balance buttons' commands, over each test's camera.
        property DeviceCommands deviceCommands: DeviceCommands { velk: null }
    }

    Component {
        id: cameraComponent
        QtObject {
            property int operationModeState: 0
            property bool display360RotationActivated: false
            property bool laserState: false
            property int laserIntensity: 0
            property bool locatorState: false
            // Off 0, 512 Hz 5, 640 Hz 6, 32768 Hz 9.
            property int locatorFrequency: 0
            property int activeCamera: 0
            property int focusMode: 2
            property int focusSpeed: 0
            property bool cameraDefaultValue: false
            property bool orangePipeSettingsActive: false
            property bool brc35: false
            property int autoExposureMode: 0
            property int whiteBalanceMode: 0
            property bool exposureModeActivated: false
            property bool autoWhiteBalanceActivated: false
            property int shutterValue: 0
            property int irisValue: 0
            property int gainValue: 0
            property int rGainValue: 0
            property int bGainValue: 0
            property int exposureCompMode: 3
            property int exposureCompValue: 0
            property int lightIntensity: 0
            property int extraLightIntensity: 0
            property int ledsIntensityNear: 0
            property int ledsIntensityFar: 0
            property int ledsIntensityLateral: 0
            property int ledsSwitchAngle: 0
            property bool ledsAutomaticMode: false
            property int cameraSpeedJoystick: 0
            property int cameraSpeedPosition: 0
            property int cameraSpeedRotation: 0
            property var calls: []
            function isBRC35Available() { return brc35 }
            function setFocusPulsePlus() { calls = calls.concat(["pulse+"]) }
            function setFocusPulseMinus() { calls = calls.concat(["pulse-"]) }
        }
    }
    Component {
        id: capabilityComponent
        QtObject {
            property bool cameraOperationModeAvailable: false
            property bool cameraOperationModeCleaning: false
            property bool cameraOperationModeHorizontal: false
            property bool cameraOperationModePosition: false
            property bool cameraLaserAvailable: false
            property bool crawlerRearViewCameraAvailable: false
            property bool extraLightRearViewCameraAvailable: false
            property bool reelVideoSourceSwitchAvailable: false
            property bool cameraFocusAutoManualAvailable: false
            property bool cameraFocusSpeedAvailable: false
            property bool cameraFocusPulseAvailable: false
            property bool cameraExposureAutoManualAvailable: false
            property bool cameraWhiteBalanceAutoManualAvailable: false
            property bool cameraLightAvailable: false
            property bool cameraLumiductAvailable: false
            property bool crawlerExtraLightAvailable: false
            property bool extraLightInGeneralAvailable: false
            property bool extraLightAvailable: false
            property bool extraLight2Available: false
            property bool cameraSetDefaultValueAvailable: false
            property bool cameraHDAvailable: false
            property bool crawlerInGeneralAvailable: false
            property bool cameraVariableSpeedAvailable: false
            property bool cameraTamronModuleAvailable: false
            property bool cameraAdjustableLocatorAvailable: false
            property bool crawlerAdjustableLocatorAvailable: false
            property bool cameraLocatorFreq512HzAvailable: false
            property bool cameraLocatorFreq640HzAvailable: false
            property bool cameraLocatorFreq32768HzAvailable: false
            property bool crawlerLocatorFreq512HzAvailable: false
            property bool crawlerLocatorFreq640HzAvailable: false
            property bool crawlerLocatorFreq32768HzAvailable: false
            property bool smartLocatorAvailable: false
        }
    }
    Component {
        id: controllerComponent
        QtObject {
            property bool cameraSwitchLocked: false
            property var calls: []
            function changeVideoSource(source) { calls = calls.concat(["source " + source]) }
            function changeActiveCamera(camera) { calls = calls.concat(["camera " + camera]) }
        }
    }
    Component {
        id: managerComponent
        QtObject {
            property var stack: []
            property var shown: []
            property var lastArgs: null
            property int closes: 0
            property var _screens: ({})
            readonly property var pageStack: ({
                currentItem: stack.length > 0 ? { _key: stack[stack.length - 1] } : null
            })
            function show(key, args) {
                shown = shown.concat([key])
                stack = stack.concat([key])
                lastArgs = args
            }
            function close() {
                closes += 1
                stack = stack.slice(0, stack.length - 1)
            }
        }
    }
    Component {
        id: screenComponent
        CameraControlScreen { width: root.width; height: root.height; visible: true }
    }

    TestCase {
        id: testCase
        name: "CameraControlScreen"
        when: windowShown

        property var camera
        property var capability
        property var reel
        property var controller
        property var manager
        property var screen

        function init() {
            camera = cameraComponent.createObject(root)
            capability = capabilityComponent.createObject(root)
            reel = Qt.createQmlObject("import QtQuick 2.15; QtObject { property int videoSource: 0 }",
                                      root)
            controller = controllerComponent.createObject(root)
            manager = managerComponent.createObject(root)
            globalCommands.deviceCommands.velk = { camera: camera, capability: capability }
            screen = createTemporaryObject(screenComponent, root, {
                camera: camera, capability: capability, reel: reel, inputController: controller,
                manager: manager,
                profiles: { currentCameraProfile: { caption: "Day" }, saveEnabled: false,
                            setCameraParameter: function() { } }
            })
            verify(screen)
            screen.enter()
        }

        function button(name) {
            var found = findChild(screen, name)
            verify(found, name)
            return found
        }
        function waitOpen(name) {
            var panel = findChild(screen, name)
            tryVerify(function() { return panel.width === panel.fullWidth && panel.fullWidth > 0 })
        }
        function showPage(index) {
            screen.pageView.currentIndex = index
            screen.pageView.positionViewAtIndex(index, ListView.Beginning)
            wait(0)
        }

        function test_captionAndFirstPage() {
            compare(screen.caption, "Camera Control Screen / Day")
            compare(screen.pageView.count, 2)
            compare(screen.pageView.currentIndex, 0)
            compare(findChild(screen, "pageIndicator").count, 2)
            showPage(1)
            screen.enter()
            compare(screen.pageView.currentIndex, 0)
            // Back from the settings the centre page comes first, and stays so.
            screen.showLeft = true
            screen.enter()
            compare(screen.pageView.currentIndex, 1)
            screen.enter()
            compare(screen.pageView.currentIndex, 1)
        }

        function test_leftButtonsFollowCapabilities_data() {
            return [
                { tag: "operation mode", button: "OperationModePopup",
                  capabilities: ["cameraOperationModeAvailable"] },
                { tag: "laser", button: "LaserIntensityPopup",
                  capabilities: ["cameraLaserAvailable"] },
                { tag: "rear by crawler", button: "CameraRearPopup",
                  capabilities: ["crawlerRearViewCameraAvailable"] },
                { tag: "rear by extra light", button: "CameraRearPopup",
                  capabilities: ["extraLightRearViewCameraAvailable"] },
                { tag: "video source", button: "VideoSourceExternal",
                  capabilities: ["reelVideoSourceSwitchAvailable"] },
                { tag: "focus speed", button: "FocusPopup",
                  capabilities: ["cameraFocusSpeedAvailable"] },
                { tag: "focus pulse", button: "FocusPopup",
                  capabilities: ["cameraFocusPulseAvailable"] }
            ]
        }
        function test_leftButtonsFollowCapabilities(data) {
            var item = button(data.button)
            verify(!item.enabled)
            for (var i = 0; i < data.capabilities.length; ++i)
                capability[data.capabilities[i]] = true
            verify(item.enabled)
            verify(button("LocatorPopup").enabled) // always
        }

        function test_onePanelOpenAtATime() {
            capability.cameraOperationModeAvailable = true
            capability.cameraLaserAvailable = true
            var operation = findChild(screen, "operationModePanel")
            var laser = findChild(screen, "laserPanel")
            mouseClick(button("OperationModePopup"))
            verify(operation.expanded)
            verify(button("OperationModePopup").checked)
            mouseClick(button("LaserIntensityPopup"))
            verify(laser.expanded)
            verify(!operation.expanded)
            mouseClick(button("LaserIntensityPopup"))
            verify(!laser.expanded)
        }

        function test_operationModes() {
            capability.cameraOperationModeAvailable = true
            mouseClick(button("OperationModePopup"))
            // Only the standard mode's partner modes that the head offers are shown.
            verify(!button("CamStandardMode").visible)
            verify(!button("CamCleaningMode").visible)
            capability.cameraOperationModeCleaning = true
            verify(button("CamStandardMode").visible)
            verify(button("CamCleaningMode").visible)
            verify(!button("CamPositionMode").visible)
            verify(button("CamStandardMode").checked)
            waitOpen("operationModePanel")
            mouseClick(button("CamCleaningMode"))
            compare(camera.operationModeState, 1)
            verify(button("CamCleaningMode").checked)
            verify(!button("CamStandardMode").checked)
            mouseClick(button("CamRotation"))
            verify(camera.display360RotationActivated)
        }

        function test_videoSourceToggles_data() {
            return [
                { tag: "internal to external", source: 0, expected: "source 1", active: false },
                { tag: "external to internal", source: 1, expected: "source 0", active: true },
                { tag: "external 2 to internal", source: 2, expected: "source 0", active: true }
            ]
        }
        function test_videoSourceToggles(data) {
            capability.reelVideoSourceSwitchAvailable = true
            reel.videoSource = data.source
            var item = button("VideoSourceExternal")
            compare(item.commandObject.active, data.active)
            verify(!item.checked) // no active state to show
            mouseClick(item)
            compare(controller.calls, [data.expected])
            controller.cameraSwitchLocked = true
            verify(!item.enabled)
            mouseClick(item)
            compare(controller.calls.length, 1)
        }

        // The locator panel switches the transmitter and chooses each frequency the device
        // offers; the chosen one shows active.
        function test_locatorFrequencyByTaps_data() {
            return [
                { tag: "camera at 512 Hz", capabilities: ["cameraLocatorFreq512HzAvailable"],
                  offered: ["locator512Hz"] },
                { tag: "crawler at 640 Hz", capabilities: ["crawlerLocatorFreq640HzAvailable"],
                  offered: ["locator640Hz"] },
                { tag: "camera at 33 kHz", capabilities: ["cameraLocatorFreq32768HzAvailable"],
                  offered: ["locator33k"] },
                { tag: "smart locator", capabilities: ["smartLocatorAvailable"],
                  offered: ["locator512Hz", "locator640Hz", "locator33k"] },
                { tag: "none", capabilities: [], offered: [] }
            ]
        }
        function test_locatorFrequencyByTaps(data) {
            var frequencies = { locator512Hz: 5, locator640Hz: 6, locator33k: 9 }
            capability.crawlerAdjustableLocatorAvailable = true
            for (var i = 0; i < data.capabilities.length; ++i)
                capability[data.capabilities[i]] = true
            mouseClick(button("LocatorPopup"))
            waitOpen("locatorPanel")
            var onOff = button("locatorOnOff")
            mouseClick(onOff)
            verify(camera.locatorState)
            verify(onOff.checked)
            for (var name in frequencies) {
                var choice = button(name)
                var offered = data.offered.indexOf(name) >= 0
                compare(choice.enabled, offered, name)
                camera.locatorFrequency = 0
                mouseClick(choice)
                compare(camera.locatorFrequency, offered ? frequencies[name] : 0, name)
                compare(choice.checked, offered, name)
            }
            mouseClick(onOff)
            verify(!camera.locatorState)
            capability.crawlerAdjustableLocatorAvailable = false
            verify(!onOff.enabled)
        }

        function test_focusHoldAndPulse() {
            capability.cameraFocusSpeedAvailable = true
            mouseClick(button("FocusPopup"))
            waitOpen("focusPanel")
            var up = button("focusUp")
            mousePress(up)
            compare(camera.focusMode, 3) // auto switches to manual
            compare(camera.focusSpeed, 100)
            mouseRelease(up)
            compare(camera.focusSpeed, 0)
            var down = button("focusDown")
            mousePress(down)
            compare(camera.focusSpeed, -100)
            mouseRelease(down)
            compare(camera.focusSpeed, 0)
            // Steps only where the camera has them.
            mouseClick(button("focusPulseUp"))
            compare(camera.calls, [])
            capability.cameraFocusPulseAvailable = true
            mouseClick(button("focusPulseUp"))
            mouseClick(button("focusPulseDown"))
            compare(camera.calls, ["pulse+", "pulse-"])
            capability.cameraFocusSpeedAvailable = false
            verify(!up.enabled)
        }

        function test_opticalSettingsOpensTheProfiles() {
            showPage(1)
            var settings = button("CameraSettingsPopup")
            verify(!settings.checked)
            mouseClick(settings)
            compare(manager.shown, ["CameraSettings::CameraSettingsProfilesScreen"])
            verify(settings.checked)
            // The profiles screen sets the flag when it returns.
            verify(!screen.showLeft)
            manager.lastArgs.onReturn()
            verify(screen.showLeft)
            // Pressed while a camera settings screen is on top: that screen closes.
            mouseClick(settings)
            compare(manager.closes, 1)
            compare(manager.shown.length, 1)
            verify(!settings.checked)
        }

        function test_settingsTableGivesWayToTheProfiles() {
            var unloads = 0
            manager._screens = { "CameraSettings::CameraSettingsTableScreen":
                                 { unloadTable: function() { unloads += 1 } } }
            manager.stack = ["Devices::CameraControlScreen"]
            showPage(1)
            var center = screen.centerPage
            // A table screen on top counts as a camera settings screen: the press closes it.
            manager.stack = ["Devices::CameraControlScreen",
                             "CameraSettings::CameraSettingsTableScreen"]
            verify(center.settingsOnTop)
            manager.stack = ["Devices::CameraControlScreen"]
            mouseClick(button("CameraSettingsPopup"))
            compare(unloads, 1)
            compare(manager.closes, 0)
            compare(manager.shown, ["CameraSettings::CameraSettingsProfilesScreen"])
        }

        function test_centreButtons() {
            showPage(1)
            capability.cameraExposureAutoManualAvailable = true
            capability.cameraWhiteBalanceAutoManualAvailable = true
            capability.cameraLumiductAvailable = true
            verify(button("ExposureModePopup").enabled)
            verify(button("AutoWhiteBalancePopup").enabled)
            verify(button("CameraLightPopup").enabled)
            manager.stack = ["CameraSettings::CameraSettingsProfilesScreen"]
            verify(!button("ExposureModePopup").enabled)
            verify(!button("AutoWhiteBalancePopup").enabled)
            verify(!button("CameraLightPopup").enabled)
            manager.stack = []

            verify(!button("CameraDefaultValue").enabled)
            capability.cameraSetDefaultValueAvailable = true
            mouseClick(button("CameraDefaultValue"))
            verify(camera.cameraDefaultValue)

            // The exposure panel reports the camera's activation while it is open.
            mouseClick(button("ExposureModePopup"))
            verify(findChild(screen, "exposurePanel").expanded)
            mouseClick(button("AutoWhiteBalancePopup"))
            verify(!findChild(screen, "exposurePanel").expanded)
            verify(findChild(screen, "whiteBalancePanel").expanded)
        }

        function test_lightButtonFollowsEachLight_data() {
            return [
                { tag: "camera light", capability: "cameraLightAvailable" },
                { tag: "crawler extra light", capability: "crawlerExtraLightAvailable" },
                { tag: "extra light in general", capability: "extraLightInGeneralAvailable" },
                { tag: "extra light", capability: "extraLightAvailable" },
                { tag: "second extra light", capability: "extraLight2Available" },
                { tag: "rear extra light", capability: "extraLightRearViewCameraAvailable" },
                { tag: "lumiduct", capability: "cameraLumiductAvailable" }
            ]
        }
        function test_lightButtonFollowsEachLight(data) {
            showPage(1)
            var item = button("CameraLightPopup")
            verify(!item.enabled)
            capability[data.capability] = true
            verify(item.enabled)
            mouseClick(item)
            verify(findChild(screen, "lightPanel").expanded)
        }

        function test_orangePipeOrMotionSpeed_data() {
            return [
                { tag: "HD without crawler", hd: true, crawler: false, brc35: false, orange: true },
                { tag: "HD with crawler", hd: true, crawler: true, brc35: false, orange: false },
                { tag: "HD with crawler and BRC35", hd: true, crawler: true, brc35: true,
                  orange: true },
                { tag: "no HD", hd: false, crawler: false, brc35: false, orange: false }
            ]
        }
        function test_orangePipeOrMotionSpeed(data) {
            showPage(1)
            camera.brc35 = data.brc35
            capability.crawlerInGeneralAvailable = data.crawler
            capability.cameraHDAvailable = data.hd
            compare(button("CameraOrangePipeSetting").visible, data.orange)
            compare(button("CameraMotionSpeed").visible, !data.orange)
            if (data.orange) {
                mouseClick(button("CameraOrangePipeSetting"))
                verify(camera.orangePipeSettingsActive)
                verify(button("CameraOrangePipeSetting").checked)
            } else {
                verify(!button("CameraMotionSpeed").enabled)
                capability.cameraVariableSpeedAvailable = true
                mouseClick(button("CameraMotionSpeed"))
                verify(findChild(screen, "cameraSpeedPanel").expanded)
            }
        }
    }
}
