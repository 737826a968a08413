import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
import velk.controls 1.0
import velk.design 1.0

// The favourite observations panel over the program's real favourites helper (nothing is
// saved here) with a stand-in of the observation edit model; taps are mouse clicks.
Item {
    id: root
    width: 1254
    height: 690

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }

    QtObject {
        id: editModel
        property string observationCode: ""
        property string currentItemId: ""
    }

    FavoriteObsPanel {
        id: panel
        y: 100
        observationEditModel: editModel
    }
    PlumberCatalogPanel {
        id: plumber
        y: 300
        observationInput: QtObject {
            property bool enabled: true
            property bool executionEnabled: false
            property var initialObservationHint: undefined
            property int runs: 0
            function execute() { runs += 1 }
        }
    }

    SignalSpy { id: openedSpy; target: plumber; signalName: "panelExpanded" }

    TestCase {
        name: "FavoriteObsPanel"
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

        function test_addChooseAndDelete() {
            panel.catalogId = "tst-favourites-" + Date.now()
            compare(panel.codes.length, 0)
            panel.updateFavoriteObsOption()
            panel.expanded = true
            wait(300)
            verify(!panel.addButton.enabled)

            editModel.observationCode = "BAB"
            editModel.currentItemId = "17"
            panel.updateFavoriteObsOption()
            verify(panel.addButton.enabled)
            mouseClick(panel.addButton)
            compare(panel.codes, ["BAB"])
            tryCompare(panel.deleteButton, "visible", true)
            verify(!panel.addButton.visible)

            // The panel opens for a free choice and a tap selects that favourite.
            editModel.observationCode = ""
            editModel.currentItemId = ""
            panel.updateFavoriteObsExpanding()
            verify(panel.expanded)
            wait(300)
            var first = find(panel, "favoriteObs0")
            verify(first)
            compare(first.text, "FIRST\nFAVORITE\nOBS\n")
            compare(first.iconText, "BAB")
            mouseClick(first)
            compare(editModel.currentItemId, "17")
            verify(!panel.expanded)

            editModel.observationCode = "BAB"
            panel.updateFavoriteObsOption()
            panel.expanded = true
            wait(300)
            mouseClick(panel.deleteButton)
            compare(panel.codes.length, 0)
            tryCompare(panel.addButton, "visible", true)
        }

        function test_eightAtMost() {
            panel.catalogId = "tst-eight-" + Date.now()
            for (var i = 1; i <= 9; ++i) {
                editModel.observationCode = "K" + i
                editModel.currentItemId = String(i)
                panel.updateFavoriteObsOption()
                panel.addButton.commandObject.execute()
                panel.helper.updateIsFavoriteObsDisplayed("")
            }
            compare(panel.codes.length, 8)
            verify(panel.codes.indexOf("K9") < 0)
            // A full list offers no add button to tap in vain.
            editModel.observationCode = "K10"
            panel.updateFavoriteObsOption()
            verify(!panel.addButton.enabled)
            panel.expanded = true
            wait(300)
            compare(find(panel, "favoriteObs7").text, "EIGHTH\nFAVORITE\nOBS\n")
        }

        // The panel opens by widening with its contents clipped: a tap lands on a button once
        // the panel has opened to its full width, whatever the machine's load.
        function test_plumberFollowsTheObservationCommand() {
            openedSpy.clear()
            plumber.expanded = true
            var crack = find(plumber, "plumber_CRACK")
            verify(crack)
            openedSpy.wait(5000)
            compare(plumber.width, plumber.fullWidth)
            verify(!crack.enabled)
            plumber.observationInput.executionEnabled = true
            verify(crack.enabled)
            mouseClick(crack)
            compare(plumber.observationInput.initialObservationHint, "{CRACK}")
            compare(plumber.observationInput.runs, 1)
            verify(!plumber.expanded)
        }
    }
}
