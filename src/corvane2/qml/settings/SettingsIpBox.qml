import QtQuick 2.15
import QtQuick.Controls 1.4
import QtDeviceUtilities.NetworkSettings 1.0
import "../utils"
import "NetworkSettingsLogic.js" as Logic

// The Ethernet address dialog. Every change is stored at once, before OK; OK applies it to the
// wired service, Cancel only closes.
Rectangle {
    id: box
    visible: false
    color: "#303030"
    width: 640
    height: 420

    property var settingsStore: merivane.appSettings
    // 0: automatic address (DHCP), 1: static address.
    property int dhcpIndex: 0
    property string ipAddress
    property string subnetMask
    property string gateway
    property bool ipAddressInvalid: false
    property bool subnetMaskInvalid: false
    property bool gatewayInvalid: false
    readonly property string inputMask: "000.000.000.000;_"

    signal warningRequested(string text)
    signal waitingRequested(string text)

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.SettingsIpBox" }

    function open() {
        dhcpIndex = settingsStore.getCustomSetting("ETHERNET_STATIC_CONFIGURATION", 0)
        ipAddress = settingsStore.getCustomSetting("ETHERNET_STATIC_IP", "")
        subnetMask = settingsStore.getCustomSetting("ETHERNET_STATIC_SUBMASK", "")
        gateway = settingsStore.getCustomSetting("ETHERNET_STATIC_GATEWAY", "")
        ipAddressInvalid = subnetMaskInvalid = gatewayInvalid = false
        visible = true
    }

    function setDhcpIndex(index) {
        dhcpIndex = index
        settingsStore.setCustomSetting("ETHERNET_STATIC_CONFIGURATION", index)
    }

    // field: "ip", "mask" or "gateway"
    function setField(field, text) {
        if (field === "ip") {
            ipAddress = text
            ipAddressInvalid = false
            settingsStore.setCustomSetting("ETHERNET_STATIC_IP", text)
        } else if (field === "mask") {
            subnetMask = text
            subnetMaskInvalid = false
            settingsStore.setCustomSetting("ETHERNET_STATIC_SUBMASK", text)
        } else {
            gateway = text
            gatewayInvalid = false
            settingsStore.setCustomSetting("ETHERNET_STATIC_GATEWAY", text)
        }
    }

    function editField(field, caption, current) {
        screenManager.show("Input::ValueInputScreen", {
            caption: caption,
            text: caption,
            defaultValue: current,
            inputMask: inputMask,
            screenCallback: function (value) {
                if (value !== undefined && value !== null)
                    box.setField(field, value)
            }
        })
    }

    function wiredService() {
        return NetworkSettingsManager.currentWiredConnection
            || NetworkSettingsManager.service("Wired", NetworkSettingsType.Wired)
    }

    function accept() {
        var service = wiredService()
        if (dhcpIndex === 0) {
            waitingRequested(tr.txt("TxtWaitingIpBox", "Waiting for the IP-adress ...."))
            visible = false
            if (service) {
                service.ipv4.method = NetworkSettingsIPv4.Dhcp
                service.setupIpv4Config()
            }
            return true
        }
        ipAddressInvalid = !Logic.isValidAddress(ipAddress)
        subnetMaskInvalid = !Logic.isValidAddress(subnetMask)
        gatewayInvalid = !Logic.isValidGateway(gateway)
        if (ipAddressInvalid || subnetMaskInvalid || gatewayInvalid) {
            warningRequested(tr.txt("TxtCorrectIpBox", "Please enter the correct IP settings"))
            return false
        }
        visible = false
        if (!service)
            return true
        var gatewayAddress = Logic.isEmptyAddress(gateway) ? "" : gateway
        service.ipv4.method = NetworkSettingsIPv4.Manual
        service.ipv4.address = ipAddress
        service.ipv4.mask = subnetMask
        service.ipv4.gateway = gatewayAddress
        service.setupIpv4Config()
        // An empty gateway would only add an empty name server.
        if (gatewayAddress !== "") {
            service.nameservers.append(gatewayAddress)
            service.setupNameserversConfig()
        }
        return true
    }

    function cancel() {
        visible = false
    }

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 12

        Text {
            text: tr.txt("TxtIpSettings", "IP - Settings")
            color: "white"
            font.bold: true
        }
        Row {
            spacing: 12
            Text {
                text: tr.txt("TxtDHCPTitle", "Obtain an IP address automatically  (DHCP)")
                color: "white"
            }
            ComboBox {
                width: 120
                model: [tr.txt("TxtYesBox", "Yes"), tr.txt("TxtNoBox", "No")]
                currentIndex: box.dhcpIndex
                onActivated: box.setDhcpIndex(index)
            }
        }
        Repeater {
            model: box.dhcpIndex === 1 ? [
                { field: "ip", caption: tr.txt("TxtIpAddress", "IP address:") },
                { field: "mask", caption: tr.txt("TxtSubnetMask", "Subnet mask:") },
                { field: "gateway", caption: tr.txt("TxtDefaultGateway", "Default gateway:") }
            ] : []
            delegate: Row {
                spacing: 12
                readonly property string value: modelData.field === "ip" ? box.ipAddress
                    : modelData.field === "mask" ? box.subnetMask : box.gateway
                readonly property bool invalid: modelData.field === "ip" ? box.ipAddressInvalid
                    : modelData.field === "mask" ? box.subnetMaskInvalid : box.gatewayInvalid
                Text { width: 200; text: modelData.caption; color: "white" }
                // A light field, so its black (or red) text reads on the dark box.
                Rectangle {
                    objectName: "field_" + modelData.field
                    width: 240
                    height: fieldText.implicitHeight + 8
                    color: "white"
                    Text {
                        id: fieldText
                        anchors { fill: parent; leftMargin: 4; topMargin: 4 }
                        text: value
                        color: invalid ? "red" : "black"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: box.editField(modelData.field, modelData.caption, value)
                    }
                }
            }
        }
        Row {
            spacing: 12
            Button { text: "OK"; onClicked: box.accept() }
            Button { text: "Cancel"; onClicked: box.cancel() }
        }
    }
}
