.pragma library

// Key format texts: plain text and "{FIELD}" items.

// Splits a format into items; an opening brace without its closing one ends the split.
function split(format) {
    var items = []
    var text = format === undefined || format === null ? "" : String(format)
    var position = 0
    while (position < text.length) {
        var open = text.indexOf("{", position)
        if (open < 0) {
            items.push({ type: "text", value: text.substring(position) })
            break
        }
        if (open > position)
            items.push({ type: "text", value: text.substring(position, open) })
        var close = text.indexOf("}", open + 1)
        if (close < 0)
            break
        items.push({ type: "field", value: text.substring(open + 1, close) })
        position = close + 1
    }
    if (items.length === 0 && text === "")
        items.push({ type: "text", value: "" })
    return items
}

function compose(items) {
    var format = ""
    for (var i = 0; i < items.length; ++i)
        format += items[i].type === "field" ? "{" + items[i].value + "}" : items[i].value
    return format
}
