import QtQuick 2.15

// Closes the other open panels that an opened panel overlaps.
QtObject {
    id: handler

    property var panels: []
    property var externalPanel: null

    function initPanels(items) {
        var found = []
        for (var i = 0; i < items.length; ++i) {
            if (items[i] && items[i].objectName === "SlidingPanel")
                found.push(items[i])
        }
        if (externalPanel)
            found.push(externalPanel)
        for (var j = 0; j < found.length; ++j)
            found[j].panelExpanded.connect(handleOverlapping)
        panels = panels.concat(found)
    }

    function _rect(panel) {
        var bounds = panel.childrenRect
        return { x: panel.x, y: panel.y, width: bounds.width, height: bounds.height }
    }

    function overlaps(first, second) {
        if (first === second || !second.expanded)
            return false
        var a = _rect(first)
        var b = _rect(second)
        return a.x < b.x + b.width && b.x < a.x + a.width
                && a.y < b.y + b.height && b.y < a.y + a.height
    }

    function handleOverlapping(panel) {
        for (var i = 0; i < panels.length; ++i) {
            if (overlaps(panel, panels[i]))
                panels[i].expanded = false
        }
    }
}
