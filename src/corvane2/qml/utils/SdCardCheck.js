.pragma library

// The reaction to the SD card state that the control panel reports at start.

var SDCardStatus = {
    ParserError: 0,
    NotFound: 1,
    NotFormatted: 2,
    MultiplePartitions: 3,
    SinglePartitionFat: 4,
    SinglePartitionUnknownType: 5,
    SinglePartitionExt: 6,
    FileSystemExtCorrupted: 7
}

var _levelError = 0
var _buttonsYesNo = 0x0004 | 0x0008
var _categoryGeneral = 0
var _resultYes = 1

// Asks the operator to reboot and repair; Yes runs the repair.
function _askRepair(messenger, translator, key, text, errorCode, repair) {
    var message = messenger.showMessage(translator.msg("MSGCaptionError", "Error"),
                                        translator.msg(key, text), _levelError, _buttonsYesNo,
                                        _categoryGeneral, errorCode)
    if (message) {
        message.finished.connect(function(result) {
            if (result === _resultYes)
                repair()
        })
    }
    return message
}

// The devices: controlPanel, power, uiHelper; the shell: messageBox (the message box library),
// messenger (the UI message bus), translator. Returns what was shown: "", "fat", "repair",
// "noCard".
function check(status, devices, shell) {
    var panel = devices.controlPanel
    var helper = devices.uiHelper
    var translator = shell.translator
    switch (status) {
    case SDCardStatus.SinglePartitionExt:
        return ""
    case SDCardStatus.SinglePartitionFat:
        shell.messageBox.error(translator.msg("MsgSDCardFatFormat",
                                              "SDCard is formatted with FAT file system. Storing files larger than 4 GB is not possible."),
                               translator.msg("MSGCaptionWarning", "Warning"), null,
                               { errorCode: helper.sdCardFatPartitionErrorCode })
        return "fat"
    case SDCardStatus.FileSystemExtCorrupted:
        _askRepair(shell.messenger, translator, "MsgSDCardFileSystemCorrupted",
                   "SDCard file system contains errors.\n\nPlease press yes to reboot and fix the issue.\n\nThe boot time will be longer, and data will be lost!",
                   helper.sdCardFileSystemExtCorruptedErrorCode,
                   function() { panel.fixSDcardFileSystem() })
        return "repair"
    case SDCardStatus.MultiplePartitions:
        _askRepair(shell.messenger, translator, "MsgSDCardNotPartitionedProperly",
                   "SDCard contains more than one partition.\n\nPlease press yes to reboot and fix the issue.\n\nThe boot time will be longer, and data will be lost!",
                   helper.sdCardMultiplePartitionsErrorCode,
                   function() { panel.fixMultiplePartition() })
        return "repair"
    case SDCardStatus.NotFormatted:
        _askRepair(shell.messenger, translator, "MsgSDCardNotFormattedProperly",
                   "SDCard is not formatted.\n\nPlease press yes to reboot and fix the issue.\n\nThe boot time will be longer, and data will be lost!",
                   helper.sdCardNotFormattedErrorCode,
                   function() { panel.fixNotFormatted() })
        return "repair"
    case SDCardStatus.SinglePartitionUnknownType:
        _askRepair(shell.messenger, translator, "MsgSDCardPartitionNotCorrect",
                   "SDCard partition is not correct.\n\nPlease press yes to reboot and fix the issue.\n\nThe boot time will be longer, and data will be lost!",
                   helper.sdCardCardUnknownPartitionErrorCode,
                   function() { panel.remountSDcard() })
        return "repair"
    default:
        shell.messageBox.error(translator.msg("MsgSDCardNotFound",
                                              "No SDCard detected. The device will power off. Please contact your service department."),
                               translator.msg("MSGCaptionError", "Error"),
                               function() {
                                   if (devices.power)
                                       devices.power.shutdownActive = true
                               },
                               { errorCode: helper.noSdCardErrorCode })
        return "noCard"
    }
}
