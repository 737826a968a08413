import QtQuick 2.15
import screens.screens 1.0

// Warns about an old or damaged project database after it was opened.
QtObject {
    id: root

    // The project's database check (validateProjectVersion, convertResultToErrorCode).
    property var dbCheck: null
    property Translator translator: Translator {
        translationClassName: "Tavrin.Merivane.App.checkDbVersion"
    }

    // The loaded project's database file: another loaded project's must not answer for it.
    function validateDB(databaseFileName) {
        if (!dbCheck)
            return
        var result = dbCheck.validateProjectVersion(databaseFileName)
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
}
