import QtQuick 2.15
import QtTest 1.2
import Tavrin.UiMessenger 1.0
import screens.inputscreensbase 1.0 as Screens

// The message box screen: captions, the buttons the message asks for, custom actions, and the
// answer it hands the message when it goes out of sight.
TestCase {
    id: testCase
    name: "MessageBoxScreen"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    Component {
        id: screenComponent
        Screens.MessageBoxScreen { }
    }
    Component {
        id: actionComponent
        UiMessageAction { }
    }

    property var results: []
    property var clicks: []
    property var triggered: []

    function init() {
        screenManager.reset()
        statusBar.velkIpressumButtomVisible = true
        statusBar.distancePopupButtonEnabled = true
        results = []
        clicks = []
        triggered = []
    }

    function message(title, category, level, buttons) {
        var m = UiMessenger.setStandardMessage(title, "Body <b>text</b>", level, buttons,
                                               category, 0x170004)
        m.category = category
        m.finished.connect(function(result) { results = results.concat([result]) })
        m.standardButtonClickt.connect(function(accepted) { clicks = clicks.concat([accepted]) })
        return m
    }

    function withActions(m, texts) {
        var actions = []
        for (var i = 0; i < texts.length; ++i) {
            var action = createTemporaryObject(actionComponent, testCase,
                                               { text: texts[i], data: "data" + i })
            action.triggered.connect(function(data) { triggered = triggered.concat([data]) })
            actions.push(action)
        }
        m.actions = actions
        return m
    }

    function show(m) {
        var screen = createTemporaryObject(screenComponent, testCase,
                                           { uiMessage: m, width: 1280, height: 800 })
        verify(screen)
        screenManager.currentScreen = screen
        screen.visible = true
        waitForRendering(screen)
        return screen
    }

    function item(screen, name) {
        return findChild(screen, name)
    }

    function test_caption_data() {
        return [
            { tag: "atex warning", title: "", category: 2, level: 1, caption: "ATEX WARNING" },
            { tag: "debug alone", title: "", category: 0, level: 4, caption: "DEBUG" },
            { tag: "velk error", title: "", category: 1, level: 0, caption: "Velk ERROR" },
            { tag: "question", title: "", category: 0, level: 2, caption: "Question" },
            { tag: "information", title: "", category: 3, level: 3, caption: "Information" },
            { tag: "other level", title: "", category: 0, level: 9, caption: "Information" },
            { tag: "title wins", title: "Reel", category: 2, level: 0, caption: "Reel" }
        ]
    }

    function test_caption(data) {
        var screen = show(message(data.title, data.category, data.level, UiMessage.ButtonOk))
        compare(screen.caption, data.caption)
        compare(item(screen, "captionText").text, data.caption)
        compare(item(screen, "bodyText").text, "Body <b>text</b>")
        compare(item(screen, "errorCodeText").text, "")
        var kinds = ["error", "warning", "question", "information", "information"]
        compare(item(screen, "captionIcon").kind, data.level < 5 ? kinds[data.level] : "information")
        verify(!screen.cacheable)
        verify(!screen.rememberThisScreen)
        verify(!screen._joystickEnabled)
    }

    function test_buttons_data() {
        return [
            { tag: "none", buttons: 0, shown: [] },
            { tag: "ok", buttons: UiMessage.ButtonOk, shown: ["okButton"] },
            { tag: "yes and no", buttons: 12, shown: ["yesButton", "noButton"] },
            { tag: "cancel", buttons: UiMessage.ButtonCancle, shown: ["cancelButton"] },
            { tag: "ok and cancel", buttons: 3, shown: ["okButton", "cancelButton"] }
        ]
    }

    function test_buttons(data) {
        var screen = show(message("T", 0, 3, data.buttons))
        var all = ["okButton", "yesButton", "noButton", "cancelButton"]
        for (var i = 0; i < all.length; ++i)
            compare(item(screen, all[i]).visible, data.shown.indexOf(all[i]) >= 0, all[i])
        var panel = screen.children[1]
        verify(!panel.homeButton.visible)
        verify(!panel.menuButton.visible)
        verify(!panel.backButton.visible)
        verify(!statusBar.velkIpressumButtomVisible)
        verify(!statusBar.distancePopupButtonEnabled)
    }

    function test_answer_data() {
        return [
            { tag: "ok", buttons: UiMessage.ButtonOk, press: "okButton", clicks: [true], result: 1 },
            { tag: "yes", buttons: 12, press: "yesButton", clicks: [true], result: 1 },
            { tag: "no", buttons: 12, press: "noButton", clicks: [false], result: 2 },
            { tag: "cancel", buttons: 2, press: "cancelButton", clicks: [false], result: 2 },
            { tag: "closed otherwise", buttons: 1, press: "", clicks: [], result: 0 }
        ]
    }

    function test_answer(data) {
        var screen = show(message("T", 0, 2, data.buttons))
        if (data.press !== "")
            mouseClick(item(screen, data.press))
        else
            screenManager.close(true)
        compare(screenManager.closes, 1)
        compare(clicks, data.clicks)
        compare(results, [data.result])
        // Hiding it again changes nothing.
        screen.visible = true
        screen.visible = false
        compare(results, [data.result])
    }

    function test_customActions() {
        var m = withActions(message("Cutter", 0, 2, UiMessage.ButtonNoButtons), ["Left", "Right"])
        var screen = show(m)
        compare(item(screen, "actionButton0").text, "Left")
        compare(item(screen, "actionButton1").text, "Right")
        verify(item(screen, "actionButton2") === null)
        waitForItemPolished(item(screen, "actionColumn"))
        mouseClick(item(screen, "actionButton1"))
        compare(screenManager.closes, 1)
        compare(triggered, ["data1"])
        compare(results, [3])
        compare(clicks, [])
    }

    function test_customActionsBesideStandardButtons() {
        var m = withActions(message("T", 0, 2, UiMessage.ButtonOk), ["Retry"])
        var screen = show(m)
        verify(item(screen, "okButton").visible)
        mouseClick(item(screen, "okButton"))
        // A message with actions always ends as answered by an action.
        compare(results, [3])
        compare(clicks, [])
        compare(triggered, [])
    }

    function test_bodyText_data() {
        return [
            { tag: "rich text as it is", body: "<h1>Pressure</h1><p>low", shown: "<h1>Pressure</h1><p>low" },
            { tag: "plain lines kept", body: "Update?\n\n New version: 2.16.0",
              shown: "Update?<br><br> New version: 2.16.0" },
            { tag: "plain characters kept", body: "a < b & c > d", shown: "a &lt; b &amp; c &gt; d" }
        ]
    }
    function test_bodyText(data) {
        var m = message("T", 0, 3, UiMessage.ButtonOk)
        m.body = data.body
        var screen = show(m)
        compare(item(screen, "bodyText").text, data.shown)
    }

    // Caption and body are shown whole: a caption that would run past the box takes a second
    // line and a smaller font, a body longer than the box scrolls to its end.
    function test_textShownWhole_data() {
        var longBody = ""
        for (var i = 0; i < 40; ++i)
            longBody += "Line " + i + " of a long explanation of what went wrong. "
        return [
            { tag: "question caption", title: "Participant not in address book", body: "Short" },
            { tag: "long caption", title: "The project could not be exported to the USB drive in full",
              body: "Short" },
            { tag: "long body", title: "T", body: longBody }
        ]
    }
    function test_textShownWhole(data) {
        var m = message(data.title, 0, 2, UiMessage.ButtonYes | UiMessage.ButtonNo)
        m.body = data.body
        var screen = show(m)
        var caption = item(screen, "captionText")
        verify(!caption.truncated, "caption cut: " + caption.text)
        verify(caption.contentWidth <= caption.width + 1)
        verify(caption.contentHeight <= caption.height + 1)
        var body = item(screen, "bodyText")
        verify(!body.truncated)
        var flickable = item(screen, "bodyFlickable")
        compare(flickable.contentHeight, body.height)
        verify(body.height >= body.contentHeight)
        if (flickable.contentHeight > flickable.height) {
            verify(flickable.interactive)
            verify(item(screen, "bodyScrollBar").visible)
            // Its end can be reached.
            flickable.contentY = flickable.contentHeight - flickable.height
            verify(!flickable.atYBeginning)
            verify(flickable.atYEnd)
        }
    }
}
