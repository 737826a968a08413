import QtQuick 2.15

// The two pages of the dashboard side by side: the 3D page and, one page view width right of
// it, the video page.
Item {
    id: content

    property Item pageView: null
    property Item homeScreen: null
    property alias viewSwitchingDisabled: leftPage.viewSwitchingDisabled
    property alias dashboardLeftPage: leftPage
    property alias dashboardCenterPage: centerPage
    property bool leftPageShown: false
    // The home screen's panel that both pages keep clear of (the distance counters).
    property Item overlapExternalPanel: null

    // While a focus-speed button of either page is held, a slip of the finger must not swipe
    // the page away from under it.
    function holdPages(held) {
        if (pageView)
            pageView.popupInteractive = !held
    }

    width: pageView ? pageView.width * 3 : 0
    height: pageView ? pageView.height : 0

    DashboardLeftPage {
        id: leftPage
        x: 0
        homeScreen: content.homeScreen
        overlapExternalPanel: content.overlapExternalPanel
        visible: content.leftPageShown
        width: content.leftPageShown && content.pageView ? content.pageView.width : 0
    }
    DashboardCenterPage {
        id: centerPage
        objectName: "dashboardCenterPage"
        pageView: content.pageView
        overlapExternalPanel: content.overlapExternalPanel
        x: content.leftPageShown && content.pageView ? leftPage.x + content.pageView.width : 0
    }

    Connections {
        target: centerPage.focusControls
        function onFocusSpeedPressed() { content.holdPages(true) }
        function onFocusSpeedReleased() { content.holdPages(false) }
    }
    Connections {
        target: leftPage.focusControls
        function onFocusSpeedPressed() { content.holdPages(true) }
        function onFocusSpeedReleased() { content.holdPages(false) }
    }
}
