.pragma library

// Names typed for photos and videos: no blank first, and none of the characters file systems
// (the FAT32 of a USB stick) and the reports refuse anywhere, the first character included; the
// extension is never typed.
var nameValidator = /^[^\s<>'"\/;:&()#@*^!+$`%,.|?\\][^<>'"\/;:&()#@*^!+$`%,.|?\\]*$/

function fileName(fullPath) {
    var text = fullPath === undefined || fullPath === null ? "" : String(fullPath)
    return text.substring(text.lastIndexOf("/") + 1)
}

// Up to the last dot; the whole name when that part would be empty.
function photoDefaultName(name) {
    var text = String(name)
    var dot = text.lastIndexOf(".")
    var stem = dot >= 0 ? text.substring(0, dot) : text
    return stem === "" ? text : stem
}

// Up to the last dot; a name without a dot gives the empty text.
function videoDefaultName(name) {
    var text = String(name)
    var dot = text.lastIndexOf(".")
    return dot >= 0 ? text.substring(0, dot) : ""
}
