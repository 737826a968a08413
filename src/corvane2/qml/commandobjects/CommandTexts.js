.pragma library

// Texts the project commands build from lists of names, and the names an operator types that
// become a folder of their own.

// "A", "B": each name in double quotes, separated by a comma and a blank.
function quoted(names) {
    var parts = []
    for (var i = 0; i < names.length; ++i)
        parts.push("\"" + names[i] + "\"")
    return parts.join(", ")
}

// A typed name is one path component: no separator, not "." or "..", not only blanks.
function isSingleFolderName(name) {
    var text = String(name === undefined || name === null ? "" : name)
    if (text.trim() === "" || text === "." || text === "..")
        return false
    return text.indexOf("/") < 0 && text.indexOf("\\") < 0 && text.indexOf("\u0000") < 0
}

// The error code as the message box's UI message carries it.
function codeArgs(code) {
    return { errorCode: code ? code.errorCode : 0 }
}
