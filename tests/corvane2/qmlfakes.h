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
