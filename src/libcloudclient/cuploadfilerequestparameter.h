#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QString>

namespace Tavrin::Web {

// What one file request of an upload needs; a plain value.
class LIBCLOUDCLIENT_EXPORT CUploadFileRequestParameter
{
public:
    CUploadFileRequestParameter() = default;
    CUploadFileRequestParameter(const QString &bucketName, const QString &uploadFileUrl,
                                const QString &projectFolderName, const QString &outputFilePath,
                                bool mediaFlag);

    QString projectFolderName() const { return m_projectFolderName; }
    void setProjectFolderName(const QString &name) { m_projectFolderName = name; }
    QString uploadFileUrl() const { return m_uploadFileUrl; }
    void setUploadFileUrl(const QString &url) { m_uploadFileUrl = url; }
    QString outputFilePath() const { return m_outputFilePath; }
    void setOutputFilePath(const QString &path) { m_outputFilePath = path; }
    QString bucketName() const { return m_bucketName; }
    void setBucketName(const QString &name) { m_bucketName = name; }

    // The key lies in the project's documentation folder (compared without case).
    bool isInDocuments() const;
    // The key up to its first ".", with every "sec" (any case) turned into "sec/web".
    QString outputFilePathWithoutExtension() const;

    bool mediaFlag = false;

private:
    QString m_projectFolderName;
    QString m_uploadFileUrl;
    QString m_outputFilePath;
    QString m_bucketName;
};

} // namespace Tavrin::Web
