/*
 * Builds the byte bodies of the cloud requests from plain arguments, keeping no state between
 * calls. The XML bodies go through one small writer, which opens a root with its namespace,
 * appends children and closes the root. It escapes text values on the way in, while Base64 data
 * and ready-made XML go in as they are. The form bodies are percent-encoded item by item instead,
 * and a JSON document is just serialized. The writer does no checking of its own, so each caller
 * must pair its opening and closing constants and keep the children in the order the receiver
 * expects.
 */
#include "libcloudclient/crequestbodies.h"

#include "libcloudclient/webconstants.h"

#include <QJsonDocument>
#include <QUrl>

#include <array>
#include <cstring>

namespace Tavrin::Web {

using namespace Constants::Xml;

namespace { } // namespace

// Standard Base64 (with padding) appended to the body in place: a file's bytes are encoded once,
// straight into their request body, without an encoded copy in between.
void CRequestBodies::appendBase64(QByteArray &body, const QByteArray &data)
{
    // Static, so the lambda below can use it without a capture.
    static const char alphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Two characters per lookup: the encoder runs for every byte of an upload.
    static const auto pairs = [] {
        // One entry for each 12-bit value, built on the first call; C++ guarantees that concurrent
        // first calls initialize it once.
        std::array<std::array<char, 2>, 4096> table{};
        // The upper six bits give the first character and the lower six the second: 366 is 5 * 64
        // + 46, which gives "Fu".
        for (int i = 0; i < 4096; ++i)
            table[size_t(i)] = {alphabet[i >> 6], alphabet[i & 63]};
        return table;
    }();
    const int start = body.size();
    // Each started group of three bytes takes four characters: 0 bytes give 0, 1 to 3 give 4, and
    // 4 give 8. The writes below rely on this exact size, as they do no bounds check.
    body.resize(start + (data.size() + 2) / 3 * 4);
    // Taken after the resize, which may move the buffer. What body held before start is left
    // untouched.
    char *out = body.data() + start;
    // Read as unsigned, because a plain char may be signed: a byte from 0x80 up would then be
    // sign-extended and set bits that belong to its neighbours.
    const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
    // The bytes that form full groups, so 8 bytes give 6 here and leave 2 for the padded tail.
    const int whole = data.size() / 3 * 3;
    for (int i = 0; i < whole; i += 3, out += 4) {
        // Three bytes become one 24-bit number, the first byte on top. "Man" is 0x4D616E: its
        // upper half 0x4D6 looks up "TW" and its lower half 0x16E looks up "Fu", together "TWFu".
        const unsigned v = unsigned(in[i]) << 16 | unsigned(in[i + 1]) << 8 | in[i + 2];
        std::memcpy(out, pairs[v >> 12].data(), 2);
        std::memcpy(out + 2, pairs[v & 4095].data(), 2);
    }
    // One or two bytes are left over. The absent ones count as zero bits and are marked by
    // padding: "M" becomes "TQ==" and "Ma" becomes "TWE=". With nothing left over, no padding is
    // written.
    if (const int rest = data.size() - whole) {
        const unsigned v =
                unsigned(in[whole]) << 16 | (rest == 2 ? unsigned(in[whole + 1]) << 8 : 0u);
        *out++ = alphabet[v >> 18];
        *out++ = alphabet[(v >> 12) & 63];
        *out++ = rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        *out++ = '=';
    }
}

namespace {

// One root with its namespace; children appended in the order they are given.
class XmlBodyWriter
{
public:
    // The root's opening text is joined from three pieces, so rootOpen must stop where the
    // namespace goes in.
    XmlBodyWriter(const char *rootOpen, const char *ns)
    {
        m_body.append(rootOpen).append(ns).append(REQUEST_O_END);
    }
    // The rest of a body that has begun elsewhere.
    explicit XmlBodyWriter(const char *start) : m_body(start) { }
    // Only the value is escaped; open and close are written as they are and must match.
    // Data-contract readers are sensitive to the order of members, so a new element belongs at its
    // place in the chain, not simply at the end.
    XmlBodyWriter &element(const char *open, const QString &value, const char *close)
    {
        m_body.append(open).append(CRequestBodies::escaped(value)).append(close);
        return *this;
    }
    // Nothing is escaped here, so text from outside must have gone through escaped() before it
    // reaches this call.
    XmlBodyWriter &raw(const QByteArray &bytes)
    {
        m_body.append(bytes);
        return *this;
    }
    XmlBodyWriter &base64(const char *open, const QByteArray &data, const char *close)
    {
        // Room is made up front so that a large body is not copied again and again as it grows.
        // The division rounds down, losing at most four characters; the extra 1024 bytes cover
        // those, the tags and usual later elements. Longer ones merely make the array grow once
        // more.
        m_body.reserve(m_body.size() + data.size() / 3 * 4 + 1024);
        m_body.append(open);
        CRequestBodies::appendBase64(m_body, data);
        m_body.append(close);
        return *this;
    }
    // Hands back the bytes as they stand after this text. An empty rootClose therefore leaves the
    // root open, which multipartPartEnvelope() uses for its first half.
    QByteArray close(const char *rootClose) { return m_body.append(rootClose); }

private:
    QByteArray m_body;
};

// Lower case, as an XML Schema boolean is spelled; the link form sends the same words.
QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Fully encoded query text: every byte but the unreserved ones as %XX, "&" between items. A
// query's own encoding would leave "+" as it is, which a form reader takes for a blank.
QByteArray formQuery(const QList<QPair<QString, QString>> &items)
{
    QByteArray query;
    for (const auto &item : items) {
        // Once one item is written the query holds at least its "=", so this test separates items
        // correctly even when a name and value are both empty.
        if (!query.isEmpty())
            query.append('&');
        // Names and values are encoded separately, so that a "&" or "=" inside them cannot be
        // taken for a separator: the pair "id" and "a+b&c" becomes "id=a%2Bb%26c".
        query.append(QUrl::toPercentEncoding(item.first))
                .append('=')
                .append(QUrl::toPercentEncoding(item.second));
    }
    return query;
}

} // namespace

// Makes a value fit for the text between two tags. Quotes stay as they are, so the result is not
// meant for attribute values.
QByteArray CRequestBodies::escaped(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    // The ampersand has to go first; otherwise the ones brought in by the other two replacements
    // would be escaped again, turning "<" into "&amp;lt;". As it is, "a<b&c" becomes
    // "a&lt;b&amp;c".
    bytes.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    return bytes;
}

QByteArray CRequestBodies::bucketRequest(const QString &bucketName)
{
    return XmlBodyWriter(BUCKET_REQUEST_0, NAMESPACE_SERVICE)
            .element(BUCKET_NAME_O, bucketName, BUCKET_NAME_C)
            .close(BUCKET_REQUEST_C);
}

// The bodies that name one object of a bucket.
static QByteArray bucketObjectRequest(const char *rootOpen, const char *rootClose,
                                      const QString &bucketName, const QString &relativePath)
{
    // Deleting, measuring and looking up an object differ in their root element alone, so a change
    // to the children here reaches all three requests.
    return XmlBodyWriter(rootOpen, NAMESPACE_SERVICE)
            .element(BUCKET_NAME_O, bucketName, BUCKET_NAME_C)
            .element(RELATIVE_PATH_O, relativePath, RELATIVE_PATH_C)
            .close(rootClose);
}

QByteArray CRequestBodies::deleteObjectRequest(const QString &bucketName,
                                               const QString &relativePath)
{
    return bucketObjectRequest(OBJECT_DELETE_REQUEST_0, OBJECT_DELETE_REQUEST_C, bucketName,
                               relativePath);
}

QByteArray CRequestBodies::usedSpaceRequest(const QString &bucketName, const QString &relativePath)
{
    return bucketObjectRequest(USED_SPACE_REQUEST_0, USED_SPACE_REQUEST_C, bucketName,
                               relativePath);
}

QByteArray CRequestBodies::objectExistsRequest(const QString &bucketName,
                                               const QString &relativePath)
{
    return bucketObjectRequest(OBJECT_EXISTS_REQUEST_0, OBJECT_EXISTS_REQUEST_C, bucketName,
                               relativePath);
}

QByteArray CRequestBodies::cleanupRequest(const QString &bucketName, const QString &relativePath,
                                          bool keepNewestVersion)
{
    // The flag goes out as 1 or 0 here, unlike the upload models, which spell booleans through
    // boolText(). XML Schema accepts both forms.
    return XmlBodyWriter(CLEANUP_VERSION_FILES_REQUEST_0, NAMESPACE_SERVICE)
            .element(BUCKET_NAME_O, bucketName, BUCKET_NAME_C)
            .element(RELATIVE_PATH_O, relativePath, RELATIVE_PATH_C)
            .element(KEEP_NEWEST_VERSION_O,
                     keepNewestVersion ? QStringLiteral("1") : QStringLiteral("0"),
                     KEEP_NEWEST_VERSION_C)
            .close(CLEANUP_VERSION_FILES_REQUEST_C);
}

QByteArray CRequestBodies::fileListRequest(const QString &bucketName, const QString &delimiter,
                                           const QStringList &prefixes)
{
    // The nested list is put together by hand and passed to raw(), so each prefix is escaped in
    // this loop. With no prefixes, the opening and closing text of the list is still sent with
    // nothing between them.
    QByteArray list = PREFIXES_O;
    for (const QString &prefix : prefixes)
        list.append(STRING_D2P1_O).append(escaped(prefix)).append(STRING_D2P1_C);
    list.append(PREFIXES_C);
    return XmlBodyWriter(LIST_FILES_REQUEST_0, NAMESPACE_SERVICE)
            .element(BUCKET_NAME_O, bucketName, BUCKET_NAME_C)
            .element(DELIMITER_O, delimiter, DELIMITER_C)
            .raw(list)
            .close(LIST_FILES_REQUEST_C);
}

QByteArray CRequestBodies::putFileRequest(const QString &bucketName, const QByteArray &fileData,
                                          const QString &outputFilePath,
                                          const QString &projectFolderName)
{
    // The whole file is in memory here, and its Base64 makes the body at least a third larger than
    // the file. multipartPartRequest() carries one piece at a time instead.
    return XmlBodyWriter(UPLOAD_FILE_REQUEST_0, NAMESPACE_SERVICE)
            .element(BUCKET_NAME_O, bucketName, BUCKET_NAME_C)
            .base64(INPUT_FILE_ARRAY_O, fileData, INPUT_FILE_ARRAY_C)
            .element(OUTPUT_FILE_PATH_O, outputFilePath, OUTPUT_FILE_PATH_C)
            .element(PROJECT_FOLDER_NAME_O, projectFolderName, PROJECT_FOLDER_NAME_C)
            .close(UPLOAD_FILE_REQUEST_C);
}

QByteArray CRequestBodies::multipartInitRequest(const QString &bucketName,
                                                const QString &outputFilePath)
{
    return XmlBodyWriter(UPLOAD_MULIT_INIT_REQUEST_0, NAMESPACE_SERVICE)
            .element(BUCKET_NAME_O, bucketName, BUCKET_NAME_C)
            .element(OUTPUT_FILE_PATH_O, outputFilePath, OUTPUT_FILE_PATH_C)
            .close(UPLOAD_MULIT_INIT_REQUEST_C);
}

QByteArray CRequestBodies::multipartPartRequest(const QByteArray &partData, const QString &uploadId,
                                                int partNumber)
{
    // Built from the same envelope that is offered to callers, so a part joined by hand from the
    // two halves and the Base64 has the same bytes as this one.
    const QPair<QByteArray, QByteArray> envelope = multipartPartEnvelope(uploadId, partNumber);
    QByteArray body = envelope.first;
    // An upper bound that spares a second allocation: 5 bytes reserve and need 8 characters, while
    // 6 bytes reserve 12 and need 8.
    body.reserve(body.size() + partData.size() / 3 * 4 + 4 + envelope.second.size());
    appendBase64(body, partData);
    return body.append(envelope.second);
}

QPair<QByteArray, QByteArray> CRequestBodies::multipartPartEnvelope(const QString &uploadId,
                                                                    int partNumber)
{
    // Neither half is complete XML alone. This one ends right after the opening text of the data
    // element, where the Base64 has to follow, and the empty close leaves the root open.
    const QByteArray open = XmlBodyWriter(UPLOAD_MULIT_PART_REQUEST_0, NAMESPACE_SERVICE)
                                    .raw(INPUT_FILE_PART_ARRAY_O)
                                    .close("");
    // Starts by closing the data element, then adds the upload's id and the part number and closes
    // the root that the first half opened.
    const QByteArray close =
            XmlBodyWriter(INPUT_FILE_PART_ARRAY_C)
                    .element(MULTIPART_UPLOAD_ID_O, uploadId, MULTIPART_UPLOAD_ID_C)
                    .element(PART_NUMBER_O, QString::number(partNumber), PART_NUMBER_C)
                    .close(UPLOAD_MULIT_PART_REQUEST_C);
    return {open, close};
}

QByteArray CRequestBodies::multipartCompleteRequest(const QString &uploadId,
                                                    const QString &projectFolderName)
{
    return XmlBodyWriter(UPLOAD_MULIT_COMPLETE_REQUEST_0, NAMESPACE_SERVICE)
            .element(MULTIPART_UPLOAD_ID_O, uploadId, MULTIPART_UPLOAD_ID_C)
            .element(PROJECT_FOLDER_NAME_O, projectFolderName, PROJECT_FOLDER_NAME_C)
            .close(UPLOAD_MULIT_COMPLETE_REQUEST_C);
}

QByteArray CRequestBodies::multipartAbortRequest(const QString &uploadId)
{
    return XmlBodyWriter(UPLOAD_MULIT_ABORT_REQUEST_0, NAMESPACE_SERVICE)
            .element(MULTIPART_UPLOAD_ID_O, uploadId, MULTIPART_UPLOAD_ID_C)
            .close(UPLOAD_MULIT_ABORT_REQUEST_C);
}

QByteArray CRequestBodies::transcodingRequest(const QString &bucketName, const QString &fileKey,
                                              const QString &outputKeyWithoutExtension)
{
    return XmlBodyWriter(PUT_TRANSCODING_JOB_O, NAMESPACE_SERVICE)
            .element(BUCKET_NAME_O, bucketName, BUCKET_NAME_C)
            .element(PUT_TRANSCODING_FILEKEY_O, fileKey, PUT_TRANSCODING_FILEKEY_C)
            .element(PUT_TRANSCODING_OUTPUTKEY_O, outputKeyWithoutExtension,
                     PUT_TRANSCODING_OUTPUTKEY_C)
            .close(PUT_TRANSCODING_JOB_C);
}

QString CRequestBodies::creationDateText(const QDateTime &creationDate)
{
    // The clock reading is relabelled, not converted: 14:30 in a zone two hours ahead of UTC is
    // written as 14:30:00Z, not 12:30:00Z. Using toUTC() here would shift the value. Fractions of
    // a second are dropped.
    return QDateTime(creationDate.date(), creationDate.time(), Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QByteArray CRequestBodies::beginUploadModel(const QString &companyId, const QDateTime &creationDate,
                                            const QString &email, bool astrelionImport,
                                            const QString &projectId, const QString &projectName)
{
    // The override permission is sent as true whatever the arguments are; the import flag follows
    // its argument.
    return XmlBodyWriter(INIT_UPLOAD_REQUEST_0, NAMESPACE_WEB)
            .element(COMPANY_ID_O, companyId, COMPANY_ID_C)
            .element(CREATION_DATE_O, creationDateText(creationDate), CREATION_DATE_C)
            .element(EMAIL_O, email, EMAIL_C)
            .element(HAS_PERMISSIONS_TO_OVERRIDE_ALL_PROJECTS_O, boolText(true),
                     HAS_PERMISSIONS_TO_OVERRIDE_ALL_PROJECTS_C)
            .element(AX_IMPORT_FLAG_O, boolText(astrelionImport), AX_IMPORT_FLAG_C)
            .element(PROJECT_ID_O, projectId, PROJECT_ID_C)
            .element(PROJECT_NAME_O, projectName, PROJECT_NAME_C)
            .close(INIT_UPLOAD_REQUEST_C);
}

QByteArray CRequestBodies::finishUploadModel(bool astrelionImport, const QString &projectId)
{
    return XmlBodyWriter(FINISH_UPLOAD_REQUEST_0, NAMESPACE_WEB)
            .element(AX_IMPORT_FLAG_O, boolText(astrelionImport), AX_IMPORT_FLAG_C)
            .element(PROJECT_ID_O, projectId, PROJECT_ID_C)
            .close(FINISH_UPLOAD_REQUEST_C);
}

QByteArray CRequestBodies::cancelUploadModel(const QString &projectId)
{
    return XmlBodyWriter(CANCEL_UPLOAD_REQUEST_0, NAMESPACE_WEB)
            .element(PROJECT_ID_O, projectId, PROJECT_ID_C)
            .close(CANCEL_UPLOAD_REQUEST_C);
}

QByteArray CRequestBodies::resetPasswordModel(const QString &userName)
{
    return XmlBodyWriter(RESET_PASSWORD_REQUEST_O, NAMESPACE_ACCOUNT_API)
            .element(USER_NAME_O, userName, USER_NAME_C)
            .close(RESET_PASSWORD_REQUEST_C);
}

QByteArray CRequestBodies::loginForm(const QString &user, const QString &password)
{
    // The fixed items are already in encoded form; the two values are encoded here, so a password
    // such as "p&q+1" arrives whole, as "p%26q%2B1".
    return QByteArrayLiteral("grant_type=password&keepInMind=true&username=")
           + QUrl::toPercentEncoding(user) + QByteArrayLiteral("&password=")
           + QUrl::toPercentEncoding(password);
}

QByteArray CRequestBodies::loginFormWithCode(const QString &user, const QString &password,
                                             const QString &code)
{
    // The code is added as one more item at the end, so both logins share the same leading text.
    return loginForm(user, password) + QByteArrayLiteral("&twoFactorAuthenticationCode=")
           + QUrl::toPercentEncoding(code);
}

QByteArray CRequestBodies::projectLinkForm(const QString &projectId, bool downloadable,
                                           const QDate &endDate)
{
    QList<QPair<QString, QString>> items{
            {QStringLiteral("isAllowedToDownload"), boolText(downloadable)},
            {QStringLiteral("projectId"), projectId}};
    // Without a valid end date the item is left out altogether rather than sent empty.
    if (endDate.isValid())
        items.append(
                {QStringLiteral("endDateTxt"), endDate.toString(QStringLiteral("dd/MM/yyyy"))});
    // The encoding covers the slashes of the date too: the seventh of March starts as
    // "07%2F03%2F".
    return formQuery(items);
}

QByteArray CRequestBodies::sendLinkForm(const QString &linkId, const QString &projectId,
                                        const QString &receiver)
{
    // Going through formQuery() matters for the receiver: a "+" in a mail address must arrive as
    // "%2B", or it would be read as a blank.
    return formQuery({{QStringLiteral("id"), linkId},
                      {QStringLiteral("projectId"), projectId},
                      {QStringLiteral("receiver"), receiver}});
}

QByteArray CRequestBodies::jsonBody(const QJsonDocument &document)
{
    return document.toJson(QJsonDocument::Indented);
}

} // namespace Tavrin::Web
