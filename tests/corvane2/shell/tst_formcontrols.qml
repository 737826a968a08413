import QtQuick 2.15
import QtTest 1.15
import velk.controls 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/velk/controls/FormControlsLogic.js" as Logic

// The form and information controls and the zoomable video holder, by mouse on their items.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    Component { id: sliderComponent; Slider { width: 120; height: 400 } }
    Component {
        id: simpleButtonComponent
        Rectangle {
            property alias button: inner
            width: 200
            height: 100
            SimpleButton { id: inner }
        }
    }
    Component { id: checkBoxComponent; DialogCheckBox { width: 300; caption: "Keep" } }
    Component { id: labelComponent; DialogLabel { width: 300; text: "Length" } }
    Component { id: inputComponent; DialogTextInput { width: 300; height: 50 } }
    Component { id: progressComponent; InfoBoxProgressBar { width: 500; height: 20 } }
    Component { id: stepComponent; InfoBoxStepProgressBar { width: 400; height: 40; steps: 4 } }
    Component {
        id: editComponent
        Item {
            property int taps: 0
            anchors.fill: parent
            MouseArea { anchors.fill: parent; onClicked: parent.taps += 1 }
            EditScreen { }
        }
    }
    Component {
        id: zoomComponent
        Item {
            property alias flick: flick
            width: 800
            height: 600
            z: 3
            FlickableZoom {
                id: flick
                width: 400
                height: 300
                Rectangle { width: 400; height: 300; color: "black" }
            }
        }
    }

    TestCase {
        name: "FormControls"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_sliderValueText_data() {
            return [
                { tag: "zero", value: 0, digits: 1, suffix: "", text: "0.0" },
                { tag: "rounds to zero", value: 0.04, digits: 1, suffix: "", text: "0.0" },
                { tag: "negative rounds to zero", value: -0.04, digits: 1, suffix: "", text: "0.0" },
                { tag: "positive", value: 5, digits: 1, suffix: "", text: "+5.0" },
                { tag: "percent", value: 40, digits: 0, suffix: " %", text: "+40 %" },
                { tag: "negative", value: -2.25, digits: 1, suffix: "", text: "-2.3" }
            ]
        }
        function test_sliderValueText(data) {
            compare(Logic.sliderValueText(data.value, data.digits, data.suffix), data.text)
            var slider = createTemporaryObject(sliderComponent, root, {
                minimumValue: -100, maximumValue: 100, value: data.value,
                extendedValueDigits: data.digits, extendedValueBoxText: data.suffix })
            compare(find(slider, "valueBox").label.text, data.text)
        }

        function test_sliderModifierAndRed() {
            var slider = createTemporaryObject(sliderComponent, root, {
                minimumValue: 0, maximumValue: 100, value: 10,
                valueModifier: function(v) { return v * 2 } })
            compare(slider.modValue, 20)
            compare(slider.valueText, "+20.0")
            slider.redValue = true
            verify(Qt.colorEqual(find(slider, "valueBox").label.color, "red"))
        }

        function test_verticalSliderSecondBoxWhileHeld() {
            var slider = createTemporaryObject(sliderComponent, root, {
                minimumValue: 0, maximumValue: 100, value: 50 })
            var held = find(slider, "valueBoxHeld")
            verify(!held.visible)
            var handle = find(slider, "sliderHandle")
            mousePress(handle, handle.width / 2, handle.height / 2)
            verify(slider.isSliderPressed)
            verify(held.visible)
            mouseRelease(handle, handle.width / 2, handle.height / 2)
            verify(!held.visible)
            // A horizontal slider has one box only.
            slider.orientation = Qt.Horizontal
            mousePress(handle, handle.width / 2, handle.height / 2)
            verify(!held.visible)
            mouseRelease(handle, handle.width / 2, handle.height / 2)
        }

        function test_simpleButtonPressColours_data() {
            return [
                { tag: "clear grey region", region: design.colors.backgroundClearGrey,
                  rect: design.colors.green, text: "black" },
                { tag: "white region", region: design.colors.white,
                  rect: design.colors.backgroundClearGrey, text: design.colors.green }
            ]
        }
        function test_simpleButtonPressColours(data) {
            var holder = createTemporaryObject(simpleButtonComponent, root)
            var runs = 0
            holder.button.surroundRegionColor = data.region
            holder.button.runfunction = function() { runs += 1 }
            mousePress(holder.button)
            verify(Qt.colorEqual(holder.button.btnRect.color, data.rect))
            verify(Qt.colorEqual(holder.button.btnText.color, data.text))
            mouseRelease(holder.button)
            compare(runs, 1)
            verify(!Qt.colorEqual(holder.button.btnText.color, design.colors.green))
        }

        function test_checkBox_data() {
            return [
                { tag: "toggles", auto: true, checked: true },
                { tag: "reports only", auto: false, checked: false }
            ]
        }
        function test_checkBox(data) {
            var box = createTemporaryObject(checkBoxComponent, root, { autoToggleChecked: data.auto })
            var clicks = 0
            box.clicked.connect(function() { clicks += 1 })
            verify(!find(box, "checkmark").visible)
            mouseClick(box)
            compare(clicks, 1)
            compare(box.checked, data.checked)
            compare(find(box, "checkmark").visible, data.checked)
        }

        // A caption longer than its row shows whole in a smaller font; a short one keeps its size.
        function test_longLabelFitsItsRow() {
            var label = createTemporaryObject(labelComponent, root,
                                              { text: "Select value to be linked with legend item",
                                                height: 50 })
            var shortLabel = createTemporaryObject(labelComponent, root, { height: 50 })
            var caption = label.children[0]
            var shortCaption = shortLabel.children[0]
            waitForRendering(label)
            verify(!caption.truncated)
            verify(caption.contentHeight <= label.height)
            verify(caption.fontInfo.pointSize < shortCaption.fontInfo.pointSize)
            verify(!shortCaption.truncated)
        }

        function test_labelAndInputWithUnit() {
            var label = createTemporaryObject(labelComponent, root, { unit: "mm" })
            compare(label.shownText, "Length [mm]")
            var plain = createTemporaryObject(inputComponent, root)
            var withUnit = createTemporaryObject(inputComponent, root, { unit: "mm" })
            var unitText = find(withUnit, "unitText")
            verify(unitText)
            compare(plain.inputField.width - withUnit.inputField.width,
                    unitText.width + 5 + design.screens.text.leftPadding)
        }

        function test_progressBar_data() {
            return [
                { tag: "over the maximum", value: 150, share: 1, text: "150%" },
                { tag: "below the minimum", value: -20, share: 0.2, text: "-20%" },
                { tag: "half", value: 50, share: 0.5, text: "50%" }
            ]
        }
        function test_progressBar(data) {
            var bar = createTemporaryObject(progressComponent, root, { value: data.value })
            fuzzyCompare(find(bar, "progressFill").width, 500 * data.share, 0.01)
            compare(find(bar, "progressText").text, data.text)
        }

        function test_progressBarWithEmptyRange() {
            var bar = createTemporaryObject(progressComponent, root, { minValue: 5, maxValue: 5, value: 5 })
            verify(!find(bar, "progressFill").visible)
            compare(bar.fraction, 0)
        }

        function test_stepBar() {
            var bar = createTemporaryObject(stepComponent, root)
            var filled = function() {
                return [0, 1, 2, 3].map(function(i) { return find(bar, "step" + i).filled })
            }
            compare(filled(), [true, false, false, false])
            mouseClick(find(bar, "step2"))
            compare(bar.currentStep, 2)
            compare(filled(), [true, true, true, false])
        }

        function test_editScreenSwallowsTaps() {
            var holder = createTemporaryObject(editComponent, root)
            mouseClick(holder, 10, 10)
            compare(holder.taps, 0)
        }

        // Zoomed in, the picture grows and pans within its bounds; a double tap shows it whole
        // and puts the holder's parent back behind the screens.
        function test_flickableZoom() {
            var holder = createTemporaryObject(zoomComponent, root)
            var flick = holder.flick
            verify(!flick.interactive)
            compare(flick.contentWidth, 400)
            flick.digitalZoomFactor = 2
            compare(flick.contentWidth, 800)
            compare(flick.contentHeight, 600)
            verify(flick.interactive)
            mouseDrag(flick, 300, 250, -150, -120)
            tryVerify(function() { return !flick.moving }, 3000)
            verify(flick.contentX > 50 && flick.contentX <= 400, "contentX " + flick.contentX)
            verify(flick.contentY > 50 && flick.contentY <= 300, "contentY " + flick.contentY)
            // Far beyond the edge: stops there.
            mouseDrag(flick, 50, 50, 390, 290)
            tryVerify(function() { return !flick.moving }, 3000)
            compare(flick.contentX, 0)
            compare(flick.contentY, 0)
            mouseDoubleClickSequence(flick, 200, 150)
            compare(flick.digitalZoomFactor, 1)
            compare(holder.z, -1)
            compare(flick.contentWidth, 400)
        }
    }
}
