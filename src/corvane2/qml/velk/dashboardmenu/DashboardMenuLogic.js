.pragma library

// The dashboard menu's decisions, apart from its items.

// The section line image for a header exactly 1 to 10 grid cells wide; any other width has none.
function sectionLine(width, rasterSize, lines) {
    var cells = width / rasterSize
    if (cells < 1 || cells > 10 || Math.abs(cells - Math.round(cells)) > 1e-6)
        return ""
    var n = Math.round(cells)
    return lines[n === 1 ? "line1Column" : "line" + n + "Columns"]
}

// The item that a tap at (x, y) of the page meets: the page's top-most child there, and inside
// it, down to the button (an item with a command) or the innermost item.
function itemAt(helper, page, x, y) {
    var item = helper.topMostItemAtPos(page, x, y)
    var parent = page
    while (item && item.commandObject === undefined) {
        var point = parent.mapToItem(item, x, y)
        var inner = helper.topMostItemAtPos(item, point.x, point.y)
        if (!inner)
            break
        parent = item
        x = point.x
        y = point.y
        item = inner
    }
    return item
}

// A tap that reached the page's touch area closes the menu unless it met a disabled button.
function tapClosesMenu(helper, page, touchArea, x, y) {
    var item = itemAt(helper, page, x, y)
    return !item || item === touchArea || item.enabled === true
}

// A command of the menu's first page is shown while it exists and is available, or always when
// its place says so.
function commandShown(command, always) {
    if (command === null || command === undefined)
        return false
    return always || command.available === true
}
