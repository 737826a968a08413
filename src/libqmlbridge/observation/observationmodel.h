#pragma once

#include "libqmlbridge/libqmlbridge_export.h"
#include "libqmlbridge/observation/observationitem.h"

#include <QAbstractListModel>
#include <QSharedPointer>
#include <QStringList>
#include <vector>

namespace Tavrin::Database {
class SqlResult;
}

namespace App::Models {

enum class InspectionType { Section = 0, Node = 1 };

// The statements of one kind of observation table.
class LIBQMLBRIDGE_EXPORT ObservationQueryStrategy
{
public:
    virtual ~ObservationQueryStrategy();
    virtual QString getLoadAllQuery() const = 0;
    virtual QString getAddUpdateQuery() const = 0;
    virtual QString getMediaQuery() const = 0;
    virtual QString inspectionTypeName() const = 0;
};

// The statements of one pair of observation and media tables, with the column read as the
// observation's distance.
class LIBQMLBRIDGE_EXPORT TableObservationStrategy : public ObservationQueryStrategy
{
public:
    QString getLoadAllQuery() const override;
    QString getAddUpdateQuery() const override;
    QString getMediaQuery() const override;
    QString inspectionTypeName() const override;

protected:
    TableObservationStrategy(QString observations, QString media, QString distance,
                             QString typeName);

private:
    QString selectObservations() const;

    QString m_observations;
    QString m_media;
    QString m_distance;
    QString m_typeName;
};

class LIBQMLBRIDGE_EXPORT SectionObservationStrategy : public TableObservationStrategy
{
public:
    SectionObservationStrategy();
};

// A node observation's depth is read as its distance.
class LIBQMLBRIDGE_EXPORT NodeObservationStrategy : public TableObservationStrategy
{
public:
    NodeObservationStrategy();
};

// The observations of some inspections, read with plain statements in background tasks and
// kept up to date row by row with their photos. Rows are the items (display role). GUI thread
// only; the statements run on pool threads.
class LIBQMLBRIDGE_EXPORT ObservationModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool nodeInspection READ nodeInspection WRITE setNodeInspection NOTIFY
                       nodeInspectionChanged)

public:
    ObservationModel();
    ~ObservationModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    bool loading() const { return m_loading; }
    bool nodeInspection() const { return m_nodeInspection; }
    QStringList inspectionIds() const { return m_inspectionIds; }
    QSharedPointer<ObservationQueryStrategy> strategy() const { return m_strategy; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void add(const QString &pk);
    Q_INVOKABLE void update(const QString &pk);
    Q_INVOKABLE void remove(const QString &pk);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void clearInspections();
    Q_INVOKABLE void addInspection(const QString &pk);

    void add(ObservationItem *item);
    ObservationItem *find(const QString &pk) const;
    void loadPhotoData();
    void loadPhotoData(const QString &pk);
    void sendDataChanged(ObservationItem *item);
    void createStrategyForType(InspectionType type);

public slots:
    void setNodeInspection(bool nodeInspection);
    void setLoading(bool loading);

signals:
    void loadingChanged(bool loading);
    void nodeInspectionChanged(bool nodeInspection);

private slots:
    void onLoad(const Tavrin::Database::SqlResult &result);
    void onAdd(const Tavrin::Database::SqlResult &result);
    void onUpdate(const Tavrin::Database::SqlResult &result);
    void onLoadPhotoData(const Tavrin::Database::SqlResult &result);

private:
    void destroyItems();

    QStringList m_inspectionIds;
    std::vector<ObservationItem *> m_items;
    bool m_loading = false;
    bool m_nodeInspection = false;
    QSharedPointer<ObservationQueryStrategy> m_strategy;
};

} // namespace App::Models
