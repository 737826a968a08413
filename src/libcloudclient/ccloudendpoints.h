#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace Tavrin::Web {

// Where the cloud service is and whom to trust: deployment settings with built-in defaults.
// A plain value, read on the owner's thread and handed to the worker.
class LIBCLOUDCLIENT_EXPORT CCloudEndpoints
{
public:
    static constexpr int DefaultRequestTimeoutMs = 60000;

    CCloudEndpoints();

    // Reads the settings store; a missing key stores and returns its built-in default.
    static CCloudEndpoints fromSettings();
    static bool isHttpsBase(const QString &address);

    QString serviceUrl;
    QString webUrl;
    QString serviceUrlUat;
    QString webUrlUat;
    // Folder of the "UAT" marker; empty means the program's own folder.
    QString uatMarkerDirectory;
    // PEM file of the CAs to trust; empty means the system's CAs.
    QString caCertificatesFile;
    // How long a request may go without any progress before it is given up.
    int requestTimeoutMs = DefaultRequestTimeoutMs;

    QList<QSslCertificate> caCertificates() const;
};

} // namespace Tavrin::Web
