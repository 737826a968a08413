#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libsharedbase/units/vector3d.h"

#include <QDomElement>
#include <QString>
#include <QVector3D>

class QIODevice;
class QDomNode;

namespace Qt3DCore {
class QTransform;
}

namespace Tavrin::View3d {

// The values of a project's "plan.xml" in the scene convention.
struct LIBSCENE3D_EXPORT PlanSettings
{
    Vector3D<double> planReferencePoint;
    QVector3D planTranslation;
    QVector3D planScale{1.0f, 1.0f, 1.0f};
    QVector3D planRotation;
    QString projectPath;
    QString pathToPlanImage;
};

// What the conversions read of the geo projector: its origin (scene convention) and scale.
struct LIBSCENE3D_EXPORT ProjectorFrame
{
    bool initialized = false;
    double scale = 1.0;
    Vector3D<double> origin;

    // The scene scale the plan file uses: the projector's, in single precision, else 1.
    float sceneScale() const { return initialized ? float(scale) : 1.0f; }
    // The process-wide geo projector's values now.
    static ProjectorFrame current();
};

// Converts between the desktop convention (x, y in the map plane, z up) of the office software
// and the scene convention (y up).
class LIBSCENE3D_EXPORT ZdMerivaneUnitConverter
{
public:
    enum CoordinateSystem { ZdSystem = 0, MerivaneSystem = 1 };

    static QVector3D getTranslationInCoordinateSystem(const QVector3D &v, CoordinateSystem from,
                                                      CoordinateSystem to, float scale);
    static Vector3D<double> getPlanReferencePointInCoordinateSystem(const Vector3D<double> &v,
                                                                    CoordinateSystem from,
                                                                    CoordinateSystem to,
                                                                    float scale);
    static QVector3D getRotationOrScaleInCoordinateSystem(const QVector3D &v, CoordinateSystem from,
                                                          CoordinateSystem to);
};

// Reads and writes "plan.xml", the plan settings file the project shares with the office
// software (a .NET SOAP envelope, Windows paths, desktop convention).
class LIBSCENE3D_EXPORT PlanSettingsIO
{
public:
    PlanSettingsIO();

    void tryToLoadPlanSettings(const QString &projectPath, const ProjectorFrame &frame);
    PlanSettings getPlanSettings(const ProjectorFrame &frame) const;
    Vector3D<double> getPlanReferencePoint(const ProjectorFrame &frame) const;
    QVector3D getPlanTranslation(const ProjectorFrame &frame) const;
    QVector3D getPlanScale() const;
    QVector3D getPlanRotation() const;
    QString getPathToPlanImage() const { return m_pathToPlanImage; }
    void resetPreviouslyReadValues();

    static bool savePlanFile(const QString &projectPath, const Qt3DCore::QTransform &transform,
                             const QString &planFullPath, const QVector3D &translationCorrection,
                             const ProjectorFrame &frame);
    static void deleteOldPlanFile(const QString &path);

    static QString planFilePath(const QString &projectPath);
    static QString getWindowsSpecificPathOrEmptyString(const QString &fullPath);
    static QString getStartingTag(const QString &tag, int number);
    static QString getClosingTag(const QString &tag);
    static QString convert3DVectorToString(const Vector3D<double> &v, int digits);
    static QVector3D getTranslationFromTransformationMatrix(const Qt3DCore::QTransform &transform,
                                                            const QVector3D &translationCorrection,
                                                            float sceneScale);
    Vector3D<double> convertTextToQVector(const QString &text, bool &ok) const;
    QString getLinuxSpecificPathOrEmptyString(const QString &storedPath) const;

    static const char m_soapEnvelopeHeaderTag[];
    static const char m_soapBodyHeaderTag[];
    static const char m_soapSettingsPlanHeaderTag[];
    static const char m_soapMQTranslationTag[];
    static const char m_soapUseMQTranslationTag[];
    static const char m_soapPlanTranslationTag[];
    static const char m_soapPlanScaleTag[];
    static const char m_soapPlanRotationTag[];
    static const char m_soapPlanDataTag[];
    static const char m_soapSettingsPlanCloseTag[];
    static const char m_soapBodyClosingTag[];
    static const char m_soapEnvelopeCloseTag[];

private:
    QDomElement getRootDomFromQDevice(QIODevice *device);
    void readPlanSettingsFromDom(const QDomElement &root, const ProjectorFrame &frame);
    void extractDataFromSettingPlanElem(const QDomNode &node, const ProjectorFrame &frame);
    QString confinedToDocuments(const QString &path) const;

    Vector3D<double> m_planReferencePoint; // desktop convention
    QVector3D m_planTranslation;
    QVector3D m_planScale{1.0f, 1.0f, 1.0f};
    QVector3D m_planRotation;
    QString m_projectPath;
    QString m_pathToPlanImage;
};

} // namespace Tavrin::View3d
