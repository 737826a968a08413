import QtQuick 2.15
import QtTest 1.15
import velk.design 1.0

// The viewer export screen over the real distributor: a project that does not load ends in the
// failure message with the export's code; an export cancelled and confirmed ends in the
// interruption message, not the failure one, although its project failed too.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }

    QtObject {
        id: boxes
        property var shown: []
        property var codes: []
        property var closers: []
        function record(caption, callback, args) {
            var list = shown; list.push(caption); shown = list
            var numbers = codes; numbers.push(args && args.errorCode ? args.errorCode : 0); codes = numbers
            var calls = closers; calls.push(callback); closers = calls
        }
        function info(text, caption, callback) { record(caption, callback, null) }
        function error(text, caption, callback, args) { record(caption, callback, args) }
        function question(text, caption, callback) { callback(1) }
    }
    QtObject {
        id: stack
        property int closes: 0
        function close() { closes += 1 }
    }

    Component {
        id: screenComponent
        Loader { source: "../../../src/corvane2/qml/screens/projectmanagementbase/ExportToSildraScreen.qml" }
    }

    TestCase {
        name: "ExportToSildraScreen"
        when: windowShown

        function makeScreen() {
            var loader = createTemporaryObject(screenComponent, root)
            tryVerify(function() { return loader.status === Loader.Ready }, 5000)
            var screen = loader.item
            screen.messageBox = boxes
            screen.screens = stack
            screen.projectPaths = ["/nonexistent/folder/P"]
            screen.projectNames = ["P"]
            screen.destinationPath = reportFixture.projectPath + "../drive"
            return screen
        }

        function test_failureShowsTheCode() {
            boxes.shown = []
            boxes.codes = []
            var screen = makeScreen()
            screen.init()
            verify(screen.isLocked())
            tryVerify(function() { return boxes.shown.length === 1 }, 30000)
            compare(boxes.shown, ["Project export failed"])
            // 0x1030A: the step counter after the clean-up.
            compare(boxes.codes[0], 0x1030A)
            verify(!screen.isLocked())
            boxes.closers[0]()
            compare(stack.closes, 1)
        }

        function test_interruptionIsNoFailure() {
            boxes.shown = []
            var screen = makeScreen()
            screen.init()
            screen.cancelExport()
            verify(screen.waitingForInterruption)
            tryVerify(function() { return boxes.shown.length === 1 }, 30000)
            compare(boxes.shown, ["Project export cancelled"])
            verify(!screen.waitingForInterruption)
        }
    }
}
