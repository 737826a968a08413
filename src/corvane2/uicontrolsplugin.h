#pragma once

#include <QQmlExtensionPlugin>

// The program's static QML extension plug-in; the controls come as resources, so it registers
// no types. It holds its own resource bundle of the controls module while it lives.
class CUiControlsPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface" FILE "uicontrolsplugin.json")

public:
    explicit CUiControlsPlugin(QObject *parent = nullptr);
    ~CUiControlsPlugin() override;

    void registerTypes(const char *uri) override;
};
