#pragma once

#include "libsettings/capplicationsettings.h"
#include "libtranslation/ctranslator.h"

#include <QObject>

// An application state without an active project.
class MerivaneAppStateStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool project3dActive READ project3dActive CONSTANT)
    Q_PROPERTY(QObject *activeProject READ activeProject CONSTANT)

public:
    bool project3dActive() const { return false; }
    QObject *activeProject() const { return nullptr; }
};

// Holds the place of the QML bridge's context object "merivane" until the bridge provides it:
// the settings store and an application state without an active project.
class MerivaneContextStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CApplicationSettings *appSettings READ appSettings CONSTANT)
    Q_PROPERTY(QObject *appStateData READ appStateData CONSTANT)
    Q_PROPERTY(Tavrin::Translation::CTranslator *translator READ translator CONSTANT)

public:
    explicit MerivaneContextStandIn(QObject *parent = nullptr);
    ~MerivaneContextStandIn() override;

    CApplicationSettings *appSettings() const;
    QObject *appStateData() { return &m_appStateData; }
    Tavrin::Translation::CTranslator *translator() const;

private:
    MerivaneAppStateStandIn m_appStateData;
};
