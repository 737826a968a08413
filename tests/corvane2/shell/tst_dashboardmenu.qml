import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
import velk.dashboardmenu 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/velk/dashboardmenu/DashboardMenuLogic.js" as Logic

// The dashboard menu over the real command set, with a stand-in screen manager that records
// what the menu asks of it; taps are mouse clicks on the menu's items.
Item {
    id: root
    width: 1254
    height: 690

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }
    QtObject { id: statusBar; property bool velkIpressumButtomVisible: false }
    Item { id: waitingBox_Main; visible: false }
    QtObject {
        id: screenManager
        property var shown: []
        property var delayed: []
        property int closes: 0
        property var _stackView: null
        function show(key, args) { shown = shown.concat([key]); return null }
        function delayedShow(key, args) { delayed = delayed.concat([{ key: key, args: args }]) }
        function close() { closes += 1 }
        function currentItemName() { return "Velk::DashboardMenuScreen" }
        function topScreenKey() { return "Velk::DashboardMenuScreen" }
    }

    DashboardMenuScreen {
        id: menu
        visible: true
    }

    TestCase {
        name: "DashboardMenu"
        when: windowShown

        function init() {
            screenManager.shown = []
            screenManager.delayed = []
            screenManager.closes = 0
            waitingBox_Main.visible = false
            globalCommands.openContactManagement.enabled = true
            menu.showPrimaryMenuPage()
            wait(50)
        }

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function toPage(index) {
            menu.menuPageView.currentIndex = index
            menu.menuPageView.positionViewAtIndex(index, ListView.Beginning)
            wait(300)
        }

        function test_sectionLine_data() {
            return [
                { tag: "one cell", width: 114, line: "line1Column" },
                { tag: "two cells", width: 228, line: "line2Columns" },
                { tag: "ten cells", width: 1140, line: "line10Columns" },
                { tag: "none", width: 0, line: "" },
                { tag: "half a cell", width: 57, line: "" },
                { tag: "eleven cells", width: 1254, line: "" },
                { tag: "between cells", width: 300, line: "" }
            ]
        }
        function test_sectionLine(data) {
            var expected = data.line === "" ? "" : design.misc.menuSection[data.line]
            compare(Logic.sectionLine(data.width, 114, design.misc.menuSection), expected)
        }

        function test_secondPageButtonsOpenTheirScreens_data() {
            return [
                { tag: "advanced settings", button: "advancedSettingsButton",
                  key: "Settings::SettingsPlusScreen" },
                { tag: "updates", button: "managingUpdatesButton",
                  key: "UpdateSettings::UpdateMenuScreen" },
                { tag: "atex", button: "atexMonitorButton", key: "Screens::AtexMonitorScreen" },
                { tag: "system devices", button: "systemDeviceOverviewButton",
                  key: "Diagnostic::SystemDeviceScreen" },
                { tag: "logged messages", button: "loggedMessagesButton",
                  key: "Diagnostic::LoggedMessagesScreen" },
                { tag: "service area", button: "serviceAreaButton",
                  key: "Diagnostic::ServiceAreaScreen" },
                { tag: "camera", button: "cameraControlButton",
                  key: "Devices::CameraControlScreen" },
                { tag: "reel", button: "reelControlButton", key: "Devices::ReelControlScreen" },
                { tag: "crawler", button: "crawlerControlButton",
                  key: "Devices::CrawlerControlScreen" },
                { tag: "language", button: "languageSettingsButton",
                  key: "Settings::LanguageSettingsScreen" }
            ]
        }
        function test_secondPageButtonsOpenTheirScreens(data) {
            toPage(1)
            var button = find(menu, data.button)
            verify(button && button.visible && button.enabled, data.button)
            mouseClick(button)
            compare(screenManager.shown, [data.key])
            compare(screenManager.closes, 0)
            // Ready again for the next tap (the language screen's run ends with its screen).
            globalCommands.openLanguageSettings.running = false
        }

        function test_overlaySettingsThroughTheWaitingBox() {
            toPage(1)
            mouseClick(find(menu, "osdSettingsButton"))
            verify(waitingBox_Main.visible)
            compare(screenManager.delayed.length, 1)
            compare(screenManager.delayed[0].key, "OsdSettings::OsdSettingsDisplayOverviewScreen")
            compare(screenManager.delayed[0].args.hideElementsOnStart, true)
            compare(typeof screenManager.delayed[0].args.screenCallback, "function")
        }

        function test_tapBesideTheButtonsCloses_data() {
            return [
                { tag: "first page, empty spot", page: 0, name: "dashboardMenuCenterPage",
                  x: 57, y: 400, closes: 1 },
                { tag: "second page, empty spot", page: 1, name: "dashboardMenuLeftPage",
                  x: 57, y: 400, closes: 1 },
                { tag: "second page, section header", page: 1, name: "dashboardMenuLeftPage",
                  x: 228, y: 57, closes: 1 },
                { tag: "second page, below the device buttons", page: 1,
                  name: "dashboardMenuLeftPage", x: 912, y: 500, closes: 1 }
            ]
        }
        function test_tapBesideTheButtonsCloses(data) {
            toPage(data.page)
            mouseClick(find(menu, data.name), data.x, data.y)
            compare(screenManager.closes, data.closes)
            compare(screenManager.shown, [])
        }

        function test_tapOnADisabledButtonKeepsTheMenu() {
            toPage(0)
            var button = find(menu, "openContactManagementButton")
            verify(button.visible)
            globalCommands.openContactManagement.enabled = false
            verify(!button.enabled)
            mouseClick(button)
            compare(screenManager.closes, 0)
            compare(screenManager.shown, [])
            globalCommands.openContactManagement.enabled = true
            mouseClick(button)
            compare(screenManager.shown, ["ContactManagement::ContactManagementScreen"])
        }

        // Without a project the commands of an open project are not offered, those that open
        // one are; a button the design always shows stays, disabled; commands that do not exist
        // yet have no button.
        function test_firstPageShowsAvailableCommandsOnly() {
            toPage(0)
            verify(find(menu, "openContactManagementButton").visible)
            verify(find(menu, "openProjectManagementButton").visible)
            verify(find(menu, "openProjectCreationButton").visible)
            verify(!find(menu, "openAutonamingButton").visible)
            verify(!find(menu, "closeProjectButton").visible)
            verify(find(menu, "editProjectDataButton").visible)
            verify(!find(menu, "editProjectDataButton").enabled)
            verify(!find(menu, "openObservationInputScreenButton").visible)
            // The column closes up: project management takes the first place.
            compare(find(menu, "openProjectManagementButton").y, 0)
        }

        function test_deviceButtonsFollowTheColourMode() {
            var settings = merivane.appSettings
            var before = settings.buttonsColorMode
            var camera = find(menu, "cameraControlButton")
            var reel = find(menu, "reelControlButton")
            settings.buttonsColorMode = "ON"
            compare(camera.imageBackgroundLongSource, design.misc.button.backgroundLongBlue)
            compare(reel.imageBackgroundLongSource, design.misc.button.backgroundLongGreen)
            settings.buttonsColorMode = "OFF"
            compare(camera.imageBackgroundLongSource, design.misc.button.backgroundLong)
            compare(reel.imageBackgroundLongSource, design.misc.button.backgroundLong)
            settings.buttonsColorMode = before
        }

        function test_slideButtonsMoveBetweenThePages() {
            var right = menu.slideRightButton
            var left = menu.slideLeftButton
            verify(right.enabled)
            verify(!left.enabled)
            mouseClick(right)
            compare(menu.menuPageView.currentIndex, 1)
            verify(!right.enabled)
            verify(left.enabled)
            mouseClick(left)
            compare(menu.menuPageView.currentIndex, 0)
        }
    }
}
