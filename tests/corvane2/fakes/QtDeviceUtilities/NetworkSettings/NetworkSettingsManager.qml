pragma Singleton
import QtQuick 2.15

// Stand-in for the device utilities' network manager; tests set its services and connections.
QtObject {
    id: manager
    property var services: []
    property var interfaces: []
    property QtObject currentWiredConnection: null
    property QtObject currentWifiConnection: null
    property QtObject userAgent: QtObject {
        signal showUserCredentialsInput()
        signal error()
        property var passphrases: []
        property int cancels: 0
        function setPassphrase(passphrase) { passphrases = passphrases.concat([passphrase]) }
        function cancelInput() { cancels += 1 }
    }

    function service(name, type) {
        for (var i = 0; i < services.length; ++i) {
            if (services[i].name === name && services[i].type === type)
                return services[i]
        }
        return null
    }
}
