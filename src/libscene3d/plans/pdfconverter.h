#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QObject>
#include <QProcess>
#include <QString>

namespace Tavrin::View3d {

// Renders the first page of a PDF plan into a PNG in the project's documents folder with the
// outside program pdftoppm, at 80 dots per inch or, for a page larger than the plan picture
// allows, at the resolution that fits it (pdfinfo tells the page's size first).
class LIBSCENE3D_EXPORT PdfPlanConverter : public QObject
{
    Q_OBJECT
public:
    explicit PdfPlanConverter(QObject *parent = nullptr);
    ~PdfPlanConverter() override;

    // removeSource: the PDF is the loader's temporary copy, removed once the PNG is there.
    void start(const QString &pdfPath, const QString &projectPath, bool removeSource);
    // Ends a running conversion; it reports cancelled once it has ended. Without a running
    // conversion nothing happens.
    void cancel();
    bool isRunning() const { return m_process != nullptr; }
    QString commandText() const { return m_command; }

    // Project path + "Misc/Docu/" + the PDF's name with ".pdf" (any case) turned into ".png",
    // or without the extension.
    static QString fullPathForImageInProjectDirectory(const QString &path,
                                                      const QString &projectPath,
                                                      bool withoutExtension);

signals:
    // The converter ended normally; the PNG may still be missing, which its load reports. An
    // upload whose name a document already has gets a free name beside it ("plan-1.png").
    void converted(const QString &pngPath);
    void converterProblem();
    void cancelled();

private:
    void startProcess(const QString &program, const QStringList &arguments);
    void startRendering(double longestSide);
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void release();

    QProcess *m_process = nullptr;
    bool m_cancelled = false;
    bool m_removeSource = false;
    bool m_measuring = false; // pdfinfo runs, not yet the converter
    QString m_pdfPath;
    QString m_projectPath;
    QString m_pngPath;
    QString m_command;
};

} // namespace Tavrin::View3d
