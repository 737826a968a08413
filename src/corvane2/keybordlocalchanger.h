#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>

namespace Velk {

// Loads the hardware keyboard map that fits the country of the input method's locale, through
// the platform's keyboard map loader where there is one.
class KeybordLocalChanger : public QObject
{
    Q_OBJECT

public:
    // Loads a map file; false when the platform has no loader.
    using MapLoader = std::function<bool(const QString &path)>;

    explicit KeybordLocalChanger(QObject *parent = nullptr);
    ~KeybordLocalChanger() override;

    // The map file below the map folder for a country.
    static QString mapFileFor(QLocale::Country country);
    // The map folder under the installation directory, with a trailing "/".
    static QString mapDirectory();

    // Tests put their own loader in place; an empty one restores the platform's.
    static void setMapLoader(MapLoader loader);

public slots:
    void onLocalChanged();
};

} // namespace Velk
