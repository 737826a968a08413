import QtQuick 2.15
import QtDeviceUtilities.NetworkSettings 1.0
import "NetworkSettingsLogic.js" as Logic

// The WLAN side of the page: the access points, the one being connected and its key. The key
// of the last attempt is kept in memory only, for the one retry.
Item {
    id: wireless

    readonly property var services: Logic.servicesOfType(NetworkSettingsManager.services,
                                                         NetworkSettingsType.Wifi)
    readonly property QtObject wifiInterface: Logic.firstInterfaceOfType(
        NetworkSettingsManager.interfaces, NetworkSettingsType.Wifi)
    readonly property bool available: wifiInterface !== null
    readonly property bool powered: available && wifiInterface.powered
    readonly property QtObject currentConnection: NetworkSettingsManager.currentWifiConnection
    readonly property string currentName: currentConnection ? currentConnection.name : ""
    readonly property string currentAddress: currentConnection && currentConnection.ipv4
                                             ? currentConnection.ipv4.address : ""
    readonly property var serviceNames: services.map(function (service) { return service.name })

    property QtObject ongoingService: null
    property bool connecting: false
    property int selectedIndex: -1
    property bool listExpanded: false
    property int retryInterval: 5000
    property string lastKey

    signal credentialsRequested()
    signal credentialsDialogCloseRequested()
    signal authenticationFailed()

    // Read from the services themselves: in their change handler the names may not follow yet.
    function indexOfName(name) {
        for (var i = 0; name !== "" && i < services.length; ++i) {
            if (services[i].name === name)
                return i
        }
        return -1
    }

    function powerOnWifi() {
        if (wifiInterface)
            wifiInterface.powered = true
    }

    function powerOffWifi() {
        listExpanded = false
        selectedIndex = -1
        if (wifiInterface)
            wifiInterface.powered = false
        ongoingService = null
        connecting = false
        retryTimer.stop()
    }

    function connectTo(index) {
        var service = services[index]
        if (!service)
            return
        selectedIndex = index
        connecting = true
        ongoingService = service
        service.connectService()
        listExpanded = false
    }

    function submitKey(key) {
        lastKey = key
        NetworkSettingsManager.userAgent.setPassphrase(key)
        if (ongoingService)
            ongoingService.connectService()
        retryTimer.restart()
    }

    function cancelKey() {
        connecting = false
        retryTimer.stop()
        NetworkSettingsManager.userAgent.cancelInput()
        if (currentConnection) {
            if (currentConnection.state === NetworkSettingsState.Ready
                    || currentConnection.state === NetworkSettingsState.Online)
                selectedIndex = indexOfName(currentName)
        } else {
            selectedIndex = -1
        }
        forgetOngoingService()
        listExpanded = false
    }

    function forgetOngoingService() {
        if (ongoingService)
            ongoingService.disconnectService()
        ongoingService = null
    }

    // A service still idle after the key was given gets it once more.
    Timer {
        id: retryTimer
        interval: wireless.retryInterval
        repeat: false
        onTriggered: {
            var service = wireless.ongoingService || wireless.currentConnection
            if (service && service.state === NetworkSettingsState.Idle) {
                NetworkSettingsManager.userAgent.setPassphrase(wireless.lastKey)
                service.connectService()
            }
        }
    }

    Connections {
        target: NetworkSettingsManager.userAgent
        function onShowUserCredentialsInput() { wireless.credentialsRequested() }
        function onError() {
            wireless.credentialsDialogCloseRequested()
            retryTimer.stop()
            wireless.forgetOngoingService()
            wireless.connecting = false
            wireless.selectedIndex = -1
            wireless.authenticationFailed()
        }
    }

    Connections {
        target: wireless.ongoingService
        ignoreUnknownSignals: true
        function onStateChanged() {
            var state = wireless.ongoingService.state
            if (state === NetworkSettingsState.Failure || state === NetworkSettingsState.Ready
                    || state === NetworkSettingsState.Online)
                wireless.connecting = false
        }
    }

    // The name of the selected entry: a new list of services moves the entry, not the choice.
    property string _selectedName
    onSelectedIndexChanged: _selectedName = selectedIndex >= 0 && selectedIndex < services.length
                                            ? services[selectedIndex].name : ""
    onCurrentNameChanged: selectedIndex = indexOfName(currentName)
    onServicesChanged: {
        if (selectedIndex < 0 || _selectedName === "")
            selectedIndex = indexOfName(currentName)
        else
            selectedIndex = indexOfName(_selectedName)
    }
}
