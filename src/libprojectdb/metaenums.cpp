#include "libprojectdb/metaenums.h"
