import QtQuick 2.15
import QtTest 1.15
import screens.screens 1.0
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
    }

    // What the shortcuts' own commands ask of the program, recorded: the state with or without
    // an active inspection, the recorder, the question and the screen manager.
    QtObject {
        id: inspectionState
        property var activeProject: ({ valid: true })
        property var activeInspection: ({ valid: false })
        property bool simpleProjectActive: false
    }
    QtObject {
        id: recorder
        property int state: 0
    }
    QtObject {
        id: boxes
        property var answer: null
        property int questions: 0
        function question(msg, caption, callback) {
            questions += 1
            answer = callback
        }
    }
    QtObject {
        id: screens
        property var shown: []
        function show(key, args) {
            shown = shown.concat([{ key: key, args: args }])
            return {}
        }
    }
    SignalSpy { id: openedSpy; target: plumber; signalName: "panelExpanded" }
    SignalSpy { id: favouritesOpenedSpy; target: panel; signalName: "panelExpanded" }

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
            openFavourites()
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
            tryCompare(panel, "width", panel.fullWidth, 5000)
            var first = find(panel, "favoriteObs0")
            verify(first)
            compare(first.text, "FIRST\nFAVORITE\nOBS\n")
            compare(first.iconText, "BAB")
            mouseClick(first)
            compare(editModel.currentItemId, "17")
            verify(!panel.expanded)

            editModel.observationCode = "BAB"
            panel.updateFavoriteObsOption()
            openFavourites()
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
            openFavourites()
            compare(find(panel, "favoriteObs7").text, "EIGHTH\nFAVORITE\nOBS\n")
        }

        // A panel opens by widening with its contents clipped: a tap lands on a button once the
        // panel has opened to its full width, whatever the machine's load.
        function open(slidingPanel, spy) {
            slidingPanel.expanded = false
            spy.clear()
            slidingPanel.expanded = true
            spy.wait(5000)
            compare(slidingPanel.width, slidingPanel.fullWidth)
        }
        function openPlumber() {
            open(plumber, openedSpy)
        }
        function openFavourites() {
            open(panel, favouritesOpenedSpy)
        }
        function useStandIns() {
            for (var i = 0; i < plumber.shortcuts.length; ++i) {
                var command = plumber.shortcuts[i]
                command.stateData = inspectionState
                command.recorder = recorder
                command.messageBox = boxes
                command.screens = screens
            }
        }
        function closeEntry(index) {
            screens.shown[index].args.screenCallback(undefined)
        }

        function init() {
            screens.shown = []
            boxes.questions = 0
            recorder.state = 0
            inspectionState.activeInspection = { valid: false }
        }

        function test_plumberShortcut_data() {
            return [
                { tag: "start", button: "plumber_START", hint: "{START}", text: "START" },
                { tag: "crack", button: "plumber_CRACK", hint: "{CRACK}", text: "CRACK" },
                { tag: "lateral", button: "plumber_LATERAL", hint: "{LATERAL}", text: "LATERAL" },
                { tag: "stop", button: "plumber_STOP", hint: "{STOP}", text: "STOP" },
                { tag: "bend", button: "plumber_BEND", hint: "{BEND}", text: "BEND" },
                { tag: "remark", button: "plumber_REMARK", hint: "{REMARK}", text: "GENERAL\nREMARK" }
            ]
        }
        // Without an active inspection the shortcut is disabled; with one and a running
        // recording it opens the entry with its hint, each time it is tapped.
        function test_plumberShortcut(data) {
            useStandIns()
            openPlumber()
            var button = find(plumber, data.button)
            verify(button)
            compare(button.text, data.text)
            verify(!button.enabled)
            inspectionState.activeInspection = { valid: true }
            recorder.state = 2
            verify(button.enabled)
            for (var round = 0; round < 2; ++round) {
                mouseClick(button)
                verify(!plumber.expanded)
                compare(screens.shown.length, round + 1)
                compare(screens.shown[round].key, "Observation::ObservationScreen")
                compare(screens.shown[round].args.initialObservationHint, data.hint)
                closeEntry(round)
                openPlumber()
            }
            compare(boxes.questions, 0)
        }

        // A shortcut whose question the operator refuses leaves no hint behind: neither the
        // next shortcut nor the menu's observation command opens with it.
        function test_refusedShortcutLeavesNoHint() {
            useStandIns()
            inspectionState.activeInspection = { valid: true }
            openPlumber()
            mouseClick(find(plumber, "plumber_CRACK"))
            compare(boxes.questions, 1)
            boxes.answer(MessageBox.Action.No)
            compare(screens.shown.length, 0)
            compare(globalCommands.openObservationInputScreen.initialObservationHint, undefined)
            openPlumber()
            mouseClick(find(plumber, "plumber_STOP"))
            compare(boxes.questions, 2)
            boxes.answer(MessageBox.Action.Yes)
            compare(screens.shown.length, 1)
            compare(screens.shown[0].args.initialObservationHint, "{STOP}")
            closeEntry(0)
        }
    }
}
