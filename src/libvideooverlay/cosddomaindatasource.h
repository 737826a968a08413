#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libvideooverlay/cosdtextdatasource.h"

#include <QSet>

namespace Tavrin::Templates {
class CCatalogTemplate;
class CTemplateColumn;
} // namespace Tavrin::Templates

namespace Tavrin::VideoOverlay {

// An inspection text: the value of one database column ("columnBound", a dotted path) of the
// table "TDIR_Key", read from the current inspection or observation and formatted as the
// current template defines the column. Hidden while the current inspection is of the other
// kind. All instances share the current object and the resolver; GUI thread only.
class LIBVIDEOOVERLAY_EXPORT COsdDomainDatasource : public COsdTextDatasource
{
    Q_OBJECT

public:
    COsdDomainDatasource(const QSharedPointer<TemplateCaptionResolver> &captionResolver,
                         CVideoOverlayText *element, ElementParam &param);

    // The resolver through which every instance finds template columns; set by the builder.
    static QSharedPointer<TemplateCaptionResolver> captionResolver();
    static void setCaptionResolver(const QSharedPointer<TemplateCaptionResolver> &resolver);
    // The object every lookup starts from: the last one any instance calculated for.
    static Database::CDomainObjectPointer currentInspection();
    static void rememberDomainObject(const Tavrin::Database::CDomainObjectPointer &object);
    // The program views whose columns take part in the overlay.
    static const QSet<QString> &allowedProgramViews();

    QString getColumnName() const;
    QString getColumnTableName() const;
    Templates::CTemplateColumn *getTemplateColumn(const QString &boundColumn,
                                                  const QString &tableName) const;
    Templates::CCatalogTemplate *getCatalogTemplate() const;

    Database::CDomainObjectPointer findParentSource(const QStringList &parts,
                                                    QString &column) const;
    QVariant readValueFromSourceObject(const QStringList &parts) const;
    QVariant validateValue(const QVariant &value);
    QVariant getListDetailsCaption(Templates::CCatalogTemplate *catalogTemplate,
                                   const QVariant &value);
    QString fetchColumnDatasource(Templates::CCatalogTemplate *catalogTemplate,
                                  const QVariant &value);
    QString formatColumnValue(const QString &text);
    QString appendPostfix(const QString &text) const;

public slots:
    void calculateValue(Tavrin::Database::CDomainObjectPointer obj);
};

} // namespace Tavrin::VideoOverlay
