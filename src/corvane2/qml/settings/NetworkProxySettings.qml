import QtQuick 2.15
import QtQuick.Controls 1.4
import "../utils"

// The proxy section of the network page. Each change is stored and applied at once; the
// password is only ever handled by the credential screen.
Column {
    id: section
    // Dark on the settings screens' white list background.
    readonly property color textColor: design.colors.activeTableText
    spacing: 8

    property var settingsStore: merivane.appSettings
    property var networkController: NetworkController
    property int revision: 0 // re-reads the stored values after each change

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LimitedSettingsPlusScreen" }

    function stored(key) {
        revision
        return settingsStore.getCustomSetting(key, "")
    }

    readonly property bool proxyActive: revision >= 0
                                        && settingsStore.getCustomSetting("PROXY_ACTIVE", "OFF") === "ON"

    function setProxyActive(active) {
        settingsStore.setCustomSetting("PROXY_ACTIVE", active ? "ON" : "OFF")
        networkController.setNetworkProxy()
        revision += 1
    }

    // Stores what the input screen returns, or keeps the previous value when nothing came.
    function storeValue(key, value) {
        var previous = settingsStore.getCustomSetting(key, "")
        settingsStore.setCustomSetting(key, value === undefined || value === null || value === ""
                                            ? previous : String(value))
        networkController.setNetworkProxy()
        revision += 1
    }

    function editValue(key, caption, captionKey, limits) {
        var properties = {
            caption: tr.txt(captionKey, caption),
            text: tr.txt(captionKey, caption),
            defaultValue: settingsStore.getCustomSetting(key, ""),
            screenCallback: function (value) { section.storeValue(key, value) }
        }
        if (limits) {
            properties.minimumValue = limits[0]
            properties.maximumValue = limits[1]
        }
        screenManager.show("Input::ValueInputScreen", properties)
    }

    function editCredentials() {
        screenManager.show("NetworkProxySettingsScreen", {
            screenCallback: function () { section.revision += 1 }
        })
    }

    Text { text: tr.txt("CaptionProxy", "Proxy"); color: section.textColor; font.bold: true }

    Grid {
        columns: 2
        columnSpacing: 24
        rowSpacing: 8

        Text { text: tr.txt("TxtProxyActive", "Use Proxy"); color: section.textColor }
        Switch {
            objectName: "proxyActiveSwitch"
            checked: section.proxyActive
            // The control's own toggle would replace the binding to what is stored.
            onClicked: {
                section.setProxyActive(checked)
                checked = Qt.binding(function () { return section.proxyActive })
            }
        }

        Text { text: tr.txt("TxtProxyHostName", "Proxy Host Name"); color: section.textColor }
        Text {
            objectName: "proxyHostValue"
            // A value not set yet is still a place to tap.
            width: Math.max(implicitWidth, 300)
            height: Math.max(implicitHeight, 32)
            text: section.stored("PROXY_HOST_NAME")
            color: section.textColor
            MouseArea {
                anchors.fill: parent
                onClicked: section.editValue("PROXY_HOST_NAME", "Proxy Host Name",
                                             "PROXY_HOST_NAME_CAPTION")
            }
        }

        Text { text: tr.txt("TxtProxyPort", "Proxy Port"); color: section.textColor }
        Text {
            objectName: "proxyPortValue"
            // A value not set yet is still a place to tap.
            width: Math.max(implicitWidth, 300)
            height: Math.max(implicitHeight, 32)
            text: section.stored("PROXY_PORT")
            color: section.textColor
            MouseArea {
                anchors.fill: parent
                onClicked: section.editValue("PROXY_PORT", "Proxy Port", "PROXY_PORT_CAPTION",
                                             [0, 65535])
            }
        }

        Text { text: tr.txt("TxtProxyUser", "Proxy User"); color: section.textColor }
        Text {
            objectName: "proxyUserValue"
            // A value not set yet is still a place to tap.
            width: Math.max(implicitWidth, 300)
            height: Math.max(implicitHeight, 32)
            text: section.stored("PROXY_USER")
            color: section.textColor
            MouseArea { anchors.fill: parent; onClicked: section.editCredentials() }
        }

        Text { text: tr.txt("TxtProxyUserDomain", "Proxy User Domain"); color: section.textColor }
        Text {
            objectName: "proxyUserDomainValue"
            // A value not set yet is still a place to tap.
            width: Math.max(implicitWidth, 300)
            height: Math.max(implicitHeight, 32)
            text: section.stored("PROXY_USER_DOMAIN")
            color: section.textColor
            MouseArea {
                anchors.fill: parent
                onClicked: section.editValue("PROXY_USER_DOMAIN", "Proxy User Domain",
                                             "PROXY_USER_DOMAIN_CAPTION")
            }
        }
    }
}
