#include "libprojectdb/schema/objecttype.h"

#include "moc_objecttype.cpp"
