import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.2
import "../fakes"
import Tavrin.Web.TavrinWebApi 1.0
import screens.screens 1.0

// The cloud screens on the real screen manager against the fake cloud service: the login
// overlay's outcomes, the three lists, upload after the repair, share, the refresh timer, and
// the web settings screen's test of an account.
TestCase {
    id: testCase
    name: "CloudScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    MessageBusBoxes { id: boxes }

    Item {
        id: stage
        width: 1280
        height: 800
    }
    ScreenBase { id: home; _key: "Home"; parent: stage; anchors.fill: parent }
    PageStack { id: stack; anchors.fill: parent; parent: stage }

    readonly property var controller: tavrinWebApiController
    readonly property var settings: merivane.appSettings
    readonly property var uiHelper: QtObject { property double webScreenUploadErrorCode: 0x80300018 }

    function initTestCase() {
        MessageBox.init(boxes, boxes)
        screenManager.init(stack)
        stack.push(home)
        cloud.setCloudProjects([
            { projectName: "Remote One", projectId: "{r1}", webProjectId: "w1",
              projectFolderName: "r1bucket", diskUsage: 2048 },
            { projectName: "Remote Two", projectId: "{r2}", webProjectId: "w2",
              projectFolderName: "r2bucket", diskUsage: 4096 }
        ])
        verify(cloud.localProject("Unit One", false))
    }

    // Boxes still open hold back the screen manager's closes: each is answered.
    function answerOpenBoxes() {
        while (boxes.open.length > 0)
            boxes.confirm()
        boxes.reset()
    }

    function init() {
        answerOpenBoxes()
        cloud.setFaults([])
        cloud.clearRequests()
    }

    function cleanup() {
        answerOpenBoxes()
        for (var i = 0; i < 5 && stack.top() !== home; ++i)
            screenManager.close()
        compare(stack.top(), home)
        if (controller.loginStatus !== TavrinWebApi.LoginStatusLoggedOut)
            controller.logout()
        tryVerify(function() { return controller.loginStatus === TavrinWebApi.LoginStatusLoggedOut },
                  10000)
    }

    function top() { return stack.top() }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }

    function tap(name) {
        var item = find(top(), name)
        verify(item, "no " + name + " on " + top()._key)
        verify(item.enabled, name + " is disabled")
        mouseClick(item)
        return item
    }

    function screenshot(name) {
        // A frame is asked for: with nothing changed since the last one none would come, and
        // the wait would run out its whole time.
        stage.Window.window.update()
        waitForRendering(stage)
        var saved = false
        stage.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        tryVerify(function() { return saved }, 5000)
    }

    function openWebScreen(properties) {
        var shown = screenManager.show("Web::TavrinWebScreen", properties || { uiHelper: uiHelper })
        verify(shown)
        compare(top()._key, "Web::TavrinWebScreen")
        return top()
    }

    function logIn(screen, user, password, remember) {
        verify(screen.overlay.visible)
        var userInput = find(screen, "userInput")
        var passwordInput = find(screen, "passwordInput")
        userInput.text = user
        passwordInput.text = password
        var box = find(screen, "rememberPassword")
        if (box.checked !== remember)
            mouseClick(box)
        compare(box.checked, remember)
        tap("logInButton")
        verify(screen.overlay.isLogging)
    }

    function test_loginSuccessFillsTheLists() {
        var screen = openWebScreen()
        screenshot("01-login")
        logIn(screen, "alice", cloud.alicePassword, true)
        tryVerify(function() { return screen.loggedIn }, 15000)
        verify(!screen.overlay.visible)
        compare(settings.getCustomSetting("LastWebUser", ""), "alice")
        compare(settings.getCustomSetting("LastWebLoginStatus", ""), "1")
        compare(controller.rememberedPassword(), cloud.alicePassword)
        tryVerify(function() { return controller.webProjects.rowCount() === 2 }, 15000)
        tryVerify(function() { return controller.localProjects.rowCount() === 1 }, 15000)
        compare(find(screen, "loggedInAs").text.indexOf("Logged in as: "), 0)
        screenshot("02-local")
        screen.currentTab = 1
        wait(100)
        screenshot("03-cloud")
    }

    function loggedInScreen(properties) {
        var screen = openWebScreen(properties)
        logIn(screen, "alice", cloud.alicePassword, true)
        tryVerify(function() { return screen.loggedIn }, 15000)
        tryVerify(function() { return controller.webProjects.rowCount() === 2 }, 15000)
        return screen
    }

    // The row of that project on a tab's list, its delegate scrolled into view.
    function rowItem(screen, tab, name) {
        screen.currentTab = tab
        var list = find(screen, "list" + tab)
        verify(list, "no list " + tab)
        for (var i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, 0)
            var item = list.itemAtIndex(i)
            if (item && item.item && item.item.projectName === name)
                return item
        }
        return null
    }

    function tick(screen, tab, name) {
        var row = null
        tryVerify(function() { row = rowItem(screen, tab, name); return row !== null }, 15000,
                  "no row " + name)
        mouseClick(find(row, "tick"))
    }

    function test_openWhileLoggedInShowsTheListsAtOnce() {
        loggedInScreen()
        screenManager.close()
        var screen = openWebScreen()
        verify(!screen.overlay.visible)
        verify(find(screen, "webPanel"))
    }

    // False credentials forget the stored password even when it is to be remembered; a time-out
    // keeps it then.
    function test_loginFailures_data() {
        return [
            { tag: "false credentials", password: "wrong", faults: [], remember: true,
              caption: "Invalid credentials", text: "The credentials are not valid.",
              kept: "", status: "0" },
            { tag: "time-out, remembered", password: "typed", remember: true,
              faults: [ { path: "^Token$", delay: 30 } ],
              caption: "Server error", text: "The server could not be reached.",
              kept: "typed", status: "old" },
            { tag: "time-out, not remembered", password: "typed", remember: false,
              faults: [ { path: "^Token$", delay: 30 } ],
              caption: "Server error", text: "The server could not be reached.",
              kept: "", status: "old" }
        ]
    }

    function test_loginFailures(data) {
        controller.storeRememberedPassword("stored before")
        settings.setCustomSetting("LastWebLoginStatus", "old")
        cloud.setFaults(data.faults)
        var screen = openWebScreen()
        logIn(screen, "alice", data.password, data.remember)
        tryVerify(function() { return boxes.open.length > 0 }, 15000)
        compare(boxes.shown[0].caption, data.caption)
        compare(boxes.shown[0].text, data.text)
        verify(!screen.overlay.isLogging)
        verify(screen.overlay.visible)
        verify(!screen.loggedIn)
        compare(controller.rememberedPassword(), data.kept)
        compare(settings.getCustomSetting("LastWebLoginStatus", ""), data.status)
        compare(settings.getCustomSetting("LastWebUser", ""), "alice")
        if (data.status === "0")
            screenshot("04-false-credentials")
        boxes.confirm()
    }

    function test_twoFactorAsksForTheCode() {
        var screen = openWebScreen()
        logIn(screen, "bob", "bobpass", false)
        tryVerify(function() { return screen.overlay.isTwoFactorAuthentication }, 15000)
        verify(!screen.overlay.isLogging)
        var code = find(screen, "codeInput")
        verify(code, "no code row")
        verify(!find(screen, "userInput").enabled)
        verify(!find(screen, "passwordInput").enabled)
        verify(!find(screen, "logInButton").enabled)
        screenshot("05-two-factor")
        code.text = "424242"
        tap("logInButton")
        tryVerify(function() { return screen.loggedIn }, 15000)
        verify(!screen.overlay.visible)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
    }

    // The repair comes first: a project it cannot repair is never uploaded.
    function test_uploadRunsTheRepairFirst_data() {
        return [ { tag: "repair fails", name: "Broken", broken: true },
                 { tag: "repaired", name: "Whole", broken: false } ]
    }

    function test_uploadRunsTheRepairFirst(data) {
        verify(cloud.localProject(data.name, data.broken))
        var screen = loggedInScreen()
        controller.refreshProjectsList()
        tick(screen, 0, data.name)
        compare(screen.localUploadSelections, 1)
        var upload = find(screen, "uploadButton")
        verify(upload && upload.enabled)
        screenshot(data.broken ? "06-upload-ticked" : "07-upload-repaired")
        mouseClick(upload)
        if (data.broken) {
            tryVerify(function() { return boxes.open.length > 0 }, 15000)
            compare(boxes.shown[0].kind, "error")
            compare(boxes.shown[0].caption, "Upload")
            compare(boxes.shown[0].code, 0x80300018)
            boxes.confirm()
            wait(500)
            compare(cloud.arrivals("^api/UploadProject/"), 0)
            verify(!controller.uploadInProgress)
        } else {
            tryVerify(function() { return cloud.arrivals("^api/UploadProject/") > 0 }, 15000)
            tryVerify(function() { return !controller.uploadInProgress }, 30000)
            compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
            verify(cloud.bucketFiles().some(function(f) { return f.indexOf("Whole.db3") >= 0 }),
                   cloud.bucketFiles().join(","))
        }
        verify(cloud.removeLocalProject(data.name))
    }

    // Exactly one ticked cloud project can be shared; the link is created and sent, also while
    // the logos asked for at login are still on their way.
    function test_shareCreatesAndSendsTheLink() {
        cloud.setFaults([ { path: "CompanyUser/Logo$", delay: 1 } ])
        var screen = loggedInScreen()
        tick(screen, 1, "Remote One")
        verify(find(screen, "shareButton"))
        tick(screen, 1, "Remote Two")
        verify(!find(screen, "shareButton"))
        tick(screen, 1, "Remote Two")
        tap("shareButton")
        tryVerify(function() { return top()._key === "Input::EmailInputScreen" }, 5000)
        var email = top()
        compare(email.caption, "Share")
        email.addressInput.text = "inspector@example.com"
        email.accept()
        tryVerify(function() { return top() === screen }, 5000, top()._key)
        tryVerify(function() { return cloud.arrivals("/SendEmail$") === 1 }, 15000)
        compare(cloud.arrivals("/ProjectLinks$"), 1)
        tryVerify(function() { return !screen.waiting }, 15000)
        compare(controller.lastRequestType, -1)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        tick(screen, 1, "Remote One")
    }

    // The lists refresh on their own, but not while a download runs.
    function test_refreshStopsWhileDownloading() {
        var screen = loggedInScreen({ uiHelper: uiHelper, refreshIntervalMs: 150 })
        var before = cloud.arrivals("^api/Projects$")
        tryVerify(function() { return cloud.arrivals("^api/Projects$") >= before + 3 }, 10000)
        // The download's first request stalls: it stays in progress.
        cloud.setFaults([ { path: "^api/Projects/", delay: 30 },
                          { path: "^api/bucket/", delay: 30 } ])
        tick(screen, 1, "Remote One")
        tap("downloadButton")
        tryVerify(function() { return controller.downloadInProgress }, 5000)
        wait(300)
        var during = cloud.arrivals("^api/Projects$")
        wait(900)
        compare(cloud.arrivals("^api/Projects$"), during)
        verify(!screen.refreshTimer.running)
        controller.cancelDownloads()
        tryVerify(function() { return !controller.downloadInProgress }, 10000)
        tryVerify(function() { return cloud.arrivals("^api/Projects$") > during }, 10000)
        // The stalled request ends with the client's time-out; nothing of it may reach the next test.
        wait(2500)
        answerOpenBoxes()
    }

    // The download takes the ticked row and clears its tick: the tab counts nothing ticked, so
    // Download is not offered again for a selection that no longer exists.
    function test_transferClearsTheTabsCount() {
        var screen = loggedInScreen()
        cloud.setFaults([ { path: "^api/Projects/", delay: 30 } ])
        tick(screen, 1, "Remote One")
        compare(screen.webDownloadSelections, 1)
        tap("downloadButton")
        tryVerify(function() { return controller.downloadInProgress }, 5000)
        compare(screen.webDownloadSelections, 0)
        controller.cancelDownloads()
        tryVerify(function() { return !controller.downloadInProgress }, 10000)
        verify(!find(screen, "downloadButton"), "Download offered with nothing ticked")
        // A row ticked on an earlier visit is counted on the next one.
        tick(screen, 1, "Remote Two")
        screenManager.close()
        screen = openWebScreen()
        compare(screen.webDownloadSelections, 1)
        tick(screen, 1, "Remote Two")
        compare(screen.webDownloadSelections, 0)
        wait(2500)
        answerOpenBoxes()
    }

    // A download the service fails tells the operator once, and ends.
    function test_failedDownloadIsToldOnce_data() {
        return [
            { tag: "listing cut", faults: [ { path: "listoffilesfromlocations", truncate: 0.6 } ] },
            { tag: "readiness refused", faults: [ { path: "^api/Projects/", status: 500 } ] }
        ]
    }

    function test_failedDownloadIsToldOnce(data) {
        var screen = loggedInScreen()
        cloud.setFaults(data.faults)
        tick(screen, 1, "Remote One")
        tap("downloadButton")
        tryVerify(function() { return boxes.open.length > 0 }, 15000)
        tryVerify(function() { return !controller.downloadInProgress }, 10000)
        // Whatever else the failure could bring has come by then.
        wait(1000)
        compare(boxes.shown.length, 1, boxes.shown.map(function(b) { return b.text }).join(" | "))
        compare(boxes.shown[0].caption, "File transfer error")
        boxes.confirm()
    }

    function test_webSettingsTestTheAccount_data() {
        return [ { tag: "good", user: "alice", password: "", result: "Success.", status: "1" },
                 { tag: "wrong", user: "alice", password: "wrong",
                   result: "Either the username or the password is incorrect.", status: "0" },
                 { tag: "two-factor", user: "bob", password: "bobpass", result: "", status: "old" } ]
    }

    function test_webSettingsTestTheAccount(data) {
        settings.setCustomSetting("LastWebLoginStatus", "old")
        var shown = screenManager.show("Settings::WebSettingsScreen", {})
        verify(shown)
        var screen = top()
        screen.userInput.text = data.user
        screen.passwordInput.text = data.password === "" ? cloud.alicePassword : data.password
        screen.resultText = "stale"
        tap("testCredentialsButton")
        compare(screen.resultText, "")
        if (data.result !== "") {
            tryVerify(function() { return screen.resultText === data.result }, 15000)
        } else {
            tryVerify(function() { return cloud.arrivals("CheckTwoStep") > 0 }, 15000)
            wait(500)
            compare(screen.resultText, "")
        }
        compare(settings.getCustomSetting("LastWebLoginStatus", ""), data.status)
        if (data.result !== "") {
            compare(settings.getCustomSetting("LastWebUser", ""), data.user)
            compare(controller.rememberedPassword(), screen.passwordInput.text)
        }
        if (data.tag === "wrong")
            screenshot("08-websettings")
    }

    function firstRowName(screen, tab) {
        var list = find(screen, "list" + tab)
        list.positionViewAtIndex(0, 0)
        var item = list.itemAtIndex(0)
        return item && item.item ? item.item.projectName : ""
    }

    // Two taps on a column caption: descending, then ascending.
    function test_headerSortsDescendingThenAscending() {
        var screen = loggedInScreen()
        screen.currentTab = 1
        var header = find(screen, "header1")
        var size = find(header, "sort2")
        mouseClick(size)
        compare(firstRowName(screen, 1), "Remote Two")
        mouseClick(size)
        compare(firstRowName(screen, 1), "Remote One")
    }

    // A list the cloud does not give is told, once while the timer's refreshes go on failing
    // and again when the operator asks; the rows shown stay.
    function test_failedListIsToldAndKeepsTheRows() {
        var screen = loggedInScreen({ uiHelper: uiHelper, refreshIntervalMs: 150 })
        var before = cloud.arrivals("^api/Projects$")
        cloud.setFaults([ { path: "^api/Projects$", status: 500 } ])
        tryVerify(function() { return boxes.open.length > 0 }, 15000)
        compare(boxes.shown[0].kind, "error")
        compare(boxes.shown[0].caption, "Project list")
        compare(boxes.shown[0].text.split("\n")[0],
                "The list of projects on Tavrin Web could not be fetched.")
        compare(boxes.shown[0].code, 0x130100 | 2)
        compare(controller.webProjects.rowCount(), 2)
        tryVerify(function() { return cloud.arrivals("^api/Projects$") >= before + 4 }, 15000)
        compare(boxes.shown.length, 1, boxes.shown.map(function(b) { return b.text }).join(" | "))
        boxes.confirm()
        screen.currentTab = 1
        screenshot("09-list-failed")
        tap("refreshButton")
        tryVerify(function() { return boxes.open.length > 0 }, 15000)
        compare(boxes.shown[1].caption, "Project list")
        compare(controller.webProjects.rowCount(), 2)
        compare(controller.localProjects.rowCount(), 1)
        boxes.confirm()
        // Once a list comes again, the next failure is told again.
        cloud.setFaults([])
        var changed = false
        var once = function() { changed = true }
        controller.projectsChanged.connect(once)
        tryVerify(function() { return changed }, 15000)
        controller.projectsChanged.disconnect(once)
        cloud.setFaults([ { path: "^api/Projects$", status: 500 } ])
        tryVerify(function() { return boxes.open.length > 0 }, 15000)
        compare(boxes.shown.length, 3)
    }

    // The operator cancels a share that the cloud does not answer: what the client reports
    // for it is told as cancelled by the operator.
    function test_cancelledShareIsToldAsCancelled() {
        var screen = loggedInScreen()
        cloud.setFaults([ { path: "/ProjectLinks$", delay: 30 } ])
        tick(screen, 1, "Remote One")
        tap("shareButton")
        tryVerify(function() { return top()._key === "Input::EmailInputScreen" }, 5000)
        top().addressInput.text = "inspector@example.com"
        top().accept()
        tryVerify(function() { return top() === screen && screen.waiting }, 5000)
        compare(find(screen, "waitingText").text, "Creating link for project ...")
        compare(controller.lastRequestType, 0)
        tap("shareButton")
        verify(!screen.waiting)
        compare(controller.lastRequestType, 2)
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        compare(boxes.shown[0].caption, "Operation cancelled")
        compare(boxes.shown[0].text, "Operation cancelled by user")
        compare(controller.lastRequestType, -1)
        compare(cloud.arrivals("/SendEmail$"), 0)
        boxes.confirm()
        tick(screen, 1, "Remote One")
    }
}
