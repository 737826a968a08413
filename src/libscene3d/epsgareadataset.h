#pragma once

#include "libscene3d/epsgbounds.h"
#include "libscene3d/libscene3d_export.h"

#include <QObject>
#include <QVariantList>
#include <QVector>

// The projected coordinate systems offered for projects, a built-in table. Each instance has its
// own copy, filled by the constructor and never changed; used on the thread that made it.
class LIBSCENE3D_EXPORT EpsgAreaDataset : public QObject
{
    Q_OBJECT

public:
    explicit EpsgAreaDataset(QObject *parent = nullptr);
    ~EpsgAreaDataset() override;

    void populateWithHardcodedValues();
    void addBounds(const EpsgBounds &bounds);

    // The first entry of the code, else an all-zero entry.
    EpsgBounds getBoundsByEpsgCode(int code) const;
    // Entries whose rectangle holds the position, borders included.
    QVector<EpsgBounds> findProjections(double latitude, double longitude) const;
    // Entries serving an ISO 3166 country (exact code), in table order.
    QVector<EpsgBounds> getProjections(const QString &iso3166CountryCode) const;
    // The covering entries that the installed GDAL knows, as EpsgBounds values.
    Q_INVOKABLE QVariantList findProjectionsWithDetails(double latitude, double longitude) const;

private:
    QVector<EpsgBounds> m_bounds;
};
