.pragma library

// The answer of the autocomplete screen for the text the operator confirmed: the record it
// names (`id`), whether it is a new one, and whether it is the value of a field of a referenced
// record rather than a record (`siblingObject`, asset numbers and groups of nodes).
// An entry of the outside value list names no record yet: it is confirmed as a new one.
// model: getID(name), hasMatch(), getMatchedId(), getComplexID(assetNumber, group), isExternal(id).
function result(typedText, picked, model, complexKey, boundColumn) {
    var text = String(typedText).trim()
    if (text.length === 0)
        return { text: "", id: "", isNewObject: false }
    var id = ""
    if (picked && picked.name === text && picked.id)
        id = picked.id
    if (complexKey) {
        // An asset number and a group name a node together; the typed text is the one of the two
        // that this screen edits, the key holds the other.
        var editsGroup = /\.OBJ_Group$/.test(String(boundColumn))
        var number = editsGroup ? complexKey.OBJ_AssetNumber : text
        var group = editsGroup ? text : complexKey.OBJ_Group
        if (number === undefined || number === null)
            number = ""
        if (group === undefined || group === null)
            group = ""
        var nodeId = model.getComplexID(String(number), String(group))
        if (nodeId)
            return { text: text, id: nodeId, isNewObject: false }
        var known = id || model.getID(text)
        if (known && model.isExternal(known))
            known = ""
        return known ? { text: text, id: known, isNewObject: false, siblingObject: true }
                     : { text: text, id: "", isNewObject: true }
    }
    // The match is that of the last answer, which may be to an earlier text still.
    if (!id && model.hasMatch() && model.getID(text) === model.getMatchedId())
        id = model.getMatchedId()
    if (!id)
        id = model.getID(text)
    if (id && model.isExternal(id))
        id = ""
    return { text: text, id: id ? id : "", isNewObject: !id }
}
