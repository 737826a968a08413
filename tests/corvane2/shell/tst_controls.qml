import QtQuick 2.15
import QtTest 1.15
import commandobjects 1.0
import velk.controls 1.0
import velk.design 1.0

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    QtObject {
        id: globalCommands
        property QtObject toggleHelp: QtObject { property bool active: false }
    }

    Component {
        id: countingCommand
        CommandBase {
            property int runs: 0
            property bool endsAtOnce: true
            icon: design.icons.home
            text: "Go\nto\nplace\nnow"
            function run() {
                runs += 1
                if (endsAtOnce)
                    running = false
            }
        }
    }

    Component {
        id: buttonComponent
        CommandButton { }
    }

    Component {
        id: panelComponent
        SlidingPanel {
            width: 10
            height: 10
            fullWidth: 100
            Rectangle { width: 100; height: 50 }
        }
    }

    PopupOverlappingHandler { id: handler }

    TestCase {
        name: "Controls"
        when: windowShown

        function test_commandProtocol() {
            var command = countingCommand.createObject(root, { endsAtOnce: false })
            command.execute()
            verify(command.running)
            command.execute()
            compare(command.runs, 1)
            command.running = false
            command.executionEnabled = false
            command.execute()
            compare(command.runs, 1)
            command.executionEnabled = true
            command.enabled = false
            command.execute()
            compare(command.runs, 1)
            command.destroy()
        }

        function test_runningCommandDisablesButtonUnlessSecondCanRun() {
            var first = countingCommand.createObject(root, { endsAtOnce: false })
            var button = buttonComponent.createObject(root, { commandObject: first })
            verify(button.enabled)
            mouseClick(button)
            compare(first.runs, 1)
            verify(!button.enabled)
            var second = countingCommand.createObject(root)
            button.commandObject2 = second
            verify(button.enabled)
            button.commandObject2 = null
            first.running = false
            verify(button.enabled)
            button.destroy()
            first.destroy()
            second.destroy()
        }

        function test_buttonWithoutCommandIsEmptyAndDisabled() {
            var button = buttonComponent.createObject(root)
            verify(!button.enabled)
            verify(button.visible)
            compare(button.text, "")
            compare(button.iconSource.toString(), "")
            verify(button.backgroundVisible)
            compare(button.width, 114)
            compare(button.height, 114)
            button.destroy()
        }

        function test_iconByState() {
            var command = countingCommand.createObject(root)
            var button = buttonComponent.createObject(root, { commandObject: command })
            compare(button.iconSource, design.icons.home.enabled)
            command.active = true
            compare(button.iconSource, design.icons.home.active)
            command.active = false
            command.enabled = false
            compare(button.iconSource, design.icons.home.disabled)
            compare(button.textColor, design.colors.backgroundGrey)
            button.destroy()
            command.destroy()
        }

        function test_helpModeShowsTextUnlessIconOnly() {
            var command = countingCommand.createObject(root)
            var plain = buttonComponent.createObject(root, { commandObject: command })
            var iconOnly = buttonComponent.createObject(root, { commandObject: command, iconOnly: true })
            compare(plain.text, "GO\nTO\nPLACE\nNOW")
            verify(!plain.textVisible)
            globalCommands.toggleHelp.active = true
            verify(plain.textVisible)
            verify(!iconOnly.textVisible)
            globalCommands.toggleHelp.active = false
            plain.destroy()
            iconOnly.destroy()
            command.destroy()
        }

        function test_holdToMoveStopsOnceWhenPressIsTakenOver() {
            var move = countingCommand.createObject(root)
            var stop = countingCommand.createObject(root)
            var button = buttonComponent.createObject(root, {
                commandObject: move, commandObject2: stop, executeOnPress: true
            })
            mousePress(button)
            compare(move.runs, 1)
            compare(stop.runs, 0)
            // The press goes to another item (a swiping view takes the grab).
            button.visible = false
            compare(stop.runs, 1)
            mouseRelease(button)
            compare(stop.runs, 1)
            button.destroy()
            move.destroy()
            stop.destroy()
        }

        function test_overlappingPanelsCollapse() {
            var a = panelComponent.createObject(root, { x: 0, y: 0 })
            var b = panelComponent.createObject(root, { x: 50, y: 20 })
            var touching = panelComponent.createObject(root, { x: -100, y: 0 })
            handler.panels = []
            handler.initPanels([a, b, touching, root])
            compare(handler.panels.length, 3)
            b.expanded = true
            touching.expanded = true
            tryCompare(b, "width", 100)
            tryCompare(touching, "width", 100)
            verify(b.expanded)
            a.expanded = true
            tryCompare(a, "width", 100)
            // a overlaps b; the panel that only touches its edge stays open.
            tryCompare(b, "expanded", false)
            verify(touching.expanded)
            verify(a.expanded)
            a.destroy()
            b.destroy()
            touching.destroy()
        }

        // The second panel is opened while the first still slides open: the first's opening
        // ends first and closes the second, which never ends its own opening.
        function test_panelOpenedLaterClosesWhenTheFirstEnds() {
            var a = panelComponent.createObject(root, { x: 0, y: 0 })
            var b = panelComponent.createObject(root, { x: 50, y: 20 })
            var ended = []
            a.panelExpanded.connect(function (panel) { ended.push("a") })
            b.panelExpanded.connect(function (panel) { ended.push("b") })
            handler.panels = []
            handler.initPanels([a, b])
            a.expanded = true
            b.expanded = true
            tryCompare(a, "width", 100)
            tryCompare(b, "expanded", false)
            verify(a.expanded)
            tryCompare(b, "width", 10)
            compare(ended, ["a"])
            a.destroy()
            b.destroy()
        }
    }
}
