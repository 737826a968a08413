#include "libscene3d/interaction/touchcontrolbase.h"

namespace Tavrin::View3d {

TouchControlBase::TouchControlBase(Qt3DCore::QNode *parent) : Qt3DCore::QEntity(parent) { }

TouchControlBase::~TouchControlBase() = default;

} // namespace Tavrin::View3d
