import QtQuick 2.15

// A network service that records what it is asked to do.
QtObject {
    id: service
    property string name
    property int type: 0
    property int state: 0
    property var calls: []
    property QtObject ipv4: QtObject {
        property int method: -1
        property string address
        property string mask
        property string gateway
    }
    property QtObject nameservers: QtObject {
        property var entries: []
        function append(address) {
            entries = entries.concat([address])
            service.record("nameserver " + address)
        }
    }
    property int securityFlags: 0
    property QtObject wirelessConfig: QtObject {
        property int signalStrength: 0
        function supportsSecurity(flag) { return (service.securityFlags & flag) !== 0 }
    }

    function record(text) { calls = calls.concat([text]) }
    function connectService() { record("connect") }
    function disconnectService() { record("disconnect") }
    function removeService() { record("remove") }
    function setupIpv4Config() {
        record("ipv4 " + ipv4.method + " " + ipv4.address + " " + ipv4.mask + " " + ipv4.gateway)
    }
    function setupNameserversConfig() { record("nameservers " + nameservers.entries.join(",")) }
}
