import QtQuick 2.15
import QtTest 1.15
import velk.design 1.0
import view3d 1.0

// The texts of the grid scale and the length label in metric and imperial units, and the
// grid scale's ruler and visibility over a stand-in scene.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }

    // What the scale reads of the scene: its root's grid size and its camera.
    QtObject {
        id: scene
        property QtObject sceneRoot: QtObject { property real gridSize: 1 }
        property QtObject camera: QtObject {
            property real viewVectorLength: 100
            property real viewVectorLenToFovScale: 0.5
        }
    }

    Item {
        id: window
        anchors.fill: parent
        GridScaleInfo { id: scale; parentScene: scene; scaleVisibilityLimit: 35000 }
        LengthLabel { id: length; value: 0 }
    }

    TestCase {
        name: "Overlays"
        when: windowShown

        function cleanup() {
            unitSwitch.setFeet(false)
            scene.sceneRoot.gridSize = 1
            scene.camera.viewVectorLength = 100
        }

        function test_gridScaleText_data() {
            return [
                { tag: "metric default", feet: false, size: 1, text: "10 cm" },
                { tag: "metric 20", feet: false, size: 20, text: "2 m" },
                { tag: "metric 5000", feet: false, size: 5000, text: "500 m" },
                { tag: "ten feet", feet: true, size: 3.048, text: "1 ft" },
                // Lines 0.127 m apart: 5 inches.
                { tag: "imperial default", feet: true, size: 1.27, text: "5 inch" },
                { tag: "2000 feet", feet: true, size: 6096, text: "2000 ft" }
            ]
        }

        function test_gridScaleText(data) {
            unitSwitch.setFeet(data.feet)
            scene.sceneRoot.gridSize = data.size
            compare(scale.text, data.text)
        }

        function test_lengthLabelText_data() {
            return [
                { tag: "centimetres", feet: false, value: 0.5, text: "50 cm" },
                { tag: "metres", feet: false, value: 2.6, text: "3 m" },
                { tag: "one metre", feet: false, value: 1, text: "1 m" },
                { tag: "feet", feet: true, value: 3, text: "10 ft" }
            ]
        }

        function test_lengthLabelText(data) {
            unitSwitch.setFeet(data.feet)
            length.value = data.value
            // A change of units alone reaches the text with the next value.
            length.value = data.value + 1
            length.value = data.value
            compare(length.text, data.text)
            verify(length.implicitWidth > 2 * length.baseMargin)
        }

        function test_rulerFollowsTheCamera() {
            scene.sceneRoot.gridSize = 10
            // 165 pixels for the square size at a distance equal to it.
            compare(scale.barWidth, 165 * 10 / 50)
            scene.camera.viewVectorLength = 20
            compare(scale.barWidth, 165)
            compare(scale.implicitWidth, 2 * scale.baseMargin + 165)
            verify(scale.visible)
            compare(scale.x, 0)
            compare(scale.y + scale.height, root.height)
        }

        function test_hiddenBeyondItsLimit() {
            scene.camera.viewVectorLength = 34999
            verify(scale.visible)
            scene.camera.viewVectorLength = 35000
            verify(!scale.visible)
        }
    }
}
