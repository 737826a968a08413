.pragma library

// What the object create and save commands do with the forms of an object and of its node parts
// and connections: validation results read as one verdict, and the database operations that
// the parts and connections become.

var ValidationSuccess = 0
var PipeNameDuplicate = 2
var EmptyInput = 4
var NodeNameDuplicate = 6

// The verdict of one validated form: "ok", "duplicate" (only duplicate names, besides empty
// fields, unless duplicates were accepted), "empty" (only empty fields) or "failed", with the
// first failing row.
function verdict(results, acceptDuplicates) {
    var first = -1
    var duplicate = false
    var empty = false
    var other = false
    for (var i = 0; i < results.length; ++i) {
        var code = results[i]
        if (code === ValidationSuccess)
            continue
        if (code === PipeNameDuplicate || code === NodeNameDuplicate) {
            if (acceptDuplicates)
                continue
            duplicate = true
        } else if (code === EmptyInput) {
            empty = true
        } else {
            other = true
        }
        if (first < 0)
            first = i
    }
    if (other)
        return { kind: "failed", index: first }
    if (duplicate)
        return { kind: "duplicate", index: first }
    if (empty)
        return { kind: "empty", index: first }
    return { kind: "ok", index: -1 }
}

function isLive(item) {
    return item !== null && item !== undefined && !item.markedForDeletion
}

// The forms of the parts and connections that are kept, in list order.
function liveItems(items) {
    var result = []
    for (var i = 0; items && i < items.length; ++i) {
        if (isLive(items[i]))
            result.push(items[i])
    }
    return result
}

// Validates the form of every node part editor that is kept, with `validate(model, type)`;
// false at the first form that fails.
function validateNodePartEditors(editors, validate, nodePartType) {
    var kept = liveItems(editors)
    for (var i = 0; i < kept.length; ++i) {
        if (!validate(kept[i].contentModel, nodePartType))
            return false
    }
    return true
}

// The same for connection items; an item that lacks its required type is handed to
// `missingType(item)` and fails before its form is validated.
function validateConnectionItems(items, validate, nodeEntryType, missingType) {
    var kept = liveItems(items)
    for (var i = 0; i < kept.length; ++i) {
        var item = kept[i]
        if (item.hasMissingRequiredTypeValue && item.hasMissingRequiredTypeValue()) {
            missingType(item)
            return false
        }
        if (!validate(item.contentModel, nodeEntryType))
            return false
    }
    return true
}

function createOperationsOf(items, objectType) {
    var operations = []
    for (var i = 0; items && i < items.length; ++i) {
        var item = items[i]
        if (isLive(item) && item.isNew)
            operations.push({ kind: "create", objectType: objectType, model: item.contentModel })
    }
    return operations
}

// A create operation of every new node part that is kept, then of every such connection.
function buildCreateOperations(nodePartEditors, connectionItems, nodePartType, nodeEntryType) {
    return createOperationsOf(nodePartEditors, nodePartType)
            .concat(createOperationsOf(connectionItems, nodeEntryType))
}

// Deletes of stored items marked for deletion, then creates of new ones under the parent and
// updates of modified stored ones, each in list order; a new item marked for deletion is dropped.
// The deletes go first: the database closes the gap a deleted row leaves in the sort order, and
// after the writes that would move the numbers the tab gave the items kept.
function saveOperationsOf(items, objectType, parentObject, storedObjectOf) {
    var deletes = []
    var writes = []
    for (var i = 0; items && i < items.length; ++i) {
        var item = items[i]
        if (!item)
            continue
        if (item.isNew) {
            if (!item.markedForDeletion)
                writes.push({ kind: "create", objectType: objectType, parent: parentObject,
                              model: item.contentModel })
        } else if (item.markedForDeletion) {
            deletes.push({ kind: "delete", object: storedObjectOf(item) })
        } else if (item.contentModel && item.contentModel.dataModified) {
            writes.push({ kind: "update", object: storedObjectOf(item), model: item.contentModel })
        }
    }
    return deletes.concat(writes)
}

// The node parts' operations, then the connections'.
function buildSaveOperations(nodePartEditors, connectionItems, nodePartType, nodeEntryType,
                             parentObject) {
    return saveOperationsOf(nodePartEditors, nodePartType, parentObject,
                            function(editor) { return editor.nodePartObject })
            .concat(saveOperationsOf(connectionItems, nodeEntryType, parentObject,
                                     function(item) { return item.persistedObject }))
}
