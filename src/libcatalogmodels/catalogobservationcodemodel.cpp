#include "libcatalogmodels/catalogobservationcodemodel.h"

#include "libcatalog/catalog.h"
#include "libcatalog/catalogitem.h"
#include "libcatalog/catalogmanager.h"
#include "liblogging/clogger.h"

#include <algorithm>

using Tavrin::Catalogs::Catalog;
using Tavrin::Catalogs::CatalogItem;
using Tavrin::Logging::CLogger;
using Tavrin::Shared::CodeListItem;

namespace Tavrin::CatalogModels {

namespace {

const QString codeModelLogSource = QStringLiteral("CatalogObservationCodeModel");

// The captions below the category down to the item, joined by ", "; false when the ancestry
// breaks off. Catalog::getItemById only reads, so the walk never grows the table it iterates.
bool describe(const Catalog &catalog, const CatalogItem &item, QString &text)
{
    text = item.caption();
    QString parentId = item.parentId();
    while (!parentId.isEmpty()) {
        const QSharedPointer<CatalogItem> parent = catalog.getItemById(parentId);
        if (!parent)
            return false;
        if (parent->parentId().isEmpty())
            return true;
        if (!parent->isVirtual())
            text.prepend(parent->caption() + QStringLiteral(", "));
        parentId = parent->parentId();
    }
    return true;
}

} // namespace

CatalogObservationCodeModel::CatalogObservationCodeModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

CatalogObservationCodeModel::~CatalogObservationCodeModel() = default;

// A flat list: a row has no rows below it, or a view would descend into it.
int CatalogObservationCodeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

QVariant CatalogObservationCodeModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_items.size())
        return QVariant();
    const CodeListItem &item = m_items.at(index.row());
    switch (role) {
    case ObservationCodeRole:
        return item.code();
    case ObservationTextRole:
        return item.text();
    case ObservationIdRole:
        return item.objectId();
    default:
        return QVariant();
    }
}

Qt::ItemFlags CatalogObservationCodeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QHash<int, QByteArray> CatalogObservationCodeModel::roleNames() const
{
    return {{ObservationCodeRole, "modelData_ObservationCode"},
            {ObservationTextRole, "modelData_ObservationText"},
            {ObservationIdRole, "modelData_ObservationId"}};
}

void CatalogObservationCodeModel::setCatalogId(const QString &id)
{
    if (id == m_catalogId) {
        CLogger::logMessage(CLogger::Info, codeModelLogSource,
                            QStringLiteral("[setCatalogId] same id, skipping reload"));
        return;
    }
    beginResetModel();
    m_items.clear();
    // Stored only once the catalog is listed: an id that failed would otherwise name a catalog
    // the list does not hold and refuse the next try as "same id".
    m_catalogId.clear();

    const QSharedPointer<Catalog> catalog =
            Tavrin::Catalogs::CatalogManager::instance()->getCatalog(id);
    if (!catalog || catalog->status() == Catalog::StatusFailed) {
        CLogger::logMessage(
                CLogger::Error, codeModelLogSource,
                QStringLiteral("[setCatalogId] catalog not found or failed to load for id=%1")
                        .arg(id));
        emit faildToLoadCatalog();
        endResetModel();
        return;
    }

    QString text;
    for (const QSharedPointer<CatalogItem> &item : qAsConst(catalog->getCatalogItems())) {
        if (!item || item->code().isEmpty() || !item->getChildItems().isEmpty())
            continue;
        if (describe(*catalog, *item, text))
            m_items.append(CodeListItem(item->code(), text, item->id()));
    }
    std::sort(m_items.begin(), m_items.end(),
              [](const CodeListItem &a, const CodeListItem &b) { return a.code() < b.code(); });
    m_catalogId = id;
    endResetModel();
    emit catalogIdChanged();
}

} // namespace Tavrin::CatalogModels
