import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiTools 1.0
import velk.commands 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/velk/dashboard"

// Values that the shell turns into the unit's length units, asked after the unit changed its
// locale: the real format helper, with the unit's locale changed as the settings change it.
Item {
    id: root
    width: 1254
    height: 690

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    FormatHelper { id: formatHelper }
    Global { id: globalCommands; deviceCommands.velk: fakeVelk }
    QtObject {
        id: screenManager
        property var _stackView: null
        property var shown: []
        function show(key, args) { shown = shown.concat([{ key: key, args: args }]); return null }
        function delayedShow(key, args) { show(key, args) }
        function topScreenKey() { return "Screens::InspectionScreen" }
    }

    QtObject {
        id: fakeVelk
        property QtObject camera: QtObject {
            property int lightIntensity: 0
            signal circularTOFMeasurementChanged(int diameter)
            signal noncircularTOFMeasurementChanged(int height, int width)
        }
        property var crawler: null
        property var reel: null
        property var capability: ({ cameraInGeneralAvailable: true })
        property var controlPanel: null
        property var setting: null
        property var zoomController: null
        property var uiHelper: null
    }

    DashboardCenterPage {
        id: page
        velk: fakeVelk
        freeText: QtObject {
            property string text: ""
            property bool visible: false
            property bool timeoutDisabled: true
        }
    }

    // The push stick measurement's stick.
    QtObject {
        id: pushStick
        property int pushStickType: 1
        property real pushStickLength: 254
    }
    SetPushStickType {
        id: setStick
        measurement: pushStick
        screens: screenManager
        format: formatHelper
    }

    TestCase {
        name: "UnitsFollowTheLocale"
        when: windowShown

        // Metric first, so that whatever was made at the start was made with metres.
        function init() {
            deviceLocale.set("de_DE")
            screenManager.shown = []
        }
        function cleanupTestCase() {
            deviceLocale.set("de_DE")
        }

        function test_timeOfFlightInTheUnitOfTheReading_data() {
            return [
                { tag: "metres", locale: "de_DE", diameter: "DIAMETER: 305mm",
                  box: "HEIGHT: 254mm WIDTH: 508mm" },
                { tag: "feet", locale: "en_US", diameter: "DIAMETER: 12\"",
                  box: "HEIGHT: 10\" WIDTH: 20\"" }
            ]
        }
        function test_timeOfFlightInTheUnitOfTheReading(data) {
            // The page was made under metres; the unit changes afterwards.
            deviceLocale.set(data.locale)
            fakeVelk.camera.circularTOFMeasurementChanged(305)
            compare(page.freeText.text, data.diameter)
            fakeVelk.camera.noncircularTOFMeasurementChanged(254, 508)
            compare(page.freeText.text, data.box)
        }

        function test_userStickAskedInTheUnitOfTheRun_data() {
            return [
                { tag: "metres", locale: "de_DE", unit: "mm", shown: "254", limit: 9999 },
                { tag: "feet", locale: "en_US", unit: "inch", shown: "10.00", limit: 9999.99 }
            ]
        }
        function test_userStickAskedInTheUnitOfTheRun(data) {
            deviceLocale.set(data.locale)
            setStick.running = false
            setStick.execute()
            compare(screenManager.shown.length, 1)
            var args = screenManager.shown[0].args
            compare(args.defaultUnit, data.unit)
            compare(args.defaultValue, data.shown)
            compare(args.maximumValue, data.limit)
            // 10 inches come back as 254 millimetres; 254 millimetres stay so.
            args.screenCallback(data.unit === "mm" ? "254" : "10")
            compare(pushStick.pushStickType, 5)
            fuzzyCompare(pushStick.pushStickLength, 254, 1e-6)
        }
    }
}
