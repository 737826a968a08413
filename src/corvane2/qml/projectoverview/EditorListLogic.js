.pragma library

// The list logic the parts tab and the connections tab share: the items shown, the unsaved
// flag, the selection kept in range and the move of one shown item by one place. Items are
// objects with `isNew`, `markedForDeletion` and `contentModel`.

function visibleItems(items) {
    var shown = []
    for (var i = 0; i < items.length; ++i) {
        if (!items[i].markedForDeletion)
            shown.push(items[i])
    }
    return shown
}

function markedItems(items) {
    var marked = []
    for (var i = 0; i < items.length; ++i) {
        if (items[i].markedForDeletion)
            marked.push(items[i])
    }
    return marked
}

function hasUnsavedChanges(items) {
    for (var i = 0; i < items.length; ++i) {
        var item = items[i]
        if ((item.isNew && !item.markedForDeletion) || item.markedForDeletion
                || (item.contentModel && item.contentModel.dataModified))
            return true
    }
    return false
}

// -1 with nothing shown; the last shown item for a selection out of range.
function clampSelection(selection, count) {
    if (count === 0)
        return -1
    if (selection < 0 || selection >= count)
        return count - 1
    return selection
}

// The shown list with the item at `from` moved by `offset` (-1 up, +1 down), or null when
// either place is outside the list.
function moved(shown, from, offset) {
    var to = from + offset
    if (from < 0 || to < 0 || from >= shown.length || to >= shown.length)
        return null
    var result = shown.slice()
    var item = result.splice(from, 1)[0]
    result.splice(to, 0, item)
    return result
}
