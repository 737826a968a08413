#pragma once

namespace Velk::Library {

// Makes SIGTERM end the application's event loop on the GUI thread; installed once per process.
// A second SIGTERM before the loop has ended terminates the process the default way.
void installTerminationQuit();

} // namespace Velk::Library
