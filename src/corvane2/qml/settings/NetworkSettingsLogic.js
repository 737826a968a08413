.pragma library

// The network page's rules, kept apart from the screens so they can be checked alone.

// Four parts of 0 to 255, leading zeros allowed.
var ipAddressPattern = /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/

// The masked input field of an empty address reads "...".
function isEmptyAddress(text) {
    return text === "" || text === "..."
}

function isValidAddress(text) {
    return ipAddressPattern.test(text)
}

function isValidGateway(text) {
    return isEmptyAddress(text) || isValidAddress(text)
}

// A list of the manager's services: a plain list, or a model that hands out its rows.
function toList(services) {
    if (!services)
        return []
    if (services.length !== undefined)
        return services
    var list = []
    var count = services.rowCount ? services.rowCount() : 0
    for (var i = 0; i < count; ++i)
        list.push(services.itemFromRow(i))
    return list
}

function servicesOfType(services, type) {
    return toList(services).filter(function (service) { return service && service.type === type })
}

function firstInterfaceOfType(interfaces, type) {
    var list = toList(interfaces).filter(function (item) { return item && item.type === type })
    return list.length > 0 ? list[0] : null
}

// Signal strength 0 to 100 as a level of 0 to 5, rounded up.
function wifiLevel(strength) {
    return Math.ceil(Math.max(0, Math.min(100, strength)) * 5 / 100)
}

// Security flags 2, 4 and 8: WEP, WPA and WPA2.
function isEncrypted(service) {
    var config = service ? service.wirelessConfig : null
    return !!config && (config.supportsSecurity(2) || config.supportsSecurity(4)
                        || config.supportsSecurity(8))
}

// texts: the translated state texts by name (idle, failure, association, configuration,
// ready, connected, disconnected, encrypted, unencrypted); states: the state values.
function stateText(service, states, texts, wireless) {
    if (!service)
        return texts.disconnected
    var text
    switch (service.state) {
    case states.Idle: return texts.idle
    case states.Failure: return texts.failure
    case states.Association: return texts.association
    case states.Configuration: return texts.configuration
    case states.Ready: text = texts.ready; break
    case states.Online: text = texts.connected; break
    default: return texts.disconnected
    }
    if (wireless)
        text += " (" + (isEncrypted(service) ? texts.encrypted : texts.unencrypted) + ")"
    return text
}
