#pragma once

#include "libreporting/libreporting_export.h"

#include <QAbstractListModel>
#include <QHash>
#include <QMap>
#include <QVariantMap>

#include <bitset>

namespace Tavrin::Reporting {

class LegendProfilesManager;

// The options of an as-built plan (header data and legend colours of one 3D photo of the active
// project), one row each, read from and written back into the photo's metadata; and the colour
// maps of the plan's legend. The legend comes from the current profile of the legend profiles
// manager and from the default colours of the settings store. GUI thread only.
class LIBREPORTING_EXPORT AsBuiltPlanModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool extendedList READ extendedList WRITE setExtendedList NOTIFY extendedListChanged)
    Q_PROPERTY(int currentPlanIndex READ currentPlanIndex WRITE setCurrentPlanIndex NOTIFY
                       currentPlanIndexChanged)
    Q_PROPERTY(Tavrin::Reporting::LegendProfilesManager *legendProfilesManager READ
                       getLegendProfilesManager WRITE setLegendProfilesManager)

public:
    enum Roles {
        RoleUndefined = 0,
        RoleLabel,
        RoleValue,
        RoleViewOnly,
        RoleCategorySeparator,
        RoleColorPicker,
        MaxNumOfRules
    };
    Q_ENUM(Roles)

    struct Record
    {
        QString key;
        QString value;
        std::bitset<MaxNumOfRules> roles;
        QString tag;
    };

    explicit AsBuiltPlanModel(QObject *parent = nullptr);
    ~AsBuiltPlanModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    bool extendedList() const { return m_extendedList; }
    void setExtendedList(bool extended);
    int currentPlanIndex() const { return m_currentPlanIndex; }
    void setCurrentPlanIndex(int index);
    LegendProfilesManager *getLegendProfilesManager() const { return m_legendProfilesManager; }
    void setLegendProfilesManager(LegendProfilesManager *manager);

    Q_INVOKABLE void storeData();
    Q_INVOKABLE void loadRecordsData();
    Q_INVOKABLE void resetRecordsData();
    Q_INVOKABLE void loadDefaultPipeColors();
    Q_INVOKABLE QString getPlanFileName();
    Q_INVOKABLE QVariantMap getColorPaletteMap();
    Q_INVOKABLE QVariantMap getLabelToColorPaletteMap();
    Q_INVOKABLE bool setValueInputData(int row, const QVariant &value);
    Q_INVOKABLE QString getColumnNameForPaletteMapping();

signals:
    void extendedListChanged();
    void currentPlanIndexChanged();

private:
    void buildPalette(const QHash<QString, QString> &metadata);
    QString getColorFromMetadataOrDefault(const QHash<QString, QString> &metadata,
                                          const QString &key, const QString &defaultColor) const;
    QString getColorForNamedType(const QString &name) const;

    QList<Record> m_rows;
    QList<Record> m_palette;
    QMap<QString, QString> m_valueMap;
    QHash<QString, QString> m_labels;
    bool m_extendedList = false;
    int m_currentPlanIndex = 0;
    QString m_columnNameForPaletteMapping;
    LegendProfilesManager *m_legendProfilesManager = nullptr;
    const QString manholeColorTag;
    const QString defaultPipeColorTag;
};

} // namespace Tavrin::Reporting
