.pragma library

// Texts the project commands build from lists of names and error codes.

// "A", "B": each name in double quotes, separated by a comma and a blank.
function quoted(names) {
    var parts = []
    for (var i = 0; i < names.length; ++i)
        parts.push("\"" + names[i] + "\"")
    return parts.join(", ")
}

// The error code as the message box's UI message carries it.
function codeArgs(code) {
    return { errorCode: code ? code.errorCode : 0 }
}
