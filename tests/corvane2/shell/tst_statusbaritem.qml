import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import velk.design 1.0
import velk.statusbar 1.0

// The status bar over the real page stack and screen manager, as the main window holds them:
// what it shows of the current screen, its logo and distance counter buttons, and its full-screen
// look.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FormatHelper { id: formatHelper }
    PageStack { id: pageStack; y: 97; width: 1254; height: 690 }
    ScreenManager { id: screenManager }
    StatusBar {
        id: statusBar
        y: -3
        anchors.left: parent.left
        anchors.right: parent.right
    }
    // The caption as a plain text of the caption's font.
    Text {
        id: plainCaption
        visible: false
        textFormat: Text.PlainText
        font: statusBar.captionText.font
        text: statusBar.captionText.text
    }
    SignalSpy { id: countersTapped; target: statusBar; signalName: "distanceCountersClicked" }

    TestCase {
        name: "StatusBarItem"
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
            statusBar.velkIpressumButtomVisible = false
            statusBar.distancePopupButtonEnabled = false
            statusBar.isFullScreenMode = false
            countersTapped.clear()
        }
        function keys() {
            return pageStack._stack.map(function(item) { return item._key })
        }

        function test_captionShowsTheScreensCaptionAsTyped_data() {
            return [
                { tag: "plain", caption: "Plain caption" },
                { tag: "markup characters", caption: "Pipe <b>A</b> & <i>B</i>" }
            ]
        }
        function test_captionShowsTheScreensCaptionAsTyped(data) {
            screenManager.show("Test::Plain", { caption: data.caption })
            compare(statusBar.captionText.text, data.caption)
            // Every character is drawn: as wide as the plain text of it.
            tryVerify(function() { return plainCaption.contentWidth > 0 })
            fuzzyCompare(statusBar.captionText.contentWidth, plainCaption.contentWidth, 1)
        }

        function test_noProjectAndNoInspection() {
            compare(statusBar.projectText.text, "No project loaded")
            compare(statusBar.structureText.text, "No inspection selected")
        }

        function test_logoOpensAndClosesTheLegalInformation() {
            // Not a button while the flag is off.
            verify(!statusBar.logoTouchArea.enabled)
            mouseClick(statusBar.logoButtonBackground)
            compare(keys(), ["Screens::InspectionScreen"])
            statusBar.velkIpressumButtomVisible = true
            verify(statusBar.logoTouchArea.visible)
            mouseClick(statusBar.logoTouchArea)
            compare(keys(), ["Screens::InspectionScreen", "Impressum::VelkImpressumScreen"])
            mouseClick(statusBar.logoTouchArea)
            compare(keys(), ["Screens::InspectionScreen"])
        }

        function test_distanceCountersTapOnlyWhileEnabled() {
            mouseClick(statusBar, statusBar.width - 70, 40)
            compare(countersTapped.count, 0)
            verify(!statusBar.distanceBackground.visible)
            statusBar.distancePopupButtonEnabled = true
            verify(statusBar.distanceBackground.visible)
            mouseClick(statusBar, statusBar.width - 70, 40)
            compare(countersTapped.count, 1)
        }

        function test_fullScreenKeepsLogoStatusAndCounters() {
            statusBar.isFullScreenMode = true
            tryCompare(statusBar.leftColumn, "opacity", 0)
            tryCompare(statusBar.rightColumn, "opacity", 0)
            tryCompare(statusBar.clock, "opacity", 0)
            tryCompare(statusBar.backgroundNormal, "opacity", 0)
            tryCompare(statusBar.backgroundFullScreen, "opacity", 1)
            compare(statusBar.logo.opacity, 1)
            compare(statusBar.recordingIcon.opacity, 1)
            compare(statusBar.overallDistanceText.opacity, 1)
            statusBar.isFullScreenMode = false
            tryCompare(statusBar.leftColumn, "opacity", 1)
            tryCompare(statusBar.backgroundFullScreen, "opacity", 0)
        }
    }
}
