import QtQuick 2.15
import screens.screens 1.0

// The menu of the tests: counts how often it was put to its first page.
ScreenBase {
    property int primaryPageShown: 0
    function showPrimaryMenuPage() { primaryPageShown += 1 }
}
