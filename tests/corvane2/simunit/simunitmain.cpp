// The program on a simulated unit, as scripts/run starts it: the unit's folder is
// CORVANE_SIMUNIT_DIR, else "simunit" beside the build folder's tests.
#include "simulatedunit.h"
#include "terminaterequest.h"

#include <QtPlugin>

#include <cstdio>

Q_IMPORT_PLUGIN(CUiControlsPlugin)

int main(int argc, char *argv[])
{
    // The USB stick comes from a udev testbed: the program restarts itself under umockdev-run
    // once; without it the unit has no stick.
    const bool testbed = runUnderUdevTestbed(argc, argv);
    if (!testbed)
        fprintf(stderr, "simulated unit: umockdev-run could not be started, no USB stick\n");
    qputenv("QT_IM_MODULE", QByteArrayLiteral("qtvirtualkeyboard"));
    qSetMessagePattern(QStringLiteral("[%{time yyyy.MM.dd h:mm:ss.zzz}][%{type}] - %{message}"));
    QString folder = QString::fromLocal8Bit(qgetenv("CORVANE_SIMUNIT_DIR"));
    if (folder.isEmpty())
        folder = QStringLiteral(CORVANE_SIMUNIT_DEFAULT_DIR);
    SimulatedUnit unit;
    QString error;
    if (!unit.start(folder, &error)) {
        fprintf(stderr, "simulated unit: %s\n", qPrintable(error));
        return 1;
    }
    const QString stick = testbed ? unit.addUsbStick(&error) : QString();
    if (testbed && stick.isEmpty())
        fprintf(stderr, "simulated unit: no USB stick: %s\n", qPrintable(error));
    else if (testbed)
        fprintf(stderr, "simulated unit: the USB stick is the folder %s\n", qPrintable(stick));
    fprintf(stderr,
            "simulated unit in %s: broker on 127.0.0.1:%u, device bus on a pseudo-terminal, "
            "the unit's commands logged in %s\n",
            qPrintable(folder), unsigned(unit.brokerPort()), qPrintable(unit.logPath()));
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        quitOnTerminate(application);
        unit.connectDevices();
        status = application.exec();
    }
    return status;
}
