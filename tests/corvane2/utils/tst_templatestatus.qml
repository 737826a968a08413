import QtQuick 2.15
import QtTest 1.15
import utils 1.0
import velk.design 1.0

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    // The display reads nothing of its loader but the status.
    Component {
        id: loaderComponent
        QtObject { property int templateStatus: 0 }
    }
    Component {
        id: displayComponent
        TemplateLoaderStatusDisplay { width: 600; height: 400 }
    }
    // One line of the label's font.
    FontMetrics {
        id: metrics
        font.family: font_Regular.name
        font.pixelSize: design.controls.dialogLabel.fontSize
    }

    TestCase {
        name: "TemplateLoaderStatusDisplay"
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

        function test_textByStatus_data() {
            return [
                { tag: "none", status: 0, text: "No template available." },
                { tag: "loading", status: 1, text: "Loading template..." },
                { tag: "ready", status: 2, text: "Template ready." },
                { tag: "error", status: 3, text: "Failed to load template." }
            ]
        }
        function test_textByStatus(data) {
            var loader = createTemporaryObject(loaderComponent, root, { templateStatus: data.status })
            var display = createTemporaryObject(displayComponent, root, { loader: loader })
            compare(findChild(display, "statusLabel").text, data.text)
            var empty = createTemporaryObject(displayComponent, root)
            compare(findChild(empty, "statusLabel").text, "")
        }

        // A load seen ends in a fade; a template ready without one hides the display at once.
        function test_loadEndsInFade() {
            var loader = createTemporaryObject(loaderComponent, root)
            var display = createTemporaryObject(displayComponent, root, { loader: loader })
            compare(display.state, "")
            loader.templateStatus = 1
            compare(display.state, "StateLoading")
            // The loading line is four times the label's natural height, the animation above it.
            var label = findChild(display, "statusLabel")
            compare(label.height, 4 * metrics.height)
            compare(label.y + label.height, display.height)
            verify(findChild(display, "statusAnimation").visible)
            loader.templateStatus = 2
            compare(display.state, "StateLoadingDone")
            verify(display.visible)
            tryCompare(display, "opacity", 0)

            var ready = createTemporaryObject(loaderComponent, root, { templateStatus: 2 })
            var shown = createTemporaryObject(displayComponent, root, { loader: ready })
            compare(shown.state, "StateReady")
            verify(!shown.visible)
        }

        // A screen made while its template is still loading fades the status out as well.
        function test_madeWhileLoading() {
            var loader = createTemporaryObject(loaderComponent, root, { templateStatus: 1 })
            var display = createTemporaryObject(displayComponent, root, { loader: loader })
            compare(display.state, "StateLoading")
            loader.templateStatus = 2
            compare(display.state, "StateLoadingDone")
        }
    }
}
