#include "libcloudclient/cuploadfilerequestparameter.h"

#include "libprojectdb/io/cfilesystemnames.h"

#include <QRegularExpression>

namespace Tavrin::Web {

CUploadFileRequestParameter::CUploadFileRequestParameter(const QString &bucketName,
                                                         const QString &uploadFileUrl,
                                                         const QString &projectFolderName,
                                                         const QString &outputFilePath,
                                                         bool mediaFlag)
    : mediaFlag(mediaFlag),
      m_projectFolderName(projectFolderName),
      m_uploadFileUrl(uploadFileUrl),
      m_outputFilePath(outputFilePath),
      m_bucketName(bucketName)
{ }

bool CUploadFileRequestParameter::isInDocuments() const
{
    return m_outputFilePath.contains(Database::CFileSystemNames::documentationPathPart(),
                                     Qt::CaseInsensitive);
}

QString CUploadFileRequestParameter::outputFilePathWithoutExtension() const
{
    static const QRegularExpression sec(QStringLiteral("sec"),
                                        QRegularExpression::CaseInsensitiveOption);
    return m_outputFilePath.section(QLatin1Char('.'), 0, 0).replace(sec, QStringLiteral("sec/web"));
}

} // namespace Tavrin::Web
