import QtQuick 2.15
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0

// The advanced settings reduced to their network page, for the legal information screen's
// "Open Network Settings".
ScreenBase {
    id: screen

    property alias networkPage: page

    caption: translator.txt("TxtNetworkSettingsCaption", "Network Settings")

    // Reached from the legal information, whose logo button leads back to it from here too.
    function enter() {
        if (typeof statusBar !== "undefined" && statusBar)
            statusBar.velkIpressumButtomVisible = true
    }
    function leave() {
        if (typeof statusBar !== "undefined" && statusBar)
            statusBar.velkIpressumButtomVisible = false
    }

    Translator { id: translator; translationClassName: "Tavrin.Merivane.App.LimitedSettingsPlusScreen" }

    CommandPanelBase {
        id: panel

        Rectangle {
            anchors.fill: parent
            color: design.colors.listViewBackground

            NetworkSettings {
                id: page
                objectName: "networkPage"
                anchors.fill: parent
            }
            // Off the unit the page has nothing to show: say so rather than stay blank.
            Text {
                objectName: "networkNotOnUnit"
                anchors.centerIn: parent
                width: parent.width - 40
                visible: page.content === null
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
                font.pointSize: design.misc.messageBoxScreen.fontSize
                text: translator.txt("TxtNetworkOnUnitOnly",
                                     "The network settings are available on the unit only.")
            }
        }
    }
}
