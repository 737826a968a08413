.pragma library

// The parts and connections edited with a node: their checks and the database operations that
// follow the node's own creation or save, in the order they run (parts first, then connections).

function _validate(list, validate, type, missingType) {
    var entries = list || []
    for (var i = 0; i < entries.length; ++i) {
        var entry = entries[i]
        if (!entry || entry.markedForDeletion)
            continue
        if (missingType && typeof entry.hasMissingRequiredTypeValue === "function"
                && entry.hasMissingRequiredTypeValue()) {
            missingType(entry)
            return false
        }
        if (entry.contentModel && !validate(entry.contentModel, type))
            return false
    }
    return true
}

// Each editor's model that is not marked for deletion, up to the first failure.
function validateNodePartEditors(editors, validate, nodePartType) {
    return _validate(editors, validate, nodePartType, null)
}

// The same for connections; a connection without its required type calls missingType and fails.
function validateConnectionItems(items, validate, nodeEntryType, missingType) {
    return _validate(items, validate, nodeEntryType, missingType)
}

// One creation per new entry not marked for deletion: { kind, type, model }.
function buildCreateOperations(editors, items, nodePartType, nodeEntryType) {
    var operations = []
    var add = function(list, type) {
        var entries = list || []
        for (var i = 0; i < entries.length; ++i) {
            var entry = entries[i]
            if (entry && entry.isNew && !entry.markedForDeletion)
                operations.push({ kind: "create", type: type, model: entry.contentModel })
        }
    }
    add(editors, nodePartType)
    add(items, nodeEntryType)
    return operations
}

// Deletions of stored entries marked for deletion, creations of new ones under parent and
// updates of changed stored ones: { kind, type, model, object, parent }.
function buildSaveOperations(editors, items, nodePartType, nodeEntryType, parent) {
    var operations = []
    var add = function(list, type, objectOf) {
        var entries = list || []
        for (var i = 0; i < entries.length; ++i) {
            var entry = entries[i]
            if (!entry)
                continue
            var object = objectOf(entry)
            var stored = object && object.valid === true
            if (entry.markedForDeletion) {
                if (!entry.isNew && stored)
                    operations.push({ kind: "delete", type: type, object: object })
            } else if (entry.isNew) {
                operations.push({ kind: "create", type: type, model: entry.contentModel,
                                  parent: parent })
            } else if (stored && entry.contentModel && entry.contentModel.dataModified) {
                operations.push({ kind: "update", type: type, model: entry.contentModel,
                                  object: object })
            }
        }
    }
    add(editors, nodePartType, function(editor) { return editor.nodePartObject })
    add(items, nodeEntryType, function(item) { return item.persistedObject })
    return operations
}
