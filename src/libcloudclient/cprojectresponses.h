/*
 * Declares each reply as a pair: a data class derived from CResponseData holds the parsed fields,
 * and a response class built on CSharedResponse fills them from the body and offers getters. The
 * parsers reach the success flag and error code through the same d pointer as the fields. Until a
 * parser has run, the getters return the defaults set in the data classes.
 */
#pragma once

#include "libcloudclient/cresponse.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QString>

// Responses of the account's project list, share links and download preparation.
namespace Tavrin::Web {

// One project of the account's project list.
class LIBCLOUDCLIENT_EXPORT CProjectResponseData
{
public:
    QString projectName;
    QString projectId;
    QString webProjectId;
    QString projectFolderName;
    QDateTime projectDate;
    // Signed here, whereas CProjectInfo stores its disk usage as quint64; a negative value would
    // turn into a huge one when converted.
    qint64 diskUsage = 0;
};

class CUserProjectsResponseData : public CResponseData
{
public:
    QList<CProjectResponseData> projects;
};

class LIBCLOUDCLIENT_EXPORT CUserProjectsResponse
    : public CSharedResponse<CUserProjectsResponseData>
{
public:
    // Appends to the list without emptying it first, so parsing twice into the same object would
    // list the projects of both texts.
    void fromXML(const QString &text);
    QList<CProjectResponseData> projects() const { return d->projects; }
};

class CLinkProjectResponseData : public CResponseData
{
public:
    QString projectId;
    QString linkId;
};

class LIBCLOUDCLIENT_EXPORT CLinkProjectResponse : public CSharedResponse<CLinkProjectResponseData>
{
public:
    void fromJSON(const QString &text);
    QString projectId() const { return d->projectId; }
    QString linkId() const { return d->linkId; }
};

class CSendLinkProjectResponseData : public CResponseData
{
public:
    // Starts false, so a link counts as sent only after fromJSON has read a "true".
    bool sendingStatus = false;
};

class LIBCLOUDCLIENT_EXPORT CSendLinkProjectResponse
    : public CSharedResponse<CSendLinkProjectResponseData>
{
public:
    void fromJSON(const QString &text);
    bool sendingStatus() const { return d->sendingStatus; }
};

// Adds no fields or parser: its outcome is just what CResponseData carries.
class LIBCLOUDCLIENT_EXPORT PrepareProjectToDownloadResponse : public CSharedResponse<CResponseData>
{ };

class ProjectPreparationToDownloadStatusResponseData : public CResponseData
{
public:
    bool isJobRunning = false;
    bool isReadyToDownload = false;
    int progress = 0;
};

class LIBCLOUDCLIENT_EXPORT ProjectPreparationToDownloadStatusResponse
    : public CSharedResponse<ProjectPreparationToDownloadStatusResponseData>
{
public:
    // Elements absent from the reply leave their fields as they were, so on a new object they read
    // as not running, not ready and progress 0.
    void fromXml(const QString &text);
    bool isJobRunning() const { return d->isJobRunning; }
    bool isReadyToDownload() const { return d->isReadyToDownload; }
    int progress() const { return d->progress; }
};

class ProjectReadyToDownloadResponseData : public CResponseData
{
public:
    bool ready = false;
    bool isBrevantProject = false;
};

class LIBCLOUDCLIENT_EXPORT ProjectReadyToDownloadResponse
    : public CSharedResponse<ProjectReadyToDownloadResponseData>
{
public:
    // Sets the success flag itself, to true or false according to whether the text parses, and so
    // replaces what was there before.
    void fromJson(const QString &text);
    bool ready() const { return d->ready; }
    bool isBrevantProject() const { return d->isBrevantProject; }
};

// JSON reply bodies larger than this are not parsed.
inline constexpr int MaximumJsonReplyLength = 16 * 1024 * 1024;

// A JSON reply body read through the bounded reader; a null document, and the reason in error,
// when it is too large, too deep or malformed.
LIBCLOUDCLIENT_EXPORT QJsonDocument parseJsonReply(const QString &text, QString *error = nullptr);

} // namespace Tavrin::Web

// These stand outside the namespace because the macro specializes a Qt template; they let the
// responses be stored in a QVariant.
Q_DECLARE_METATYPE(Tavrin::Web::CUserProjectsResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CLinkProjectResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CSendLinkProjectResponse)
Q_DECLARE_METATYPE(Tavrin::Web::PrepareProjectToDownloadResponse)
Q_DECLARE_METATYPE(Tavrin::Web::ProjectPreparationToDownloadStatusResponse)
Q_DECLARE_METATYPE(Tavrin::Web::ProjectReadyToDownloadResponse)
