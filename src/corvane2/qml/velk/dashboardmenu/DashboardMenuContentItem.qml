import QtQuick 2.15

// The pages of the menu side by side, inside the page view's content.
Item {
    id: content

    property real pageWidth: 0
    property real pageHeight: 0
    property alias centerPage: center
    property alias leftPage: left

    width: 3 * pageWidth
    height: pageHeight

    DashboardMenuCenterPage {
        id: center
        objectName: "dashboardMenuCenterPage"
        x: 0
        width: content.pageWidth
        height: content.pageHeight
    }
    DashboardMenuLeftPage {
        id: left
        objectName: "dashboardMenuLeftPage"
        x: content.pageWidth
        width: content.pageWidth
        height: content.pageHeight
    }
}
