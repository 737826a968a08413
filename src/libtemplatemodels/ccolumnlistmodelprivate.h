/*
 * Declares the state and rebuild steps that column list models build on. The model owns this
 * object, which in turn owns the proxies and the template logic.
 */
#pragma once

#include "libtemplatemodels/libtemplatemodels_export.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

namespace Tavrin::Templates {
class CCatalogTemplate;
class CProgramView;
class CTemplateColumn;
class CTemplateLogic;
} // namespace Tavrin::Templates

namespace Tavrin::TemplateModels {

class CColumnListModel;
class CColumnProxy;

// The state of a column list model: the template, the view key and one proxy per row.
class LIBTEMPLATEMODELS_EXPORT CColumnListModelPrivate : public QObject
{
    Q_OBJECT

public:
    // The model may still be under construction here, so only its address may be kept.
    explicit CColumnListModelPrivate(CColumnListModel &model);
    ~CColumnListModelPrivate() override;

    QString programViewKey() const;
    void setProgramViewKey(const QString &key, bool force);
    void setCatalogTemplate(const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate);
    void rebuildModel();
    void buildColumnProxyList();
    void clearColumnProxyList();
    const Templates::CTemplateColumn *columnFromIndex(int row) const;
    const Templates::CTemplateColumn *columnFromName(const QString &name) const;
    int rowIndexFromColumnName(const QString &name) const;

    // Overrides must call the base version, which starts the model reset.
    virtual void beginRebuildModel();
    virtual void endRebuildModel();

    CColumnListModel *model;
    // Null while there is no template or the view key finds nothing; set anew by each rebuild.
    Templates::CProgramView *programView = nullptr;
    QString programViewKeyValue;
    QList<CColumnProxy *> proxies;
    Templates::CTemplateLogic *templateLogic;
};

} // namespace Tavrin::TemplateModels
