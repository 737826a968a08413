// The bodies of the cloud service's replies (XML and JSON), each through the reader of its
// request. The first byte picks the reader; the rest is the body.
#include "libcloudclient/cbucketresponses.h"
#include "libcloudclient/cloginresponses.h"
#include "libcloudclient/cprojectresponses.h"
#include "libcloudclient/ctransferresponses.h"

#include "../fuzzsupport.h"

#include <functional>
#include <vector>

CORVANE_FUZZ_INITIALIZE

using namespace Tavrin::Web;

namespace {

// Wraps one parsing method in a callable of a uniform type, so that unrelated reply classes fit
// into one table. Response has to be named by the caller, while Read is deduced from the member
// pointer; a method's return value, if it has one, is dropped.
template<typename Response, typename Read>
std::function<void(const QString &)> reader(Read read)
{
    // Every body gets a new reply object, so nothing parsed from one input is left for the next.
    return [read](const QString &body) {
        Response response;
        (response.*read)(body);
        // The readers' results are copied out of the shared reply.
        Response copy = response;
        (void)copy;
    };
}

const std::vector<std::function<void(const QString &)>> &readers()
{
    // The position in this list decides which reader a first byte picks, and so does the list's
    // length. Adding, removing or moving an entry therefore changes which reader an already saved
    // input reaches.
    static const std::vector<std::function<void(const QString &)>> all = {
            reader<CBucketCreateResponse>(&CBucketCreateResponse::fromXML),
            reader<CBucketGetResponse>(&CBucketGetResponse::fromXML),
            reader<CListOfFilesFromLocationResponse>(&CListOfFilesFromLocationResponse::fromXML),
            reader<CObjectCleanupResponse>(&CObjectCleanupResponse::fromXML),
            reader<CObjectDeleteResponse>(&CObjectDeleteResponse::fromXML),
            reader<CObjectExistsResponse>(&CObjectExistsResponse::fromXML),
            reader<CObjectSpaceResponse>(&CObjectSpaceResponse::fromXML),
            reader<CStatusResponse>(&CStatusResponse::fromXML),
            reader<CLoginResponse>(&CLoginResponse::fromJson),
            reader<Check2StepAuthenticationResponse>(&Check2StepAuthenticationResponse::fromJSON),
            reader<CClientCredentialsResponse>(&CClientCredentialsResponse::fromXml),
            reader<CClientLogosResponse>(&CClientLogosResponse::fromXml),
            reader<CUserProjectsResponse>(&CUserProjectsResponse::fromXML),
            reader<CLinkProjectResponse>(&CLinkProjectResponse::fromJSON),
            reader<CSendLinkProjectResponse>(&CSendLinkProjectResponse::fromJSON),
            reader<ProjectPreparationToDownloadStatusResponse>(
                    &ProjectPreparationToDownloadStatusResponse::fromXml),
            reader<ProjectReadyToDownloadResponse>(&ProjectReadyToDownloadResponse::fromJson),
            reader<CBeginUploadProjectResponse>(&CBeginUploadProjectResponse::fromXml),
            reader<CUploadFileMultiPartInitResponse>(&CUploadFileMultiPartInitResponse::fromXML),
            reader<CUploadFileMultiPartFinishedResponse>(
                    &CUploadFileMultiPartFinishedResponse::fromFinishedXML),
            reader<CUploadFileMultiPartFinishedResponse>(
                    &CUploadFileMultiPartFinishedResponse::fromAbortedXML),
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a first byte there is no reader to pick, and the body length size - 1 would wrap
    // around.
    if (size == 0)
        return 0;
    const auto &all = readers();
    // With 21 readers a first byte of 30 picks index 9, the two-step authentication reply. The
    // explicit length keeps zero bytes inside the body, and an input of a single byte gives an
    // empty body.
    all[data[0] % all.size()](
            QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, int(size) - 1));
    return 0;
}
