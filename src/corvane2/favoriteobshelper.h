/*
 * Offers the favourites to QML as properties with change signals and as invokable calls that take
 * an observation code. Edits stay in memory until saveFavoriteObsList() is called, and
 * hasUnsavedChanges() tells whether that is due.
 */
#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>

// The operator's favourite observation codes of the current catalog, at most eight, kept for
// every catalog in one line of "ObsFavoriteCodes.csv" in the user data directory.
class FavoriteObsHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList favoriteObsList READ favoriteObsList NOTIFY favoriteObsListChanged)
    Q_PROPERTY(bool isFavoriteObsDisplayed READ isFavoriteObsDisplayed WRITE
                       setIsFavoriteObsDisplayed NOTIFY favoriteObsDisplayedChanged)
    Q_PROPERTY(QString catalogId READ catalogId WRITE setCatalogId NOTIFY catalogIdChanged)
    Q_PROPERTY(int maxNumberOfFavoriteObs READ maxNumberOfFavoriteObs CONSTANT)

public:
    explicit FavoriteObsHelper(QObject *parent = nullptr);
    ~FavoriteObsHelper() override;

    QStringList favoriteObsList() const { return m_codes; }
    bool isFavoriteObsDisplayed() const { return m_displayed; }
    void setIsFavoriteObsDisplayed(bool displayed);
    QString catalogId() const { return m_catalogId; }
    void setCatalogId(const QString &catalogId);
    int maxNumberOfFavoriteObs() const { return m_maximum; }
    bool hasUnsavedChanges() const { return m_changed; }

    Q_INVOKABLE void addToFavoriteObsList(const QString &obsCode, const QString &obsId);
    Q_INVOKABLE void deleteFromFavoriteObsList(const QString &obsCode);
    Q_INVOKABLE void updateIsFavoriteObsDisplayed(const QString &obsCode);
    Q_INVOKABLE QString getObservationId(const QString &obsCode) const;
    Q_INVOKABLE void saveFavoriteObsList();

    static QString filePath();

signals:
    void favoriteObsListChanged();
    void favoriteObsDisplayedChanged();
    void catalogIdChanged();

private:
    void load();
    QString currentLine() const;

    // Must not change after construction: the property that shows it is CONSTANT and has no change
    // signal.
    int m_maximum = 8;
    // Newest first. Each code here has its item id in m_itemIds, so both have to be changed
    // together.
    QStringList m_codes;
    QMap<QString, QString> m_itemIds;
    // Whether the observation on display is a favourite. The class does not know which one is
    // displayed, so the caller reports a change through updateIsFavoriteObsDisplayed().
    bool m_displayed = false;
    bool m_changed = false;
    QString m_catalogId;
};
