/*
 * Turns the text of XML and JSON replies into the fields of the response objects. XML goes through
 * CXmlReplyReader, which hands element names and values to callbacks, while JSON objects go
 * through parseJsonReply and its size limit. The send-link reply is compared as bare text. Some
 * parsers also set the success flag or error code in the shared data, so a caller should look at
 * those after parsing, not before.
 */
#include "libcloudclient/cprojectresponses.h"

#include "libcloudclient/cxmlreplyreader.h"
#include "libmisc/boundedjson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Tavrin::Web {

QJsonDocument parseJsonReply(const QString &text, QString *error)
{
    Misc::JsonLimits limits;
    // The limit counts UTF-8 bytes, not QString characters: a text of 10 million "é" is 20 million
    // bytes and exceeds the 16,777,216 allowed.
    limits.maximumBytes = MaximumJsonReplyLength;
    return Misc::BoundedJson::parse(text.toUtf8(), error, limits);
}

void CUserProjectsResponse::fromXML(const QString &text)
{
    CProjectResponseData project;
    // The value callback's last else takes whatever is not matched before it as WebProjectId, so a
    // name added to this set needs its own branch there.
    const QSet<QString> names{QStringLiteral("ProjectName"), QStringLiteral("ProjectDate"),
                              QStringLiteral("ProjectId"),   QStringLiteral("ProjectFolderName"),
                              QStringLiteral("DiskUsage"),   QStringLiteral("WebProjectId")};
    const bool whole = CXmlReplyReader::read(
            text, names,
            [&](const QString &name, const QString &value) {
                if (name == QLatin1String("ProjectName"))
                    project.projectName = value;
                else if (name == QLatin1String("ProjectDate"))
                    project.projectDate = QDateTime::fromString(value, Qt::ISODate);
                else if (name == QLatin1String("ProjectId"))
                    project.projectId = value;
                else if (name == QLatin1String("ProjectFolderName"))
                    project.projectFolderName = value;
                else if (name == QLatin1String("DiskUsage"))
                    project.diskUsage = CXmlReplyReader::toInt64(value);
                else
                    project.webProjectId = value;
            },
            [&](const QString &name) {
                if (name == QLatin1String("ProjectInfo")) {
                    d->projects.append(project);
                    // Starts the next project empty; otherwise one lacking, say, DiskUsage would
                    // inherit the value of the project before it.
                    project = CProjectResponseData();
                }
            });
    // A reply cut short, or a page that is no list, would read as a cloud with fewer projects.
    if (!whole && d->successfulRequest) {
        // Runs only if the request had counted as successful, so an error code recorded earlier is
        // not overwritten.
        d->projects.clear();
        d->errorCode = ErrorInvalidResponse;
        d->successfulRequest = false;
    }
}

void CLinkProjectResponse::fromJSON(const QString &text)
{
    const QJsonDocument document = parseJsonReply(text);
    if (!document.isObject())
        return;
    const QJsonObject object = document.object();
    // Going through QVariant accepts an id sent as a number as well as a string: 42 becomes "42",
    // where QJsonValue::toString() would give an empty string.
    d->linkId = object.value(QLatin1String("id")).toVariant().toString();
    d->projectId = object.value(QLatin1String("projectId")).toVariant().toString();
}

void CSendLinkProjectResponse::fromJSON(const QString &text)
{
    // Case is ignored, so "True" counts as sent; any other text, an empty one included, sets
    // ErrorServer.
    d->sendingStatus = text.toLower() == QLatin1String("true");
    if (!d->sendingStatus)
        d->errorCode = ErrorServer;
}

void ProjectPreparationToDownloadStatusResponse::fromXml(const QString &text)
{
    const QSet<QString> names{QStringLiteral("IsJobRunning"), QStringLiteral("IsReadyToDownload"),
                              QStringLiteral("Progress")};
    CXmlReplyReader::read(text, names, [this](const QString &name, const QString &value) {
        if (name == QLatin1String("IsJobRunning"))
            d->isJobRunning = value == QLatin1String("true");
        else if (name == QLatin1String("IsReadyToDownload"))
            d->isReadyToDownload = value == QLatin1String("true");
        else
            d->progress = CXmlReplyReader::toInt(value);
    });
}

void ProjectReadyToDownloadResponse::fromJson(const QString &text)
{
    const QJsonDocument document = parseJsonReply(text);
    // A null document means that parsing failed; ready and isBrevantProject then keep their
    // earlier values.
    if (document.isNull()) {
        d->successfulRequest = false;
        d->errorCode = ErrorInvalidResponse;
        return;
    }
    d->successfulRequest = true;
    // A valid document that is an array gives an empty object here, so both flags become false.
    const QJsonObject object = document.object();
    d->ready = object.value(QLatin1String("isReadyToDownload")).toBool(false);
    const QJsonValue type = object.value(QLatin1String("projectType"));
    // The type check comes first, so a missing projectType or the string "1" gives false; the
    // numbers 1 and 1.0 both match.
    d->isBrevantProject = type.isDouble() && type.toDouble() == 1.0;
}

} // namespace Tavrin::Web
