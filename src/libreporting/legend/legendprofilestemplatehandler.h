#pragma once

#include "libreporting/libreporting_export.h"

#include <QMap>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

namespace Tavrin::Templates {
class CCatalogTemplate;
} // namespace Tavrin::Templates

namespace Tavrin::Reporting {

// A section column of the template that has a value list.
struct ReferenceFieldValues
{
    QString boundColumn;
    QString dataSource;
};

// The reference fields of the current project's template (section columns with a value list),
// their bound columns and the captions and database values of their value lists. The template is
// only looked up in the template manager's cache, never loaded. GUI thread only.
class LIBREPORTING_EXPORT LegendProfilesTemplateHandler
{
public:
    using TemplateLookup =
            std::function<QSharedPointer<Templates::CCatalogTemplate>(const QString &templateId)>;

    LegendProfilesTemplateHandler();

    void setCurrentProjectTemplateId(const QString &templateId);
    void refershAvailableReferenceFields();
    QStringList getAvailableReferenceFieldsCaptions() const;
    QString getBoundColumnFromCaption(const QString &caption) const;
    // The captions of the value list of the field asked for first since the last reset.
    QStringList getValueAvailableForProfile(const QString &caption);
    QString getValueFromCaption(const QString &caption) const;
    void resetReferenceField();
    void resetCurrentFieldValues();

    // Where every handler of the process finds templates; an empty lookup restores the template
    // manager's cache. For tests, which run without the core application.
    static void setTemplateLookup(const TemplateLookup &lookup);

private:
    QString m_currentProjectTemplateId;
    QMap<QString, ReferenceFieldValues> m_referenceFields;
    QMap<QString, QString> m_currentFieldValues;
};

} // namespace Tavrin::Reporting
