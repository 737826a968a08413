.pragma library

// Turns a text into a UI message of the message bus and shows it as the message box screen.

var Action = { NoResult: 0, Yes: 1, No: 2, CustomActions: 3 }
var Type = { Error: 0, Warning: 1, Question: 2, Info: 3 }
var MsgButton = {
    ButtonNoButtons: 0x0000,
    ButtonOk: 0x0001,
    ButtonCancle: 0x0002,
    ButtonYes: 0x0004,
    ButtonNo: 0x0008,
    ButtonCustom: 0x0010
}

var _manager = null
var _messenger = null

function init(manager, messenger) {
    _manager = manager
    _messenger = messenger
}

function error(msg, caption, callback, args) {
    return custom(msg, caption, callback, MsgButton.ButtonOk, Type.Error, args)
}

function info(msg, caption, callback, args) {
    return custom(msg, caption, callback, MsgButton.ButtonOk, Type.Info, args)
}

function warning(msg, caption, callback, args) {
    return custom(msg, caption, callback, MsgButton.ButtonOk, Type.Warning, args)
}

function question(msg, caption, callback, args) {
    return custom(msg, caption, callback, MsgButton.ButtonYes | MsgButton.ButtonNo, Type.Question,
                  args)
}

// The bus takes the code's number; a code object (a database or check result) gives its own.
function codeNumber(code) {
    if (!code)
        return 0
    if (typeof code === "object" && code.errorCode !== undefined)
        return code.errorCode
    return code
}

function custom(msg, caption, callback, buttons, type, args) {
    var errorCode = codeNumber(args ? args.errorCode : 0)
    var message = _messenger.setStandardMessage(caption, msg, type, buttons, 0, errorCode)
    return showMsgBox(message, callback, args)
}

function advancedInfo(msg, callback, args, rememberThisScreen) {
    return showMsgBox(msg, callback, args, rememberThisScreen)
}

function showMsgBox(msg, callback, args, rememberThisScreen) {
    if (rememberThisScreen === undefined)
        rememberThisScreen = false
    if (callback && String(msg).indexOf("Tavrin::UiMessenger::UiMessage") === 0)
        msg.finished.connect(callback)
    var properties = {}
    if (args) {
        for (var name in args) {
            if (args.hasOwnProperty(name))
                properties[name] = args[name]
        }
    }
    properties.uiMessage = msg
    properties.rememberThisScreen = rememberThisScreen
    return _manager._show("MessageBox", properties)
}
