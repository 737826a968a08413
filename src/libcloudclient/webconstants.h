/*
 * Holds compile-time text for building requests: relative paths in Route, and in Xml the tags from
 * which a body is put together by hand. A body runs from a root opener, a namespace string and
 * REQUEST_O_END through field tags with their values to the matching closer. Names ending in _O or
 * _0 open an element, those ending in _C close it. Two of these char arrays cannot be joined with
 * +; one operand has to be a string class such as QString or QByteArray.
 */
#pragma once

// Request paths and the pieces of the XML request bodies the cloud service reads.
namespace Tavrin::Web::Constants {

namespace Route {
// The paths have neither a leading nor a trailing slash, so the code that joins them to a host
// address must supply the separator.
inline constexpr char LOGIN[] = "Token";
inline constexpr char USER_2STEP_AUTH[] = "api/Users/CheckTwoStepAuthentication";
inline constexpr char ACCOUNT_RESET_PASSWORD[] = "api/Account/ResetPassword";
inline constexpr char PROJECT_COMPANY_TAVRIN_SERVICE[] = "api/Projects/companytavrinservice";
inline constexpr char USER_LOGOS[] = "api/Users/current/CompanyUser/Logo";
// PROJECT_COMPANY_TAVRIN_SERVICE spells this prefix out again, so a change of the base path has to
// be made in both.
inline constexpr char PROJECT[] = "api/Projects";
// This and the next three are bare segments, not full paths. Glued straight onto PROJECT, the next
// one would give api/ProjectsProjectLinks, so a slash has to go between.
inline constexpr char PROJECT_LINK_SEND[] = "SendEmail";
inline constexpr char PROJECT_LINKS[] = "ProjectLinks";
inline constexpr char PREPARE_DB_FOR_DOWNLOAD_SUFFIX[] = "PrepareDbForDownload";
inline constexpr char DB_PREPARATION_STATUS_SUFFIX[] = "Progress";
inline constexpr char PROJECT_UPLOAD_INIT[] = "api/UploadProject/Init";
inline constexpr char PROJECT_UPLOAD_UPLOADED[] = "api/UploadProject/Uploaded";
inline constexpr char PROJECT_UPLOAD_CANCEL[] = "api/UploadProject/Cancel";
inline constexpr char STATUS[] = "api/Status/Get";
inline constexpr char BUCKET[] = "api/bucket";
inline constexpr char BUCKET_DELETE[] = "api/bucket/delete";
inline constexpr char BUCKET_SPACE[] = "api/bucket/space";
inline constexpr char BUCKET_EXISTS[] = "api/bucket/exists";
inline constexpr char BUCKET_CLEANUP[] = "api/bucket/cleanup";
inline constexpr char BUCKET_FILES_FROM_LOCATIONS[] = "api/bucket/listoffilesfromlocations";
inline constexpr char BUCKET_PUTFILE[] = "api/bucket/putfile";
// Unlike the other BUCKET_ paths this one does not lie below api/bucket, so it cannot be derived
// from BUCKET.
inline constexpr char BUCKET_DOWNLOAD[] = "webdav";
inline constexpr char MULTIPART_UPLOAD_INIT[] = "api/multipartupload/init";
inline constexpr char MULTIPART_UPLOAD_UPLOAD[] = "api/multipartupload/upload";
inline constexpr char MULTIPART_UPLOAD_COMPLETE[] = "api/multipartupload/complete";
inline constexpr char MULTIPART_UPLOAD_ABORT[] = "api/multipartupload/abort";
inline constexpr char START_TRANSCODING[] = "api/job/putforeachpresets";
inline constexpr char OMBRIX_LOG[] = "enterprise/api/Ombrix/log";
} // namespace Route

namespace Xml {
// A macro rather than a constant because the compiler joins adjacent string literals but not
// arrays. Its trailing space separates the two xmlns attributes, and the #undef below keeps the
// name out of the files that include this header.
#define TAVRIN_XML_SCHEMA_INSTANCE "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
// The three namespace strings differ only in their last part. In XML the default namespace is part
// of an element's identity, so a root tag with the wrong string is a different element even when
// its name is right.
inline constexpr char NAMESPACE_SERVICE[] =
        TAVRIN_XML_SCHEMA_INSTANCE "xmlns=\"http://schemas.datacontract.org/2004/07/"
                                   "Tavrin.Service.Models.Requests\"";
inline constexpr char NAMESPACE_WEB[] =
        TAVRIN_XML_SCHEMA_INSTANCE "xmlns=\"http://schemas.datacontract.org/2004/07/"
                                   "Tavrin.Web.BusinessModels\"";
inline constexpr char NAMESPACE_ACCOUNT_API[] =
        TAVRIN_XML_SCHEMA_INSTANCE "xmlns=\"http://schemas.datacontract.org/2004/07/"
                                   "Tavrin.Web.Client.Controllers\"";
#undef TAVRIN_XML_SCHEMA_INSTANCE

inline constexpr char REQUEST_O_END[] = ">";

// Root openers stop after a space and without the closing bracket, so that a namespace string can
// follow directly. Without the space the element name and xmlns:i would run together.
inline constexpr char BUCKET_REQUEST_0[] = "<BucketRequest ";
inline constexpr char BUCKET_REQUEST_C[] = "</BucketRequest>";
inline constexpr char OBJECT_DELETE_REQUEST_0[] = "<DeleteObjectRequest ";
inline constexpr char OBJECT_DELETE_REQUEST_C[] = "</DeleteObjectRequest>";
inline constexpr char USED_SPACE_REQUEST_0[] = "<GetUsedSpaceRequest ";
inline constexpr char USED_SPACE_REQUEST_C[] = "</GetUsedSpaceRequest>";
inline constexpr char OBJECT_EXISTS_REQUEST_0[] = "<ObjectExistsRequest ";
inline constexpr char OBJECT_EXISTS_REQUEST_C[] = "</ObjectExistsRequest>";
inline constexpr char CLEANUP_VERSION_FILES_REQUEST_0[] = "<CleanupVersionFilesRequest ";
inline constexpr char CLEANUP_VERSION_FILES_REQUEST_C[] = "</CleanupVersionFilesRequest>";
inline constexpr char LIST_FILES_REQUEST_0[] = "<FileListFromLocationsRequest ";
inline constexpr char LIST_FILES_REQUEST_C[] = "</FileListFromLocationsRequest>";
inline constexpr char UPLOAD_FILE_REQUEST_0[] = "<PutFileRequest ";
inline constexpr char UPLOAD_FILE_REQUEST_C[] = "</PutFileRequest>";
inline constexpr char UPLOAD_MULIT_INIT_REQUEST_0[] = "<InitMultipartUploadRequest ";
inline constexpr char UPLOAD_MULIT_INIT_REQUEST_C[] = "</InitMultipartUploadRequest>";
inline constexpr char UPLOAD_MULIT_PART_REQUEST_0[] = "<PutMultipartUploadRequest ";
inline constexpr char UPLOAD_MULIT_PART_REQUEST_C[] = "</PutMultipartUploadRequest>";
inline constexpr char UPLOAD_MULIT_COMPLETE_REQUEST_0[] = "<CompleteMultipartUploadRequest ";
inline constexpr char UPLOAD_MULIT_COMPLETE_REQUEST_C[] = "</CompleteMultipartUploadRequest>";
inline constexpr char UPLOAD_MULIT_ABORT_REQUEST_0[] = "<AbortMultipartUploadRequest ";
inline constexpr char UPLOAD_MULIT_ABORT_REQUEST_C[] = "</AbortMultipartUploadRequest>";
inline constexpr char PUT_TRANSCODING_JOB_O[] = "<PutJobForEachPresetRequest ";
inline constexpr char PUT_TRANSCODING_JOB_C[] = "</PutJobForEachPresetRequest>";
// The single s in Proces is part of the transmitted element name, and the start and end tags have
// to agree letter for letter or the XML is not well formed.
inline constexpr char INIT_UPLOAD_REQUEST_0[] = "<InitUploadProcesModel ";
inline constexpr char INIT_UPLOAD_REQUEST_C[] = "</InitUploadProcesModel>";
inline constexpr char FINISH_UPLOAD_REQUEST_0[] = "<UploadProcesMessageModel ";
inline constexpr char FINISH_UPLOAD_REQUEST_C[] = "</UploadProcesMessageModel>";
// Same root element as the finish request, so the root alone does not tell the two bodies apart.
inline constexpr char CANCEL_UPLOAD_REQUEST_0[] = "<UploadProcesMessageModel ";
inline constexpr char CANCEL_UPLOAD_REQUEST_C[] = "</UploadProcesMessageModel>";
// The dot belongs to the element name: .NET data contracts name a nested class as outer class,
// dot, inner class.
inline constexpr char RESET_PASSWORD_REQUEST_O[] =
        "<AccountApiController.ResetPasswordBindingModel ";
inline constexpr char RESET_PASSWORD_REQUEST_C[] =
        "</AccountApiController.ResetPasswordBindingModel>";

// From here on the start tags are complete, so a value follows at once. Text placed between the
// tags has to be XML-escaped first; a raw ampersand or less-than sign in a name would break the
// body.
inline constexpr char BUCKET_NAME_O[] = "<BucketName>";
inline constexpr char BUCKET_NAME_C[] = "</BucketName>";
inline constexpr char RELATIVE_PATH_O[] = "<RelativePath>";
inline constexpr char RELATIVE_PATH_C[] = "</RelativePath>";
inline constexpr char KEEP_NEWEST_VERSION_O[] = "<KeepNewestVersion>";
inline constexpr char KEEP_NEWEST_VERSION_C[] = "</KeepNewestVersion>";
inline constexpr char DELIMITER_O[] = "<Delimiter>";
inline constexpr char DELIMITER_C[] = "</Delimiter>";
// Declares the d2p1 prefix for its content, so the STRING_D2P1 tags are valid only inside this
// element, one pair for each string in the list.
inline constexpr char PREFIXES_O[] =
        "<Prefixes xmlns:d2p1=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">";
inline constexpr char PREFIXES_C[] = "</Prefixes>";
inline constexpr char STRING_D2P1_O[] = "<d2p1:string>";
inline constexpr char STRING_D2P1_C[] = "</d2p1:string>";
inline constexpr char INPUT_FILE_ARRAY_O[] = "<InputFileArray>";
inline constexpr char INPUT_FILE_ARRAY_C[] = "</InputFileArray>";
inline constexpr char INPUT_FILE_PART_ARRAY_O[] = "<InputFilePartArray>";
inline constexpr char INPUT_FILE_PART_ARRAY_C[] = "</InputFilePartArray>";
inline constexpr char MULTIPART_UPLOAD_ID_O[] = "<MultipartUploadId>";
inline constexpr char MULTIPART_UPLOAD_ID_C[] = "</MultipartUploadId>";
inline constexpr char PART_NUMBER_O[] = "<PartNumber>";
inline constexpr char PART_NUMBER_C[] = "</PartNumber>";
inline constexpr char OUTPUT_FILE_PATH_O[] = "<OutputFilePath>";
inline constexpr char OUTPUT_FILE_PATH_C[] = "</OutputFilePath>";
inline constexpr char PROJECT_FOLDER_NAME_O[] = "<ProjectFolderName>";
inline constexpr char PROJECT_FOLDER_NAME_C[] = "</ProjectFolderName>";
inline constexpr char PUT_TRANSCODING_FILEKEY_O[] = "<FileKey>";
inline constexpr char PUT_TRANSCODING_FILEKEY_C[] = "</FileKey>";
inline constexpr char PUT_TRANSCODING_OUTPUTKEY_O[] = "<OutputKeyWithoutExtension>";
inline constexpr char PUT_TRANSCODING_OUTPUTKEY_C[] = "</OutputKeyWithoutExtension>";
inline constexpr char COMPANY_ID_O[] = "<CompanyId>";
inline constexpr char COMPANY_ID_C[] = "</CompanyId>";
inline constexpr char CREATION_DATE_O[] = "<CreationDate>";
inline constexpr char CREATION_DATE_C[] = "</CreationDate>";
inline constexpr char EMAIL_O[] = "<Email>";
inline constexpr char EMAIL_C[] = "</Email>";
// The constant's name is plural but the element is singular, in the start tag and the end tag
// alike.
inline constexpr char HAS_PERMISSIONS_TO_OVERRIDE_ALL_PROJECTS_O[] =
        "<HasPermissionsToOverrideAllProject>";
inline constexpr char HAS_PERMISSIONS_TO_OVERRIDE_ALL_PROJECTS_C[] =
        "</HasPermissionsToOverrideAllProject>";
inline constexpr char AX_IMPORT_FLAG_O[] = "<AstrelionImport>";
inline constexpr char AX_IMPORT_FLAG_C[] = "</AstrelionImport>";
inline constexpr char PROJECT_ID_O[] = "<ProjectId>";
inline constexpr char PROJECT_ID_C[] = "</ProjectId>";
inline constexpr char PROJECT_NAME_O[] = "<ProjectName>";
inline constexpr char PROJECT_NAME_C[] = "</ProjectName>";
inline constexpr char USER_NAME_O[] = "<UserName>";
inline constexpr char USER_NAME_C[] = "</UserName>";
} // namespace Xml

} // namespace Tavrin::Web::Constants
