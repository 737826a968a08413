import QtQuick 2.15
import QtTest 1.15
import velk.design 1.0
import "../../../src/corvane2/qml/screens/gallerybase"

// The video player screen over a recorded stand-in of the video player and a list of two videos.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    QtObject { id: font_Regular; property string name: "" }
    QtObject {
        id: globalCommands
        property var goToHome: null
        property var toggleDashboardMenu: null
        property var goBack: null
        property var toggleHelp: null
    }
    QtObject {
        id: screenManager
        property var shown: []
        property var callback: null
        function show(key, args) {
            shown = shown.concat([{ key: key, args: args }])
            callback = args.screenCallback
            return true
        }
        function close() { }
    }
    QtObject {
        id: boxes
        property var shown: []
        function info(text) { shown = shown.concat([text]) }
        function error(text) { shown = shown.concat([text]) }
    }
    Component {
        id: playerComponent
        QtObject {
            property int state: 0
            property int position: 0
            property int duration: 10000
            property url sourceUrl
            property var seeks: []
            property var calls: []
            function start() { calls = calls.concat(["start"]); state = 2 }
            function stop() { calls = calls.concat(["stop"]); state = 0 }
            function pause() { calls = calls.concat(["pause"]); state = 3 }
            function seek(value) { seeks = seeks.concat([value]) }
            function setVideoItemGallery(item) { }
        }
    }
    QtObject { id: videoHandle; property bool valid: true }
    ListModel {
        id: videos
        dynamicRoles: true
        property bool renameAnswer: false
        property var renamed: []
        function renameVideo(name, row) { renamed = renamed.concat([name]); return renameAnswer }
    }
    Component {
        id: screenComponent
        VideoViewScreen { anchors.fill: parent; messageBox: boxes }
    }

    TestCase {
        name: "VideoView"
        when: windowShown

        property var player
        property var inspection: ({ valid: true, objectType: 5 })

        function init() {
            videos.clear()
            videos.append({ modelData_FullFileName: "/videos/S-Walk_0001.mp4",
                            modelData_Object: videoHandle })
            videos.append({ modelData_FullFileName: "/videos/S-Walk_0002.mp4",
                            modelData_Object: videoHandle })
            screenManager.shown = []
            boxes.shown = []
            player = createTemporaryObject(playerComponent, root)
        }

        function open(properties) {
            var values = { videoModel: videos, videoIndex: 0, player: player,
                           distanceLookup: function(path, time) { return time / 1000 } }
            for (var key in properties)
                values[key] = properties[key]
            var screen = createTemporaryObject(screenComponent, root, values)
            screen.init()
            return screen
        }

        function test_project_gallery_has_no_observation() {
            var screen = open({})
            verify(!screen.addObservationCommand.executionEnabled)
            compare(screen.getVideoName(), "S-Walk_0001.mp4")
            compare(screen.getVideoNameNoExt(), "S-Walk_0001")
            compare(player.calls, ["stop", "start"])
        }

        function test_paused_shows_the_distance() {
            var screen = open({ inspectionObject: inspection })
            verify(screen.addObservationCommand.executionEnabled)
            // The screen's own distance preview, over the shown video and position, asked
            // only while paused.
            var preview = findChild(screen, "distancePreview")
            verify(preview !== null)
            verify(!preview.available)
            player.position = 2500
            player.pause()
            verify(preview.available)
            compare(preview.videoFilePath, "/videos/S-Walk_0001.mp4")
            compare(preview.videoTime, 2500)
            tryCompare(screen, "addObservationDistanceText", "2.50", 2000)
            compare(screen.addObservationCommand.text, "Add Observation\nat 2.50")
            // The screen's distance preview holds what the button shows, for the paused picture.
            compare(screen.distancePreview.videoFilePath, "/videos/S-Walk_0001.mp4")
            compare(screen.distancePreview.videoTime, 2500)
            compare(screen.distancePreview.distanceValue, 2.5)
            screen.addObservationCommand.execute()
            compare(screenManager.shown[0].key, "Observation::ObservationScreen")
            compare(screenManager.shown[0].args.playbackObservationContext.videoTime, 2500)
            compare(screenManager.shown[0].args.playbackObservationContext.videoFilePath,
                    "/videos/S-Walk_0001.mp4")
            player.start()
            verify(!preview.available)
            compare(screen.distancePreview.distanceValue, undefined)
            compare(screen.addObservationDistanceText, "")
            compare(screen.addObservationCommand.text, "Add Observation")
        }

        // The right column's page buttons page through the videos; each page plays its own.
        function test_paging_plays_the_next() {
            var screen = open({})
            player.calls = []
            // Shown, as the screen manager shows it.
            screen.visible = true
            var next = findChild(screen, "slideRightButton")
            var previous = findChild(screen, "slideLeftButton")
            verify(next.visible && previous.visible)
            verify(!previous.commandObject.executionEnabled)
            next.commandObject.execute()
            compare(screen.list.currentIndex, 1)
            compare(player.calls, ["stop", "start"])
            verify(String(player.sourceUrl).indexOf("S-Walk_0002.mp4") >= 0)
            verify(!next.commandObject.executionEnabled)
            // The page slides in before the operator taps again.
            wait(400)
            previous.commandObject.execute()
            tryCompare(screen.list, "currentIndex", 0)
            verify(String(player.sourceUrl).indexOf("S-Walk_0001.mp4") >= 0)
            screen.list.currentIndex = 1
            // The page is the zoomable gallery item; closing resets its zoom.
            var page = screen.list.currentItem
            page.flickable.resizeContent(2 * page.width, 2 * page.height, Qt.point(0, 0))
            screen.deinit()
            tryCompare(page.flickable, "contentWidth", page.width, 2000)
            // The gallery selects the video the player was opened with.
            compare(screen.result, 0)
        }

        function test_seek_hold_data() {
            return [ { tag: "BSP5", bsp5: true, seeks: 1 }, { tag: "other", bsp5: false, seeks: 3 } ]
        }
        function test_seek_hold(data) {
            var screen = open({ bsp5: data.bsp5 })
            screen.seekTo(1000, false)
            screen.seekTo(2000, false)
            screen.seekTo(3000, true)
            compare(player.seeks.length, data.seeks)
            if (data.bsp5) {
                // Once the hold is over, the next change seeks again, and only once.
                tryVerify(function() {
                    screen.seekTo(4000, false)
                    return player.seeks.length > 1
                }, 5000)
                compare(player.seeks.length, 2)
                compare(player.seeks[1], 4000)
            }
        }

        function test_failed_rename_is_shown_data() {
            return [ { tag: "failed", answer: false, messages: 1 },
                     { tag: "renamed", answer: true, messages: 0 } ]
        }
        function test_failed_rename_is_shown(data) {
            videos.renameAnswer = data.answer
            var screen = open({ screens: screenManager })
            screen.renameCommand.execute()
            compare(screenManager.shown[0].key, "Input::ValueInputScreen")
            // The gallery's name rule, for the field to refuse what it refuses.
            var rule = screenManager.shown[0].args.validator.regExp
            verify(rule.test("Entrance 2"))
            verify(!rule.test("Entr<ance") && !rule.test("?Entrance") && !rule.test("a|b"))
            screenManager.callback("S-Walk_0001")
            compare(boxes.shown.length, 0)
            screenManager.callback("Entrance")
            compare(boxes.shown.length, data.messages)
            if (data.messages)
                compare(boxes.shown[0], "Failed to rename video")
        }
    }
}
