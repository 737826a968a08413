// Records the live picture into a file until it is killed: the process a test kills with -9.
// usage: recordchild FILE PORT

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/multimedia/videorecordingpipeline.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::software();
    profile.setCameraPort(QByteArray(argv[2]).toInt());
    Velk::Backend::ElementProfile::setCurrent(profile);
    Velk::VideoOverlay::VideoOverlayPainter painter;
    Velk::Multimedia::VideoInputPipeline input(painter, 0, 0, 0, 0);
    Velk::Multimedia::VideoRecordingPipeline recording;
    input.start();
    recording.start(QFile::decodeName(argv[1]), 3000, 1280, 720);
    input.addSampleProcessor(&recording);
    std::puts("recording");
    std::fflush(stdout);
    return app.exec();
}
