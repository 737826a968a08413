import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import settings 1.0
import velk.commands 1.0
import velk.design 1.0

// The settings screens over the real settings store, with stand-ins of the device settings,
// control panel, power module and remote server runner.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }

    QtObject {
        id: fakeVelk
        property QtObject setting: QtObject {
            property string pictureFormat: "image/jpeg"
            property int displayBrightness: 40
            property int displayOrientation: 0
            property int hdmiState: 0
            property bool mirroringOrLiveEnabled: false
            property var calls: []
            property bool importRuns: true
            function record(call) { var list = calls; list.push(call); calls = list }
            function exportPrepareDirectory(folder) { record("prepare " + folder); return folder + "/RT850_settings" }
            function exportUserSettings(folder) { record("export " + folder); return true }
            function importUserSettings(folder) { record("import " + folder); return importRuns }
            function exportPrepareExternalListsDirectory(folder) { record("prepareLists " + folder); return folder + "/RT850_mdb_lists" }
            function exportExternalLists(folder) { record("exportLists " + folder); return true }
            function importExternalLists(folder) { record("importLists " + folder); return true }
            function startFactoryReset(type) { record("factoryReset " + type); return true }
        }
        property QtObject controlPanel: QtObject { property bool joystickAssignment: false }
        property QtObject power: QtObject {
            property int shutdownDelay: 0
            property bool shutdownActive: false
        }
        property var pelagonRunner: ({
            "interface": 0,
            baudrate: 9600,
            port: -1,
            zemTcpPort: 0,
            setInterface: function(value) { this["interface"] = value },
            setBaudrate: function(value) { this.baudrate = value },
            setZemTcpPort: function(value) { this.port = value },
            zemTcpListening: function() { return true }
        })
        property var videoInputController: null
        property var system: null
    }
    // The built-in texts, with the keys they were asked under; put behind a screen's translator.
    QtObject {
        id: keyRecorder
        property var keys: []
        function txt(context, key, fallback) { keys.push(key); return fallback }
        function msg(context, key, fallback) { keys.push(key); return fallback }
    }
    function recordKeys(screen, context) {
        for (var i = 0; i < screen.data.length; ++i) {
            if (screen.data[i].translationClassName === context)
                screen.data[i].translation = keyRecorder
        }
        keyRecorder.keys = []
    }
    // Hands out real UI messages, so that answering one runs its callback.
    Component { id: messageComponent; UiMessage { } }
    QtObject {
        id: messenger
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(root, { title: title, body: body })
        }
    }
    // Records screens and message boxes; message boxes are answered through their UI message.
    QtObject {
        id: screenManager
        property var screens: []
        property var messages: []
        property int closes: 0
        function show(key, properties) {
            var list = screens
            list.push({ key: key, properties: properties })
            screens = list
            // As the shell's: the screen it opened.
            return { _key: key }
        }
        // Message boxes are recorded apart: none stands on the stack.
        function topScreenKey() { return "" }
        function _show(key, properties) {
            var list = messages
            list.push(properties.uiMessage)
            messages = list
        }
        function close() { closes += 1 }
        function currentItemName() { return "" }
        property var _stackView: null
    }
    // The participant models as far as the language screen uses them.
    QtObject {
        id: fakeMetaModels
        property string templateId: "before"
        property var templateIds: []
        property bool templateLoading: false
        onTemplateIdChanged: { var list = templateIds; list.push(templateId); templateIds = list }
    }

    // The USB drive as the folder choice sees it, and its clean-removal lock, recorded.
    QtObject {
        id: usbDrive
        function getUSBMountPathRoot() { return ["/media/usb0", true] }
    }
    QtObject {
        id: driveLock
        property var calls: []
        function lock(path) { calls = calls.concat(["lock " + path]); return true }
        function unlock() { calls = calls.concat(["unlock"]); return true }
    }

    Component { id: firstStartComponent; FirstStartupSettingsScreen { } }
    // The unit's clock as the screens read it: asked each time, never announcing that it moves.
    property var fakeClock: ({ time: new Date(2026, 0, 5, 10, 15, 0), date: new Date(2026, 0, 5) })
    Component {
        id: languageComponent
        LanguageSettingsScreen { metaModels: fakeMetaModels; osSettings: root.fakeClock }
    }
    Component {
        id: plusComponent
        SettingsPlusScreen {
            Component.onCompleted: {
                folderChoice.usbDevices = usbDrive
                folderChoice.driveAccess = driveLock
            }
            deviceSettings: fakeVelk.setting
            controlPanel: fakeVelk.controlPanel
            power: fakeVelk.power
            runner: fakeVelk.pelagonRunner
            videoInput: null
        }
    }

    TestCase {
        name: "SettingsScreens"
        when: windowShown

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            var kids = item.children
            for (var i = 0; i < kids.length; ++i) {
                var found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function store() { return merivane.appSettings }

        function init() {
            MessageBox.init(screenManager, messenger)
            screenManager.screens = []
            screenManager.messages = []
            screenManager.closes = 0
            fakeVelk.setting.calls = []
            fakeVelk.setting.importRuns = true
            fakeVelk.power.shutdownDelay = 0
            fakeVelk.power.shutdownActive = false
            fakeMetaModels.templateIds = []
        }
        function answerLastMessage(result) {
            screenManager.messages[screenManager.messages.length - 1].finish(result)
        }

        function test_firstStartStoresDefaultsOnce() {
            store().setCustomSetting("FIRST_START", "TRUE")
            store().languageCode = "fr_FR"
            store().localeCode = "en_US"
            var screen = createTemporaryObject(firstStartComponent, root)
            screen.visible = true
            compare(findChild(screen, "languageList").text, "English (Great Britain)")
            compare(findChild(screen, "localeList").text, "Metric")
            mouseClick(findChild(screen, "confirmButton"))
            compare(store().languageCode, "en_GB")
            compare(store().localeCode, "de_DE")
            compare(store().getCustomSetting("FIRST_START", "TRUE"), "FALSE")
            compare(screenManager.closes, 1)
            // As written to the settings file.
            compare(settingsFile.read("SETTINGS_CUSTOM", "FIRST_START"), "FALSE")
            compare(settingsFile.read("SETTINGS_CUSTOM", "LanguageName"), "en_GB")
            compare(settingsFile.read("SETTINGS_CUSTOM", "LocaleName"), "de_DE")
        }

        function test_languageWithoutProjectSwitchesTheTemplate() {
            store().languageCode = "en_GB"
            var screen = createTemporaryObject(languageComponent, root)
            compare(screen.languageList.currentIndex, 0)
            screen.chooseLanguage(3)
            compare(store().languageCode, "de")
            compare(fakeMetaModels.templateIds, ["", "5a536be0-7918-4de9-aaeb-a2afc3301415"])
        }

        function test_storedLanguageOutsideTheListSelectsNothing() {
            store().languageCode = "xx_XX"
            store().localeCode = "en_US"
            var screen = createTemporaryObject(languageComponent, root)
            compare(screen.languageList.currentIndex, -1)
            compare(screen.localeList.currentIndex, 0)
            compare(store().languageCode, "xx_XX")
        }

        function findText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.visible)
                return item
            var kids = item.children
            for (var i = 0; i < kids.length; ++i) {
                var found = findText(kids[i], text)
                if (found)
                    return found
            }
            return null
        }
        // The headings stand over their columns: the first over the rows' titles, the second
        // where the controls' texts begin, 30 % of the row further on.
        function test_headingsOverTheirColumns_data() {
            return [
                { tag: "language and time", component: languageComponent, first: "Topics",
                  second: "Details", title: "Language:" },
                { tag: "advanced settings", component: plusComponent, first: "Topic",
                  second: "Details", title: "Picture" }
            ]
        }
        function test_headingsOverTheirColumns(data) {
            var screen = createTemporaryObject(data.component, root)
            screen.visible = true
            waitForRendering(screen)
            var first = findText(screen, data.first)
            var second = findText(screen, data.second)
            var title = findText(screen, data.title)
            verify(first && second && title)
            var titleX = title.mapToItem(screen, 0, 0).x
            compare(first.mapToItem(screen, 0, 0).x, titleX)
            var rowWidth = title.parent.width
            fuzzyCompare(second.mapToItem(screen, 0, 0).x, titleX + 0.3 * rowWidth, 1)
            verify(second.mapToItem(screen, second.width, 0).x <= title.mapToItem(screen, 0, 0).x
                   - 20 + rowWidth)
        }

        // Kept between visits, the screen shows the clock of each visit, and the time wheels
        // start from the moment they open.
        function test_clockReadAnewOnEveryVisit() {
            root.fakeClock.time = new Date(2026, 0, 5, 10, 15, 0)
            root.fakeClock.date = new Date(2026, 0, 5)
            var screen = createTemporaryObject(languageComponent, root)
            screen.visible = true
            var time = findChild(screen, "timeInput")
            var date = findChild(screen, "dateInput")
            compare(time.currentTime.getHours(), 10)
            screen.visible = false
            root.fakeClock.time = new Date(2026, 0, 6, 13, 40, 0)
            root.fakeClock.date = new Date(2026, 0, 6)
            screen.visible = true
            compare(time.currentTime.getHours(), 13)
            compare(time.currentTime.getMinutes(), 40)
            compare(date.currentDate.getDate(), 6)
            root.fakeClock.time = new Date(2026, 0, 6, 14, 5, 0)
            waitForRendering(screen)
            mouseClick(time)
            verify(time.dialogVisible)
            compare(time.currentTime.getHours(), 14)
            compare(time.currentTime.getMinutes(), 5)
            time.close()
        }

        function test_localeChoice() {
            store().localeCode = "en_US"
            var screen = createTemporaryObject(languageComponent, root)
            screen.chooseLocale(1)
            compare(store().localeCode, "de_DE")
        }

        function test_brightnessIsStoredAndApplied() {
            var screen = createTemporaryObject(plusComponent, root)
            // Opening applies the device's current value once.
            compare(store().getCustomSetting("BRIGHTNESS", "-"), "40")
            findChild(screen, "brightnessSlider").value = 100
            compare(store().getCustomSetting("BRIGHTNESS", "-"), "100")
            compare(settingsFile.read("SETTINGS_CUSTOM", "BRIGHTNESS"), "100")
            compare(fakeVelk.setting.displayBrightness, 100)
        }

        // The slider wears the design's look: its handle is the design's grey circle.
        function test_brightnessSliderInTheDesignsStyle() {
            var screen = createTemporaryObject(plusComponent, root)
            var slider = findChild(screen, "brightnessSlider")
            function designHandle(item) {
                if (item.radius === 15 && item.width === 30 && item.height === 30
                        && Qt.colorEqual(item.color, design.colors.backgroundClearGrey))
                    return item
                for (var i = 0; i < item.children.length; ++i) {
                    var found = designHandle(item.children[i])
                    if (found)
                        return found
                }
                return null
            }
            tryVerify(function() { return designHandle(slider) !== null })
            // The groove keeps the design's spacing from the ends of its place.
            function designGroove(item) {
                if (item.radius === 15 && item.height === 5
                        && Qt.colorEqual(item.color, design.colors.backgroundGrey))
                    return item
                for (var i = 0; i < item.children.length; ++i) {
                    var found = designGroove(item.children[i])
                    if (found)
                        return found
                }
                return null
            }
            var groove = designGroove(slider)
            verify(groove)
            compare(groove.x, design.screens.generic.controlSpacing)
            compare(groove.width, groove.parent.width - 2 * design.screens.generic.controlSpacing)
            verify(groove.width > 0)
        }

        function test_listsWriteOnlyChanges_data() {
            return [
                { tag: "same picture format", call: "setPicture", index: 1, key: "IMAGE_CODEC", stored: "unchanged" },
                { tag: "other picture format", call: "setPicture", index: 0, key: "IMAGE_CODEC", stored: "image/png" },
                { tag: "orientation down", call: "setOrientation", index: 2, key: "DisplayOrientation", stored: "Down" },
                { tag: "same orientation", call: "setOrientation", index: 0, key: "DisplayOrientation", stored: "unchanged" },
                { tag: "joystick right", call: "setJoystick", index: 1, key: "JOYSTICK_ASSIGNMENT", stored: "1" },
                { tag: "same joystick", call: "setJoystick", index: 0, key: "JOYSTICK_ASSIGNMENT", stored: "unchanged" }
            ]
        }
        function test_listsWriteOnlyChanges(data) {
            fakeVelk.setting.pictureFormat = "image/jpeg"
            fakeVelk.setting.displayOrientation = 0
            fakeVelk.controlPanel.joystickAssignment = false
            store().setCustomSetting(data.key, "unchanged")
            var screen = createTemporaryObject(plusComponent, root)
            screen[data.call](data.index)
            compare(store().getCustomSetting(data.key, "-"), data.stored)
        }

        function test_hdmiChoices_data() {
            return [
                { tag: "off", index: 0, stored: "Off", mirroringOrLive: false },
                { tag: "live", index: 1, stored: "LiveStreaming", mirroringOrLive: false },
                { tag: "mirroring", index: 2, stored: "Mirroring", mirroringOrLive: false },
                { tag: "live or mirroring", index: 3, stored: "MirroringOrLive", mirroringOrLive: true }
            ]
        }
        function test_hdmiChoices(data) {
            store().setCustomSetting("HdmiState", data.index === 0 ? "Mirroring" : "Off")
            fakeVelk.setting.hdmiState = -1
            var screen = createTemporaryObject(plusComponent, root)
            screen.setHdmi(data.index)
            compare(store().getCustomSetting("HdmiState", "-"), data.stored)
            compare(fakeVelk.setting.hdmiState, data.index)
            compare(fakeVelk.setting.mirroringOrLiveEnabled, data.mirroringOrLive)
        }

        function test_changedMarginAsksForShutdownOnLeaving() {
            store().setCustomSetting("OSD_TOP_MARGIN", 0)
            var screen = createTemporaryObject(plusComponent, root)
            screen.deinit()
            compare(screenManager.messages.length, 0)
            screen.editMargin(0, "Top Margin")
            var input = screenManager.screens[screenManager.screens.length - 1]
            compare(input.key, "Input::ValueInputScreen")
            compare(input.properties.maximumValue, 100)
            input.properties.screenCallback("12")
            compare(store().getCustomSetting("OSD_TOP_MARGIN", -1), 12)
            // Covered by a screen it opens, it stays and asks nothing.
            screen.leave()
            compare(screenManager.messages.length, 0)
            screen.deinit()
            compare(screenManager.messages.length, 1)
            answerLastMessage(1)
            compare(fakeVelk.power.shutdownDelay, 10)
            verify(fakeVelk.power.shutdownActive)
        }

        // The video tab's button asks, and only yes copies the four defaults into the margins;
        // leaving then asks for the shutdown.
        function test_resetMarginsButtonCopiesTheDefaults() {
            var keys = ["OSD_TOP_MARGIN", "OSD_BOTTOM_MARGIN", "OSD_LEFT_MARGIN", "OSD_RIGHT_MARGIN"]
            for (var i = 0; i < keys.length; ++i) {
                store().setCustomSetting(keys[i], 30 + i)
                store().setCustomSetting(keys[i] + "_DEFAULT", 4 + i)
            }
            var screen = createTemporaryObject(plusComponent, root)
            screen.visible = true
            screen.currentTab = 1
            waitForRendering(screen)
            var button = findChild(screen, "resetMarginsButton")
            verify(button && button.visible)
            compare(button.text, "Reset OSD output margins")
            mouseClick(button)
            compare(screenManager.messages.length, 1)
            compare(screenManager.messages[0].body,
                    "Do you want to reset the OSD output margins to default values?")
            answerLastMessage(2)
            compare(store().getCustomSetting("OSD_TOP_MARGIN", -1), 30)
            verify(!screen.osdMarginsChanged)
            mouseClick(button)
            answerLastMessage(1)
            for (i = 0; i < keys.length; ++i)
                compare(store().getCustomSetting(keys[i], -1), 4 + i)
            compare(findChild(screen, "marginField0").text, "4")
            compare(settingsFile.read("SETTINGS_CUSTOM", "OSD_RIGHT_MARGIN"), "7")
            screen.deinit()
            compare(screenManager.messages.length, 3)
            answerLastMessage(2)
            for (i = 0; i < keys.length; ++i) {
                store().setCustomSetting(keys[i], 0)
                store().setCustomSetting(keys[i] + "_DEFAULT", 0)
            }
        }

        function test_marginOutOfRangeIsIgnored() {
            store().setCustomSetting("OSD_LEFT_MARGIN", 5)
            var screen = createTemporaryObject(plusComponent, root)
            screen.applyMargin(2, "101")
            screen.applyMargin(2, "5")
            compare(store().getCustomSetting("OSD_LEFT_MARGIN", -1), 5)
            verify(!screen.osdMarginsChanged)
        }

        function test_importHandsOnOnlyTheChosenFolder_data() {
            return [
                { tag: "nothing", paths: [], calls: [] },
                { tag: "two folders", paths: ["/media/usb0/a", "/media/usb0/b"], calls: [] },
                { tag: "one folder", paths: ["/media/usb0/RT850_settings"],
                  calls: ["import /media/usb0/RT850_settings"] }
            ]
        }
        function test_importHandsOnOnlyTheChosenFolder(data) {
            driveLock.calls = []
            var screen = createTemporaryObject(plusComponent, root)
            screen.importUserSettings()
            compare(driveLock.calls, ["lock /media/usb0"])
            answerLastMessage(1)
            var dialog = screenManager.screens[screenManager.screens.length - 1]
            compare(dialog.key, "Input::FileDialogScreen")
            compare(dialog.properties.initialPath, "/media/usb0")
            verify(!dialog.properties.fileSelection)
            verify(dialog.properties.importDirectoryMode)
            dialog.properties.screenCallback(data.paths)
            compare(fakeVelk.setting.calls, data.calls)
            compare(driveLock.calls, ["lock /media/usb0", "unlock"])
        }

        function test_importDeclinedRunsNothing() {
            driveLock.calls = []
            var screen = createTemporaryObject(plusComponent, root)
            screen.importUserSettings()
            answerLastMessage(2)
            compare(screenManager.screens.length, 0)
            compare(fakeVelk.setting.calls, [])
            compare(driveLock.calls, ["lock /media/usb0", "unlock"])
        }

        function test_exportPreparesThenExports() {
            driveLock.calls = []
            var screen = createTemporaryObject(plusComponent, root)
            screen.exportUserSettings()
            answerLastMessage(1)
            var dialog = screenManager.screens[0]
            verify(dialog.properties.exportMode)
            verify(dialog.properties.allowCreateFolder)
            dialog.properties.screenCallback(["/media/usb0"])
            compare(fakeVelk.setting.calls, ["prepare /media/usb0", "export /media/usb0/RT850_settings"])
            compare(driveLock.calls, ["lock /media/usb0", "unlock"])
        }

        // The MDB export asks once more after the folder: the drive stays locked until then.
        function test_mdbExportKeepsTheDriveUntilAnswered() {
            driveLock.calls = []
            var screen = createTemporaryObject(plusComponent, root)
            screen.exportMdb()
            answerLastMessage(1)
            screenManager.screens[0].properties.screenCallback(["/media/usb0"])
            compare(driveLock.calls, ["lock /media/usb0"])
            answerLastMessage(1)
            compare(fakeVelk.setting.calls, ["prepareLists /media/usb0",
                                             "exportLists /media/usb0/RT850_mdb_lists"])
            compare(driveLock.calls, ["lock /media/usb0", "unlock"])
        }

        // The value-list import lists the Access files beside the folders; the next folder
        // choice of the same screen lists folders alone again.
        function test_mdbImportListsAccessFiles() {
            var screen = createTemporaryObject(plusComponent, root)
            screen.importMdb()
            answerLastMessage(1)
            var dialog = screenManager.screens[screenManager.screens.length - 1]
            compare(dialog.key, "Input::FileDialogScreen")
            verify(dialog.properties.showFilesInFolderSelectionMode)
            compare(dialog.properties.nameFilters, ["*.mdb"])
            verify(dialog.properties.importDirectoryMode)
            dialog.properties.screenCallback([])
            screen.importUserSettings()
            answerLastMessage(1)
            dialog = screenManager.screens[screenManager.screens.length - 1]
            verify(!dialog.properties.showFilesInFolderSelectionMode)
            compare(dialog.properties.nameFilters, [])
        }

        function test_factoryReset() {
            var screen = createTemporaryObject(plusComponent, root)
            screen.factoryReset()
            answerLastMessage(2)
            compare(fakeVelk.setting.calls, [])
            screen.factoryReset()
            answerLastMessage(1)
            compare(fakeVelk.setting.calls, ["factoryReset 255"])
            compare(fakeVelk.power.shutdownDelay, 10)
            verify(fakeVelk.power.shutdownActive)
        }

        function test_zemSettings() {
            var screen = createTemporaryObject(plusComponent, root)
            screen.setZemInterface(1)
            compare(fakeVelk.pelagonRunner["interface"], 1)
            screen.setZemBaudrate(7)
            compare(fakeVelk.pelagonRunner.baudrate, 115200)
            screen.applyZemPort("70000")
            compare(fakeVelk.pelagonRunner.port, -1)
            screen.applyZemPort("5021")
            compare(fakeVelk.pelagonRunner.port, 5021)
            compare(store().getCustomSetting("ZEM_TCP_PORT", ""), "5021")
            // The port input's caption and text have keys of their own.
            root.recordKeys(screen, "Tavrin.Merivane.App.SettingsPlusScreen")
            screen.editZemPort()
            var input = screenManager.screens[screenManager.screens.length - 1]
            compare(input.key, "Input::ValueInputScreen")
            compare(keyRecorder.keys.slice(-2), ["ZEM_TCP_PORT_CAPTION", "ZEM_TCP_PORT_TEXT"])
            compare(input.properties.caption, "Tcp Port")
            compare(input.properties.defaultValue, "5021")
            compare(input.properties.maximumValue, 65535)
        }

        function test_zemPortShowsThePortInUse() {
            store().setCustomSetting("ZEM_TCP_PORT", "0")
            fakeVelk.pelagonRunner.zemTcpPort = 0
            var screen = createTemporaryObject(plusComponent, root)
            var field = findChild(screen, "zemPortField")
            verify(field)
            compare(field.text, "0")
            // TCP chosen: the system picked a port, and the field shows it beside the setting.
            fakeVelk.pelagonRunner.zemTcpPort = 41235
            screen.setZemInterface(1)
            compare(field.text, "0 (41235)")
            // A port of the operator's own is the one in use.
            fakeVelk.pelagonRunner.zemTcpPort = 5021
            screen.applyZemPort("5021")
            compare(field.text, "5021")
            fakeVelk.pelagonRunner.zemTcpPort = 0
            fakeVelk.pelagonRunner.port = -1
            fakeVelk.pelagonRunner["interface"] = 0
        }
    }
}
