import QtQuick 2.15
import "../../utils"
import "UpdateLogic.js" as UpdateLogic

// The new-update message raised on the notifier's newerVersionAvailable: update, reject or be
// reminded later. Its "Update" keeps the battery rule of the other installation paths.
QtObject {
    id: notification

    property var velk: typeof Velk !== "undefined" ? Velk : null
    property var messageBox: typeof MessageBox !== "undefined" ? MessageBox : null
    property var uiMessenger: typeof UiMessenger !== "undefined" ? UiMessenger : null
    // Makes the UI message (title, body, actions); the shell's message type in the program.
    property var makeMessage: null

    property Translator tr: Translator { translationClassName: "Velk.Corvane.App.VelkConnections" }

    function update() {
        if (UpdateLogic.blockedOnBattery(velk)) {
            if (messageBox)
                messageBox.warning(tr.txt("MsgPreventUpdateOnBattery", "You are running on battery power. Please switch to AC power supply before updating."),
                                   tr.txt("PreventUpdateOnBatteryCaption", "Update prohibited"), null,
                                   { errorCode: velk.uiHelper ? velk.uiHelper.webBatterySupplyErrorCode : 0 })
            return
        }
        if (typeof screenManager !== "undefined")
            screenManager.show("UpdateSettings::StartingUpdateScreen", { packageIndex: 0 })
    }

    function show(packageInfo) {
        if (!uiMessenger || !makeMessage)
            return
        uiMessenger.send(makeMessage(
                tr.txt("titleTxt", "New online update available!"),
                tr.txt("bodyTxt", "A new update is available. It's recommended to install it! Please select your choice.\n\n New version: ")
                + packageInfo.Version,
                [{ text: tr.txt("MsgUpdate", "Update"), triggered: function() { notification.update() } },
                 { text: tr.txt("MsgReject", "Reject"),
                   triggered: function() { notification.velk.updateNotifier.rejectUpdate() } },
                 { text: tr.txt("MsgRemindMeLater", "Remind me later"),
                   triggered: function() { notification.velk.updateNotifier.remindMeLater() } }]))
    }
}
