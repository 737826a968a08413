import QtQuick 2.15

// Closes the other open panels that an opened panel overlaps.
QtObject {
    id: handler

    property var panels: []
    property var externalPanel: null
    property bool _initialised: false

    function _register(panel) {
        if (!panel || panels.indexOf(panel) >= 0)
            return
        panel.panelExpanded.connect(handleOverlapping)
        panels = panels.concat([panel])
    }

    function initPanels(items) {
        for (var i = 0; i < items.length; ++i) {
            if (items[i] && items[i].objectName === "SlidingPanel")
                _register(items[i])
        }
        _register(externalPanel)
        _initialised = true
    }
    // An outside panel known only after the page's completion still takes part.
    onExternalPanelChanged: if (_initialised) _register(externalPanel)

    // Compared where they stand on the screen: the outside panel lies in another item than the
    // page's own.
    function _rect(panel) {
        var bounds = panel.childrenRect
        var origin = panel.parent ? panel.parent.mapToItem(null, panel.x, panel.y)
                                  : Qt.point(panel.x, panel.y)
        return { x: origin.x, y: origin.y, width: bounds.width, height: bounds.height }
    }

    function overlaps(first, second) {
        if (first === second || !second.expanded)
            return false
        var a = _rect(first)
        var b = _rect(second)
        return a.x < b.x + b.width && b.x < a.x + a.width
                && a.y < b.y + b.height && b.y < a.y + a.height
    }

    // Called when a panel's opening has ended: every other open panel it overlaps closes, also
    // one whose opening started later and has not ended yet.
    function handleOverlapping(panel) {
        for (var i = 0; i < panels.length; ++i) {
            var other = panels[i]
            if (overlaps(panel, other))
                other.expanded = false
        }
    }
}
