/*
 * Declares one handle class per endpoint, each with a requestFinished signal that carries its own
 * response type, which is why the signal is not in the shared base. The base hands a finished
 * reply to processRequestFinished(), which builds the response and emits it. Two of the handles
 * can also be waited on through sync().
 */
#pragma once

#include "libcloudclient/cbucketresponses.h"
#include "libcloudclient/crequesthandle.h"

// Handles of the bucket and bucket-object endpoints. None releases itself.
namespace Tavrin::Web {

class LIBCLOUDCLIENT_EXPORT CBucketCreateRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CBucketCreateRequestHandle() = default;
    // Hides the base's sync(int, int &), which hands back the raw text; this one returns the
    // parsed response.
    CBucketCreateResponse sync(int timeoutMs);
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    // moc records parameter types as text, so the full namespace keeps the name equal to the one
    // given to Q_DECLARE_METATYPE.
    void requestFinished(Tavrin::Web::CBucketCreateResponse response);
};

class LIBCLOUDCLIENT_EXPORT CBucketGetRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CBucketGetRequestHandle() = default;
    CBucketGetResponse sync(int timeoutMs);
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CBucketGetResponse response);
};

class LIBCLOUDCLIENT_EXPORT CObjectCleanupRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CObjectCleanupRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CObjectCleanupResponse response);
};

class LIBCLOUDCLIENT_EXPORT CObjectDeleteRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CObjectDeleteRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CObjectDeleteResponse response);
};

class LIBCLOUDCLIENT_EXPORT CObjectExistsRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CObjectExistsRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CObjectExistsResponse response);
};

class LIBCLOUDCLIENT_EXPORT CObjectSpaceRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CObjectSpaceRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CObjectSpaceResponse response);
};

// Unlike its siblings, it signals a failed request or an unusable listing with errorOccurred and
// keeps requestFinished for listings that passed every check. Connect both signals to learn of the
// end in either case.
class LIBCLOUDCLIENT_EXPORT CListFilesFromLocationsRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CListFilesFromLocationsRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CListOfFilesFromLocationResponse response);
};

} // namespace Tavrin::Web
