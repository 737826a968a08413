import QtQuick 2.15
import QtTest 1.2
import QtDeviceUtilities.NetworkSettings 1.0
import settings 1.0
import velk.commands 1.0
import velk.design 1.0
import Tavrin.UiMessenger 1.0
import "../../../src/corvane2/qml/settings/NetworkSettingsLogic.js" as Logic
import "../../../src/corvane2/qml/screenresources/Resources.js" as Resources

TestCase {
    id: testCase
    name: "NetworkSettings"
    width: 800
    height: 600
    // The boxes' visibility is part of what is tested.
    visible: true
    when: windowShown

    // The main window's objects that a screen's command panel uses.
    Design { id: design }
    Global { id: globalCommands }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    Component { id: pageComponent; QtDeviceNetworkSettings { width: 800; height: 600 } }
    Component { id: credentialsComponent; NetworkProxySettingsScreen {} }
    Component { id: serviceComponent; FakeService {} }
    Component { id: interfaceComponent; FakeInterface {} }
    SignalSpy { id: messageSpy; target: UiMessenger; signalName: "messageChanged" }

    property QtObject wired
    property QtObject office
    property QtObject lab
    property QtObject wifiInterface

    function init() {
        wired = createTemporaryObject(serviceComponent, testCase,
                                      { name: "Wired", type: NetworkSettingsType.Wired })
        office = createTemporaryObject(serviceComponent, testCase,
                                       { name: "Office", type: NetworkSettingsType.Wifi })
        lab = createTemporaryObject(serviceComponent, testCase,
                                    { name: "Lab", type: NetworkSettingsType.Wifi })
        wifiInterface = createTemporaryObject(interfaceComponent, testCase,
                                              { type: NetworkSettingsType.Wifi, powered: true })
        NetworkSettingsManager.services = [wired, office, lab]
        NetworkSettingsManager.interfaces = [wifiInterface]
        NetworkSettingsManager.currentWiredConnection = null
        NetworkSettingsManager.currentWifiConnection = null
        NetworkSettingsManager.userAgent.passphrases = []
        NetworkSettingsManager.userAgent.cancels = 0
        screenManager.reset()
    }

    function cleanup() {
        NetworkSettingsManager.services = []
        NetworkSettingsManager.interfaces = []
        NetworkSettingsManager.currentWiredConnection = null
        NetworkSettingsManager.currentWifiConnection = null
    }

    function makePage() {
        var page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        return page
    }

    function test_addressPattern_data() {
        return [
            { tag: "plain", text: "192.168.1.10", address: true, gateway: true },
            { tag: "part of 256", text: "192.168.1.256", address: false, gateway: false },
            { tag: "leading zeros", text: "001.002.003.004", address: true, gateway: true },
            { tag: "all 255", text: "255.255.255.255", address: true, gateway: true },
            { tag: "three parts", text: "10.0.0", address: false, gateway: false },
            { tag: "five parts", text: "10.0.0.1.2", address: false, gateway: false },
            { tag: "letters", text: "a.b.c.d", address: false, gateway: false },
            { tag: "leading blank", text: " 10.0.0.1", address: false, gateway: false },
            { tag: "empty", text: "", address: false, gateway: true },
            { tag: "empty mask field", text: "...", address: false, gateway: true }
        ]
    }

    function test_addressPattern(data) {
        compare(Logic.isValidAddress(data.text), data.address)
        compare(Logic.isValidGateway(data.text), data.gateway)
    }

    function test_wifiLevel_data() {
        return [
            { tag: "none", strength: 0, level: 0 },
            { tag: "weak", strength: 1, level: 1 },
            { tag: "41", strength: 41, level: 3 },
            { tag: "full", strength: 100, level: 5 }
        ]
    }

    function test_wifiLevel(data) {
        compare(Logic.wifiLevel(data.strength), data.level)
    }

    function test_ipBoxPresetFromSettings() {
        merivane.appSettings.setCustomSetting("ETHERNET_STATIC_CONFIGURATION", 1)
        merivane.appSettings.setCustomSetting("ETHERNET_STATIC_IP", "10.0.0.5")
        merivane.appSettings.setCustomSetting("ETHERNET_STATIC_SUBMASK", "255.0.0.0")
        merivane.appSettings.setCustomSetting("ETHERNET_STATIC_GATEWAY", "")
        var page = makePage()
        page.ipBox.open()
        compare(page.ipBox.dhcpIndex, 1)
        compare(page.ipBox.ipAddress, "10.0.0.5")
        compare(page.ipBox.subnetMask, "255.0.0.0")
        compare(page.ipBox.gateway, "")
    }

    function test_manualSetUp_data() {
        return [
            { tag: "with gateway", gateway: "10.0.0.1",
              calls: ["ipv4 1 10.0.0.5 255.255.255.0 10.0.0.1", "nameserver 10.0.0.1",
                      "nameservers 10.0.0.1"] },
            { tag: "empty gateway", gateway: "",
              calls: ["ipv4 1 10.0.0.5 255.255.255.0 "] },
            { tag: "masked empty gateway", gateway: "...",
              calls: ["ipv4 1 10.0.0.5 255.255.255.0 "] }
        ]
    }

    function test_manualSetUp(data) {
        var page = makePage()
        page.ipBox.open()
        page.ipBox.setDhcpIndex(1)
        compare(merivane.appSettings.getCustomSetting("ETHERNET_STATIC_CONFIGURATION", 0), 1)
        // Through the value input screen, as the operator enters it.
        page.ipBox.editField("ip", "IP address:", page.ipBox.ipAddress)
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        compare(screenManager.lastProperties.inputMask, "000.000.000.000;_")
        screenManager.answer("10.0.0.5")
        page.ipBox.setField("mask", "255.255.255.0")
        page.ipBox.setField("gateway", data.gateway)
        compare(merivane.appSettings.getCustomSetting("ETHERNET_STATIC_IP", ""), "10.0.0.5")
        compare(merivane.appSettings.getCustomSetting("ETHERNET_STATIC_GATEWAY", "x"), data.gateway)

        verify(page.ipBox.accept())
        compare(page.ipBox.visible, false)
        compare(wired.calls, data.calls)
        compare(page.warningBox.visible, false)
    }

    function test_invalidAddressIsMarked() {
        var page = makePage()
        page.ipBox.open()
        page.ipBox.setDhcpIndex(1)
        page.ipBox.setField("ip", "10.0.0.256")
        page.ipBox.setField("mask", "255.255.255.0")
        page.ipBox.setField("gateway", "")
        verify(!page.ipBox.accept())
        verify(page.ipBox.ipAddressInvalid)
        verify(!page.ipBox.subnetMaskInvalid)
        verify(!page.ipBox.gatewayInvalid)
        verify(page.ipBox.visible)
        verify(page.warningBox.visible)
        compare(page.warningBox.text, "Please enter the correct IP settings")
        compare(wired.calls, [])
        // A changed field is no longer marked.
        page.ipBox.setField("ip", "10.0.0.25")
        verify(!page.ipBox.ipAddressInvalid)
    }

    function test_dhcpSetUp() {
        NetworkSettingsManager.currentWiredConnection = wired
        var page = makePage()
        page.ipBox.open()
        page.ipBox.setDhcpIndex(0)
        verify(page.ipBox.accept())
        verify(page.waitingBox.visible)
        compare(page.waitingBox.text, "Waiting for the IP-adress ....")
        compare(wired.calls.length, 1)
        verify(wired.calls[0].indexOf("ipv4 " + NetworkSettingsIPv4.Dhcp) === 0)
    }

    function test_cancelAppliesNothing() {
        var page = makePage()
        page.ipBox.open()
        page.ipBox.setDhcpIndex(1)
        page.ipBox.setField("ip", "10.9.9.9")
        page.ipBox.cancel()
        compare(wired.calls, [])
        compare(merivane.appSettings.getCustomSetting("ETHERNET_STATIC_IP", ""), "10.9.9.9")
    }

    function connectWithKey(page, key) {
        page.wireless.connectTo(1)
        compare(lab.calls, ["connect"])
        verify(page.wireless.connecting)
        compare(page.wireless.selectedIndex, 1)
        NetworkSettingsManager.userAgent.showUserCredentialsInput()
        verify(page.apBox.visible)
        page.apBox.keyText = key
        page.apBox.accept()
        compare(page.apBox.keyText, "")
        compare(NetworkSettingsManager.userAgent.passphrases, [key])
        compare(lab.calls, ["connect", "connect"])
    }

    function test_idleServiceIsRetriedExactlyOnce() {
        var page = makePage()
        compare(page.wireless.retryInterval, 5000)
        page.wireless.retryInterval = 200
        connectWithKey(page, "k3y")
        tryCompare(lab, "calls", ["connect", "connect", "connect"], 5000)
        compare(NetworkSettingsManager.userAgent.passphrases, ["k3y", "k3y"])
        wait(1000)
        compare(lab.calls.length, 3)
    }

    function test_readyServiceIsNotRetried() {
        var page = makePage()
        page.wireless.retryInterval = 200
        connectWithKey(page, "k3y")
        lab.state = NetworkSettingsState.Ready
        verify(!page.wireless.connecting)
        wait(800)
        compare(lab.calls, ["connect", "connect"])
    }

    function test_wlanOffWhileConnecting() {
        var page = makePage()
        page.wireless.connectTo(0)
        verify(page.wireless.connecting)
        page.setWifiActive(false)
        compare(page.wireless.ongoingService, null)
        compare(page.wireless.selectedIndex, -1)
        verify(!page.wireless.connecting)
        verify(!wifiInterface.powered)
        page.setWifiActive(true)
        verify(wifiInterface.powered)
    }

    function test_cancelledKeyForgetsService() {
        var page = makePage()
        page.wireless.connectTo(1)
        NetworkSettingsManager.userAgent.showUserCredentialsInput()
        page.apBox.reject()
        compare(NetworkSettingsManager.userAgent.cancels, 1)
        compare(lab.calls, ["connect", "disconnect"])
        compare(page.wireless.ongoingService, null)
        compare(page.wireless.selectedIndex, -1)
    }

    function test_cancelledKeyShowsCurrentAccessPoint() {
        office.state = NetworkSettingsState.Online
        NetworkSettingsManager.currentWifiConnection = office
        var page = makePage()
        compare(page.wireless.selectedIndex, 0)
        page.wireless.connectTo(1)
        page.apBox.reject()
        compare(page.wireless.selectedIndex, 0)
    }

    function test_rejectedKeyReportsFailure() {
        var page = makePage()
        page.wireless.connectTo(1)
        NetworkSettingsManager.userAgent.showUserCredentialsInput()
        NetworkSettingsManager.userAgent.error()
        verify(!page.apBox.visible)
        compare(lab.calls, ["connect", "disconnect"])
        compare(page.wireless.selectedIndex, -1)
        verify(page.warningBox.visible)
        compare(page.warningBox.text, "Failed to authenticate AP, wrong password")
    }

    function test_stateTexts_data() {
        return [
            { tag: "online, encrypted", state: NetworkSettingsState.Online, flags: 4,
              wifi: "Connected (encrypted)", wired: "Connected" },
            { tag: "ready, open", state: NetworkSettingsState.Ready, flags: 0,
              wifi: "Ready (unencrypted)", wired: "Ready" },
            { tag: "failure", state: NetworkSettingsState.Failure, flags: 8,
              wifi: "Failure", wired: "Failure" },
            { tag: "disconnect", state: NetworkSettingsState.Disconnect, flags: 0,
              wifi: "Not connected", wired: "Not connected" },
            { tag: "idle", state: NetworkSettingsState.Idle, flags: 2,
              wifi: "Idle", wired: "Idle" }
        ]
    }

    function test_stateTexts(data) {
        wired.state = data.state
        office.state = data.state
        office.securityFlags = data.flags
        NetworkSettingsManager.currentWifiConnection = office
        var page = makePage()
        compare(page.ethernetStatus, data.wired) // from the service named "Wired"
        compare(page.wifiStatus, data.wifi)
        NetworkSettingsManager.currentWifiConnection = null
        compare(page.wifiStatus, "Not connected")
    }

    function test_statusOnTheUnit() {
        wired.state = NetworkSettingsState.Online
        office.state = NetworkSettingsState.Ready
        office.wirelessConfig.signalStrength = 41
        NetworkSettingsManager.currentWiredConnection = wired
        NetworkSettingsManager.currentWifiConnection = office
        verify(NetworkStatus.wireConnectionActive)
        verify(!NetworkStatus.wifiConnectionActive)
        verify(NetworkStatus.isNetworkOnline)
        compare(NetworkStatus.wifiConnectionLevel, 3)
        NetworkSettingsManager.currentWiredConnection = null
        verify(!NetworkStatus.isNetworkOnline)
    }

    // The user row opens the credentials by a key the program's registry has, as a screen the
    // screen manager can run.
    function test_proxyUserOpensTheCredentialsScreen() {
        var page = makePage()
        var user = findChild(page, "proxyUserValue")
        verify(user)
        verify(user.width > 0 && user.height > 0)
        mouseClick(user)
        compare(screenManager.shown.length, 1)
        var key = screenManager.shown[0]
        verify(Resources.exists(key), key)
        var url = Resources.get(key).replace("qrc:///qml/", "../../../src/corvane2/qml/")
        var component = Qt.createComponent(Qt.resolvedUrl(url))
        compare(component.status, Component.Ready, component.errorString())
        var screen = createTemporaryObject(component, testCase)
        verify(screen)
        for (var name of ["init", "enter", "leave", "shown"])
            compare(typeof screen[name], "function", name)
        compare(screen.caption, "Proxy credential: user and password")
    }

    function test_proxyPortIsLimited() {
        var page = makePage()
        mouseClick(findChild(page, "proxyPortValue"))
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        compare(screenManager.lastProperties.minimumValue, 0)
        compare(screenManager.lastProperties.maximumValue, 65535)
        screenManager.answer("8080")
        compare(merivane.appSettings.getCustomSetting("PROXY_PORT", ""), "8080")
    }

    // The switches show what is so, also after the operator's tap.
    function test_wifiSwitchShowsFailedPowering() {
        wifiInterface.powered = false
        wifiInterface.refusesPower = true
        var page = makePage()
        var active = findChild(page, "wifiActiveSwitch")
        verify(active)
        verify(!active.checked)
        mouseClick(active)
        verify(!wifiInterface.powered)
        verify(!active.checked)
        wifiInterface.refusesPower = false
        mouseClick(active)
        verify(wifiInterface.powered)
        verify(active.checked)
        wifiInterface.powered = false
        verify(!active.checked)
    }

    function test_listShowsConnectedAccessPointAfterScan() {
        NetworkSettingsManager.currentWifiConnection = lab
        var page = makePage()
        var list = findChild(page, "wifiServiceList")
        verify(list)
        compare(list.currentIndex, 1)
        // A scan brings a new list of services, the connected one not first.
        var cafe = createTemporaryObject(serviceComponent, testCase,
                                         { name: "Cafe", type: NetworkSettingsType.Wifi })
        NetworkSettingsManager.services = [wired, cafe, office, lab]
        tryCompare(list, "currentText", "Lab")
        compare(list.currentIndex, 2)
        NetworkSettingsManager.services = [wired, lab, cafe]
        tryCompare(list, "currentText", "Lab")
    }

    function test_proxyValues() {
        var page = makePage()
        page.proxy.setProxyActive(true)
        compare(merivane.appSettings.getCustomSetting("PROXY_ACTIVE", ""), "ON")
        verify(page.proxy.proxyActive)
        page.proxy.editValue("PROXY_PORT", "Proxy Port", "PROXY_PORT_CAPTION", [0, 65535])
        compare(screenManager.lastProperties.maximumValue, 65535)
        screenManager.answer("3128")
        compare(merivane.appSettings.getCustomSetting("PROXY_PORT", ""), "3128")
        page.proxy.editValue("PROXY_PORT", "Proxy Port", "PROXY_PORT_CAPTION", [0, 65535])
        screenManager.answer(undefined) // cancelled: the previous value stays
        compare(merivane.appSettings.getCustomSetting("PROXY_PORT", ""), "3128")
        page.proxy.setProxyActive(false)
        compare(merivane.appSettings.getCustomSetting("PROXY_ACTIVE", ""), "OFF")
    }

    function test_storedPasswordIsNeverShown() {
        NetworkController.setProxyPassword("Stored-Secret-99")
        merivane.appSettings.setCustomSetting("PROXY_USER", "op")
        var stored = merivane.appSettings.getCustomSetting("PROXY_PASSWORD", "")
        verify(stored.indexOf("enc1:") === 0)
        var screen = createTemporaryObject(credentialsComponent, testCase)
        compare(screen.userName, "op")
        compare(screen.password, "")
        verify(screen.passwordDisplayText.indexOf("Stored") < 0)

        // Accepting without typing keeps the stored password.
        screen.accept()
        compare(merivane.appSettings.getCustomSetting("PROXY_PASSWORD", ""), stored)
        compare(screenManager.closes, 1)
    }

    function test_typedPasswordIsMaskedAndProtected() {
        var screen = createTemporaryObject(credentialsComponent, testCase)
        screen.enter()
        var field = findChild(screen, "passwordInput")
        verify(field)
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(screen.password, "ab")
        tryCompare(screen, "passwordDisplayText", "**", 5000)
        verify(screen.passwordEdited)
        screen.accept()
        var stored = merivane.appSettings.getCustomSetting("PROXY_PASSWORD", "")
        verify(stored.indexOf("enc1:") === 0)
        verify(stored.indexOf("ab") < 0 || stored.length > 10)
        compare(screen.password, "")
    }

    // Without a place for the key the typed password cannot be stored protected: the stored one
    // stays, the operator is told and the screen stays open with what was typed.
    function test_passwordThatCannotBeStoredIsTold() {
        NetworkController.setProxyPassword("Stored-Secret-99")
        var stored = merivane.appSettings.getCustomSetting("PROXY_PASSWORD", "")
        verify(stored.indexOf("enc1:") === 0)
        var screen = createTemporaryObject(credentialsComponent, testCase)
        screen.enter()
        var closes = screenManager.closes
        var field = findChild(screen, "passwordInput")
        field.forceActiveFocus()
        keyClick(Qt.Key_X)
        verify(screen.passwordEdited)
        messageSpy.clear()
        verify(settingsKeyPlace.makeUnwritable())
        try {
            screen.accept()
        } finally {
            settingsKeyPlace.restore()
        }
        compare(merivane.appSettings.getCustomSetting("PROXY_PASSWORD", ""), stored)
        compare(messageSpy.count, 1)
        compare(screenManager.closes, closes)
        compare(screen.password, "x")
        screen.cancel()
    }

    // Relative luminance, enough to tell text that vanishes into what lies under it.
    function luminance(color) {
        return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b
    }
    // The colour under an item: its nearest filled rectangle, or the screen's list background
    // that the settings screens put under the page.
    function backgroundOf(item, page) {
        for (var at = item.parent; at && at !== page.parent; at = at.parent) {
            if (at.color !== undefined && at.color.a > 0 && at.visible && at.width > 0)
                return at.color
        }
        return design.colors.listViewBackground
    }
    // Every shown text of the page, leaving out the controls, which draw their own faces.
    function shownTexts(item, found) {
        // A control's style is a component (or null); a text's style is a number.
        if (!item.visible || typeof item.style === "object")
            return found
        if (item.text !== undefined && item.color !== undefined && item.font !== undefined
                && String(item.text) !== "")
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            shownTexts(item.children[i], found)
        return found
    }

    function test_textsStandOutFromTheirBackground() {
        NetworkSettingsManager.currentWiredConnection = wired
        NetworkSettingsManager.currentWifiConnection = office
        merivane.appSettings.setCustomSetting("ETHERNET_STATIC_CONFIGURATION", 1)
        merivane.appSettings.setCustomSetting("ETHERNET_STATIC_IP", "10.0.0.5")
        merivane.appSettings.setCustomSetting("ETHERNET_STATIC_SUBMASK", "255.0.0.0")
        merivane.appSettings.setCustomSetting("PROXY_HOST_NAME", "proxy.example")
        var page = makePage()
        page.ipBox.open()
        page.apBox.open()
        page.apBox.keyText = "k3y"
        page.apBox.showCharacters = true
        wait(0)
        var texts = shownTexts(page, [])
        // The section captions, the titles, the values, the address dialog's fields and the
        // key dialog's key.
        verify(texts.length > 20, texts.length)
        verify(texts.indexOf(findChild(page.apBox, "keyField")) >= 0)
        for (var i = 0; i < texts.length; ++i) {
            var contrast = Math.abs(luminance(texts[i].color)
                                    - luminance(backgroundOf(texts[i], page)))
            verify(contrast > 0.5, "\"" + texts[i].text + "\" hardly stands out: " + contrast)
        }
    }

    // The key dialog's check box wears the design's look: a 22 pixel box with a dark square
    // inside while checked.
    function test_keyDialogCheckBoxInTheDesignsStyle() {
        var page = makePage()
        page.apBox.open()
        page.apBox.showCharacters = true
        var box = findChild(page.apBox, "showCharactersBox")
        verify(box)
        function designMark(item) {
            if (item.width === 14 && item.height === 14 && item.visible
                    && Qt.colorEqual(item.color, "#555"))
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = designMark(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        tryVerify(function() { return designMark(box) !== null })
    }

    function test_ethernetAddressWithoutAnAddressOpensTheDialog() {
        // No wired connection yet: no address to show, and the static one is what is wanted.
        var page = makePage()
        var address = findChild(page, "ethernetAddressValue")
        verify(address)
        compare(address.text, "")
        verify(!page.ipBox.visible)
        mouseClick(address)
        verify(page.ipBox.visible)
    }
}
