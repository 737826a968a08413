#pragma once

#include "libscene3d/libscene3d_export.h"

class QEvent;
class QObject;

namespace Tavrin::View3d {

// Qt 3D enters a node made with a parent into its scene later, through a helper object of the
// scene that lives in the thread that made the scene. Qt's Scene3D makes its scene in the render
// thread, so every node the GUI thread makes afterwards would be entered by the render thread
// while the GUI thread goes on changing the same scene. Called for each event the application
// delivers: the helper's first call in another thread is taken, the helper moves to the GUI
// thread and is called again there. True when the event was taken.
LIBSCENE3D_EXPORT bool takeNodeInitToGuiThread(QObject *receiver, QEvent *event);

} // namespace Tavrin::View3d
