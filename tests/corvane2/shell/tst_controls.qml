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
        property QtObject toggleHelp: QtObject {
            property bool active: false
            property string text: "Help"
        }
        property var goToHome: null
        property var toggleDashboardMenu: null
        property var goBack: null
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

    Component {
        id: commandPanelComponent
        CommandPanelBase {
            property alias child: childItem
            Rectangle { id: childItem; anchors.fill: parent; color: "white" }
        }
    }

    Component {
        id: pageViewComponent
        ListView { }
    }

    Component {
        id: directedPanelComponent
        SlidingPanel {
            x: 200
            y: 300
            width: 20
            height: 30
            fullWidth: 120
            fullHeight: 90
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

        // What a screen declares in the panel lies between the columns, which stay in front.
        function test_contentLiesBetweenTheColumns() {
            var panel = commandPanelComponent.createObject(root)
            var cell = panel.rasterWidth
            compare(cell, 114)
            compare(panel.child.parent, panel.content)
            var content = panel.content.mapToItem(panel, 0, 0)
            compare(content.x, panel.leftPanel.x + panel.leftPanel.width)
            compare(content.x, cell)
            compare(content.y, 0)
            compare(panel.content.width, panel.rightPanel.x - content.x)
            compare(panel.content.width, root.width - 2 * cell)
            compare(panel.content.height, panel.height)
            var child = panel.child.mapToItem(panel, 0, 0)
            compare(child.x, cell)
            compare(panel.child.width, root.width - 2 * cell)
            verify(panel.leftPanel.z > panel.content.z)
            verify(panel.rightPanel.z > panel.content.z)
            panel.destroy()
        }

        function test_slideButtonsOnlyWithAPageView() {
            var panel = commandPanelComponent.createObject(root)
            verify(!panel.slideRightButton.visible)
            verify(!panel.slideLeftButton.visible)
            // Help keeps the last row while the slide buttons take no place.
            compare(panel.helpButton.mapToItem(panel.rightPanel, 0, 0).y, 5 * panel.rasterWidth)
            var view = pageViewComponent.createObject(root)
            panel.sliderButtonsPageView = view
            verify(panel.slideRightButton.visible)
            verify(panel.slideLeftButton.visible)
            // The column lays its buttons out again before the next frame.
            tryCompare(panel.slideRightButton, "y", 2 * panel.rasterWidth)
            tryCompare(panel.backButton, "y", 4 * panel.rasterWidth)
            compare(panel.helpButton.mapToItem(panel.rightPanel, 0, 0).y, 5 * panel.rasterWidth)
            compare(panel.menuBarBackground.width, panel.rasterWidth + 13)
            panel.destroy()
            view.destroy()
        }

        function test_visibilityAndIconFollowTheCommands() {
            var first = countingCommand.createObject(root)
            var second = countingCommand.createObject(root, { icon: design.icons.help })
            var button = buttonComponent.createObject(root, { alwaysVisible: false })
            verify(!button.visible)
            button.commandObject = first
            verify(button.visible)
            first.available = false
            verify(!button.visible)
            button.alwaysVisible = true
            verify(button.visible)
            button.commandObject2 = second
            compare(button.iconSource, design.icons.home.enabled)
            button.prefer2ndIcon = true
            compare(button.iconSource, design.icons.help.enabled)
            button.destroy()
            first.destroy()
            second.destroy()
        }

        // A tap runs the first command and takes the focus; a hold runs the second only.
        function test_tapAndHoldRunTheirCommands() {
            var first = countingCommand.createObject(root)
            var second = countingCommand.createObject(root)
            var button = buttonComponent.createObject(root, {
                commandObject: first, commandObject2: second
            })
            mouseClick(button)
            compare(first.runs, 1)
            verify(button.activeFocus)
            mousePress(button)
            tryCompare(second, "runs", 1)
            mouseRelease(button)
            compare(first.runs, 1)
            button.destroy()
            first.destroy()
            second.destroy()
        }

        function test_slidingPanelOpensInItsDirection_data() {
            return [
                { tag: "right", orientation: Qt.Horizontal, direction: Qt.LeftToRight,
                  open: [200, 300, 120, 30] },
                { tag: "left", orientation: Qt.Horizontal, direction: Qt.RightToLeft,
                  open: [80, 300, 120, 30] },
                { tag: "up from its bottom", orientation: Qt.Vertical, direction: Qt.LeftToRight,
                  open: [200, 300, 20, 90] },
                { tag: "up by its height", orientation: Qt.Vertical, direction: Qt.RightToLeft,
                  open: [200, 210, 20, 90] }
            ]
        }

        function test_slidingPanelOpensInItsDirection(data) {
            var panel = directedPanelComponent.createObject(root, {
                orientation: data.orientation, layoutDirection: data.direction
            })
            var ended = 0
            panel.panelExpanded.connect(function (which) {
                compare(which, panel)
                ended += 1
            })
            verify(!panel.visible)
            panel.expanded = true
            verify(panel.visible)
            tryCompare(panel, "width", data.open[2])
            tryCompare(panel, "height", data.open[3])
            tryCompare(panel, "x", data.open[0])
            tryCompare(panel, "y", data.open[1])
            tryVerify(function () { return ended === 1 })
            panel.expanded = false
            verify(!panel.visible)
            tryCompare(panel, "width", 20)
            tryCompare(panel, "height", 30)
            tryCompare(panel, "x", 200)
            tryCompare(panel, "y", 300)
            compare(ended, 1)
            panel.destroy()
        }

        function test_overlappingPanelsCollapse() {
            var a = panelComponent.createObject(root, { x: 0, y: 0 })
            var b = panelComponent.createObject(root, { x: 50, y: 20 })
            var c = panelComponent.createObject(root, { x: 0, y: -45 })
            var touching = panelComponent.createObject(root, { x: -100, y: 0 })
            handler.panels = []
            handler.initPanels([a, b, c, touching, root])
            compare(handler.panels.length, 4)
            b.expanded = true
            c.expanded = true
            touching.expanded = true
            tryCompare(b, "width", 100)
            tryCompare(c, "width", 100)
            tryCompare(touching, "width", 100)
            verify(b.expanded)
            verify(c.expanded)
            a.expanded = true
            tryCompare(a, "width", 100)
            // a overlaps both b and c; the panel that only touches its edge stays open.
            tryCompare(b, "expanded", false)
            tryCompare(c, "expanded", false)
            verify(touching.expanded)
            verify(a.expanded)
            a.destroy()
            b.destroy()
            c.destroy()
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
