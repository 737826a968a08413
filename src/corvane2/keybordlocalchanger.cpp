/*
 * Follows the input method's locale: each localeChanged signal runs a slot that turns the locale's
 * country into a map file path and hands it to a loader. The loader is a process-wide replaceable
 * function, or the EGLFS platform function when none is installed. Constructing the object only
 * connects the signal; no map is loaded until the slot runs.
 */
#include "keybordlocalchanger.h"

#include "libdevicesystem/cvelkfilehandler.h"

#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>

namespace Velk {

namespace {

// The loader that Qt's EGLFS platform publishes: a function taking the map file's path.
using EglFsLoadKeymap = void (*)(const QString &);

// Returned by reference so that setMapLoader() can assign to it; all instances share this one
// loader, which starts empty.
KeybordLocalChanger::MapLoader &installedLoader()
{
    static KeybordLocalChanger::MapLoader loader;
    return loader;
}

bool loadWithPlatform(const QString &path)
{
    const QFunctionPointer function =
            QGuiApplication::platformFunction(QByteArrayLiteral("EglFSLoadKeymap"));
    if (!function)
        return false;
    // The platform function returns nothing, so true means only that it was called, not that the
    // map was loaded.
    reinterpret_cast<EglFsLoadKeymap>(function)(path);
    return true;
}

} // namespace

KeybordLocalChanger::KeybordLocalChanger(QObject *parent) : QObject(parent)
{
    if (QInputMethod *inputMethod = QGuiApplication::inputMethod()) {
        connect(inputMethod, &QInputMethod::localeChanged, this,
                &KeybordLocalChanger::onLocalChanged);
    }
}

KeybordLocalChanger::~KeybordLocalChanger() = default;

QString KeybordLocalChanger::mapFileFor(QLocale::Country country)
{
    static const QHash<int, QString> maps = {
            {QLocale::UnitedStates, QStringLiteral("qwerty/uk.qmap")},
            {QLocale::Germany, QStringLiteral("qwertz/de-latin1.qmap")},
            {QLocale::Denmark, QStringLiteral("qwerty/dk-latin1.qmap")},
            {QLocale::Spain, QStringLiteral("qwerty/es.qmap")},
            {QLocale::France, QStringLiteral("azerty//fr-latin1.qmap")},
            {QLocale::Finland, QStringLiteral("qwerty/fi.qmap")},
            {QLocale::Norway, QStringLiteral("qwerty/no-latin1.qmap")},
            {QLocale::Sweden, QStringLiteral("qwerty/sv-latin1.qmap")},
            {QLocale::Italy, QStringLiteral("qwerty/it.qmap")},
            {QLocale::Poland, QStringLiteral("qwerty/pl4.qmap")},
            {QLocale::Portugal, QStringLiteral("qwerty/pt-latin1.qmap")}};
    // A country outside the table gets the fallback: Japan, for example, yields "qwerty/uk.qmap".
    return maps.value(int(country), QStringLiteral("qwerty/uk.qmap"));
}

QString KeybordLocalChanger::mapDirectory()
{
    return Library::CVelkFileHandler::unitPath(QStringLiteral("/usr/local/corvane2"))
           + QStringLiteral("/qmaps/");
}

void KeybordLocalChanger::setMapLoader(MapLoader loader)
{
    installedLoader() = std::move(loader);
}

void KeybordLocalChanger::onLocalChanged()
{
    const QInputMethod *inputMethod = QGuiApplication::inputMethod();
    if (!inputMethod)
        return;
    // For a German locale the path ends in "/qmaps/qwertz/de-latin1.qmap".
    const QString path = mapDirectory() + mapFileFor(inputMethod->locale().country());
    // An empty std::function tests false, which selects the platform's loader; either loader's
    // result is ignored.
    if (installedLoader())
        installedLoader()(path);
    else
        loadWithPlatform(path);
}

} // namespace Velk
