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
    }
}
