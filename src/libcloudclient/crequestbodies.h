/*
 * Declares the set of static builders that turn request arguments into finished bodies. Each call
 * stands alone and returns its own bytes, so no order of calls is needed within the class. A
 * multipart upload uses several of them: the id passed to the part, complete and abort bodies is
 * an input here, never made up by the class. Values are passed in plain, because the builders
 * escape or percent-encode them.
 */
#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>

// A forward declaration is enough, as the document is only passed by reference; a caller of
// jsonBody() includes the Qt header itself.
class QJsonDocument;

namespace Tavrin::Web {

// The bodies of the cloud requests, as UTF-8 bytes: data-contract XML, URL-encoded forms and
// the snapshot-log JSON. Pure functions, callable from any thread.
class LIBCLOUDCLIENT_EXPORT CRequestBodies
{
public:
    // There is no state to hold, so objects of this class cannot be created.
    CRequestBodies() = delete;

    static QByteArray bucketRequest(const QString &bucketName);
    static QByteArray deleteObjectRequest(const QString &bucketName, const QString &relativePath);
    static QByteArray usedSpaceRequest(const QString &bucketName, const QString &relativePath);
    static QByteArray objectExistsRequest(const QString &bucketName, const QString &relativePath);
    static QByteArray cleanupRequest(const QString &bucketName, const QString &relativePath,
                                     bool keepNewestVersion);
    // Prefixes are written in the order given; duplicates are kept.
    static QByteArray fileListRequest(const QString &bucketName, const QString &delimiter,
                                      const QStringList &prefixes);
    static QByteArray putFileRequest(const QString &bucketName, const QByteArray &fileData,
                                     const QString &outputFilePath,
                                     const QString &projectFolderName);
    static QByteArray multipartInitRequest(const QString &bucketName,
                                           const QString &outputFilePath);
    // Takes the raw bytes of the part: they are Base64-encoded inside, so data encoded beforehand
    // would be encoded twice.
    static QByteArray multipartPartRequest(const QByteArray &partData, const QString &uploadId,
                                           int partNumber);
    // The text before and after the Base64 of a part: a part body is the first, the part's
    // Base64, the second.
    static QPair<QByteArray, QByteArray> multipartPartEnvelope(const QString &uploadId,
                                                               int partNumber);
    static QByteArray multipartCompleteRequest(const QString &uploadId,
                                               const QString &projectFolderName);
    static QByteArray multipartAbortRequest(const QString &uploadId);
    static QByteArray transcodingRequest(const QString &bucketName, const QString &fileKey,
                                         const QString &outputKeyWithoutExtension);
    // The creation date goes through creationDateText(), so its clock time is sent unshifted.
    static QByteArray beginUploadModel(const QString &companyId, const QDateTime &creationDate,
                                       const QString &email, bool astrelionImport,
                                       const QString &projectId, const QString &projectName);
    static QByteArray finishUploadModel(bool astrelionImport, const QString &projectId);
    static QByteArray cancelUploadModel(const QString &projectId);
    static QByteArray resetPasswordModel(const QString &userName);

    // Pass both values unencoded, since a "%" already in them is encoded again as "%25".
    static QByteArray loginForm(const QString &user, const QString &password);
    static QByteArray loginFormWithCode(const QString &user, const QString &password,
                                        const QString &code);
    // An invalid endDate, such as a default QDate, means that no end date is sent.
    static QByteArray projectLinkForm(const QString &projectId, bool downloadable,
                                      const QDate &endDate);
    static QByteArray sendLinkForm(const QString &linkId, const QString &projectId,
                                   const QString &receiver);
    static QByteArray jsonBody(const QJsonDocument &document);

    // The calendar date and clock time taken as they are and labelled UTC.
    static QString creationDateText(const QDateTime &creationDate);
    // For XML element text alone; the form bodies use percent-encoding instead.
    static QByteArray escaped(const QString &value);
    // Standard Base64 with padding, appended to body.
    static void appendBase64(QByteArray &body, const QByteArray &data);
};

} // namespace Tavrin::Web
