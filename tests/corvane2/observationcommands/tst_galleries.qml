import QtQuick 2.15
import QtTest 1.2
import Tavrin.Database 1.0
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools.Models 1.0
import controls 1.0 as Controls
import screens.screens 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/screens/gallerybase"
import "../../../src/corvane2/qml/screens/observationbase"
import "../../../src/corvane2/qml/screens/inputscreensbase"
import "../../../src/corvane2/qml/screens/planpreview"
import "../../../src/corvane2/qml/screens/projectoverviewbase"
import "../../../src/corvane2/qml/screens/gallerybase/GalleryNames.js" as Names

// The photo gallery, the photo management screen and the remark and column pickers over the
// fixture project: what is enabled with and without a selection, renames with their failures
// told, deletions through the database manager, and the slot choices.
TestCase {
    id: testCase
    name: "Galleries"
    when: windowShown
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    QtObject {
        id: screenStack
        property var shown: []
        property var lastProperties: null
        property int closed: 0
        function show(key, properties) {
            shown = shown.concat([key])
            lastProperties = properties
            return true
        }
        function close() { ++closed }
        function reset() { shown = []; lastProperties = null; closed = 0 }
    }

    Component { id: messageComponent; UiMessage { } }
    QtObject {
        id: boxes
        readonly property var kinds: ["error", "warning", "question", "info"]
        property var shown: []
        property var open: []
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(testCase, { title: title, body: body, level: type })
        }
        function _show(key, properties) {
            var message = properties.uiMessage
            var box = { kind: kinds[message.level], text: message.body, caption: message.title,
                        message: message }
            shown = shown.concat([box])
            open = open.concat([box])
            return null
        }
        function confirm(action) {
            var box = open[0]
            open = open.slice(1)
            box.message.finish(action === undefined ? MessageBox.Action.Yes : action)
        }
        function reset() { shown = []; open = [] }
    }

    Component { id: accessorComponent; ModelDataAccessor { } }
    Component { id: galleryComponent; PhotoGalleryScreen { width: 1280; height: 800; screens: screenStack } }
    Component { id: videoGalleryComponent; VideoGalleryScreen { width: 1280; height: 800; screens: screenStack } }
    Component { id: managementComponent; PhotoManagementScreen { width: 1280; height: 800; screens: screenStack } }
    Component { id: remarksComponent; RemarksAutocompleteScreen { width: 1280; height: 800; screens: screenStack } }
    Component { id: columnsComponent; ColumnsAutocompleteScreen { width: 1280; height: 800; screens: screenStack } }
    Component { id: spyComponent; SignalSpy { } }
    Component { id: previewComponent; VideoObservationDistancePreview { } }
    Component {
        id: zoomComponent
        GalleryViewItem {
            width: 400
            height: 300
            delegate: Rectangle { color: "steelblue" }
        }
    }
    Component { id: planPageComponent; PlanPreviewViewItem { width: 200; height: 100 } }
    ListModel { id: observationRows }
    Component {
        id: observationListComponent
        ListView {
            width: 800
            height: 200
            model: observationRows
            delegate: ObservationPanelItemDelegate { }
        }
    }

    function initTestCase() {
        Controls.UiControlsPlugin.createModelDataAccessor = function() {
            return accessorComponent.createObject(testCase)
        }
    }

    function init() {
        screenStack.reset()
        boxes.reset()
        MessageBox.init(boxes, boxes)
    }

    function inspection(id) { return obsTest.object(Database.ObjectTypePipeInspection, id) }

    function test_photoGallery() {
        var gallery = createTemporaryObject(galleryComponent, testCase)
        gallery.dbObject = inspection("i2")
        var grid = gallery.photoGridView
        tryVerify(function() { return grid.count >= 2 })
        // Nothing chosen: nothing to view, rename or follow; the delete command has no object.
        compare(grid.currentIndex, -1)
        verify(!gallery.openPhotoViewScreenCommand.executionEnabled)
        verify(!gallery.renameCommand.executionEnabled)
        verify(!gallery.editObservationCommand.executionEnabled)
        verify(!gallery.getSelectedObject().valid)
        grid.currentIndex = 0
        verify(gallery.openPhotoViewScreenCommand.executionEnabled)
        verify(gallery.renameCommand.executionEnabled)
        verify(gallery.editObservationCommand.executionEnabled)
        verify(gallery.deleteCommand.dbObject.valid)
        // The viewer gets the model and the row; the row it hands back becomes current.
        gallery.openMedia(0)
        compare(screenStack.shown, ["Gallery::PhotoViewScreen"])
        compare(screenStack.lastProperties.photoIndex, 0)
        screenStack.lastProperties.screenCallback(2)
        compare(grid.currentIndex, 2)
        // The photo's observation, edited.
        var photo = gallery.getSelectedObject()
        gallery.editObservationCommand.execute()
        compare(screenStack.shown[1], "Observation::ObservationScreen")
        compare(screenStack.lastProperties.observationObject.id(), photo.queryObservation().id())
        compare(screenStack.lastProperties.inspectionObject.id(), "i2")
        screenStack.lastProperties.screenCallback(undefined)
        verify(!gallery.editObservationCommand.running)
    }

    // A double tap on a thumbnail opens its viewer at that row, in both galleries.
    function test_thumbnailDoubleTapOpensViewer_data() {
        return [
            { tag: "photos", component: galleryComponent, viewer: "Gallery::PhotoViewScreen" },
            { tag: "videos", component: videoGalleryComponent, viewer: "Gallery::VideoViewScreen" }
        ]
    }

    function test_thumbnailDoubleTapOpensViewer(data) {
        if (data.component === videoGalleryComponent)
            obsTest.sql("INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                        + "OMM_SortOrder) VALUES ('vt','h1','CLI','tapped.mp4',1);")
        // Shown only here: the other cases need no pictures drawn.
        testCase.visible = true
        try {
            var gallery = createTemporaryObject(data.component, testCase, { visible: true })
            gallery.dbObject = inspection(data.component === galleryComponent ? "i2" : "i3")
            var grid = data.component === galleryComponent ? gallery.photoGridView
                                                            : gallery.videoGridView
            tryVerify(function() { return grid.count > 0 && grid.itemAtIndex(0) !== null })
            var thumbnail = grid.itemAtIndex(0)
            mouseDoubleClickSequence(thumbnail, thumbnail.width / 2, thumbnail.height / 2)
            compare(grid.currentIndex, 0)
            compare(screenStack.shown, [data.viewer])
        } finally {
            testCase.visible = false
        }
    }

    // A photo's key stands in a dark label in the bottom right corner of its thumbnail; a photo
    // without a key shows none.
    function test_thumbnailKeyLabel() {
        obsTest.sql("INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, "
                    + "OMM_FileName, OMM_SortOrder) VALUES ('kk','e1','PI1','K-17','A1_017.png',1),"
                    + "('kn','e1','PI2',NULL,'A1_018.png',2);")
        testCase.visible = true
        try {
            var gallery = createTemporaryObject(galleryComponent, testCase, { visible: true })
            gallery.dbObject = inspection("i7")
            var grid = gallery.photoGridView
            tryVerify(function() {
                return grid.count === 2 && grid.itemAtIndex(0) !== null
                        && grid.itemAtIndex(1) !== null
            })
            var keyed = 0
            for (var row = 0; row < 2; ++row) {
                var thumbnail = grid.itemAtIndex(row)
                var overlay = thumbnail.keyOverlay
                var picture = overlay.parent
                if (String(thumbnail.label.text) === "A1_018.png") {
                    compare(overlay.text, "")
                    verify(!overlay.visible)
                    continue
                }
                keyed += 1
                compare(String(thumbnail.label.text), "A1_017.png")
                compare(overlay.text, "K-17")
                verify(overlay.visible)
                compare(String(overlay.color), "#b0000000")
                compare(overlay.radius, 3)
                var label = overlay.children[0]
                compare(label.text, "K-17")
                compare(String(label.color), "#ffffff")
                compare(overlay.width, label.implicitWidth + 10)
                compare(overlay.height, label.implicitHeight + 4)
                compare(overlay.x + overlay.width, picture.width - overlay.overlayMargins)
                compare(overlay.y + overlay.height, picture.height - overlay.overlayMargins)
            }
            compare(keyed, 1)
        } finally {
            testCase.visible = false
        }
    }

    function test_photoRename_data() {
        return [
            { tag: "renamed", typed: "renamed", ok: true, message: false },
            { tag: "refused name is told", typed: "../up", ok: false, message: true },
            { tag: "cancelled", typed: undefined, ok: false, message: false },
            // The input screen's Cancel hands back the offered name.
            { tag: "offered name back", offered: true, ok: false, message: false }
        ]
    }

    function test_photoRename(data) {
        var gallery = createTemporaryObject(galleryComponent, testCase)
        gallery.dbObject = inspection("i2")
        tryVerify(function() { return gallery.photoGridView.count > 0 })
        gallery.photoGridView.currentIndex = 0
        var old = gallery.photoListModel.getPhotoName(0)
        var id = gallery.photoListModel.getPhotoId(0)
        gallery.renameCommand.execute()
        compare(screenStack.shown, ["Input::ValueInputScreen"])
        // The old name without its extension is offered.
        compare(screenStack.lastProperties.defaultValue, old.replace(/\.png$/, ""))
        screenStack.lastProperties.screenCallback(data.offered ? screenStack.lastProperties.defaultValue
                                                               : data.typed)
        verify(!gallery.renameCommand.running)
        var stored = obsTest.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = '" + id + "';")
        compare(stored, data.ok ? "renamed.png" : old)
        compare(boxes.shown.length, data.message ? 1 : 0)
        if (data.message)
            compare(boxes.shown[0].text, "Failed to rename picture")
        if (data.ok)
            verify(gallery.photoListModel.renamePhoto(old.replace(/\.png$/, ""), 0))
    }

    function rowOf(screen, observationId) {
        for (var row = 0; row < screen.list.count; ++row) {
            screen.selectRow(row)
            if (screen.observationObject.id() === observationId)
                return row
        }
        return -1
    }

    function test_photoManagementSlots() {
        var management = createTemporaryObject(managementComponent, testCase,
                                               { inspectionObject: inspection("i2") })
        management.init()
        tryVerify(function() { return management.list.count >= 3 })
        // The last row is chosen when the list fills.
        compare(management.list.currentIndex, management.list.count - 1)
        // "both" has both photos: creating photo 1 asks; No keeps the screen.
        verify(rowOf(management, "both") >= 0)
        verify(management.photo1FileName !== "")
        management.createPhoto1.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].text, "Do you really want to overwrite the existing photo?")
        boxes.confirm(MessageBox.Action.No)
        compare(screenStack.closed, 0)
        // Photo 2 deleted through the database manager: the panel says so.
        verify(management.photo2Object.valid)
        compare(management.photo2FileName.slice(-10), "A1_003.png")
        management.deletePhoto2.execute()
        compare(boxes.shown[1].text, "Are you sure you want to delete this photo?")
        boxes.confirm(MessageBox.Action.Yes)
        tryVerify(function() { return !management.deletePhoto2.running }, 10000)
        compare(management.photo2FileName, "")
        compare(obsTest.sql("SELECT OMM_Deleted IS NOT NULL FROM SECOBSMM WHERE OMM_PK = 'p3';"),
                "1")
        compare(management._label(management.photo2FileName), "Picture not avaible")
        // An observation without photo 2 closes the screen at once with its choice.
        management.createPhoto2.execute()
        compare(screenStack.closed, 1)
        compare(management.result.slotNumber, 2)
        compare(management.result.observation.id(), "both")
    }

    function test_remarks() {
        verify(obsTest.blockRemarksFile(false))
        var remarks = createTemporaryObject(remarksComponent, testCase)
        remarks.init()
        remarks.remarks.appendToRemarks("Root intrusion")
        remarks.remarks.appendToRemarks("root cap")
        remarks.textInput.text = "ROOT"
        compare(remarks.proxy.rowCount(), 2)
        remarks.textInput.text = "int"
        compare(remarks.proxy.rowCount(), 1)
        remarks.textInput.text = "cap"
        remarks.deleteAll()
        compare(remarks.remarks.rowCount(), 1)
        remarks.textInput.text = "Root intrusion"
        remarks.accept()
        compare(remarks.result.text, "Root intrusion")
        compare(remarks.remarks.rowCount(), 1)
        compare(screenStack.closed, 1)
        compare(boxes.shown.length, 0)
    }

    // A tapped remark is marked in the list, enables deleting it and is deleted by that; an edit
    // of the text forgets the pick again.
    function test_remarkPickedByTap() {
        verify(obsTest.blockRemarksFile(false))
        // Shown, as the screen stack shows it; the test case itself is not drawn and takes no tap.
        testCase.visible = true
        var remarks = createTemporaryObject(remarksComponent, testCase, { visible: true })
        remarks.init()
        remarks.remarks.appendToRemarks("Root intrusion")
        remarks.remarks.appendToRemarks("root cap")
        verify(!remarks.deleteButton.enabled)
        var option = null
        tryVerify(function() { return (option = findChild(remarks, "autocompleteOption1")) !== null })
        waitForRendering(remarks)
        mouseClick(option)
        compare(remarks.textInput.text, "root cap")
        verify(remarks.deleteButton.enabled)
        // Filtered by its text, the pick is the first row shown.
        compare(remarks.proxy.rowCount(), 1)
        tryVerify(function() { return (option = findChild(remarks, "autocompleteOption0")) !== null })
        compare(option.color, design.colors.markedListItemBackground)
        remarks.textInput.text = "root"
        verify(!remarks.deleteButton.enabled)
        tryVerify(function() { return (option = findChild(remarks, "autocompleteOption1")) !== null })
        waitForRendering(remarks)
        mouseClick(option)
        verify(remarks.deleteButton.enabled)
        mouseClick(remarks.deleteButton)
        compare(remarks.remarks.rowCount(), 1)
        compare(remarks.remarks.data(remarks.remarks.index(0, 0), 256), "Root intrusion")
        compare(remarks.textInput.text, "")
        verify(!remarks.deleteButton.enabled)
        testCase.visible = false
    }

    // A favourite list that cannot be saved is told through the program's message box; the
    // remark itself is still handed back.
    function test_remarksNotSaved() {
        verify(obsTest.blockRemarksFile(true))
        var remarks = createTemporaryObject(remarksComponent, testCase)
        try {
            remarks.init()
            remarks.textInput.text = "Joint offset"
            remarks.accept()
        } finally {
            verify(obsTest.blockRemarksFile(false))
        }
        compare(remarks.result.text, "Joint offset")
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].text, "The favourite remarks could not be saved.")
    }

    function test_columns() {
        var columns = createTemporaryObject(columnsComponent, testCase,
                                            { itemList: ["PRJ_Key", "SEC_Name"], pageCaption: "Columns" })
        columns.init()
        verify(!columns.okEnabled)
        columns.textInput.text = "sec_name"
        compare(columns.proxy.rowCount(), 1)
        verify(!columns.okEnabled)
        columns.textInput.text = "SEC_Name"
        verify(columns.okEnabled)
        columns.accept()
        compare(columns.result.text, "SEC_Name")
    }

    // The gallery deletes through the database manager; the row goes with the notification.
    function test_galleryDeletes() {
        var gallery = createTemporaryObject(galleryComponent, testCase)
        gallery.dbObject = inspection("i2")
        var grid = gallery.photoGridView
        tryVerify(function() { return grid.count > 0 })
        var before = grid.count
        grid.currentIndex = 0
        var id = gallery.photoListModel.getPhotoId(0)
        verify(id !== "")
        gallery.deleteCommand.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].text, "Are you sure you want to delete the currently selected photo?")
        boxes.confirm(MessageBox.Action.Yes)
        tryVerify(function() { return grid.count === before - 1 }, 10000)
        compare(obsTest.sql("SELECT OMM_Deleted IS NOT NULL FROM SECOBSMM WHERE OMM_PK = '" + id
                            + "';"), "1")
        // The row that took the deleted one's place is the one the commands work on now.
        compare(grid.currentIndex, 0)
        var next = gallery.photoListModel.getPhotoName(0)
        var named = function(handle) { return String(handle.readValue("OMM_FileName")) }
        verify(gallery.photoListModel.getPhotoId(0) !== id)
        compare(named(gallery.getSelectedObject()), next)
        compare(named(gallery.deleteCommand.dbObject), next)
        verify(gallery.deleteCommand.executionEnabled)
        compare(named(gallery.editObservationCommand._photo), next)
    }

    // The same for a video: deleted after its question, the next row's video takes the
    // commands.
    function test_videoGalleryDeletes() {
        obsTest.sql("INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                    + "OMM_SortOrder) VALUES ('vd1','r1','CLI','first.mp4',5),"
                    + "('vd2','r1','CLI','second.mp4',6);")
        var gallery = createTemporaryObject(videoGalleryComponent, testCase)
        gallery.dbObject = inspection("i5")
        var grid = gallery.videoGridView
        var model = gallery.videoListModel
        tryVerify(function() { return grid.count >= 2 })
        var before = grid.count
        var row = -1
        for (var i = 0; i < before - 1 && row < 0; ++i) {
            if (model.getVideoName(i) === "first.mp4")
                row = i
        }
        verify(row >= 0)
        grid.currentIndex = row
        gallery.deleteCommand.execute()
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].text, "Are you sure you want to delete the currently selected video?")
        boxes.confirm(MessageBox.Action.Yes)
        tryVerify(function() { return grid.count === before - 1 }, 10000)
        compare(obsTest.sql("SELECT OMM_Deleted IS NOT NULL FROM SECOBSMM WHERE OMM_PK = 'vd1';"),
                "1")
        compare(grid.currentIndex, row)
        var next = model.getVideoName(row)
        verify(next !== "first.mp4")
        compare(String(gallery.deleteCommand.dbObject.readValue("OMM_FileName")), next)
        verify(gallery.deleteCommand.executionEnabled)
    }

    // A video whose file is gone cannot be renamed: the operator is told. The unchanged name and
    // a cancelled input change nothing and tell nothing.
    function test_videoRename() {
        obsTest.sql("INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                    + "OMM_SortOrder) VALUES ('vg','st','CLI','gone.mp4',3);")
        var gallery = createTemporaryObject(videoGalleryComponent, testCase)
        gallery.dbObject = inspection("i2")
        tryVerify(function() { return gallery.videoGridView.count === 1 })
        verify(!gallery.renameVideoCommand.executionEnabled)
        gallery.videoGridView.currentIndex = 0
        compare(gallery.getVideoNameNoExt(), "gone")
        compare(gallery.getInspectionContextObject().id(), "i2")
        var answers = ["gone", undefined, "renamed"]
        for (var i = 0; i < answers.length; ++i) {
            gallery.renameVideoCommand.execute()
            compare(screenStack.lastProperties.defaultValue, "gone")
            screenStack.lastProperties.screenCallback(answers[i])
            verify(!gallery.renameVideoCommand.running)
            compare(boxes.shown.length, i < 2 ? 0 : 1)
        }
        compare(boxes.shown[0].text, "Failed to rename video")
        compare(obsTest.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'vg';"), "gone.mp4")
    }

    // The distance at the paused position, once a burst of changes has settled; none without a
    // clip information file or without a position.
    function test_distancePreview() {
        var clip = obsTest.textFile("P01.txt", "[Indexing]\nVal00001=0;0\nVal00002=10;2.5\n")
        var video = clip.replace(/\.txt$/, ".mp4")
        var preview = createTemporaryObject(previewComponent, testCase,
                                            { calculationDelayMs: 50 })
        preview.videoFilePath = video
        preview.videoTime = 9000
        preview.available = true
        compare(preview.distanceText, "")
        tryVerify(function() { return preview.distanceValue !== undefined })
        compare(preview.distanceValue, 2.5)
        verify(preview.distanceText !== "")
        preview.videoTime = -1
        compare(preview.distanceValue, undefined)
        compare(preview.distanceText, "")
        preview.videoFilePath = video.replace(/[^\/]*$/, "none.mp4")
        preview.videoTime = 1000
        wait(150)
        compare(preview.distanceValue, undefined)
    }

    // Names typed for photos and videos: none of the refused characters anywhere, no blank first.
    function test_nameRule_data() {
        var rows = [
            { tag: "plain", name: "pic", accepted: true },
            { tag: "one letter", name: "p", accepted: true },
            { tag: "blank inside", name: "pic 2", accepted: true },
            { tag: "underscore and dash", name: "A1_clip-2", accepted: true },
            { tag: "empty", name: "", accepted: false },
            { tag: "blank first", name: " pic", accepted: false },
            { tag: "extension typed", name: "pic.jpg", accepted: false }
        ]
        var refused = "<>'\"/;:&()#@*^!+$`%,.|?\\"
        for (var i = 0; i < refused.length; ++i) {
            rows.push({ tag: "inside " + refused[i], name: "pi" + refused[i] + "c", accepted: false })
            rows.push({ tag: "first " + refused[i], name: refused[i] + "pic", accepted: false })
        }
        return rows
    }
    function test_nameRule(data) {
        compare(Names.nameValidator.test(data.name), data.accepted)
    }

    // Going back to the page's size keeps the point it was asked about where it is shown, all
    // the way, and ends at the page's size within bounds.
    function test_zoomResetsAboutThePoint() {
        var page = createTemporaryObject(zoomComponent, testCase)
        var flick = page.flickable
        flick.resizeContent(1200, 900, Qt.point(0, 0))
        flick.contentX = 300
        flick.contentY = 200
        // Content point (500, 350) is shown at (200, 150) of the page.
        page.resetZoom(500, 350)
        var seen = 0
        tryVerify(function() {
            if (flick.contentWidth > page.width && flick.contentWidth < 1200) {
                var scale = flick.contentWidth / 1200
                fuzzyCompare(500 * scale - flick.contentX, 200, 0.5)
                fuzzyCompare(350 * flick.contentHeight / 900 - flick.contentY, 150, 0.5)
                ++seen
            }
            return flick.contentWidth === page.width && !flick.moving && flick.contentX === 0
        }, 2000)
        verify(seen > 0, "no step of the way seen")
        compare(flick.contentHeight, page.height)
        compare(flick.contentY, 0)
    }

    // Pictures and previews are found by a URL made from their path: a "#" or a "?" in a file
    // name stays part of it.
    function test_localPathUrls() {
        var path = "/photos/A1#2?.png"
        var page = createTemporaryObject(planPageComponent, testCase, { source: path })
        var picture = findChild(page, "planPage")
        compare(String(picture.source), "file:///photos/A1%232%3F.png")
        observationRows.clear()
        observationRows.append({ modelData_ObservationPhoto1FullFileName: path,
                                 modelData_ObservationPhoto1Key: "k1" })
        var list = createTemporaryObject(observationListComponent, testCase)
        tryVerify(function() { return list.itemAtIndex(0) !== null })
        var row = list.itemAtIndex(0)
        compare(row.fileUrl(path), "file:///photos/A1%232%3F.png")
        compare(row.thumbnail(path, "k1"),
                "image://PhotoThumbnailImageProvider/file:///photos/A1%232%3F.png?v=k1")
    }

    // A photo stored under another letter case than its file on the stick or disk (names
    // written on another system) still shows in the overview's rows and preview, as in the
    // gallery.
    function test_observationPhotoOfOtherLetterCase() {
        var real = obsTest.pngFile("CaseShot.PNG")
        verify(real !== "")
        var stored = real.substring(0, real.lastIndexOf("/") + 1) + "caseshot.png"
        var realUrl = String(Qt.resolvedUrl("file://" + real))
        observationRows.clear()
        observationRows.append({ modelData_ObservationPhoto1FullFileName: stored,
                                 modelData_ObservationPhoto1Key: "" })
        var list = createTemporaryObject(observationListComponent, testCase)
        tryVerify(function() { return list.itemAtIndex(0) !== null })
        var row = list.itemAtIndex(0)
        compare(row.thumbnail(stored, ""), "image://PhotoThumbnailImageProvider/" + realUrl)
        var tapped = createTemporaryObject(spyComponent, testCase,
                                           { target: row, signalName: "photoTapped" })
        row.photo1Area.clicked(null)
        compare(tapped.count, 1)
        compare(tapped.signalArguments[0][0], realUrl)
    }
}
