.pragma library

// Names: no leading white space and none of the characters < > ' " / ; : & ( ) # @ * ^ ! + $ ` %.
var specialCharacters = /^[^\s][^<>'"/;:&()#@*^!+$`%]*$/
