#include "libprojectdb/objecttype.h"

#include "moc_objecttype.cpp"
