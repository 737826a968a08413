import QtQuick 2.15
import QtTest 1.15
import view3d 1.0

// The screen pointer of a 1024 x 600 view: it starts between the two middle pixels, and only a
// drag, never a tap, moves it and tells of a drop.
Item {
    id: root
    width: 1024
    height: 600

    ScreenPointer { id: pointer }

    SignalSpy { id: dropped; target: pointer; signalName: "dragFinished" }

    TestCase {
        name: "ScreenPointer"
        when: windowShown

        function init() {
            pointer.x = Qt.binding(function() { return root.width / 2 - 0.5 - pointer.width / 2 })
            pointer.y = Qt.binding(function() { return root.height / 2 - 0.5 - pointer.height / 2 })
            dropped.clear()
        }

        function test_startsBetweenTheMiddlePixels() {
            compare(pointer.centerX, 511.5)
            compare(pointer.centerY, 299.5)
        }

        function test_tapIsNoDrop() {
            mouseClick(pointer, pointer.width / 2, pointer.height / 2)
            compare(dropped.count, 0)
            compare(pointer.centerX, 511.5)
            mousePress(pointer, 5, 5)
            mouseRelease(pointer, 5, 5)
            compare(dropped.count, 0)
        }

        function test_dragEndsWithADrop() {
            mouseDrag(pointer, pointer.width / 2, pointer.height / 2, -200, 120)
            compare(dropped.count, 1)
            // Moved left and down with the drag (the test's drag steps follow the item).
            verify(pointer.centerX < 511.5 - 150, pointer.centerX)
            verify(pointer.centerY > 299.5 + 90, pointer.centerY)
        }
    }
}
