#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>

namespace Tavrin::Templates {
class CCatalogTemplate;
} // namespace Tavrin::Templates

namespace Tavrin::AppLogic {

// The default values of a new object from its program view in the catalog template, with the
// present moment where the template asks for it and a few fixed defaults the templates cannot
// express: bound column name to value, for the create operation.
class LIBAPPLOGIC_EXPORT CObjectDefaultValueProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString programViewKey READ programViewKey WRITE setProgramViewKey NOTIFY
                       programViewKeyChanged)

public:
    explicit CObjectDefaultValueProvider(QObject *parent = nullptr);

    Database::ObjectType objectType() const { return m_objectType; }
    void setObjectType(Database::ObjectType objectType);
    QString programViewKey() const { return m_programViewKey; }
    void setProgramViewKey(const QString &programViewKey);
    void setCatalogTemplate(const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate);

    static QString programViewKeyForObjectType(Database::ObjectType objectType);
    static QMap<QString, QVariant> queryTemplateDefaultValues(
            Database::ObjectType objectType,
            const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate);
    void applyMissingDefaults(QMap<QString, QVariant> &values) const;
    static bool validField(const QString &column, const QMap<QString, QVariant> &values);

    Q_INVOKABLE QVariantMap queryDefaultValues() const;

signals:
    void objectTypeChanged();
    void programViewKeyChanged();
    void defaultValuesChanged();

private:
    void updateProgramViewKey();

    QString m_programViewKey;
    QSharedPointer<Templates::CCatalogTemplate> m_catalogTemplate;
    Database::ObjectType m_objectType = Database::ObjectTypeInvalid;
};

} // namespace Tavrin::AppLogic
