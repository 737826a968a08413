#pragma once

#include "libcatalogmodels/libcatalogmodels_export.h"
#include "libsharedbase/types/codelistitem.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace Tavrin::CatalogModels {

// Every codable item of one catalog, with a text made of its path below the category, sorted by
// code, for quick code entry. GUI thread only; setting a catalog id may block while the catalog
// file is parsed.
class LIBCATALOGMODELS_EXPORT CatalogObservationCodeModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString catalogId READ catalogId WRITE setCatalogId NOTIFY catalogIdChanged)

public:
    enum Roles { ObservationCodeRole = 256, ObservationTextRole = 257, ObservationIdRole = 258 };

    explicit CatalogObservationCodeModel(QObject *parent = nullptr);
    ~CatalogObservationCodeModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString catalogId() const { return m_catalogId; }
    // A failed load leaves the model empty and without an id, so the same id may be tried again.
    void setCatalogId(const QString &id);

signals:
    void faildToLoadCatalog();
    void catalogIdChanged();

private:
    QList<Tavrin::Shared::CodeListItem> m_items;
    QString m_catalogId;
};

} // namespace Tavrin::CatalogModels
