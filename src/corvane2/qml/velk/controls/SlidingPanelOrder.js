.pragma library

// One count for every sliding panel of the program: the order in which they were opened.
var opened = 0

function next() {
    opened += 1
    return opened
}
