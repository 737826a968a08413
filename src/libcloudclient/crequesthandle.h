#pragma once

#include "libcloudclient/libcloudclient_export.h"
#include "libcloudclient/weberror.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>

#include <functional>

class QNetworkRequest;

namespace Tavrin::Web {

// The client side of one request: owns its network reply, logs network errors, sends the
// request again when retries are allowed (signed anew each time) and hands the finished body
// to the endpoint's processing. A reply that moves nothing for the time limit is aborted and
// ends as TimeoutError; one whose status is not a success (2xx) ends as an error even where
// the network layer saw none (a 3xx that is not followed). Lives on the cloud worker thread
// with its reply.
class LIBCLOUDCLIENT_EXPORT CRequestHandle : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaximumRetries = 5;
    static constexpr int DefaultTimeoutMs = 60000;
    // The longest body kept: what the XML reader takes at most. A longer reply is given up as
    // soon as it is seen to be longer, and ends as an error without a body.
    static constexpr qint64 MaximumBodyBytes = 64 * 1024 * 1024;
    // What the network layer reads ahead of the handle.
    static constexpr qint64 ReadBufferBytes = 1024 * 1024;

    // Makes a request ready to be sent again; false when it must not go out (no key).
    using Resigner = std::function<bool(QNetworkRequest &)>;
    // Sends a request again the way the first one went.
    using Sender = std::function<QNetworkReply *(QNetworkAccessManager::Operation,
                                                 const QNetworkRequest &, const QByteArray &)>;

    explicit CRequestHandle(QObject *parent = nullptr);
    ~CRequestHandle() override;

    QNetworkReply *reply() const { return m_reply; }
    void setRetry(const Sender &sender, const QByteArray &body);
    void setResigner(const Resigner &resigner) { m_resigner = resigner; }
    void abort();
    QString loggingCategory() const;
    static QString getOperationName(int operation);
    bool canRetry() const;
    // Time without any progress after which the reply is given up.
    void setTimeout(int timeoutMs);
    int timeout() const { return m_timeoutMs; }
    // The outcome of the current reply as the handle counts it: the network error, or
    // TimeoutError after the time limit, or an error for a status outside 2xx.
    QNetworkReply::NetworkError replyError() const;
    static bool isSuccessStatus(int status) { return status >= 200 && status < 300; }
    int retryCount() const { return m_retryCount; }
    // The outcome of the last reply processed (0 when none was).
    int lastNetworkError() const { return m_lastNetworkError; }
    // The current reply failed because its body's local file could not be read.
    bool bodyUnreadable() const;
    // Waits for the reply at most timeoutMs; status 2 and an empty text on a time-out.
    QString sync(int timeoutMs, int &status);
    // The network outcome for a synchronous caller: a wait that ran out is a time-out (status 2
    // read as a network error code would be RemoteHostClosedError, told as an unknown error).
    int syncOutcome(int status) const
    {
        return status != 0 ? int(QNetworkReply::TimeoutError) : m_lastNetworkError;
    }

    // Error strings of Qt name the URL; its query (user names, tokens) never reaches a log.
    static QString withoutQuery(const QString &text);

public slots:
    virtual void setReply(QNetworkReply *reply);
    virtual void retry();
    virtual void processRequestError();
    virtual void processRequestFinished(const QString &text, int networkError);
    virtual void processUploadProgress(qint64 bytesSent, qint64 bytesTotal);

signals:
    void errorOccurred(Tavrin::Web::Error error);

protected:
    // A response with the mapped network outcome and, when a reader is given, the body read.
    template<class Response>
    static Response makeResponse(const QString &text, int networkError,
                                 void (Response::*reader)(const QString &) = nullptr)
    {
        Response response;
        response.handleErrorCodes(networkError);
        if (reader)
            (response.*reader)(text);
        return response;
    }

    // A successful reply is read and handed to finished; a failed one, or one the reader
    // marked with an error, becomes errorOccurred.
    template<class Response, class Finished>
    void readOrReportError(const QString &text, int networkError,
                           void (Response::*reader)(const QString &), Finished finished)
    {
        Response response = makeResponse<Response>(text, networkError);
        if (response.successfulRequest())
            (response.*reader)(text);
        if (!response.successfulRequest() || response.errorCode() != ErrorNone)
            emit errorOccurred(response.errorCode());
        else
            finished(response);
    }

    void releaseReply();
    // Starts the time limit for a reply the handle has taken.
    void watch(QNetworkReply *reply);
    // The network error of the current reply, TimeoutError after the time limit; the status
    // is not looked at.
    QNetworkReply::NetworkError transportError() const;
    static QString bodyText(const QByteArray &data);
    // The request of the current reply, signed anew; false when it must not be sent.
    bool requestForRetry(QNetworkRequest &request) const;

    QByteArray m_data;
    QByteArray m_requestBody;
    QNetworkReply *m_reply = nullptr;
    Sender m_sender;
    int m_retryCount = 0;
    bool m_retryEnabled = false;
    // Network error of the last reply processed, for the synchronous callers.
    int m_lastNetworkError = 0;

private slots:
    void onReplyReadyRead();
    void onReplyFinished();
    void onReplyUploadProgress(qint64 bytesSent, qint64 bytesTotal);

private:
    void onWatchdog();
    QString replyErrorText() const;
    // Moves what the reply holds into m_data; false when the body is longer than allowed.
    bool readBody(QNetworkReply *reply);

    Resigner m_resigner;
    QTimer m_watchdog;
    QElapsedTimer m_lastActivity;
    int m_timeoutMs = DefaultTimeoutMs;
    bool m_timedOut = false;
    bool m_bodyTooLong = false;
};

} // namespace Tavrin::Web
