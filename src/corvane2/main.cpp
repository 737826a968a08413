/*
 * Runs the Qt application, with quitOnTerminate called before the event loop starts.
 */
#include "corvaneapplication.h"
#include "startuptrace.h"
#include "terminaterequest.h"

#include <QtPlugin>

Q_IMPORT_PLUGIN(CUiControlsPlugin)

int main(int argc, char *argv[])
{
    StartupTrace::mark("main");
    // Set before the application object exists, since Qt chooses the input method while
    // constructing it.
    qputenv("QT_IM_MODULE", QByteArrayLiteral("qtvirtualkeyboard"));
    qSetMessagePattern(QStringLiteral("[%{time yyyy.MM.dd h:mm:ss.zzz}][%{type}] - %{message}"));
    CorvaneApplication application(argc, argv);
    quitOnTerminate(application);
    return application.exec();
}
