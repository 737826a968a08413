/*
 * Each response type here is a pair: a data class deriving from CResponseData that holds the
 * fields, and an exported wrapper that reaches them through d. The wrapper's fromXML() fills the
 * fields and its getters read them. The defaults in the data classes are what a caller sees when
 * the reply lacks the element, so they are chosen to mean nothing found.
 */
#pragma once

#include "libcloudclient/cresponse.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Responses of the bucket and bucket-object endpoints and of the service status.
namespace Tavrin::Web {

// One entry of a bucket listing; entries are equal when their file names are.
class LIBCLOUDCLIENT_EXPORT CFileData
{
public:
    QString key;
    QString fileName;
    QDateTime modifiedDate;
    qint64 size = 0;
    // Stays false when an entry has no Type element; with one, every value but "Directory" makes
    // it true.
    bool isFile = false;

    // Affects QList::contains() and indexOf() too: two entries with different keys but the same
    // file name count as one there.
    bool operator==(const CFileData &other) const { return fileName == other.fileName; }
};

class CBucketCreateResponseData : public CResponseData
{
public:
    QString bucketName;
};

class LIBCLOUDCLIENT_EXPORT CBucketCreateResponse
    : public CSharedResponse<CBucketCreateResponseData>
{
public:
    void fromXML(const QString &text);
    QString bucketName() const { return d->bucketName; }
};

class CBucketGetResponseData : public CResponseData
{
public:
    QString bucketName;
    // Becomes true only when the reply names a bucket.
    bool exists = false;
};

class LIBCLOUDCLIENT_EXPORT CBucketGetResponse : public CSharedResponse<CBucketGetResponseData>
{
public:
    void fromXML(const QString &text);
    QString bucketName() const { return d->bucketName; }
    bool exists() const { return d->exists; }
};

class CListOfFilesFromLocationResponseData : public CResponseData
{
public:
    QList<CFileData> files;
    // The number the reply states, not the length of files; it stays 0 when the reply has no
    // Count, even if there are entries.
    int fileCount = 0;
};

// A listing that is not whole (cut short, malformed) or whose "Count" disagrees with its
// entries carries ErrorInvalidResponse: a transfer must not act on part of a bucket.
class LIBCLOUDCLIENT_EXPORT CListOfFilesFromLocationResponse
    : public CSharedResponse<CListOfFilesFromLocationResponseData>
{
public:
    void fromXML(const QString &text);
    QList<CFileData> fileData() const { return d->files; }
    int getFileCount() const { return d->fileCount; }
};

class CObjectCleanupResponseData : public CResponseData
{
public:
    // False covers both a reported failure and a reply without the element; successfulRequest()
    // tells whether the request itself went through.
    bool success = false;
};

class LIBCLOUDCLIENT_EXPORT CObjectCleanupResponse
    : public CSharedResponse<CObjectCleanupResponseData>
{
public:
    void fromXML(const QString &text);
    bool success() const { return d->success; }
};

class CObjectDeleteResponseData : public CResponseData
{
public:
    qint64 deletedFilesSize = 0;
};

class LIBCLOUDCLIENT_EXPORT CObjectDeleteResponse
    : public CSharedResponse<CObjectDeleteResponseData>
{
public:
    void fromXML(const QString &text);
    qint64 deletedFilesSize() const { return d->deletedFilesSize; }
};

class CObjectExistsResponseData : public CResponseData
{
public:
    bool exists = false;
};

class LIBCLOUDCLIENT_EXPORT CObjectExistsResponse
    : public CSharedResponse<CObjectExistsResponseData>
{
public:
    void fromXML(const QString &text);
    bool exists() const { return d->exists; }
};

class CObjectSpaceResponseData : public CResponseData
{
public:
    qint64 usedSpace = 0;
};

class LIBCLOUDCLIENT_EXPORT CObjectSpaceResponse : public CSharedResponse<CObjectSpaceResponseData>
{
public:
    void fromXML(const QString &text);
    qint64 usedSpace() const { return d->usedSpace; }
};

class CStatusResponseData : public CResponseData
{
public:
    // A null QDateTime until parsed, and invalid if the text is not an ISO date, so test isValid()
    // before use.
    QDateTime dateTime;
};

class LIBCLOUDCLIENT_EXPORT CStatusResponse : public CSharedResponse<CStatusResponseData>
{
public:
    void fromXML(const QString &text);
    QDateTime dateTime() const { return d->dateTime; }
};

} // namespace Tavrin::Web

// Makes the type known to Qt's metatype system, so that it can travel in a QVariant; the same
// holds for the types below.
Q_DECLARE_METATYPE(Tavrin::Web::CListOfFilesFromLocationResponse)

Q_DECLARE_METATYPE(Tavrin::Web::CBucketCreateResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CBucketGetResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CObjectCleanupResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CObjectDeleteResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CObjectExistsResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CObjectSpaceResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CStatusResponse)
