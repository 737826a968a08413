#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/plans/backgroundimage.h"
#include "libscene3d/plans/pdfconverter.h"

namespace Tavrin::View3d {

// A background plan from the first page of a PDF, rendered into a PNG in the project's
// documents folder and then shown as an image plan.
class LIBSCENE3D_EXPORT BackgroundImagePdf : public BackgroundImage
{
    Q_OBJECT
    // The picture was rendered for the operator's upload under a name of its own in the
    // documents folder: nothing else uses it until the plan is confirmed.
    Q_PROPERTY(bool renderedFromUpload READ renderedFromUpload)
public:
    BackgroundImagePdf(const QString &pdfPath, const QString &projectPath,
                       Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera);
    ~BackgroundImagePdf() override;

    QString renderableType() const override { return QStringLiteral("pdfimagebackground"); }
    void cancelFileLoading() override;
    void load() override;

    // The PDF is the loader's temporary copy: removed once converted. Project files stay.
    void setRemovesSourceWhenConverted(bool remove) { m_removeSource = remove; }
    bool renderedFromUpload() const { return m_renderedFromUpload; }

protected:
    void decodingSucceeded() override;

private:
    void createBackgroundFromPdf(const QString &imagePath);

    PdfPlanConverter m_converter;
    QString m_projectPath;
    QString m_pdfPath;
    bool m_removeSource = false;
    bool m_renderedFromUpload = false;
    bool m_decodingCancelled = false;
};

} // namespace Tavrin::View3d
