import QtQuick 2.15

PlainScreen {
    property int primaryPageShown: 0
    function showPrimaryHomePage() { primaryPageShown += 1 }
}
