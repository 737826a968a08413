import QtQuick 2.15

// One per screen: every text of the screen comes from here, under the screen's context name.
QtObject {
    property string translationClassName
    property var translation: merivane.translator

    function txt(objective, defaultText, parameters) {
        return translation.txt(translationClassName, objective, defaultText, parameters === undefined ? [] : parameters)
    }

    function msg(objective, defaultText, parameters) {
        return translation.msg(translationClassName, objective, defaultText, parameters === undefined ? [] : parameters)
    }
}
