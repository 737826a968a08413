import QtQuick 2.15
import QtTest 1.15
import controls 1.0 as StandardControls
import forms 1.0 as Forms
import velk.design 1.0

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    Component {
        id: progressComponent
        StandardControls.ProgressBar { width: 240 }
    }
    Component {
        id: tabComponent
        StandardControls.TabControl { width: 600 }
    }
    Component {
        id: checkComponent
        StandardControls.CheckBox { width: 300; caption: "Check" }
    }
    Component {
        id: dragComponent
        Item {
            property alias handle: handle
            property alias target: target
            width: 600
            height: 200
            Rectangle { id: target; width: 100; height: 100 }
            StandardControls.VerticalItemDrag {
                id: handle
                x: 500
                width: 60
                height: 200
                minimumDragX: 0
                maximumDragX: 400
                dragTarget: target
            }
        }
    }
    Component {
        id: waitingComponent
        StandardControls.WaitingBox { }
    }

    Component {
        id: wheelComponent
        StandardControls.WaitingAnimation { width: 200; height: 200 }
    }
    Component {
        id: inputComponent
        StandardControls.TextInput { width: 300; height: 50 }
    }
    Component {
        id: scrollComponent
        StandardControls.ScrollBar { height: 200 }
    }
    Component {
        id: keyComponent
        Rectangle {
            property alias key: key
            width: 230
            height: 203
            Forms.ThumbnailKeyOverlay { id: key }
        }
    }
    // The value field inside a delegate of a list whose rows carry the value and its validity.
    Component {
        id: valueListComponent
        ListView {
            width: 400
            height: 120
            model: ListModel {
                ListElement { modelData_InputValue: ""; modelData_InputValid: false }
            }
            delegate: Item {
                width: 400
                height: 60
                Forms.Text { objectName: "valueField" }
            }
        }
    }

    SignalSpy { id: tabSpy; signalName: "tabChanged" }
    SignalSpy { id: clickSpy; signalName: "clicked" }

    TestCase {
        name: "BasicControls"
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

        function test_progressBar_data() {
            return [
                { tag: "half", value: 50, barReady: "", text: "50%", fraction: 0.5 },
                { tag: "above maximum", value: 150, barReady: "", text: "150%", fraction: 1 },
                { tag: "below minimum", value: -20, barReady: "", text: "-20%", fraction: 0.2 },
                { tag: "ready at maximum", value: 100, barReady: "Done", text: "Done", fraction: 1 },
                { tag: "ready below maximum", value: 99, barReady: "Done", text: "99%", fraction: 0.99 }
            ]
        }
        function test_progressBar(data) {
            var bar = createTemporaryObject(progressComponent, root,
                                            { value: data.value, barReady: data.barReady })
            compare(findChild(bar, "valueText").text, data.text)
            // The filled bar is inset by the 20 pixel border on both sides.
            fuzzyCompare(findChild(bar, "valueBar").width, data.fraction * 200, 0.001)
        }

        // The fill in the design's 30 pixel bar: inset from the left like its frame, as wide as the
        // progress, high enough to be seen and inside the frame.
        function test_progressBarFillIsSeen_data() {
            return [
                { tag: "0%", value: 0, width: 0 },
                { tag: "50%", value: 50, width: 100 },
                { tag: "100%", value: 100, width: 200 }
            ]
        }
        function test_progressBarFillIsSeen(data) {
            var bar = createTemporaryObject(progressComponent, root, { value: data.value })
            compare(bar.height, 30)
            var fill = findChild(bar, "valueBar")
            var frame = findChild(bar, "valueFrame")
            verify(fill.visible)
            compare(fill.x, 20)
            fuzzyCompare(fill.width, data.width, 0.001)
            verify(fill.height >= 10, "fill height " + fill.height)
            verify(fill.y > frame.y && fill.y + fill.height < frame.y + frame.height,
                   "fill " + fill.y + "+" + fill.height + " in frame " + frame.y + "+" + frame.height)
            verify(fill.x > frame.x && fill.x + 200 < frame.x + frame.width)
            compare(fill.color, bar.progressColor)
        }

        function test_progressBarEmptyRange() {
            var bar = createTemporaryObject(progressComponent, root,
                                            { minValue: 10, maxValue: 10, value: 10 })
            compare(findChild(bar, "valueBar").width, 0)
        }

        function test_tabControlSkipsHiddenEntries() {
            var tabs = createTemporaryObject(tabComponent, root, {
                model: ["One", { text: "Two", visible: false }, { text: "Three", visible: true }],
                currentIndex: 0
            })
            tabSpy.target = tabs
            tabSpy.clear()
            compare(tabs.getVisibleTabCount(), 2)
            var first = findChild(tabs, "tab0")
            var hidden = findChild(tabs, "tab1")
            var third = findChild(tabs, "tab2")
            compare(hidden.width, 0)
            compare(first.width, 300)
            compare(third.width, 300)
            compare(third.text, "Three")
            mouseClick(third)
            compare(tabs.currentIndex, 2)
            compare(tabSpy.count, 1)
            verify(third.checked)
            // The current tab again: no change signal, but it takes the focus.
            mouseClick(third)
            compare(tabSpy.count, 1)
            verify(third.activeFocus)
        }

        // A gradient put into the design's slot of a state replaces that state's colour.
        function test_tabGradientFromTheDesign() {
            var tabs = createTemporaryObject(tabComponent, root,
                                             { model: ["One", "Two"], currentIndex: 0 })
            var checked = findChild(tabs, "tab0")
            var other = findChild(tabs, "tab1")
            verify(!other.gradient)
            var slots = design.controls.tabControl.button.backgroundGradient
            var fade = createTemporaryQmlObject(
                        "import QtQuick 2.15; Gradient { GradientStop { position: 0; color: 'red' } }",
                        root)
            slots.normal = fade
            compare(other.gradient, fade)
            verify(!checked.gradient)
            slots.normal = null
            verify(!other.gradient)
        }

        function test_tabControlWithoutModel() {
            var tabs = createTemporaryObject(tabComponent, root)
            compare(tabs.getVisibleTabCount(), 0)
        }

        function test_checkBox_data() {
            return [
                { tag: "toggling", autoToggle: true, checkedAfter: true },
                { tag: "not toggling", autoToggle: false, checkedAfter: false }
            ]
        }
        function test_checkBox(data) {
            var box = createTemporaryObject(checkComponent, root,
                                            { autoToggleChecked: data.autoToggle })
            clickSpy.target = box
            clickSpy.clear()
            mouseClick(box)
            compare(clickSpy.count, 1)
            compare(box.checked, data.checkedAfter)
            compare(findChild(box, "checkmark").visible, data.checkedAfter)
        }

        // The box at the drawing's own size, the caption beside it; the images of each state.
        function test_checkBoxLayoutAndStates() {
            var box = createTemporaryObject(checkComponent, root, { checked: true })
            var style = design.controls.checkBox
            var background = findChild(box, "checkBackground")
            var mark = findChild(box, "checkmark")
            var caption = findChild(box, "caption")
            compare(box.height, 60)
            tryCompare(background, "status", Image.Ready)
            compare(background.height, 60)
            compare(background.width, background.sourceSize.width)
            compare(background.width, 48)
            compare(caption.x, 48 + style.textMargin)
            compare(background.source, style.checkBackground.normal)
            compare(mark.source, style.checkmark.normal)
            mousePress(box)
            compare(background.source, style.checkBackground.pressed)
            compare(mark.source, style.checkmark.pressed)
            mouseRelease(box)
            box.checked = true
            box.enabled = false
            compare(background.source, style.checkBackground.disabled)
            compare(mark.source, style.checkmark.disabled)
            compare(caption.color, style.textColor.disabled)
            verify(!Qt.colorEqual(caption.color, style.textColor.normal))
        }

        // Twelve degrees a tick, back to the start once the next angle would reach 348: 29
        // positions.
        function test_waitingWheelTurns() {
            var animation = createTemporaryObject(wheelComponent, root)
            var wheel = findChild(animation, "wheel")
            verify(animation.timer.running)
            compare(animation.timer.interval, 80)
            animation.timer.stop()
            wheel.rotation = 0
            var seen = [0]
            for (var tick = 1; tick < 29; ++tick) {
                animation.timer.triggered()
                seen.push(wheel.rotation)
            }
            compare(seen[28], 336)
            animation.timer.triggered()
            compare(wheel.rotation, 0)
            animation.visible = false
            verify(!animation.timer.running)
        }

        function test_waitingWheelSwallowsClicks() {
            var clicked = 0
            var under = createTemporaryQmlObject(
                        "import QtQuick 2.15; MouseArea { width: 200; height: 200 }", root)
            under.clicked.connect(function() { clicked += 1 })
            var animation = createTemporaryObject(wheelComponent, root)
            mouseClick(animation)
            compare(clicked, 0)
            animation.visible = false
            mouseClick(under)
            compare(clicked, 1)
        }

        function test_textInputLeavingAccepts() {
            var input = createTemporaryObject(inputComponent, root)
            var accepted = 0
            input.accepted.connect(function() { accepted += 1 })
            input.forceActiveFocus()
            input.text = "KS 12"
            // Focus goes elsewhere: the field counts as accepted.
            root.forceActiveFocus()
            compare(accepted, 1)
        }

        // Return accepts once (a save or a search must not run twice); leaving straight after it
        // counts again only when the text changed since.
        function test_textInputReturnAcceptsOnce_data() {
            return [
                { tag: "return", typed: "KS", after: "", leave: false, expected: 1 },
                { tag: "return, then leaving", typed: "KS", after: "", leave: true, expected: 1 },
                { tag: "return, typing, leaving", typed: "KS", after: "7", leave: true,
                  expected: 2 },
                { tag: "return on an empty field", typed: "", after: "", leave: false,
                  expected: 1 },
                { tag: "return, leaving, back in and leaving", typed: "KS", after: "", leave: true,
                  again: true, expected: 2 }
            ]
        }

        function test_textInputReturnAcceptsOnce(data) {
            var input = createTemporaryObject(inputComponent, root)
            var accepted = 0
            input.accepted.connect(function() { accepted += 1 })
            input.forceActiveFocus()
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed.charAt(i))
            keyClick(Qt.Key_Return)
            for (var j = 0; j < data.after.length; ++j)
                keyClick(data.after.charAt(j))
            if (data.leave)
                root.forceActiveFocus()
            if (data.again) {
                input.forceActiveFocus()
                root.forceActiveFocus()
            }
            compare(input.text, data.typed + data.after)
            compare(accepted, data.expected)
            // A second Return is a second acceptance.
            input.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(accepted, data.expected + 1)
        }

        function test_scrollBar() {
            var bar = createTemporaryObject(scrollComponent, root,
                                            { position: 0.25, pageSize: 0.5 })
            var scroller = findChild(bar, "scroller")
            compare(bar.width, 10)
            compare(scroller.width, 10)
            compare(scroller.y, 50)
            compare(scroller.height, 100)
            compare(bar.opacity, 0)
            bar.active = true
            tryCompare(bar, "opacity", 1)
            bar.active = false
            tryCompare(bar, "opacity", 0)
        }

        function test_thumbnailKey() {
            var holder = createTemporaryObject(keyComponent, root)
            var key = holder.key
            verify(!key.visible)
            key.text = "KS 12"
            verify(key.visible)
            compare(key.x + key.width, holder.width - 4)
            compare(key.y + key.height, holder.height - 4)
            verify(key.width > 10)
        }

        // Each change of the text goes to the row, which then says whether it holds.
        function test_valueFieldWritesTheRow() {
            var list = createTemporaryObject(valueListComponent, root)
            var field = null
            tryVerify(function() { field = findChild(list.contentItem, "valueField"); return field !== null })
            verify(field.isValid)
            field.textInput.text = "12.5"
            compare(list.model.get(0).modelData_InputValue, "12.5")
            verify(!field.isValid)
            verify(Qt.colorEqual(field.textInput.color, "red"))
            list.model.setProperty(0, "modelData_InputValid", true)
            field.textInput.text = "13"
            verify(field.isValid)
            compare(field.textInput.color, design.misc.observationListItem.textColor.normal)
        }

        function test_slidingHandle_data() {
            return [
                { tag: "halfway shows", releaseAt: 200, state: "StateVisible", x: 400 },
                { tag: "nearer the minimum hides", releaseAt: 150, state: "StateHidden", x: 0 },
                { tag: "nearer the maximum shows", releaseAt: 260, state: "StateVisible", x: 400 }
            ]
        }
        function test_slidingHandle(data) {
            var holder = createTemporaryObject(dragComponent, root)
            var handle = holder.handle
            compare(handle.state, "StateHidden")
            compare(holder.target.x, 0)
            mousePress(handle, 30, 100)
            for (var step = 1; step <= 10; ++step)
                mouseMove(handle, 30 + data.releaseAt * step / 10, 100)
            compare(handle.state, "StateDragging")
            compare(holder.target.x, data.releaseAt)
            mouseRelease(handle, 30 + data.releaseAt, 100)
            compare(handle.state, data.state)
            tryCompare(holder.target, "x", data.x, 5000)
        }

        function test_slidingHandleTapToggles() {
            var holder = createTemporaryObject(dragComponent, root)
            mouseClick(holder.handle)
            compare(holder.handle.state, "StateVisible")
            tryCompare(holder.target, "x", 400, 5000)
            mouseClick(holder.handle)
            compare(holder.handle.state, "StateHidden")
            tryCompare(holder.target, "x", 0, 5000)
        }

        function test_waitingBoxRestoresDefaultsWhenHidden() {
            var box = createTemporaryObject(waitingComponent, root)
            box.textTitle = "Copying"
            box.rotationAnimationEnabled = false
            box.progressValue = 40
            box.cancelButtonEnabled = true
            box.widthBox = 700
            verify(findChild(box, "progressBar").visible)
            verify(!findChild(box, "wheel").visible)
            box.visible = false
            box.visible = true
            compare(box.textTitle, "Waiting ...")
            compare(findChild(box, "title").text, "Waiting ...")
            verify(findChild(box, "wheel").visible)
            verify(!findChild(box, "progressBar").visible)
            verify(!findChild(box, "cancelButton").visible)
            compare(box.progressValue, 0)
            compare(findChild(box, "box").width, 500)
        }

        function test_waitingBoxProgressLine() {
            var box = createTemporaryObject(waitingComponent, root)
            var line = findChild(box, "progressLine")
            verify(!line.visible)
            box.progressValue = 40
            verify(line.visible)
            compare(line.text, "Progress: 40%")
        }

        function test_waitingBoxCancel() {
            var box = createTemporaryObject(waitingComponent, root, { cancelButtonEnabled: true })
            var closed = 0
            box.boxClosed.connect(function() { closed += 1 })
            mouseClick(findChild(box, "cancelButton"))
            compare(closed, 1)
            verify(!box.visible)
        }
    }
}
