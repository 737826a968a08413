#include "libsharedbase/types/uimessagetypes.h"

// The gadget's meta object lives in this library.
#include "moc_uimessagetypes.cpp"
