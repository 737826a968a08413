import QtQuick 2.15
import QtTest 1.15
import Tavrin.Types 1.0
import commandobjects 1.0
import velk.design 1.0
import velk.systemcontrol 1.0
import "../../../src/corvane2/qml/velk/diagnostics/LoggedMessages"

// The logged messages screen opened while the log's start-up cleaning still runs: the log's
// controller and its view come later, as the program publishes them, and the screen must take
// them up. This file's engine has no controller until the test starts one.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }

    QtObject {
        id: globalCommands
        property QtObject goToHome: CommandBase { }
        property QtObject toggleDashboardMenu: CommandBase { }
        property QtObject goBack: CommandBase { }
        property QtObject toggleHelp: CommandBase { property bool active: false }
    }

    Component { id: loggedMessagesComponent; LoggedMessagesScreen { anchors.fill: parent } }

    TestCase {
        name: "LoggedMessagesBeforeTheLog"
        when: windowShown

        function bodies(screen) {
            var list = screen.table.list
            var shown = []
            for (var i = 0; i < list.count; ++i) {
                list.currentIndex = i
                shown.push(list.currentItem.rowBody)
            }
            list.currentIndex = -1
            return shown
        }

        function test_screenOpenedBeforeTheLogFollowsIt() {
            verify(typeof logMsgController === "undefined")
            var screen = createTemporaryObject(loggedMessagesComponent, root)
            verify(screen)
            screen.visible = true
            loggingTest.startLogging()
            // Shown during the cleaning: held, and written once the log is there.
            loggingTest.showMessage(VelkMessage.VELK, UiMessageTypes.Warning, "held during the cleaning")
            tryVerify(function () { return loggingTest.ready() }, 30000)
            verify(typeof logMsgController !== "undefined" && logMsgController !== null)
            tryVerify(function () { return bodies(screen).indexOf("held during the cleaning") >= 0 },
                      10000, bodies(screen).join(" | "))
            // Written while the screen stays open: the list is read again.
            loggingTest.showMessage(VelkMessage.VELK, UiMessageTypes.Info, "written while shown")
            tryVerify(function () { return bodies(screen)[0] === "written while shown" }, 10000,
                      bodies(screen).join(" | "))
        }
    }
}
