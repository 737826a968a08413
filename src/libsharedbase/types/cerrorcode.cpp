#include "libsharedbase/types/cerrorcode.h"

// The gadget's meta object lives in this library.
#include "moc_cerrorcode.cpp"
