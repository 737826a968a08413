#pragma once

class QCoreApplication;

// SIGTERM and SIGINT end the event loop, so that shut-down runs as after a normal quit.
void quitOnTerminate(QCoreApplication &application);
