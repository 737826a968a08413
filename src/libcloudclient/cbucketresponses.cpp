/*
 * Fills the response objects from the service's XML replies. Most replies matter for a single
 * element, which readElement() passes to a callback that stores it; a field whose element is
 * missing keeps the value it had. The file listing is the exception: it gathers many entries and
 * fails the response when the document or its count does not hold up.
 */
#include "libcloudclient/cbucketresponses.h"

#include "libcloudclient/cxmlreplyreader.h"
#include "liblogging/clogger.h"

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

void CBucketCreateResponse::fromXML(const QString &text)
{
    CXmlReplyReader::readElement(text, QStringLiteral("Name"),
                                 [this](const QString &v) { d->bucketName = v; });
}

void CBucketGetResponse::fromXML(const QString &text)
{
    // Existence is inferred from the reply naming a bucket, so the flag is cleared first and set
    // only in the callback.
    d->exists = false;
    CXmlReplyReader::readElement(text, QStringLiteral("Name"), [this](const QString &v) {
        d->exists = true;
        d->bucketName = v;
    });
}

void CListOfFilesFromLocationResponse::fromXML(const QString &text)
{
    // Collects the fields of the entry being read, in whatever order they come, until its
    // ObjectModel element ends.
    CFileData entry;
    bool countGiven = false;
    const QSet<QString> names{QStringLiteral("Key"),          QStringLiteral("FileName"),
                              QStringLiteral("ModifiedDate"), QStringLiteral("Size"),
                              QStringLiteral("Type"),         QStringLiteral("Count")};
    const bool whole = CXmlReplyReader::read(
            text, names,
            [&](const QString &name, const QString &value) {
                if (name == QLatin1String("Key"))
                    entry.key = value;
                else if (name == QLatin1String("FileName"))
                    entry.fileName = value;
                else if (name == QLatin1String("ModifiedDate"))
                    entry.modifiedDate = QDateTime::fromString(value, Qt::ISODate);
                else if (name == QLatin1String("Size"))
                    entry.size = CXmlReplyReader::toInt64(value);
                else if (name == QLatin1String("Type"))
                    entry.isFile = value != QLatin1String("Directory");
                else {
                    // Count is what remains after the tests above; a name added to the set needs a
                    // branch of its own, or its value would be taken for the count.
                    countGiven = true;
                    d->fileCount = CXmlReplyReader::toInt(value);
                }
            },
            [&](const QString &name) {
                if (name == QLatin1String("ObjectModel")) {
                    // The reset keeps a field missing from the next entry from inheriting this
                    // one's value.
                    d->files.append(entry);
                    entry = CFileData();
                }
            });
    // Compared only after the whole text is read, so Count may stand before or after the entries.
    // A Count of 3 with two entries fails; a reply without Count is accepted. Entries already read
    // stay in the list, so callers have to test successfulRequest() first.
    if (!whole || (countGiven && d->fileCount != d->files.size())) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Web::ListOfFiles"),
                            whole ? QStringLiteral("The bucket listing's count disagrees with its "
                                                   "entries.")
                                  : QStringLiteral("The bucket listing is not whole."));
        d->errorCode = ErrorInvalidResponse;
        d->successfulRequest = false;
    }
}

void CObjectCleanupResponse::fromXML(const QString &text)
{
    CXmlReplyReader::readElement(text, QStringLiteral("Success"), [this](const QString &v) {
        // Only the exact lower-case text counts; "True" or "1" reads as false.
        d->success = v == QLatin1String("true");
    });
}

void CObjectDeleteResponse::fromXML(const QString &text)
{
    CXmlReplyReader::readElement(
            text, QStringLiteral("DeletedFilesSize"),
            [this](const QString &v) { d->deletedFilesSize = CXmlReplyReader::toInt64(v); });
}

void CObjectExistsResponse::fromXML(const QString &text)
{
    CXmlReplyReader::readElement(text, QStringLiteral("Exist"), [this](const QString &v) {
        d->exists = v == QLatin1String("true");
    });
}

void CObjectSpaceResponse::fromXML(const QString &text)
{
    CXmlReplyReader::readElement(text, QStringLiteral("UsedSpace"), [this](const QString &v) {
        d->usedSpace = CXmlReplyReader::toInt64(v);
    });
}

void CStatusResponse::fromXML(const QString &text)
{
    CXmlReplyReader::readElement(text, QStringLiteral("CurrentDate"), [this](const QString &v) {
        d->dateTime = QDateTime::fromString(v, Qt::ISODate);
    });
}

} // namespace Tavrin::Web
