#include "benchcloudpeer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr qint64 headerLimit = 64 * 1024;
constexpr qint64 bodyLimit = 64 * 1024 * 1024;
constexpr qint64 chunkBytes = 1024 * 1024;
constexpr qint64 writeAhead = 4 * 1024 * 1024;
constexpr int storeBatch = 256 * 1024;
constexpr qint64 storeQueueLimit = 8 * 1024 * 1024;
const QString servicePrefix = QStringLiteral("tavrinservice/");

QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return raw.toHex();
}

QByteArray xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The text of the first element of each local name.
QHash<QString, QString> xmlValues(const QByteArray &body)
{
    QHash<QString, QString> values;
    QXmlStreamReader reader(body);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            current = reader.name().toString();
            if (!values.contains(current))
                values.insert(current, QString());
        } else if (reader.isCharacters() && !current.isEmpty()) {
            values[current] += reader.text();
        } else if (reader.isEndElement()) {
            current.clear();
        }
    }
    return reader.hasError() ? QHash<QString, QString>() : values;
}

// Standard Base64 with padding, four characters at a time through a table (Qt's decoder
// goes character by character and would be the peer's bottleneck).
bool decodeBase64(const char *text, qint64 size, QByteArray &out)
{
    static const auto table = [] {
        std::array<qint16, 256> t{};
        t.fill(-1);
        const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<qint16>(i);
        return t;
    }();
    if (size % 4 != 0)
        return false;
    int padding = 0;
    if (size > 0 && text[size - 1] == '=')
        padding = size > 1 && text[size - 2] == '=' ? 2 : 1;
    out.resize(static_cast<int>(size / 4 * 3 - padding));
    auto *target = reinterpret_cast<unsigned char *>(out.data());
    const auto *source = reinterpret_cast<const unsigned char *>(text);
    const qint64 whole = padding ? size - 4 : size;
    // Two characters per lookup in the main loop.
    static const auto pairs = [] {
        std::vector<qint16> t(65536, -1);
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y) {
                if (table[size_t(x)] >= 0 && table[size_t(y)] >= 0)
                    t[size_t(x | y << 8)] =
                            static_cast<qint16>(table[size_t(x)] << 6 | table[size_t(y)]);
            }
        }
        return t;
    }();
    for (qint64 i = 0; i < whole; i += 4) {
        const int high = pairs[source[i] | source[i + 1] << 8];
        const int low = pairs[source[i + 2] | source[i + 3] << 8];
        if ((high | low) < 0)
            return false;
        const unsigned v = unsigned(high) << 12 | unsigned(low);
        *target++ = static_cast<unsigned char>(v >> 16);
        *target++ = static_cast<unsigned char>(v >> 8);
        *target++ = static_cast<unsigned char>(v);
    }
    if (padding) {
        const int a = table[source[whole]], b = table[source[whole + 1]];
        const int c = padding == 1 ? table[source[whole + 2]] : 0;
        if ((a | b | c) < 0)
            return false;
        const unsigned v = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6;
        *target++ = static_cast<unsigned char>(v >> 16);
        if (padding == 1)
            *target++ = static_cast<unsigned char>(v >> 8);
    }
    return true;
}

// Takes the Base64 payload of the element out of the body (so that the XML reader does not
// turn megabytes into UTF-16) and decodes it; the rest of the body is read as XML.
bool takePayload(QByteArray &body, const QByteArray &name, QByteArray &payload)
{
    const QByteArray open = '<' + name + '>';
    const QByteArray close = "</" + name + '>';
    const int start = body.indexOf(open);
    if (start < 0)
        return false;
    const int from = start + open.size();
    // The payload holds no '<': the first one ends it.
    const char *first = static_cast<const char *>(
            std::memchr(body.constData() + from, '<', static_cast<size_t>(body.size() - from)));
    const int end = first ? static_cast<int>(first - body.constData()) : -1;
    if (end < 0 || !body.mid(end).startsWith(close)
        || !decodeBase64(body.constData() + from, end - from, payload))
        return false;
    body.remove(from, end - from);
    return true;
}

// Stores request bodies on a thread of its own, as a server's disk writes run beside its network
// reads; the peer answers a request only once its bytes are stored. Used alike for the curl
// baseline's raw bytes and the client's Base64 parts (decoded here).
class StoreThread
{
public:
    StoreThread() : m_thread([this] { run(); }) { }
    ~StoreThread()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // The file stays the caller's; it is written only here until finish() returns.
    void begin(QFile *file, bool base64)
    {
        finish();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_file = file;
        m_base64 = base64;
        m_ok = true;
    }
    // Base64 text comes in whole groups of four.
    // Waits while the queue is full, as a server stops reading when its disk falls behind.
    void push(QByteArray bytes)
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_drained.wait(lock, [this] { return m_queuedBytes < storeQueueLimit; });
            m_queuedBytes += bytes.size();
            m_queue.push_back(std::move(bytes));
        }
        m_wake.notify_all();
    }
    bool finish()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_drained.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        return m_ok;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const QByteArray bytes = std::move(m_queue.front());
            m_queue.pop_front();
            m_queuedBytes -= bytes.size();
            m_busy = true;
            lock.unlock();
            const bool ok = store(bytes);
            lock.lock();
            m_busy = false;
            m_ok = m_ok && ok;
            m_drained.notify_all();
        }
    }

    bool store(const QByteArray &bytes)
    {
        if (!m_base64)
            return m_file->write(bytes) == bytes.size();
        QByteArray decoded;
        return decodeBase64(bytes.constData(), bytes.size(), decoded)
               && m_file->write(decoded) == decoded.size();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<QByteArray> m_queue;
    qint64 m_queuedBytes = 0;
    QFile *m_file = nullptr;
    bool m_base64 = false;
    bool m_ok = true;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

class PeerConnection : public QObject
{
public:
    PeerConnection(BenchCloudPeer *peer, qintptr descriptor) : QObject(peer), m_peer(peer)
    {
        m_socket = new QSslSocket(this);
        m_socket->setReadBufferSize(0);
        connect(m_socket, &QSslSocket::readyRead, this, &PeerConnection::onReadyRead);
        connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &PeerConnection::sendMore);
        connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
        if (!m_socket->setSocketDescriptor(descriptor)) {
            deleteLater();
            return;
        }
        m_socket->setLocalCertificate(peer->certificate);
        m_socket->setPrivateKey(peer->key);
        m_socket->startServerEncryption();
    }

private:
    enum class State { Headers, Body, Sink, Part, Sending };

    void onReadyRead()
    {
        m_input.append(m_socket->readAll());
        while (true) {
            if (m_state == State::Headers && !readHeaders())
                return;
            if (m_state == State::Sink) {
                const qint64 take = std::min<qint64>(m_bodyLeft, m_input.size());
                m_pending.append(m_input.constData(), static_cast<int>(take));
                m_input.remove(0, static_cast<int>(take));
                m_bodyLeft -= take;
                if (m_pending.size() >= storeBatch || m_bodyLeft == 0) {
                    m_store.push(m_pending);
                    m_pending.clear();
                }
                if (m_bodyLeft > 0)
                    return;
                m_store.finish();
                m_sink.close();
                m_state = State::Headers;
                reply(200, QByteArray());
                continue;
            }
            if (m_state == State::Part) {
                const qint64 take = std::min<qint64>(m_bodyLeft, m_input.size());
                if (take == m_input.size()) {
                    feedPart(m_input);
                    m_input.clear();
                } else {
                    feedPart(m_input.left(static_cast<int>(take)));
                    m_input.remove(0, static_cast<int>(take));
                }
                m_bodyLeft -= take;
                if (m_bodyLeft > 0)
                    return;
                m_state = State::Headers;
                finishPart();
                continue;
            }
            if (m_state == State::Body) {
                if (m_input.size() < m_bodyLeft)
                    return;
                m_body = m_input.left(static_cast<int>(m_bodyLeft));
                m_input.remove(0, static_cast<int>(m_bodyLeft));
                m_state = State::Headers;
                route();
                continue;
            }
            return;
        }
    }

    bool readHeaders()
    {
        const int end = m_input.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_input.size() > headerLimit)
                m_socket->disconnectFromHost();
            return false;
        }
        const QList<QByteArray> lines = m_input.left(end).split('\n');
        m_input.remove(0, end + 4);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        m_method = requestLine.value(0);
        const QUrl url = QUrl::fromEncoded(requestLine.value(1));
        m_path = url.path(QUrl::FullyDecoded).mid(1);
        m_query = QUrlQuery(url);
        m_headers.clear();
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                m_headers.insert(lines[i].left(colon).trimmed().toLower(),
                                 lines[i].mid(colon + 1).trimmed());
        }
        m_bodyLeft = m_headers.value("content-length", "0").toLongLong();
        if (m_headers.value("expect").toLower() == "100-continue")
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        if (m_path.startsWith(QLatin1String("sink/"))) {
            m_sink.setFileName(m_peer->root + QStringLiteral("/sink.bin"));
            m_sink.open(QIODevice::WriteOnly | QIODevice::Truncate);
            m_store.begin(&m_sink, false);
            m_state = State::Sink;
        } else if (m_path == servicePrefix + QLatin1String("api/multipartupload/upload")
                   && m_bodyLeft <= bodyLimit) {
            startPart();
        } else if (m_bodyLeft > bodyLimit) {
            reply(413, "<Error>too large</Error>");
            m_socket->disconnectFromHost();
            return false;
        } else {
            m_state = State::Body;
        }
        return true;
    }

    void reply(int status, const QByteArray &body,
               const QByteArray &type = QByteArrayLiteral("application/xml"))
    {
        m_socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type
                        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                        + body);
    }

    void sendFile(const QString &path)
    {
        m_download.setFileName(path);
        if (!QFileInfo(path).isFile() || !m_download.open(QIODevice::ReadOnly)) {
            reply(404, "<Error>no such key</Error>");
            return;
        }
        m_socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                        "Content-Length: "
                        + QByteArray::number(m_download.size()) + "\r\n\r\n");
        m_state = State::Sending;
        sendMore();
    }

    void sendMore()
    {
        if (m_state != State::Sending)
            return;
        while (m_socket->encryptedBytesToWrite() + m_socket->bytesToWrite() < writeAhead
               && !m_download.atEnd())
            m_socket->write(m_download.read(chunkBytes));
        if (m_download.atEnd()) {
            m_download.close();
            m_state = State::Headers;
            if (!m_input.isEmpty())
                QMetaObject::invokeMethod(this, &PeerConnection::onReadyRead, Qt::QueuedConnection);
        }
    }

    QString safePath(const QString &bucket, const QString &key) const
    {
        if (!validBucket(bucket))
            return QString();
        const QString base = m_peer->bucketDir(bucket);
        const QString path = QDir::cleanPath(base + QLatin1Char('/') + key);
        return path.startsWith(base + QLatin1Char('/')) ? path : QString();
    }

    static bool validBucket(const QString &bucket)
    {
        return !bucket.isEmpty() && bucket != QLatin1String(".") && bucket != QLatin1String("..")
               && !bucket.contains(QLatin1Char('/')) && !bucket.contains(QLatin1Char('\\'));
    }

    bool signatureOk(const QString &signedPath)
    {
        const QByteArray token = m_headers.value("x-tavrinservice-messagetoken");
        const QByteArray message = m_method + '\n' + m_headers.value("date") + '\n' + token + '\n'
                                   + m_headers.value("x-tavrinservice-clientid") + '\n'
                                   + signedPath.toUtf8();
        const QByteArray expected =
                "TavrinService "
                + QMessageAuthenticationCode::hash(message, m_peer->account.secretKey,
                                                   QCryptographicHash::Sha256)
                          .toBase64();
        if (m_headers.value("x-tavrinservice-clientid") != m_peer->account.clientId
            || m_headers.value("authorization") != expected
            || m_peer->usedMessageTokens.contains(token))
            return false;
        m_peer->usedMessageTokens.insert(token);
        return true;
    }

    void route()
    {
        if (m_path.startsWith(QLatin1String("plain/"))) {
            const QString rest = m_path.mid(6);
            sendFile(safePath(rest.section(QLatin1Char('/'), 0, 0),
                              rest.section(QLatin1Char('/'), 1)));
            return;
        }
        if (m_path.startsWith(servicePrefix)) {
            const QString rest = m_path.mid(servicePrefix.size());
            if (rest == QLatin1String("api/Status/Get")) {
                reply(200, "<Status><CurrentDate>"
                                   + QDateTime::currentDateTimeUtc()
                                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                             .toLatin1()
                                   + "Z</CurrentDate></Status>");
            } else if (!signatureOk(rest)) {
                reply(401, "<Error>signature</Error>");
            } else {
                service(rest);
            }
            return;
        }
        if (m_path == QLatin1String("Token") && m_method == "PUT") {
            login();
            return;
        }
        if (m_path == QLatin1String("api/Users/CheckTwoStepAuthentication")) {
            reply(200, "false", "text/plain");
            return;
        }
        const QByteArray bearer = m_headers.value("authorization");
        if (!bearer.startsWith("Bearer ") || !m_peer->tokens.contains(bearer.mid(7))) {
            reply(401, "<Error>unauthorised</Error>");
            return;
        }
        web();
    }

    void login()
    {
        const QUrlQuery form(QString::fromUtf8(m_body));
        if (form.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded)
                    != m_peer->account.user
            || form.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)
                       != m_peer->account.password) {
            reply(400, R"({"error":"invalid_grant"})", "application/json");
            return;
        }
        const QByteArray token = randomHex(16);
        m_peer->tokens.insert(token);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QJsonObject answer{{"access_token", QString::fromLatin1(token)},
                                 {"token_type", "bearer"},
                                 {"expires_in", 3600},
                                 {"userName", m_peer->account.user},
                                 {"userFirstName", "Alice"},
                                 {"userLastName", "Adler"},
                                 {"userCompanyId", "c-42"},
                                 {"userRoles", "COMPANY_OPERATOR"},
                                 {".issued", now.toString(Qt::RFC2822Date)},
                                 {".expires", now.addSecs(3600).toString(Qt::RFC2822Date)}};
        reply(200, QJsonDocument(answer).toJson(QJsonDocument::Compact), "application/json");
    }

    void web()
    {
        if (m_path == QLatin1String("api/Projects/companytavrinservice")) {
            reply(200, "<ClientCredentials><Url>" + m_peer->webBaseUrl().toUtf8()
                               + servicePrefix.toUtf8() + "</Url><ClientId>"
                               + m_peer->account.clientId + "</ClientId><SecretKey>"
                               + m_peer->account.secretKey + "</SecretKey><CurrentDate>"
                               + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1()
                               + "</CurrentDate></ClientCredentials>");
        } else if (m_path == QLatin1String("api/UploadProject/Init")) {
            reply(200, "<InitUploadResponse><BucketName>" + xmlEscaped(m_peer->account.uploadBucket)
                               + "</BucketName></InitUploadResponse>");
        } else if (m_path.startsWith(QLatin1String("api/UploadProject/"))) {
            reply(200, QByteArray());
        } else if (m_path.startsWith(QLatin1String("api/Projects/")) && m_method == "GET"
                   && m_path.count(QLatin1Char('/')) == 2) {
            reply(200, R"({"isReadyToDownload":true,"projectType":0})", "application/json");
        } else {
            reply(404, "<Error>no such path</Error>");
        }
    }

    void service(const QString &path)
    {
        if (path.startsWith(QLatin1String("webdav/"))) {
            const QString rest = path.mid(7);
            sendFile(safePath(rest.section(QLatin1Char('/'), 0, 0),
                              rest.section(QLatin1Char('/'), 1)));
            return;
        }
        QByteArray payload;
        const bool hasFile = takePayload(m_body, "InputFileArray", payload);
        const QHash<QString, QString> values = xmlValues(m_body);
        if (path == QLatin1String("api/bucket/listoffilesfromlocations")) {
            listing(values.value(QStringLiteral("BucketName")));
        } else if (path == QLatin1String("api/bucket/putfile") && hasFile) {
            const QString target = safePath(values.value(QStringLiteral("BucketName")),
                                            values.value(QStringLiteral("OutputFilePath")));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile file(target);
            if (target.isEmpty() || !file.open(QIODevice::WriteOnly)
                || file.write(payload) != payload.size()) {
                reply(500, "<Error>write</Error>");
                return;
            }
            reply(200, "<PutFileResponse><Key>"
                               + xmlEscaped(values.value(QStringLiteral("OutputFilePath")))
                               + "</Key></PutFileResponse>");
        } else if (path == QLatin1String("api/multipartupload/init")) {
            const QString target = safePath(values.value(QStringLiteral("BucketName")),
                                            values.value(QStringLiteral("OutputFilePath")));
            const QByteArray id = randomHex(8);
            BenchCloudPeer::Upload upload{target, m_peer->root + "/part-" + id, 1};
            QFile::remove(upload.staging);
            m_peer->uploads.insert(id, upload);
            reply(200, "<InitMultipartUploadResponse><MultipartUploadId>" + id
                               + "</MultipartUploadId></InitMultipartUploadResponse>");
        } else if (path == QLatin1String("api/multipartupload/complete")) {
            const BenchCloudPeer::Upload upload = m_peer->uploads.take(
                    values.value(QStringLiteral("MultipartUploadId")).toLatin1());
            QDir().mkpath(QFileInfo(upload.target).absolutePath());
            QFile::remove(upload.target);
            if (upload.target.isEmpty() || !QFile::rename(upload.staging, upload.target)) {
                reply(500, "<Error>complete</Error>");
                return;
            }
            reply(200, "<CompleteMultipartUploadResponse><Key/></CompleteMultipartUploadResponse>");
        } else if (path == QLatin1String("api/multipartupload/abort")) {
            const BenchCloudPeer::Upload upload = m_peer->uploads.take(
                    values.value(QStringLiteral("MultipartUploadId")).toLatin1());
            QFile::remove(upload.staging);
            reply(200, "<AbortMultipartUploadResponse/>");
        } else if (path.startsWith(QLatin1String("api/bucket/")) && path.count('/') == 2
                   && validBucket(path.section(QLatin1Char('/'), 2))) {
            const QString root = m_peer->bucketDir(path.section(QLatin1Char('/'), 2));
            if (m_method == "PUT")
                QDir().mkpath(root);
            reply(200, QFileInfo(root).isDir() ? "<Bucket><Name>" + xmlEscaped(path.section('/', 2))
                                                         + "</Name></Bucket>"
                                               : QByteArray("<Bucket></Bucket>"));
        } else {
            reply(404, "<Error>no such service path</Error>");
        }
    }

    // A part is decoded as it arrives, like the curl baseline's bytes are stored as they arrive:
    // straight into the staging file when one upload is open (checked against the part's id and
    // number at its end, and undone when they differ), else into memory.
    void startPart()
    {
        m_state = State::Part;
        m_partSigned = signatureOk(m_path.mid(servicePrefix.size()));
        m_partXml.clear();
        m_partCarry.clear();
        m_partData.clear();
        m_partPhase = PartPhase::Before;
        m_partFailed = false;
        m_partTarget.close();
        m_partGuess.clear();
        if (m_partSigned && m_peer->uploads.size() == 1) {
            m_partGuess = m_peer->uploads.begin().key();
            m_partTarget.setFileName(m_peer->uploads.begin()->staging);
            if (m_partTarget.open(QIODevice::Append)) {
                m_partStart = m_partTarget.size();
                m_store.begin(&m_partTarget, true);
            } else {
                m_partGuess.clear();
            }
        }
    }

    void feedPart(const QByteArray &chunk)
    {
        if (!m_partSigned || m_partFailed)
            return;
        static const QByteArray open = "<InputFilePartArray>";
        const char *data = chunk.constData();
        qint64 size = chunk.size();
        if (m_partPhase == PartPhase::Before) {
            m_partXml += chunk;
            const int at = m_partXml.indexOf(open);
            if (at < 0) {
                m_partFailed = m_partXml.size() > headerLimit;
                return;
            }
            const int from = at + open.size();
            m_partCarry = m_partXml.mid(from);
            m_partScanned = 0;
            m_partXml.truncate(from);
            m_partPhase = PartPhase::Payload;
            data = nullptr;
            size = 0;
        }
        if (m_partPhase == PartPhase::Payload) {
            if (data && m_partCarry.isEmpty())
                m_partCarry = chunk; // shared, not copied
            else if (data)
                m_partCarry.append(data, static_cast<int>(size));
            const int end = m_partCarry.indexOf('<', m_partScanned);
            m_partScanned = m_partCarry.size();
            if (end < 0 && m_partCarry.size() < storeBatch)
                return; // handed on in batches, not per socket read
            const int usable = end >= 0 ? end : m_partCarry.size() / 4 * 4;
            if (!storePart(usable))
                return;
            if (end >= 0) {
                m_partXml += m_partCarry.mid(end);
                m_partPhase = PartPhase::After;
            } else {
                m_partCarry.remove(0, usable);
                m_partScanned = m_partCarry.size();
            }
            return;
        }
        m_partXml += chunk;
    }

    // The first usable characters of the carried text, decoded and stored.
    bool storePart(int usable)
    {
        if (usable % 4 != 0) {
            m_partFailed = true;
        } else if (!m_partGuess.isEmpty()) {
            m_store.push(usable == m_partCarry.size() ? m_partCarry : m_partCarry.left(usable));
        } else {
            QByteArray decoded;
            m_partFailed = !decodeBase64(m_partCarry.constData(), usable, decoded);
            m_partData += decoded;
        }
        return !m_partFailed;
    }

    void finishPart()
    {
        if (!m_partGuess.isEmpty() && !m_store.finish())
            m_partFailed = true;
        m_partTarget.close();
        if (!m_partSigned) {
            reply(401, "<Error>signature</Error>");
            return;
        }
        const QHash<QString, QString> values = xmlValues(m_partXml);
        const QByteArray id = values.value(QStringLiteral("MultipartUploadId")).toLatin1();
        const int number = values.value(QStringLiteral("PartNumber")).toInt();
        auto upload = m_peer->uploads.find(id);
        const bool valid = !m_partFailed && m_partPhase == PartPhase::After
                           && upload != m_peer->uploads.end() && number == upload->nextPart;
        if (!m_partGuess.isEmpty() && (!valid || id != m_partGuess)) {
            // Written to the wrong upload, or not a whole part: undone.
            QFile::resize(m_partTarget.fileName(), m_partStart);
        }
        if (!valid) {
            reply(400, "<Error>not a part in order</Error>");
            return;
        }
        if (m_partGuess.isEmpty() || id != m_partGuess) {
            QFile staging(upload->staging);
            if (!staging.open(QIODevice::Append)
                || staging.write(m_partData) != m_partData.size()) {
                reply(500, "<Error>write</Error>");
                return;
            }
        }
        m_partData.clear();
        ++upload->nextPart;
        reply(200, "<PutMultipartUploadResponse><PartNumber>" + QByteArray::number(number)
                           + "</PartNumber></PutMultipartUploadResponse>");
    }

    void listing(const QString &bucket)
    {
        if (!validBucket(bucket)) {
            reply(400, "<Error>bucket</Error>");
            return;
        }
        const QString root = m_peer->bucketDir(bucket);
        QByteArray models;
        QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const bool folder = info.isDir();
            const QString key = QDir(root).relativeFilePath(info.filePath())
                                + (folder ? QStringLiteral("/") : QString());
            models += "<ObjectModel><Key>" + xmlEscaped(key) + "</Key><FileName>"
                      + xmlEscaped(info.fileName())
                      + "</FileName><ModifiedDate>2024-01-02T03:04:05</ModifiedDate><Size>"
                      + QByteArray::number(folder ? 0 : info.size()) + "</Size><Type>"
                      + (folder ? "Directory" : "File") + "</Type></ObjectModel>";
        }
        reply(200, "<FileListResponse><Objects>" + models + "</Objects><Count>"
                           + QByteArray::number(models.count("<ObjectModel>"))
                           + "</Count></FileListResponse>");
    }

    BenchCloudPeer *m_peer;
    QSslSocket *m_socket = nullptr;
    State m_state = State::Headers;
    QByteArray m_input;
    QByteArray m_method;
    QString m_path;
    QUrlQuery m_query;
    QHash<QByteArray, QByteArray> m_headers;
    qint64 m_bodyLeft = 0;
    QByteArray m_body;
    QFile m_sink;
    QFile m_download;
    StoreThread m_store;
    QByteArray m_pending;
    enum class PartPhase { Before, Payload, After };
    PartPhase m_partPhase = PartPhase::Before;
    bool m_partSigned = false;
    bool m_partFailed = false;
    QByteArray m_partXml;
    QByteArray m_partCarry;
    int m_partScanned = 0; // leading bytes of the carry known to hold no '<'
    QByteArray m_partData;
    QByteArray m_partGuess;
    QFile m_partTarget;
    qint64 m_partStart = 0;
};

QSslCertificate readCertificate(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QSslCertificate(f.readAll(), QSsl::Pem);
}

QSslKey readKey(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QSslKey(f.readAll(), QSsl::Ec, QSsl::Pem);
}

} // namespace

BenchCloudPeer::BenchCloudPeer(const QString &certificateFile, const QString &keyFile,
                               const QString &root, const Account &account)
    : certificate(readCertificate(certificateFile)),
      key(readKey(keyFile)),
      root(root),
      account(account)
{
    QDir().mkpath(root + QStringLiteral("/buckets"));
    listen(QHostAddress::LocalHost, 0);
}

QString BenchCloudPeer::webBaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(serverPort());
}

QString BenchCloudPeer::bucketDir(const QString &bucket) const
{
    return root + QStringLiteral("/buckets/") + bucket;
}

void BenchCloudPeer::incomingConnection(qintptr descriptor)
{
    new PeerConnection(this, descriptor);
}
