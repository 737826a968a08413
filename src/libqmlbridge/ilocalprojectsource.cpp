#include "libqmlbridge/ilocalprojectsource.h"

ILocalProjectSource::~ILocalProjectSource() = default;
