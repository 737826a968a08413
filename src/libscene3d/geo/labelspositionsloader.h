#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>
#include <QVariant>
#include <QVector3D>

namespace Tavrin::Database {
class CDomainObject;
}

namespace Tavrin::View3d {

class ImageLabel;

// The places the operator gave labels, per labelled object, kept in "labelPosition.json" in the
// project folder: read when a 3D project opens, written when it closes. GUI thread.
class LIBSCENE3D_EXPORT LabelsPositionsLoader : public QObject
{
    Q_OBJECT

public:
    static LabelsPositionsLoader *instance();
    ~LabelsPositionsLoader() override;

    QPair<bool, QVector3D> getLabelPosition(const QString &key) const;
    void storeLabelPosition(const QString &key, const QVector3D &position);
    // A label put back above its object: its old place must not come back with the project.
    void removeLabelPosition(const QString &key);
    void resetLabelsPositions();
    // Starts empty: one project's entries never reach another's file.
    void readLabelsPositionsForProject(
            const QSharedPointer<Tavrin::Database::CDomainObject> &project);
    // Takes the places of the live labels the operator moved, then writes the file.
    void saveLabelsPositionsForPreviousProject();
    QString filePath() const { return m_filePath; }
    bool hasLabelPositions() const { return !m_positions.isEmpty(); }

    // Labels announce themselves so that their places are taken at save time: a label is
    // destroyed only after the save, when its project is gone.
    void registerLabel(ImageLabel *label);
    void forgetLabel(ImageLabel *label);

signals:
    void labelsPositionsReset();

private:
    LabelsPositionsLoader();
    void takeLiveLabelPositions();

    QMap<QString, QVector3D> m_positions;
    QString m_filePath;
    // An entry of the file was taken out since it was read: it is written even when empty.
    bool m_entryRemoved = false;
    // Labels made since the last read or save, with their project.
    QSet<ImageLabel *> m_liveLabels;
};

// Hides all labels while the camera moves and shows them 500 ms after its last change, so
// labels are placed once per camera motion.
class LIBSCENE3D_EXPORT LabelsSignalRouter : public QObject
{
    Q_OBJECT

public:
    static LabelsSignalRouter *instance();
    ~LabelsSignalRouter() override;

    void onLabelPositionChanged();

signals:
    void showLabels();
    void hideLabels();

private:
    LabelsSignalRouter();

    QTimer *m_timer;
    bool m_hidden = false;
};

} // namespace Tavrin::View3d
