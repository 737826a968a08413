#include "libscene3d/plans/backgroundimagepdf.h"

#include <QFile>

namespace Tavrin::View3d {

BackgroundImagePdf::BackgroundImagePdf(const QString &pdfPath, const QString &projectPath,
                                       Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera)
    : BackgroundImage(pdfPath, sceneRoot, camera), m_projectPath(projectPath), m_pdfPath(pdfPath)
{
    setObjectName(QStringLiteral("Background Plan - PdfImage"));
    setFullPath(QString());
    connect(&m_converter, &PdfPlanConverter::converted, this, [this](const QString &png) {
        m_renderedFromUpload = m_removeSource;
        createBackgroundFromPdf(png);
    });
    connect(&m_converter, &PdfPlanConverter::converterProblem, this,
            [this] { emit pdfConverterProblem(createErrorCode(PdfConverterFailed)); });
    connect(&m_converter, &PdfPlanConverter::cancelled, this,
            [this] { emit backgroundLoadingWasCancelled(); });
}

BackgroundImagePdf::~BackgroundImagePdf()
{
    // The picture rendered for a cancelled upload has a name of its own and is nobody's.
    if (m_decodingCancelled && m_renderedFromUpload) {
        waitForDecoding();
        QFile::remove(m_loadedPath);
    }
}

void BackgroundImagePdf::load()
{
    m_decodingCancelled = false;
    // "Plan.PDF" is as much a PDF as "plan.pdf".
    if (m_pdfPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        m_converter.start(m_pdfPath, m_projectPath, m_removeSource);
    else
        createBackgroundFromPdf(fullPath());
}

void BackgroundImagePdf::cancelFileLoading()
{
    if (m_converter.isRunning()) {
        m_converter.cancel();
        return;
    }
    // Cancelled while the rendered picture decodes, the plan must not land after all: the
    // decoding runs to its end, its picture is dropped and the cancel is told at once. The call
    // that releases the converter after a failed decoding finds none running and tells nothing.
    if (isDecoding() && !m_decodingCancelled) {
        m_decodingCancelled = true;
        emit backgroundLoadingWasCancelled();
    }
}

void BackgroundImagePdf::decodingSucceeded()
{
    if (m_decodingCancelled) {
        m_image = QImage();
        return;
    }
    BackgroundImage::decodingSucceeded();
}

void BackgroundImagePdf::createBackgroundFromPdf(const QString &imagePath)
{
    startDecoding(imagePath, QStringLiteral("Tavrin::BackgroundImagePdf"), 2);
}

} // namespace Tavrin::View3d
