import QtQuick 2.15
import controls 1.0 as StandardControls
import screens.screens 1.0
import "../../../utils"

// The overview's layout: tabs (HD units only), the CAN list (wider than the view, scrolls both
// ways) and the network list. Rows exist from the start, hidden, one per node id or list
// position; an update shows and fills its row and nothing hides it again.
ScreenBase {
    id: form

    property var monitor: typeof Velk !== "undefined" && Velk ? Velk.systemMonitor : null
    readonly property bool hd: typeof Velk !== "undefined" && Velk && Velk.uiHelper
                               ? Velk.uiHelper.isVersionHd === true : false
    readonly property int canRowCount: monitor ? monitor.getMaxNodeIdCAN() : 255
    readonly property int networkRowCount: 99
    property alias commandPanel: commandPanelItem
    property alias tabs: tabControl
    property alias canList: canListItem
    property alias networkList: networkListItem
    property alias canRows: canModel
    property alias networkRows: networkModel

    // One CAN row as a plain object.
    function canRow(nodeId) {
        if (nodeId < 0 || nodeId >= canModel.count)
            return null
        var r = canModel.get(nodeId)
        return { shown: r.shown, name: r.name, description: r.description, node: r.node,
                 version: r.version, deviceId: r.deviceId, serial: r.serial,
                 part1: r.part1, part2: r.part2, colour: r.colour }
    }

    function networkRow(index) {
        if (index < 0 || index >= networkModel.count)
            return null
        var r = networkModel.get(index)
        return { shown: r.shown, name: r.name, productId: r.productId, version: r.version,
                 colour: r.colour }
    }

    // The screen shows the device id in hexadecimal; text that is no number stays as it came.
    function hexDeviceId(deviceId) {
        var text = String(deviceId).trim()
        if (!/^[0-9]+$/.test(text))
            return text
        var n = Number(text)
        return isFinite(n) ? n.toString(16) : text
    }

    function showCanDevice(devicename, description, nodeid, version, deviceid, serialnumber,
                           part1serialString, part2serialString, txtDeviceColorStr) {
        if (typeof nodeid !== "number" || nodeid < 0 || nodeid >= canModel.count)
            return
        canModel.set(nodeid, {
            shown: true,
            name: String(devicename),
            description: description === "" ? "-" : String(description),
            node: String(nodeid),
            version: String(version),
            deviceId: hexDeviceId(deviceid),
            serial: String(serialnumber),
            part1: String(part1serialString),
            part2: String(part2serialString),
            colour: String(txtDeviceColorStr)
        })
    }

    function showNetworkDevice(index, devicename, productid, version, txtDeviceColorStr) {
        if (typeof index !== "number" || index < 0 || index >= networkModel.count)
            return
        networkModel.set(index, {
            shown: true,
            name: String(devicename),
            productId: String(productid),
            version: String(version),
            colour: String(txtDeviceColorStr)
        })
    }

    Translator { id: formTexts; translationClassName: "Tavrin.Merivane.App.SystemDeviceScreenForm" }

    ListModel { id: canModel }
    ListModel { id: networkModel }

    Component.onCompleted: {
        for (var i = 0; i < canRowCount; ++i)
            canModel.append({ shown: false, name: "", description: "", node: "", version: "",
                              deviceId: "", serial: "", part1: "", part2: "", colour: "black" })
        for (var j = 0; j < networkRowCount; ++j)
            networkModel.append({ shown: false, name: "", productId: "", version: "",
                                  colour: "black" })
        // A list already shown when the rows came up asks now.
        if (canListItem.visible && monitor)
            monitor.triggerInfoSystemMonitorUpdate()
    }

    Connections {
        target: form.monitor
        function onInfoDeviceSystemMonitorUpdate(devicename, description, nodeid, version, deviceid,
                                                 serialnumber, part1serialString, part2serialString,
                                                 txtDeviceColorStr) {
            form.showCanDevice(devicename, description, nodeid, version, deviceid, serialnumber,
                               part1serialString, part2serialString, txtDeviceColorStr)
        }
        function onInfoNetworkDeviceMonitorUpdate(index, devicename, productid, version,
                                                  txtDeviceColorStr) {
            form.showNetworkDevice(index, devicename, productid, version, txtDeviceColorStr)
        }
    }

    SystemDeviceCommandPanel {
        id: commandPanelItem
        anchors.fill: parent

        Rectangle {
            id: page
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            color: "white"

            StandardControls.TabControl {
                id: tabControl
                objectName: "deviceTabs"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                visible: form.hd
                height: visible ? design.controls.tabControl.height : 0
                currentIndex: 0
                model: [formTexts.txt("CANDevices", "CAN Devices"),
                        formTexts.txt("NetworkDevices", "Network Devices")]
            }

            Item {
                id: canListItem
                objectName: "canList"
                anchors { left: parent.left; right: parent.right; top: tabControl.bottom; bottom: parent.bottom }
                visible: !tabControl.visible || tabControl.currentIndex === 0
                onVisibleChanged: if (visible && form.monitor && canModel.count > 0)
                                      form.monitor.triggerInfoSystemMonitorUpdate()

                // The arrows say that the list goes on to that side; a tap takes it there. The
                // arrow is light, so it sits on a dark tab over the white page.
                ScrollArrow {
                    objectName: "canScrollLeft"
                    anchors { left: parent.left; top: parent.top }
                    mirrored: true
                    height: canHeader.height
                    visible: canFlick.contentX > 0
                    onTapped: canFlick.contentX = 0
                }
                ScrollArrow {
                    objectName: "canScrollRight"
                    anchors { right: parent.right; top: parent.top }
                    height: canHeader.height
                    visible: canFlick.contentX + canFlick.width < canFlick.contentWidth
                    onTapped: canFlick.contentX = canFlick.contentWidth - canFlick.width
                }

                Flickable {
                    id: canFlick
                    objectName: "canFlick"
                    anchors.fill: parent
                    clip: true
                    contentWidth: width * 1.5
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick

                    SystemDeviceConfigurationListViewHeader {
                        id: canHeader
                        width: canFlick.contentWidth
                    }
                    ListView {
                        id: canView
                        objectName: "canView"
                        anchors { top: canHeader.bottom; bottom: parent.bottom }
                        width: canFlick.contentWidth
                        clip: true
                        model: canModel
                        delegate: Rectangle {
                            readonly property var widths: canHeader.widths
                            width: canView.width
                            height: model.shown ? design.misc.listItem.height : 0
                            visible: model.shown
                            color: "white"
                            border.color: "black"
                            border.width: 1
                            Row {
                                anchors.fill: parent
                                anchors.margins: 1
                                Column {
                                    width: widths[0] * canView.width
                                    anchors.verticalCenter: parent.verticalCenter
                                    DeviceText { text: model.name; color: model.colour }
                                    DeviceText { text: model.description; color: model.colour; font.pixelSize: 14 }
                                }
                                DeviceText { width: widths[1] * canView.width; text: model.node; color: model.colour }
                                DeviceText { width: widths[2] * canView.width; text: model.version; color: model.colour }
                                DeviceText { width: widths[3] * canView.width; text: model.deviceId; color: model.colour }
                                DeviceText { width: widths[4] * canView.width; text: model.serial; color: model.colour }
                                DeviceText { width: widths[5] * canView.width; text: model.part1; color: model.colour }
                                DeviceText { width: widths[6] * canView.width; text: model.part2; color: model.colour }
                            }
                        }
                    }
                }
            }

            Item {
                id: networkListItem
                objectName: "networkList"
                anchors { left: parent.left; right: parent.right; top: tabControl.bottom; bottom: parent.bottom }
                visible: tabControl.visible && tabControl.currentIndex === 1
                onVisibleChanged: if (visible && form.monitor)
                                      form.monitor.triggerNetworkDevicesUpdate()

                NetworkDeviceListViewHeader {
                    id: networkHeader
                    width: parent.width
                }
                ListView {
                    id: networkView
                    objectName: "networkView"
                    anchors { top: networkHeader.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
                    clip: true
                    model: networkModel
                    delegate: Rectangle {
                        readonly property var widths: networkHeader.widths
                        width: networkView.width
                        height: model.shown ? design.misc.listItem.height : 0
                        visible: model.shown
                        color: "white"
                        border.color: "black"
                        border.width: 1
                        Row {
                            anchors.fill: parent
                            anchors.margins: 1
                            DeviceText { width: widths[0] * networkView.width; text: model.name; color: model.colour }
                            DeviceText { width: widths[1] * networkView.width; text: model.productId; color: model.colour }
                            DeviceText { width: widths[2] * networkView.width; text: model.version; color: model.colour }
                        }
                    }
                }
            }
        }
    }

    component ScrollArrow: Rectangle {
        id: arrow
        property bool mirrored: false
        signal tapped()
        width: 32
        z: 2
        color: "#3a3a3a"
        Image {
            anchors.centerIn: parent
            width: 12
            height: parent.height - 8
            fillMode: Image.Stretch
            source: design.icons.arrowNextPageIcon.enabled
            mirror: arrow.mirrored
        }
        MouseArea {
            anchors.fill: parent
            onClicked: arrow.tapped()
        }
    }

    // Names and versions come from devices and network peers: never read as markup.
    component DeviceText: Text {
        textFormat: Text.PlainText
        elide: Text.ElideRight
        leftPadding: 6
        verticalAlignment: Text.AlignVCenter
        height: design.misc.listItem.height / 2
    }
}
