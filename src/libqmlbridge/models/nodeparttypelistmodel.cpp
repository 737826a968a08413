#include "libqmlbridge/models/nodeparttypelistmodel.h"

#include "libcatmanager/ctemplateloader.h"
#include "libtemplatemodels/ccolumnproxy.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctemplatelogic.h"

using Tavrin::CATManagement::CTemplateLoader;

NodePartTypeListModel::NodePartTypeListModel(QObject *parent) : QAbstractListModel(parent) { }

NodePartTypeListModel::~NodePartTypeListModel() = default;

const QString &NodePartTypeListModel::partProgramViewKey()
{
    static const QString key = QStringLiteral("detail_n_part");
    return key;
}

const QString &NodePartTypeListModel::partTypeColumn()
{
    static const QString column = QStringLiteral("NOP_Type");
    return column;
}

int NodePartTypeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

QVariant NodePartTypeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_items.size())
        return QVariant();
    const Item &item = m_items.at(index.row());
    if (role == Qt::DisplayRole || role == PartLabelRole)
        return item.label;
    if (role == PartCodeRole)
        return item.code;
    return QVariant();
}

QHash<int, QByteArray> NodePartTypeListModel::roleNames() const
{
    return {{PartCodeRole, "partCode"}, {PartLabelRole, "partLabel"}};
}

void NodePartTypeListModel::setTemplateLoader(CTemplateLoader *templateLoader)
{
    if (templateLoader == m_templateLoader)
        return;
    if (m_templateLoader)
        disconnect(m_templateLoader, nullptr, this, nullptr);
    m_templateLoader = templateLoader;
    if (m_templateLoader) {
        connect(m_templateLoader, &CTemplateLoader::templateStatusChanged, this,
                &NodePartTypeListModel::rebuildModel);
        connect(m_templateLoader, &CTemplateLoader::templateIdChanged, this,
                &NodePartTypeListModel::rebuildModel);
        connect(m_templateLoader, &QObject::destroyed, this, [this] {
            m_templateLoader = nullptr;
            rebuildModel();
            emit templateLoaderChanged();
        });
    }
    emit templateLoaderChanged();
    rebuildModel();
}

QString NodePartTypeListModel::labelForCode(const QString &partCode) const
{
    for (const Item &item : m_items) {
        if (item.code == partCode)
            return item.label;
    }
    return QString();
}

void NodePartTypeListModel::rebuildModel()
{
    const int oldCount = m_items.size();
    beginResetModel();
    m_items.clear();
    buildItems();
    endResetModel();
    if (m_items.size() != oldCount)
        emit countChanged();
}

void NodePartTypeListModel::buildItems()
{
    if (!m_templateLoader
        || m_templateLoader->templateStatus() != CTemplateLoader::TemplateStatusReady)
        return;
    const QSharedPointer<Tavrin::Templates::CCatalogTemplate> catalogTemplate =
            m_templateLoader->catalogTemplate();
    if (!catalogTemplate)
        return;
    const Tavrin::Templates::CProgramView *view =
            catalogTemplate->programViewByKey(partProgramViewKey());
    if (!view)
        return;
    const Tavrin::Templates::CTemplateColumn *column = view->column(partTypeColumn());
    if (!column || !column->isVisible())
        return;
    Tavrin::Templates::CTemplateLogic logic;
    logic.setCatalogTemplate(catalogTemplate);
    const QList<Tavrin::Templates::CListItem *> items = logic.queryColumnList(column->dataSource());
    const Tavrin::TemplateModels::CColumnProxy proxy(*column, items);
    const int itemCount = items.size();
    m_items.reserve(itemCount);
    for (int i = 0; i < itemCount; ++i) {
        const QString code = proxy.valueFromListIndex(i).toString();
        if (code.isEmpty())
            continue;
        const QString text = proxy.textFromListIndex(i);
        m_items.append({code, text.isEmpty() ? code : text});
    }
}
