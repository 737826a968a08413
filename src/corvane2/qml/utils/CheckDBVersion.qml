import QtQuick 2.15
import screens.screens 1.0

// Warns about an old or damaged project database after it was opened.
QtObject {
    id: root

    // The project's database check (startVersionCheck, versionChecked, convertResultToErrorCode).
    property var dbCheck: null
    property Translator translator: Translator {
        translationClassName: "Tavrin.Merivane.App.checkDbVersion"
    }
    // The files asked about and not answered yet; an answer for another file is not ours.
    property var _asked: ({})

    // The loaded project's database file: another loaded project's must not answer for it.
    // The check reads off the screens' thread; its warning comes when the answer is in.
    function validateDB(databaseFileName) {
        if (!dbCheck)
            return
        var asked = _asked
        asked[databaseFileName] = (asked[databaseFileName] || 0) + 1
        _asked = asked
        dbCheck.startVersionCheck(databaseFileName)
    }

    function _answered(databaseFileName, result) {
        var asked = _asked
        if (!asked[databaseFileName])
            return
        if (--asked[databaseFileName] === 0)
            delete asked[databaseFileName]
        _asked = asked
        var code = dbCheck.convertResultToErrorCode(result)
        var caption = translator.txt("WarningMessageVersionNamberCaption", "Warning")
        if (result === 1) {
            MessageBox.warning(translator.txt("WarningMessageDBVersionToOld",
                                              "Project database version is older then used by Merivane.\nYou can continue working on this project, but it's recomended to update the project using Tavrin ZD."),
                               caption, null, { errorCode: code })
        } else if (result === 3) {
            MessageBox.warning(translator.txt("WarningMessageDBVersionIsInvalid",
                                              "Project database version contains corrupted data."),
                               caption, null, { errorCode: code })
        }
    }

    property Connections _answers: Connections {
        target: root.dbCheck
        ignoreUnknownSignals: true
        function onVersionChecked(databaseFileName, result) {
            root._answered(databaseFileName, result)
        }
    }
}
