import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import velk.commands 1.0
import velk.design 1.0

// A measurement tool command over the real screen manager and page stack: its run lasts while
// its screen is open, and a screen that cannot open gives the button back.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    PageStack { id: pageStack; anchors.fill: parent }
    ScreenManager { id: screenManager }

    // What the tool started and took back.
    QtObject {
        id: tool
        property var calls: []
    }
    Component {
        id: commandComponent
        OpenMeasurementTool {
            screenKey: "Test::Plain"
            parameters: ({ argument: "tool" })
            prepare: function() { tool.calls = tool.calls.concat(["prepare"]) }
            abandon: function() { tool.calls = tool.calls.concat(["abandon"]) }
        }
    }

    TestCase {
        name: "MeasurementTool"
        when: windowShown

        function init() {
            while (pageStack.depth > 0) {
                var item = pageStack._stack[pageStack.depth - 1]
                pageStack._stack = pageStack._stack.slice(0, pageStack.depth - 1)
                item.destroy()
            }
            screenManager._screens = ({})
            screenManager._postponedScreensQueue = []
            screenManager._postponedCloseScreen = 0
            screenManager.init(pageStack)
            MessageBox.init(screenManager, UiMessenger)
            screenManager.show("Screens::InspectionScreen", {})
            tool.calls = []
        }

        function keys() {
            return pageStack._stack.map(function(item) { return item._key })
        }

        function test_runLastsWhileTheScreenIsOpen() {
            var command = createTemporaryObject(commandComponent, root)
            command.execute()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            compare(pageStack.top().argument, "tool")
            verify(command.running)
            // Blocked while open: no second screen, no second set-up.
            command.execute()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            compare(tool.calls, ["prepare"])
            screenManager.close()
            verify(!command.running)
            compare(tool.calls, ["prepare"])
        }

        function test_screenThatCannotOpenEndsTheRun_data() {
            return [
                { tag: "unknown key", key: "Test::Missing" },
                { tag: "broken screen", key: "Test::Broken" },
                { tag: "no key", key: "" }
            ]
        }
        function test_screenThatCannotOpenEndsTheRun(data) {
            var command = createTemporaryObject(commandComponent, root, { screenKey: data.key })
            command.execute()
            // A key of the registry that cannot open tells the operator.
            if (data.key !== "") {
                compare(keys(), ["Screens::InspectionScreen", "MessageBox"])
                pageStack.top().answer()
            }
            compare(keys(), ["Screens::InspectionScreen"])
            verify(!command.running)
            compare(tool.calls, ["prepare", "abandon"])
            // The button works again.
            command.execute()
            if (data.key !== "")
                pageStack.top().answer()
            compare(tool.calls, ["prepare", "abandon", "prepare", "abandon"])
            command.screenKey = "Test::Plain"
            command.execute()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            verify(command.running)
        }

        // Behind a message box the screen comes once the box is answered: the run goes on.
        function test_screenWaitingBehindAMessageBox() {
            var command = createTemporaryObject(commandComponent, root)
            MessageBox.info("Wait", "Info")
            compare(keys().slice(-1), ["MessageBox"])
            command.execute()
            verify(command.running)
            compare(tool.calls, ["prepare"])
            pageStack.top().answer()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            verify(command.running)
            screenManager.close()
            verify(!command.running)
            compare(tool.calls, ["prepare"])
        }

        // Behind a message box a screen that then cannot open ends the run once the box is
        // answered, and takes back what the tool started.
        function test_waitingScreenThatCannotOpen() {
            var command = createTemporaryObject(commandComponent, root, { screenKey: "Test::Missing" })
            MessageBox.info("Wait", "Info")
            command.execute()
            verify(command.running)
            compare(tool.calls, ["prepare"])
            pageStack.top().answer()
            compare(keys(), ["Screens::InspectionScreen", "MessageBox"])
            pageStack.top().answer()
            compare(keys(), ["Screens::InspectionScreen"])
            verify(!command.running)
            compare(tool.calls, ["prepare", "abandon"])
        }

        function test_runEndingOnceTheScreenIsUp() {
            var command = createTemporaryObject(commandComponent, root, { runsWhileOpen: false })
            command.execute()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            verify(!command.running)
            screenManager.close()
            verify(!command.running)
            compare(tool.calls, ["prepare"])
        }
    }
}
