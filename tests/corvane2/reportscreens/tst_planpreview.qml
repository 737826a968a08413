import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiTools 1.0
import screens.planpreview 1.0
import velk.commands 1.0
import velk.design 1.0

// The plan preview over the fixture project's three 3D photos: the SVG pages, the options of
// the page shown, and "Create document" with a plan file name that tries to leave the project.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }
    FileSystemHelper { id: files }

    StandInScreens { id: screenManager }
    QtObject {
        id: boxes
        property var shown: []
        function record(caption) { var list = shown; list.push(caption); shown = list }
        function info(text, caption) { record(caption) }
        function error(text, caption) { record(caption) }
        function question(text, caption, callback) { record(caption); callback(1) }
    }

    PlanPreviewScreen {
        id: screen
        anchors.fill: parent
        visible: true
        screens: screenManager
        messageBox: boxes
        dbObject: merivane.appStateData.activeProject
    }

    TestCase {
        name: "PlanPreview"
        when: windowShown

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function tap(name) {
            var button = findChild(screen, name)
            verify(button, "no " + name)
            verify(button.enabled, name + " is disabled")
            mouseClick(button)
        }

        function test_1_previewPagesAndDocument() {
            screen.init()
            tryVerify(function() { return screen.reportGenerator.previewFiles.length === 3 }, 60000)
            for (var i = 0; i < 3; ++i) {
                var file = screen.reportGenerator.previewFiles[i]
                verify(files.fileExists(file), file)
                compare(files.extractFileExtension(file), "svg")
            }
            tryVerify(function() { return screen.pages.currentItem
                                          && screen.pages.currentItem.status === Image.Ready }, 10000)
            // For the developer to look at, and the page is no blank.
            waitForRendering(screen)
            var saved = false
            screen.grabToImage(function(result) {
                saved = result.saveToFile(reportFixture.screenshotDir + "/plan-preview.png")
            })
            tryVerify(function() { return saved }, 5000)
            verify(reportFixture.distinctColours(reportFixture.screenshotDir + "/plan-preview.png") > 3)

            // The options of the page shown.
            screen.toggleOptions()
            verify(screen.optionsShown)
            verify(screen.optionsList.count > 0)
            screen.cancelOptions()

            var escaped = reportFixture.projectPath + "../escaped"
            verify(!files.folderExists(escaped))
            boxes.shown = []
            screen.reportGenerator.printToDocument()
            tryVerify(function() { return screen.reportGenerator.idle }, 60000)
            compare(boxes.shown, [])
            var document = reportFixture.projectPath + "Misc/Docu/______escaped_plan.pdf"
            compare(screen.reportGenerator.reportFile, document)
            tryVerify(function() { return files.fileExists(document) }, 60000)
            verify(!files.folderExists(escaped))
            verify(reportFixture.pdfText(document) !== "<unreadable>")
            screen.deinit()
            compare(screen.reportGenerator.previewFiles.length, 0)
        }

        // While the preview is made the options can be opened; their OK makes a new preview once
        // the running one is done, which keeps its own purpose.
        function test_2_optionsWhileThePreviewIsMade() {
            boxes.shown = []
            screen.init()
            verify(!screen.reportGenerator.idle)
            tap("optionsButton")
            verify(screen.optionsShown)
            tap("okButton")
            verify(!screen.optionsShown)
            var runs = 0
            var counter = function() { if (!screen.reportGenerator.idle) ++runs }
            screen.reportGenerator.idleChanged.connect(counter)
            tryVerify(function() { return runs === 1 }, 60000)
            tryVerify(function() { return screen.reportGenerator.idle
                                          && screen.reportGenerator.previewFiles.length === 3 }, 60000)
            screen.reportGenerator.idleChanged.disconnect(counter)
            compare(boxes.shown, [])
            for (var i = 0; i < 3; ++i)
                verify(files.fileExists(screen.reportGenerator.previewFiles[i]))

            // While the document is made: the document is still what comes out of it.
            var document = screen.reportGenerator.documentFileName()
            files.deleteFiles([document], true)
            verify(!files.fileExists(document))
            screen.reportGenerator.printToDocument()
            verify(!screen.reportGenerator.idle)
            tap("optionsButton")
            tap("okButton")
            tryVerify(function() { return screen.reportGenerator.idle }, 60000)
            wait(50)
            verify(screen.reportGenerator.idle)
            compare(screen.reportGenerator.purpose, "document")
            compare(boxes.shown, [])
            compare(screen.reportGenerator.reportFile, document)
            tryVerify(function() { return files.fileExists(document) }, 10000)
            verify(reportFixture.pdfText(document) !== "<unreadable>")
            screen.deinit()
        }
    
        // A zoomed page takes the touches that would otherwise open the photo tool; back at its
        // size it gives them back.
        function test_3_zoomedPage() {
            screen.init()
            tryVerify(function() { return screen.reportGenerator.idle
                                          && screen.reportGenerator.previewFiles.length === 3 }, 60000)
            tryVerify(function() { return screen.pages.currentItem
                                          && screen.pages.currentItem.status === Image.Ready }, 10000)
            var page = screen.pages.currentItem
            var touch = findChild(screen, "photoTouchArea")
            verify(touch)
            verify(!page.zoomed)
            verify(touch.enabled)
            page.flickable.resizeContent(page.width * 2, page.height * 2, Qt.point(0, 0))
            verify(page.zoomed)
            verify(!touch.enabled)
            page.resetZoom(0, 0)
            tryVerify(function() { return !page.zoomed }, 5000)
            verify(touch.enabled)
            screen.deinit()
        }
}
}
