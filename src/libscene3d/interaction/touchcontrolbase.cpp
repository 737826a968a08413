/*
 * Gives the abstract touch control its constructor and its out-of-line destructor.
 */
#include "libscene3d/interaction/touchcontrolbase.h"

namespace Tavrin::View3d {

TouchControlBase::TouchControlBase(QObject *parent) : QObject(parent) { }

TouchControlBase::~TouchControlBase() = default;

} // namespace Tavrin::View3d
