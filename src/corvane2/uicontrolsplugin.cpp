// Linked into the program, not loaded: its moc code must see this before any Qt header.
#define QT_STATICPLUGIN

#include "uicontrolsplugin.h"

// Outside any namespace, as Qt's resource macros require.
static void registerControlsBundle()
{
    Q_INIT_RESOURCE(uicontrols);
}

static void unregisterControlsBundle()
{
    Q_CLEANUP_RESOURCE(uicontrols);
}

CUiControlsPlugin::CUiControlsPlugin(QObject *parent) : QQmlExtensionPlugin(parent)
{
    registerControlsBundle();
}

// Only the plug-in's own bundle goes: the program's QML bundle keeps the module.
CUiControlsPlugin::~CUiControlsPlugin()
{
    unregisterControlsBundle();
}

void CUiControlsPlugin::registerTypes(const char *uri)
{
    Q_UNUSED(uri)
}

#include "moc_uicontrolsplugin.cpp"
