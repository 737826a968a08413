import QtQuick 2.15
import utils 1.0
import "DashboardMenuLogic.js" as Logic

// The full-screen menu of the main screens: project and inspection functions on the first
// page, settings, diagnostics and devices on the second. A tap beside the buttons closes it.
DashboardMenuScreenForm {
    id: screen

    property bool _joystickEnabled: false

    Translator {
        id: texts
        translationClassName: "Velk.Corvane.App.MenuScreen"
    }

    caption: texts.txt("TxtMenuScreenCaption", "Menu")

    function showPrimaryMenuPage() {
        menuPageView.positionViewAtIndex(0, ListView.Center)
        menuPageView.currentIndex = 0
    }

    function enter() {
        if (typeof statusBar !== "undefined" && statusBar)
            statusBar.velkIpressumButtomVisible = true
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
    }

    function leave() {
        if (typeof statusBar !== "undefined" && statusBar)
            statusBar.velkIpressumButtomVisible = false
    }

    function _closeOnTap(page, mouse) {
        var helper = typeof Velk !== "undefined" && Velk ? Velk.itemHelper : null
        if (!helper || Logic.tapClosesMenu(helper, page, page.pageMouseArea, mouse.x, mouse.y))
            screenManager.close()
    }

    Connections {
        target: dashboardMenuContentItem.centerPage.pageMouseArea
        function onClicked(mouse) {
            screen._closeOnTap(dashboardMenuContentItem.centerPage, mouse)
        }
    }
    Connections {
        target: dashboardMenuContentItem.leftPage.pageMouseArea
        function onClicked(mouse) {
            screen._closeOnTap(dashboardMenuContentItem.leftPage, mouse)
        }
    }

    Component.onCompleted: {
        dashboardMenuContentItem.parent = menuPageView.contentItem
        showPrimaryMenuPage()
    }
}
