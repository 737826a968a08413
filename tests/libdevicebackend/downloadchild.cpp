// Downloads one update package until it is killed: the process a test kills with -9.
// usage: downloadchild FOLDER URL SIZE MD5 CA
// Prints "started" once the transfer runs and "finished 0|1" at its end.

#include "libdevicebackend/update/updatepackagedownloader.h"
#include "libsettings/capplicationsettings.h"

#include <QCoreApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 6)
        return 2;
    const QUrl url(QString::fromUtf8(argv[2]));
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(QSslCertificate::fromPath(QString::fromUtf8(argv[5])));
    QSslConfiguration::setDefaultConfiguration(config);
    CApplicationSettings::instance()->setCustomSetting(
            QStringLiteral("VELK_UPDATE_SERVICE_URL"),
            url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString()
                    + QStringLiteral("/api/"));
    Velk::Backend::UpdatePackageDownloader downloader;
    downloader.setTargetDir(QString::fromUtf8(argv[1]));
    QObject::connect(&downloader, &Velk::Backend::UpdatePackageDownloader::downloadFinished, &app,
                     [&app](bool success) {
                         std::printf("finished %d\n", success ? 1 : 0);
                         std::fflush(stdout);
                         app.quit();
                     });
    QVariantMap info;
    info.insert(QStringLiteral("Url"), url.toString());
    info.insert(QStringLiteral("Packagesize"), QByteArray(argv[3]).toLongLong());
    info.insert(QStringLiteral("Md5"), QString::fromLatin1(argv[4]));
    downloader.startDownload(info);
    std::printf("started\n");
    std::fflush(stdout);
    return app.exec();
}
