import QtQuick 2.15
import QtTest 1.2
import velk.measurementscreens 1.0
import "../../../src/corvane2/qml/velk/measurementscreens/PushStickTexts.js" as PushStickTexts

// The diameter screens over stand-ins of the measurement objects: the crosses follow the
// points and write dragged ones back in picture pixels, OK only after a successful run, the
// push-stick texts.
TestCase {
    id: testCase
    name: "MeasurementScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    Component {
        id: laserComponent
        QtObject {
            property int diameter3PointsLaserState: 1
            property real diameterMM3PointsLaser: 0
            property point laserPoint1: Qt.point(0, 0)
            property point laserPoint2: Qt.point(0, 0)
            property string headerMeasurementText: ""
            property string bodyMeasurementText: ""
            property int measurementProgressBar: 0
            property bool autoLaserRecognition: false
            property var states: []
            signal updateBodyText()
            onDiameter3PointsLaserStateChanged: states = states.concat([diameter3PointsLaserState])
        }
    }

    Component {
        id: screenComponent
        Diameter3PointsLaserScreen { visible: true; anchors.fill: parent }
    }

    function makeScreen(measurement) {
        var screen = createTemporaryObject(screenComponent, testCase, { measurement: measurement })
        verify(screen)
        screen.enter()
        return screen
    }

    function test_crossesMapBothWays() {
        var m = createTemporaryObject(laserComponent, testCase)
        var screen = makeScreen(m)
        var area = screen.videoArea
        verify(area.width > 0 && area.height > 0)
        m.laserPoint1 = Qt.point(960, 540)
        fuzzyCompare(screen.cross1.centre.x, area.width / 2, 0.01)
        fuzzyCompare(screen.cross1.centre.y, area.height / 2, 0.01)
        m.laserPoint2 = Qt.point(1920, 0)
        fuzzyCompare(screen.cross2.centre.x, area.width, 0.01)
        fuzzyCompare(screen.cross2.centre.y, 0, 0.01)
        // A cross dropped at a quarter of the video writes a quarter of the picture.
        screen.cross2.dropAt(area.width / 4, area.height / 4)
        compare(m.laserPoint2, Qt.point(480, 270))
        // Dropped where it stands, nothing is written.
        m.laserPoint1 = Qt.point(100, 100)
        var writes = 0
        m.laserPoint1Changed.connect(function() { writes += 1 })
        var c = screen.cross1.centre
        screen.cross1.dropAt(c.x, c.y)
        compare(writes, 0)
        compare(m.laserPoint1, Qt.point(100, 100))
    }

    function test_okOnlyAfterASuccessfulRun() {
        var m = createTemporaryObject(laserComponent, testCase)
        var screen = makeScreen(m)
        compare(m.states, [0]) // the first entry starts a run
        screen.enter()
        compare(m.states, [0])
        // A failed run ends in Result without the success line.
        m.diameter3PointsLaserState = 4
        verify(screen.startEnabled)
        verify(!screen.okEnabled)
        screen.ok()
        compare(screen.result, undefined)
        screen.start()
        compare(m.diameter3PointsLaserState, 2)
        m.diameterMM3PointsLaser = 321.6
        m.updateBodyText()
        compare(m.bodyMeasurementText, "Successfully finished, Diameter: 322 mm")
        m.diameter3PointsLaserState = 4
        verify(screen.okEnabled)
        screen.ok()
        compare(screen.result, 322)
    }

    function test_closingEndsTheRun() {
        var m = createTemporaryObject(laserComponent, testCase)
        var screen = makeScreen(m)
        screen.destroy()
        wait(0)
        compare(m.states[m.states.length - 1], 5)
    }

    function test_pushStickTexts_data() {
        return [
            { tag: "none", state: 0, type: 0, header: "Diameter Push Stick", body: "TIP: please select one stick" },
            { tag: "chosen", state: 2, type: 2, header: "Stick length: 160 mm", body: "TIP: please define the BOTTOM stick position" },
            { tag: "bottom", state: 6, type: 2, header: "Stick length: 160 mm", body: "TIP: please define the TOP stick position" },
            { tag: "result", state: 7, type: 2, header: "Diameter: 307 mm", body: "(Stick length: 160 mm)" }
        ]
    }

    function test_pushStickTexts(data) {
        var tr = { txt: function(key, text) { return text } }
        var t = PushStickTexts.texts(tr, data.state, data.type, 160, 306.65, true)
        compare(t.header, data.header)
        compare(t.body, data.body)
    }
}
