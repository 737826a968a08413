#pragma once

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

#include <initializer_list>
#include <utility>

// Publishes the shell's stand-ins, QML files in fakes/, under their context names on the
// engine's root context; the engine owns them.
inline void publishFakes(QQmlEngine *engine,
                         std::initializer_list<std::pair<const char *, const char *>> fakes)
{
    QQmlContext *context = engine->rootContext();
    for (const auto &fake : fakes) {
        QQmlComponent component(
                engine, QUrl::fromLocalFile(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes/")
                                            + QLatin1String(fake.second)));
        QObject *object = component.create(context);
        if (!object)
            qFatal("%s", qPrintable(component.errorString()));
        object->setParent(engine);
        context->setContextProperty(QLatin1String(fake.first), object);
    }
}

// A program-wide object made of QML source, published under that context name; the engine owns
// it.
inline void publishQmlObject(QQmlEngine *engine, const char *name, const char *source)
{
    QQmlComponent component(engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/qml/published.qml")));
    QObject *object = component.create(engine->rootContext());
    if (!object)
        qFatal("%s", qPrintable(component.errorString()));
    object->setParent(engine);
    engine->rootContext()->setContextProperty(QLatin1String(name), object);
}

// What the main window holds and the shell's controls read by name (design, format helper,
// font, command set): the program's own components, published on the root context. Call after
// the fakes, which the commands read.
inline void publishShellObjects(QQmlEngine *engine)
{
    QQmlContext *context = engine->rootContext();
    const std::pair<const char *, const char *> objects[] = {
            {"design", "import velk.design 1.0\nDesign { }\n"},
            {"formatHelper", "import Tavrin.UiTools 1.0\nFormatHelper { }\n"},
            {"font_Regular", "import QtQuick 2.15\nFontLoader { }\n"},
            {"globalCommands", "import velk.commands 1.0\nGlobal { }\n"}};
    for (const auto &object : objects) {
        QQmlComponent component(engine);
        component.setData(object.second, QUrl(QStringLiteral("shellobjects.qml")));
        QObject *created = component.create(context);
        if (!created)
            qFatal("%s", qPrintable(component.errorString()));
        created->setParent(engine);
        context->setContextProperty(QLatin1String(object.first), created);
    }
}
