#include "libprojectdb/schema/metaenums.h"
