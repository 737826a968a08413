import QtQuick 2.15
import QtQuick.Controls 1.4
import QtDeviceUtilities.NetworkSettings 1.0
import "../utils"
import "NetworkSettingsLogic.js" as Logic

// The network page on the unit: Ethernet, WLAN and proxy.
Item {
    id: page
    // Dark on the settings screens' white list background.
    readonly property color textColor: design.colors.activeTableText

    readonly property alias wireless: wirelessServices
    readonly property alias ipBox: ipBox
    readonly property alias apBox: apBox
    readonly property alias proxy: proxySettings
    readonly property alias warningBox: warningBox
    readonly property alias waitingBox: waitingBox

    readonly property QtObject wiredService: NetworkSettingsManager.currentWiredConnection
        || NetworkSettingsManager.service("Wired", NetworkSettingsType.Wired)
    readonly property string ethernetAddress: NetworkSettingsManager.currentWiredConnection
        && NetworkSettingsManager.currentWiredConnection.ipv4
        ? NetworkSettingsManager.currentWiredConnection.ipv4.address : ""
    readonly property string ethernetStatus: Logic.stateText(wiredService, NetworkSettingsState,
                                                             stateTexts, false)
    readonly property string wifiStatus: Logic.stateText(
        wirelessServices.ongoingService || wirelessServices.currentConnection,
        NetworkSettingsState, stateTexts, true)

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LimitedSettingsPlusScreen" }

    readonly property var stateTexts: ({
        idle: tr.txt("TxtWifiStatusIdle", "Idle"),
        failure: tr.txt("TxtWifiStatusFailure", "Failure"),
        association: tr.txt("TxtWifiStatusAssociation", "Association"),
        configuration: tr.txt("TxtWifiStatusConfiguration", "Configuration"),
        ready: tr.txt("TxtWifiStatusReady", "Ready"),
        connected: tr.txt("TxtWifiStatusConnected", "Connected"),
        disconnected: tr.txt("TxtWifiStatusDisconnected", "Not connected"),
        encrypted: tr.txt("TxtWifiStatusEncrypted", "encrypted"),
        unencrypted: tr.txt("TxtWifiStatusUnencrypted", "unencrypted")
    })

    function setWifiActive(active) {
        if (active)
            wirelessServices.powerOnWifi()
        else
            wirelessServices.powerOffWifi()
    }

    WirelessServices {
        id: wirelessServices
        onCredentialsRequested: apBox.open()
        onCredentialsDialogCloseRequested: apBox.visible = false
        onAuthenticationFailed: warningBox.show(
            tr.msg("ErrorFaildWifiAuthentication", "Failed to authenticate AP, wrong password"))
    }

    Flickable {
        anchors.fill: parent
        contentHeight: sections.height
        Column {
            id: sections
            width: parent.width
            spacing: 16

            Text {
                text: tr.txt("captionEthernet", "Ethernet")
                color: page.textColor
                font.bold: true
            }
            Grid {
                columns: 2
                columnSpacing: 24
                rowSpacing: 8
                Text { text: tr.txt("TxtIpAddressTitle", "IP address"); color: page.textColor }
                Text {
                    objectName: "ethernetAddressValue"
                    // Without an address (no DHCP answer) it is still a place to tap.
                    width: Math.max(implicitWidth, 300)
                    height: Math.max(implicitHeight, 32)
                    text: page.ethernetAddress
                    color: page.textColor
                    MouseArea { anchors.fill: parent; onClicked: ipBox.open() }
                }
                Text { text: tr.txt("TxtEthStatus", "Status"); color: page.textColor }
                Text { text: page.ethernetStatus; color: page.textColor }
            }

            Text { text: tr.txt("captionWlan", "WLAN"); color: page.textColor; font.bold: true }
            Grid {
                columns: 2
                columnSpacing: 24
                rowSpacing: 8
                Text { text: tr.txt("TxtSettingsWifiActive", "Active"); color: page.textColor }
                Switch {
                    objectName: "wifiActiveSwitch"
                    checked: wirelessServices.powered
                    enabled: wirelessServices.available
                    // The control's own toggle would replace the binding: the switch shows
                    // whether the interface is powered, also when powering it failed.
                    onClicked: {
                        page.setWifiActive(checked)
                        checked = Qt.binding(function () { return wirelessServices.powered })
                    }
                }
                Text { text: tr.txt("TxtSettingsWifiStatus", "Status"); color: page.textColor }
                Row {
                    spacing: 8
                    Text { text: page.wifiStatus; color: page.textColor }
                    BusyIndicator {
                        height: 20
                        width: 20
                        running: wirelessServices.connecting && wirelessServices.powered
                    }
                }
                Text { text: tr.txt("TxtSSIDLanTitle", "SSID-Connections"); color: page.textColor }
                Row {
                    spacing: 8
                    ComboBox {
                        id: serviceList
                        objectName: "wifiServiceList"
                        width: 260
                        enabled: wirelessServices.powered
                        model: wirelessServices.serviceNames
                        currentIndex: wirelessServices.selectedIndex
                        // A new model and a choice both set the control's own index, which
                        // replaces the binding: the list shows the selection again after them.
                        function followSelection() {
                            currentIndex = Qt.binding(function () {
                                return wirelessServices.selectedIndex
                            })
                        }
                        onModelChanged: Qt.callLater(followSelection)
                        onActivated: {
                            wirelessServices.connectTo(index)
                            followSelection()
                        }
                    }
                    BusyIndicator {
                        height: 20
                        width: 20
                        running: wirelessServices.powered && wirelessServices.services.length === 0
                    }
                }
                Text { text: tr.txt("TxtIpAddressTitle", "IP address"); color: page.textColor }
                Text { text: wirelessServices.currentAddress; color: page.textColor }
            }

            NetworkProxySettings { id: proxySettings }
        }
    }

    SettingsIpBox {
        id: ipBox
        anchors.centerIn: parent
        onWarningRequested: warningBox.show(text)
        onWaitingRequested: waitingBox.show(text)
    }

    SettingsApBox {
        id: apBox
        anchors.centerIn: parent
        onAccepted: wirelessServices.submitKey(key)
        onRejected: wirelessServices.cancelKey()
    }

    SettingsWarningBox { id: warningBox }
    SettingsWaitingBox { id: waitingBox }
}
