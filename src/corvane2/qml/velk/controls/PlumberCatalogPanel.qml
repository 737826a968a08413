import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.screens 1.0

// Six shortcuts of the plumber catalog: each opens the observation entry with its observation
// preselected, and closes the panel.
SlidingPanel {
    id: panel

    // Two columns of three, or as many columns as the panel is cells wide.
    property int columns: 2
    readonly property int rows: Math.ceil(shortcuts.length / columns)

    fullWidth: Raster.calcWidth(columns)
    fullHeight: Raster.calcHeight(rows)
    height: fullHeight

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PlumberCatalogPanel" }

    // Each shortcut is an observation-input command of its own: its hint cannot linger on the
    // shared command after a refused question and preselect an observation for another opening,
    // and it is enabled only while an inspection is active.
    Component {
        id: shortcut
        OpenObservationInputScreen {
            property string hint: ""
            function beforeRun(runCallback) {
                observationHint = hint
                panel.expanded = false
                runCallback()
            }
        }
    }
    // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
    // object. What holds it keeps it.
    readonly property var shortcuts: [
        shortcut.createObject(null, { hint: "{START}", text: tr.txt("ButtonsStart", "START"),
                                      icon: design.icons.startObservation }),
        shortcut.createObject(null, { hint: "{CRACK}", text: tr.txt("ButtonsCrack", "CRACK"),
                                      icon: design.icons.crackObservation }),
        shortcut.createObject(null, { hint: "{LATERAL}", text: tr.txt("ButtonsLateral", "LATERAL"),
                                      icon: design.icons.lateralObservation }),
        shortcut.createObject(null, { hint: "{STOP}", text: tr.txt("ButtonsStop", "STOP"),
                                      icon: design.icons.endObservation }),
        shortcut.createObject(null, { hint: "{BEND}", text: tr.txt("ButtonsBend", "BEND"),
                                      icon: design.icons.bendObservation }),
        shortcut.createObject(null, { hint: "{REMARK}",
                                      text: tr.txt("ButtonsGeneralRemark", "GENERAL\nREMARK"),
                                      icon: design.icons.remarkObservation })
    ]

    Grid {
        columns: panel.columns
        rows: panel.rows
        flow: Grid.TopToBottom
        Repeater {
            model: panel.shortcuts.length
            CommandButton {
                objectName: "plumber_" + panel.shortcuts[index].hint.replace(/[{}]/g, "")
                commandObject: panel.shortcuts[index]
                imageBackgroundSource: selectPhotoVideoOrObservationBackground()
            }
        }
    }
}
