/*
 * Declares the interface through which screens read, write and watch the report options and
 * through which the application supplies the data to report on. Each Q_PROPERTY ties a getter, a
 * setter and a change signal together, so bound controls follow changes made elsewhere. The values
 * live in a private class reached by pointer, which keeps their storage out of this header. A
 * set-up can be built directly from the current values or through a function that carries its own
 * copy of them.
 */
#pragma once

#include "libreporting/config/creportconfigurator.h"
#include "libreporting/reportparttype.h"

#include <QHash>
#include <QList>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QVariantMap>

#include <functional>

namespace Tavrin::Database {
// Named only inside QSharedPointer here, for which a declaration is enough; code that looks into
// the objects needs their own headers.
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// Its header includes this one for the enums, so it can only be declared here, not included.
class CDefaultReportConfiguratorPrivate;

// The operator's report options, bound by the report screens, and the inputs the application
// sets (layout files, project, inspections). createReportSetup puts the parts in chapter order.
// Lives on the GUI thread; options are not changed while a set-up is composed.
class LIBREPORTING_EXPORT CDefaultReportConfigurator : public CReportConfigurator
{
    Q_OBJECT
    Q_PROPERTY(OutputType outputType READ outputType WRITE setOutputType NOTIFY outputTypeChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString companyHeaderText READ companyHeaderText WRITE setCompanyHeaderText NOTIFY
                       companyHeaderTextChanged)
    Q_PROPERTY(QString companyLogoFilePath READ companyLogoFilePath WRITE setCompanyLogoFilePath
                       NOTIFY companyLogoFilePathChanged)
    Q_PROPERTY(QVariantMap sectionTypeColorPaletteMap READ sectionTypeColorPaletteMap WRITE
                       setSectionTypeColorPaletteMap NOTIFY sectionTypeColorPaletteMapChanged)
    Q_PROPERTY(PhotosPerPage projectPhotosPerPage READ projectPhotosPerPage WRITE
                       setProjectPhotosPerPage NOTIFY projectPhotosPerPageChanged)
    Q_PROPERTY(PhotosPerPage pipeInspectionPhotosPerPage READ pipeInspectionPhotosPerPage WRITE
                       setPipeInspectionPhotosPerPage NOTIFY pipeInspectionPhotosPerPageChanged)
    Q_PROPERTY(bool projectInformationIncluded READ projectInformationIncluded WRITE
                       setProjectInformationIncluded NOTIFY projectInformationIncludedChanged)
    Q_PROPERTY(bool tableOfContentsIncluded READ tableOfContentsIncluded WRITE
                       setTableOfContentsIncluded NOTIFY tableOfContentsIncludedChanged)
    Q_PROPERTY(
            bool pipeInspectionProtocolIncluded READ pipeInspectionProtocolIncluded WRITE
                    setPipeInspectionProtocolIncluded NOTIFY pipeInspectionProtocolIncludedChanged)
    Q_PROPERTY(InclinationProtocolType inclinationProtocol READ inclinationProtocol WRITE
                       setInclinationProtocol NOTIFY inclinationProtocolChanged)
    Q_PROPERTY(bool defectInformationIncluded READ defectInformationIncluded WRITE
                       setDefectInformationIncluded NOTIFY defectInformationIncludedChanged)
    Q_PROPERTY(bool dataLegendIncluded READ dataLegendIncluded WRITE setDataLegendIncluded NOTIFY
                       dataLegendIncludedChanged)
    Q_PROPERTY(bool showInclinationCurve READ showInclinationCurve WRITE setShowInclinationCurve
                       NOTIFY showInclinationCurveChanged)
    Q_PROPERTY(bool fitToLength READ fitToLength WRITE setFitToLength NOTIFY fitToLengthChanged)
    Q_PROPERTY(bool fitToPipeAltitude READ fitToPipeAltitude WRITE setFitToPipeAltitude NOTIFY
                       fitToPipeAltitudeChanged)
    Q_PROPERTY(bool inspectionSummaryIncluded READ inspectionSummaryIncluded WRITE
                       setInspectionSummaryIncluded NOTIFY inspectionSummaryIncludedChanged)
    Q_PROPERTY(bool data3DIncluded READ data3DIncluded WRITE setData3DIncluded NOTIFY
                       data3DIncludedChanged)
    Q_PROPERTY(bool validatorDataIncluded READ validatorDataIncluded WRITE setValidatorDataIncluded
                       NOTIFY validatorDataIncludedChanged)
    Q_PROPERTY(double classATolerance READ classATolerance WRITE setClassATolerance NOTIFY
                       classAToleranceChanged)
    Q_PROPERTY(double classBTolerance READ classBTolerance WRITE setClassBTolerance NOTIFY
                       classBToleranceChanged)
    Q_PROPERTY(double classCTolerance READ classCTolerance WRITE setClassCTolerance NOTIFY
                       classCToleranceChanged)

public:
    // The values are choices, not photo counts: PhotosPerPage3 is stored as 2. A plain 3 cast to
    // this type matches no layout when the set-up is composed, and no photo pages are added, just
    // as with PhotosPerPage0.
    enum PhotosPerPage { PhotosPerPage0 = 0, PhotosPerPage1 = 1, PhotosPerPage3 = 2 };
    // Registers the names with the meta-object system, so that properties of this type can be read
    // and set by name; it has to follow the enum's declaration.
    Q_ENUM(PhotosPerPage)
    enum InclinationProtocolType {
        // Leaves out the inclination part altogether; each of the other kinds gives one part per
        // inspection.
        NoInclinationProtocol = 0,
        BasicInclinationProtocol = 1,
        P91InclinationProtocol = 2,
        P91ManualInclinationProtocol = 3
    };
    Q_ENUM(InclinationProtocolType)
    enum OutputType { OutputTypeInvalid = 0, OutputTypePDF = 1, OutputTypeSVG = 2 };
    // Composing translates these values one by one into the set-up's own output types, so a new
    // kind needs a case there too, or it comes out as invalid.
    Q_ENUM(OutputType)

    using InspectionPointer = QSharedPointer<Database::CPipeInspectionObject>;
    using ProjectPointer = QSharedPointer<Database::CProjectObject>;

    explicit CDefaultReportConfigurator(QObject *parent = nullptr);
    ~CDefaultReportConfigurator() override;

    OutputType outputType() const;
    // The initial value is OutputTypeInvalid, so this has to be called before composing a set-up
    // with a real format.
    void setOutputType(OutputType outputType);
    QString fileName() const;
    void setFileName(const QString &fileName);
    QString companyHeaderText() const;
    void setCompanyHeaderText(const QString &text);
    QString companyLogoFilePath() const;
    // Takes a copy, unlike the other text setters, since its body comes from the macro that passes
    // values by copy.
    void setCompanyLogoFilePath(QString path);
    QVariantMap sectionTypeColorPaletteMap() const;
    void setSectionTypeColorPaletteMap(const QVariantMap &map);
    PhotosPerPage projectPhotosPerPage() const;
    void setProjectPhotosPerPage(PhotosPerPage value);
    PhotosPerPage pipeInspectionPhotosPerPage() const;
    // Applies to sections and laterals alike, and only to inspections with at least one photo.
    void setPipeInspectionPhotosPerPage(PhotosPerPage value);
    bool projectInformationIncluded() const;
    void setProjectInformationIncluded(bool value);
    bool tableOfContentsIncluded() const;
    void setTableOfContentsIncluded(bool value);
    bool pipeInspectionProtocolIncluded() const;
    // Governs the protocol part alone; the inclination and photo parts of the same inspection have
    // their own options.
    void setPipeInspectionProtocolIncluded(bool value);
    InclinationProtocolType inclinationProtocol() const;
    void setInclinationProtocol(InclinationProtocolType value);
    bool defectInformationIncluded() const;
    void setDefectInformationIncluded(bool value);
    bool defectGradeLegendIncluded() const;
    void setDefectGradeLegendIncluded(bool value);
    bool dataLegendIncluded() const;
    // Gives one legend for the sections and one for the laterals, each only when its list has an
    // inspection.
    void setDataLegendIncluded(bool value);
    bool showInclinationCurve() const;
    // This, the two fit options and the three class tolerances are copied into the inclination
    // parts and matter nowhere else in composing.
    void setShowInclinationCurve(bool value);
    bool fitToLength() const;
    void setFitToLength(bool value);
    bool fitToPipeAltitude() const;
    void setFitToPipeAltitude(bool value);
    bool inspectionSummaryIncluded() const;
    void setInspectionSummaryIncluded(bool value);
    bool data3DIncluded() const;
    void setData3DIncluded(bool value);
    bool validatorDataIncluded() const;
    void setValidatorDataIncluded(bool value);
    double classATolerance() const;
    void setClassATolerance(double value);
    double classBTolerance() const;
    void setClassBTolerance(double value);
    double classCTolerance() const;
    void setClassCTolerance(double value);

    // Inputs without change signals.
    QHash<ReportPartType, QString> reportLayoutFiles() const;
    // Keyed by part type. A part whose type has no entry is still composed, with an empty layout
    // path.
    void setReportLayoutFiles(const QHash<ReportPartType, QString> &files);
    ProjectPointer project() const;
    // With a null project no project photos are added, and the 3D chapter shrinks to one part.
    void setProject(const ProjectPointer &project);
    QList<InspectionPointer> sectionInspections() const;
    // List order is chapter order, and an inspection listed twice is reported twice.
    void setSectionInspections(const QList<InspectionPointer> &inspections);
    QList<InspectionPointer> lateralInspections() const;
    // Laterals follow after the last section's parts, whatever order the two setters are called
    // in.
    void setLateralInspections(const QList<InspectionPointer> &inspections);

    // Drops the layout files, the project and the inspections; options stay, nothing is emitted.
    void clear();

    CReportSetup *createReportSetup() const override;
    // The same composition over a copy of the options and inputs as they are now, to be run on
    // another thread: the report generator's, which then reads the photo and 3D lists there.
    std::function<CReportSetup *()> setupComposer() const;

signals:
    // The signals carry no value; a receiver calls the getter, which already returns the new one.
    void outputTypeChanged();
    void fileNameChanged();
    void projectPhotosPerPageChanged();
    void pipeInspectionPhotosPerPageChanged();
    void projectInformationIncludedChanged();
    void tableOfContentsIncludedChanged();
    void pipeInspectionProtocolIncludedChanged();
    void inclinationProtocolChanged();
    void defectInformationIncludedChanged();
    void defectGradeLegendIncludedChanged();
    void companyLogoFilePathChanged();
    void companyHeaderTextChanged();
    void sectionTypeColorPaletteMapChanged();
    void inspectionSummaryIncludedChanged();
    void data3DIncludedChanged();
    void dataLegendIncludedChanged();
    void validatorDataIncludedChanged();
    void showInclinationCurveChanged();
    void fitToLengthChanged();
    void fitToPipeAltitudeChanged();
    void classAToleranceChanged();
    void classBToleranceChanged();
    void classCToleranceChanged();

private:
    // Created in the constructor and never replaced, so the methods use it without a null check.
    QScopedPointer<CDefaultReportConfiguratorPrivate> d_ptr;
};

} // namespace Tavrin::Reporting
