import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import velk.commands 1.0
import velk.design 1.0

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    PageStack { id: pageStack; anchors.fill: parent }
    ScreenManager { id: screenManager }
    GoToHome { id: goToHome }
    GoBack { id: goBack }
    ToggleDashboardMenu { id: toggleMenu }
    MoveToNextPage { id: nextPage }
    OpenLanguageSettingsScreen { id: openLanguage }
    MoveToPreviousPage { id: previousPage }
    ListView {
        id: pages
        width: 200
        height: 50
        orientation: ListView.Horizontal
        model: 0
        delegate: Item { width: pages.width; height: pages.height }
    }

    TestCase {
        name: "ScreenManager"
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
        }

        function keys() {
            return pageStack._stack.map(function(item) { return item._key })
        }

        function test_showRunsTheLifeCycleAndLeavesTheScreenBelow() {
            var home = pageStack.top()
            var screen = screenManager.show("Test::Plain", { argument: "first" })
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            compare(screen.calls, ["init", "enter", "shown"])
            compare(screen.argument, "first")
            verify(screen.visible)
            verify(!home.visible)
            compare(home.calls.slice(-1), ["leave"])
            compare(screenManager.currentItemName(), "Test::Plain")
            compare(screenManager.previousItemName(), "Screens::InspectionScreen")

            screenManager.close()
            compare(keys(), ["Screens::InspectionScreen"])
            compare(screen.calls.slice(-2), ["leave", "deinit"])
            // The screen below is entered again, without init and shown.
            compare(home.calls.slice(-1), ["enter"])
            verify(home.visible)

            // A cached screen comes back with renewed arguments and result.
            screen.result = 5
            var again = screenManager.show("Test::Plain", { argument: "second" })
            compare(again, screen)
            compare(again.argument, "second")
            compare(again.result, undefined)
        }

        function test_closeRefusedOnHomeAndOnLockedScreen() {
            ignoreWarning(/ScreenManager - cannot close current screen: .*/)
            screenManager.close()
            compare(keys(), ["Screens::InspectionScreen"])
            screenManager.show("Test::Locked", {})
            ignoreWarning(/ScreenManager - cannot close current screen: .*/)
            screenManager.close()
            compare(keys(), ["Screens::InspectionScreen", "Test::Locked"])
        }

        function test_screensWaitBehindMessageBox() {
            screenManager.show("Test::Plain", {})
            screenManager.show("Test::Third", {})
            var answers = []
            MessageBox.question("Go on?", "Question", function(result) { answers.push(result) })
            compare(keys().slice(-1), ["MessageBox"])

            compare(screenManager.show("Test::Second", {}), undefined)
            screenManager.close()
            screenManager.close()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain", "Test::Third", "MessageBox"])
            compare(screenManager._postponedCloseScreen, 2)

            pageStack.top().answer()
            // The two closes ran after the answer, then the waiting screen opened.
            compare(keys(), ["Screens::InspectionScreen", "Test::Second"])
            compare(screenManager._postponedCloseScreen, 0)
            compare(screenManager._postponedScreensQueue.length, 0)
        }

        // A close counted behind a box that no screen waited behind ends with the answer: it
        // must not close a screen at the answer of a later box.
        function test_closesBehindAnAnsweredBoxEndWithIt() {
            screenManager.show("Test::Plain", {})
            screenManager.show("Test::Second", {})
            MessageBox.info("Wait", "Info")
            screenManager.close()
            pageStack.top().answer()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain", "Test::Second"])
            compare(screenManager._postponedCloseScreen, 0)

            MessageBox.info("Wait again", "Info")
            compare(screenManager.show("Test::Third", {}), undefined)
            pageStack.top().answer()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain", "Test::Second",
                             "Test::Third"])
        }

        // A screen that closes itself goes wherever it lies: from under a message box that came
        // meanwhile the box stays on top, and the caller hears the result; on top it closes as
        // close() does. Home and a screen off the stack stay as they are.
        function test_closeScreenClosesThatScreenOnly() {
            var results = []
            var plain = screenManager.show("Test::Plain", {
                screenCallback: function(result) { results.push(result) } })
            plain.result = 7
            MessageBox.info("Meanwhile", "Info")
            var box = pageStack.top()
            screenManager.closeScreen(plain)
            compare(keys(), ["Screens::InspectionScreen", "MessageBox"])
            compare(plain.calls.slice(-2), ["leave", "deinit"])
            verify(!plain.visible)
            compare(results, [7])
            compare(pageStack.top(), box)
            box.answer()
            compare(keys(), ["Screens::InspectionScreen"])
            verify(pageStack.top().visible)

            var second = screenManager.show("Test::Second", {})
            screenManager.closeScreen(second)
            compare(keys(), ["Screens::InspectionScreen"])
            compare(pageStack.top().calls.slice(-1), ["enter"])
            screenManager.closeScreen(second)
            compare(keys(), ["Screens::InspectionScreen"])
            screenManager.show("Test::Plain", {})
            ignoreWarning(/ScreenManager - cannot close screen: .*/)
            screenManager.closeScreen(pageStack.get(0))
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
        }

        // The answer reaches the caller through the UI message's own end.
        function test_questionCallbackGetsTheAnswer_data() {
            return [
                { tag: "yes", answer: MessageBox.Action.Yes },
                { tag: "no", answer: MessageBox.Action.No }
            ]
        }
        function test_questionCallbackGetsTheAnswer(data) {
            var answers = []
            MessageBox.question("Go on?", "Question", function(result) { answers.push(result) })
            var box = pageStack.top()
            compare(box._key, "MessageBox")
            compare(box.uiMessage.msgButtons, MessageBox.MsgButton.ButtonYes
                    | MessageBox.MsgButton.ButtonNo)
            box.uiMessage.finish(data.answer)
            compare(answers, [data.answer])
            box.answer()
        }

        function test_closeAllExceptTopAndBottom() {
            var results = []
            var plain = screenManager.show("Test::Plain", {
                                               screenCallback: function(r) { results.push(r) }
                                           })
            var second = screenManager.show("Test::Second", {})
            var third = screenManager.show("Test::Third", {})
            plain.result = "plain"
            var thirdCalls = third.calls.length
            screenManager.closeAllExceptTopAndBottom()
            compare(keys(), ["Screens::InspectionScreen", "Test::Third"])
            compare(plain.calls.slice(-1), ["deinit"])
            compare(second.calls.slice(-1), ["deinit"])
            compare(results, ["plain"])
            verify(third.visible)
            compare(third.calls.length, thirdCalls)
            // With two screens there is nothing between them.
            screenManager.closeAllExceptTopAndBottom()
            compare(keys(), ["Screens::InspectionScreen", "Test::Third"])
        }

        function test_clearCacheKeepsWhatIsOnTheStack() {
            var plain = screenManager.show("Test::Plain", {})
            screenManager.close()
            var second = screenManager.show("Test::Second", {})
            screenManager.clearCache()
            compare(screenManager._screens["Test::Plain"], undefined)
            compare(screenManager._screens["Test::Second"], second)
            var again = screenManager.show("Test::Plain", {})
            verify(again !== plain)
            compare(again.calls, ["init", "enter", "shown"])
        }

        function test_screenEnteredAndHideFullScreen() {
            var home = pageStack.top()
            var entered = []
            var hides = 0
            var onEntered = function(screen) { entered.push(screen) }
            var onHide = function() { hides += 1 }
            screenManager.screenEntered.connect(onEntered)
            screenManager.hideFullScreen.connect(onHide)
            var plain = screenManager.show("Test::Plain", {})
            compare(hides, 1)
            compare(screenManager.ongoingScreenKey, "Test::Plain")
            screenManager.close()
            screenManager.emitEnterScreen()
            screenManager.screenEntered.disconnect(onEntered)
            screenManager.hideFullScreen.disconnect(onHide)
            compare(entered, [plain, home, home])
            compare(hides, 1)
            compare(screenManager.ongoingScreenKey, "Screens::InspectionScreen")
        }

        function test_delayedShowOpensOnTheTimer() {
            screenManager.delayedShow("Test::Plain", { argument: "later" })
            compare(keys(), ["Screens::InspectionScreen"])
            tryCompare(screenManager, "ongoingScreenKey", "Test::Plain")
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            compare(pageStack.top().argument, "later")
        }

        function test_messageBoxSendsErrorCode() {
            MessageBox.error("Broken", "Error")
            compare(keys().slice(-1), ["MessageBox"])
            var box = pageStack.top()
            verify(box.uiMessage !== null)
            compare(box.uiMessage.errorCode, 0)
            box.answer()
            MessageBox.error("Broken", "Error", null, { errorCode: 0x8030001F })
            compare(pageStack.top().uiMessage.errorCode, 0x8030001F)
            pageStack.top().answer()
        }

        function test_autoCloseOnLeave() {
            var results = []
            var screen = screenManager.show("Test::AutoClose", {
                                                screenCallback: function(result) { results.push(result) }
                                            })
            screen.result = "done"
            screenManager.show("Test::Plain", {})
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            compare(results, ["done"])
            compare(screen.calls.slice(-2), ["leave", "deinit"])
        }

        function test_notCacheableIsNewEachTime() {
            var first = screenManager.show("Test::NotCached", {})
            screenManager.close()
            var second = screenManager.show("Test::NotCached", {})
            verify(first !== second)
            compare(second.calls, ["init", "enter", "shown"])
        }

        function test_unknownAndBrokenScreensShowNothing() {
            compare(screenManager.show("", {}), undefined)
            compare(keys(), ["Screens::InspectionScreen"])
        }

        // A tap never does nothing: a key without a usable file tells the operator, and once
        // answered the stack is as it was.
        function test_screenThatCannotOpenTellsTheOperator_data() {
            return [
                { tag: "unknown key", key: "Test::Unknown" },
                { tag: "file does not load", key: "Test::Broken" }
            ]
        }
        function test_screenThatCannotOpenTellsTheOperator(data) {
            screenManager.show("Test::Plain", {})
            compare(screenManager.show(data.key, {}), undefined)
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain", "MessageBox"])
            var box = pageStack.top()
            compare(box.uiMessage.level, MessageBox.Type.Error)
            verify(box.uiMessage.body.indexOf(data.key) >= 0, box.uiMessage.body)
            box.answer()
            compare(keys(), ["Screens::InspectionScreen", "Test::Plain"])
            verify(pageStack.top().visible)
        }

        // A screen asked for while it lies below a message box opens on top once answered, and
        // lies on the stack once.
        function test_screenOnStackBehindMessageBoxIsNotPushedTwice() {
            var plain = screenManager.show("Test::Plain", {})
            screenManager.show("Test::Second", {})
            MessageBox.info("Wait", "Info")
            compare(screenManager.show("Test::Plain", { argument: "again" }), undefined)
            pageStack.top().answer()
            compare(keys(), ["Screens::InspectionScreen", "Test::Second", "Test::Plain"])
            compare(pageStack.top(), plain)
            compare(plain.argument, "again")
            verify(plain.visible)
            screenManager.close()
            compare(keys(), ["Screens::InspectionScreen", "Test::Second"])
            verify(pageStack.top().visible)
        }

        // Home asked for again never leaves the bottom of the stack: the screens above it close
        // (down to a locked one), and home lies on the stack once.
        function test_showHomeAgainKeepsItAtTheBottom_data() {
            return [
                { tag: "home alone", above: [], keys: ["Screens::InspectionScreen"], shown: true },
                { tag: "below one", above: ["Test::Plain"], keys: ["Screens::InspectionScreen"],
                  shown: true },
                { tag: "below two", above: ["Test::Plain", "Test::Second"],
                  keys: ["Screens::InspectionScreen"], shown: true },
                { tag: "below a locked one", above: ["Test::Plain", "Test::Locked", "Test::Third"],
                  keys: ["Screens::InspectionScreen", "Test::Plain", "Test::Locked"],
                  shown: false }
            ]
        }
        function test_showHomeAgainKeepsItAtTheBottom(data) {
            var home = pageStack.top()
            for (var i = 0; i < data.above.length; ++i)
                screenManager.show(data.above[i], {})
            var closed = data.above.length > 0 ? pageStack.top() : null
            var shown = screenManager.show("Screens::InspectionScreen", { argument: "again" })
            compare(keys(), data.keys)
            compare(pageStack.get(0), home)
            compare(shown, data.shown ? home : undefined)
            compare(home.argument, data.shown ? "again" : "")
            compare(pageStack.top().visible, true)
            compare(home.visible, data.shown)
            if (closed)
                compare(closed.calls.slice(-2), ["leave", "deinit"])
            compare(screenManager.currentItemName(), data.keys[data.keys.length - 1])
            // Home still cannot be closed.
            ignoreWarning(/ScreenManager - cannot close current screen: .*/)
            screenManager.close()
            compare(keys(), data.keys)
        }

        function test_homeFromThreeDeep() {
            var home = pageStack.top()
            screenManager.show("Test::Plain", {})
            screenManager.show("Test::Second", {})
            screenManager.show("Test::Third", {})
            compare(pageStack.depth, 4)
            verify(!goToHome.active)
            goToHome.execute()
            compare(keys(), ["Screens::InspectionScreen"])
            compare(home.primaryPageShown, 1)
            verify(home.visible)
            verify(goToHome.active)
            verify(!goToHome.running)
        }

        function test_homeStopsAtLockedScreen() {
            screenManager.show("Test::Plain", {})
            screenManager.show("Test::Locked", {})
            ignoreWarning(/ScreenManager - cannot close current screen: .*/)
            goToHome.execute()
            compare(pageStack.depth, 3)
            verify(!goToHome.running)
        }
    

        // The menu button works on the main screens only; from deep in the stack it closes down
        // to home first, so that back from the menu returns home.
        function test_menuFromDeepInTheStack() {
            screenManager.show("Test::Plain", {})
            verify(!toggleMenu.executionEnabled)
            screenManager.show("Impressum::VelkImpressumScreen", {})
            verify(toggleMenu.executionEnabled)
            verify(!toggleMenu.active)
            toggleMenu.execute()
            compare(keys(), ["Screens::InspectionScreen", "Velk::DashboardMenuScreen"])
            var menu = pageStack.top()
            compare(menu.primaryPageShown, 1)
            verify(toggleMenu.active)
            verify(!toggleMenu.running)
            // From within the menu it stays, at its first page.
            toggleMenu.execute()
            compare(keys(), ["Screens::InspectionScreen", "Velk::DashboardMenuScreen"])
            compare(menu.primaryPageShown, 2)
            verify(goBack.executionEnabled)
            goBack.execute()
            compare(keys(), ["Screens::InspectionScreen"])
            verify(!goBack.executionEnabled)
            verify(!goBack.running)
        }

        // The language screen is not among the tests' screens: it cannot open, the operator is
        // told, and the button can be tapped again.
        function test_languageScreenThatCannotOpenFreesItsButton() {
            openLanguage.running = false
            openLanguage.execute()
            compare(pageStack.top()._key, "MessageBox")
            verify(!openLanguage.running)
        }

        function test_slideButtonsFollowThePage_data() {
            return [
                { tag: "no pages", count: 0, index: -1, next: false, previous: false },
                { tag: "first of two", count: 2, index: 0, next: true, previous: false },
                { tag: "last of two", count: 2, index: 1, next: false, previous: true },
                { tag: "middle of three", count: 3, index: 1, next: true, previous: true }
            ]
        }
        function test_slideButtonsFollowThePage(data) {
            nextPage.pageView = null
            previousPage.pageView = null
            verify(!nextPage.executionEnabled)
            verify(!previousPage.executionEnabled)
            pages.model = data.count
            pages.currentIndex = data.index
            nextPage.pageView = pages
            previousPage.pageView = pages
            compare(nextPage.executionEnabled, data.next)
            compare(previousPage.executionEnabled, data.previous)
            if (data.next) {
                nextPage.execute()
                compare(pages.currentIndex, data.index + 1)
                verify(!nextPage.running)
                previousPage.execute()
                compare(pages.currentIndex, data.index)
            }
        }
    }
}
