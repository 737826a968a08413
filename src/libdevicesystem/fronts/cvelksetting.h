#pragma once

#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QPointer>

namespace Tavrin::QmlWrapper {
class IFreeSpaceProvider;
class IUsbMountTable;
} // namespace Tavrin::QmlWrapper

namespace Velk::Library {

class IVelkControlPanel;

// Unit-level settings: picture format, backlight, orientation, HDMI mode, the factory reset,
// and the transfer of the user settings and value lists to and from a USB drive. An import
// reaches the unit's folders only when all of it was copied; the unit then reboots.
class LIBDEVICESYSTEM_EXPORT CVelkSetting : public IVelkSetting
{
    Q_OBJECT

public:
    static constexpr signed char InitialBrightness = 100;

    explicit CVelkSetting(IVelkControlPanel *controlPanel);
    ~CVelkSetting() override;

    // Where the contact book check sees drives and free space; null for the system's.
    static void setExportSeams(const Tavrin::QmlWrapper::IUsbMountTable *mountTable,
                               const Tavrin::QmlWrapper::IFreeSpaceProvider *freeSpace);

    ResetType getActiveFactoryReset() const override { return ResetType(m_activeFactoryReset); }
    QString getPictureFormat() const override { return m_pictureFormat; }
    signed char getDisplayBrightness() const override { return m_displayBrightness; }
    HdmiState getHdmiState() const override { return HdmiState(m_hdmiState); }
    OrientationMode getDisplayOrientation() const override
    {
        return OrientationMode(m_displayOrientation);
    }
    bool getMirroringOrLiveEnabled() const override { return m_mirroringOrLiveEnabled; }

    static bool isHdmiScreenAvailable();

public slots:
    bool startFactoryReset(Velk::Library::IVelkSetting::ResetType eFactoryReset) override;
    QString exportPrepareDirectory(const QString &path) override;
    QString exportPrepareExternalListsDirectory(const QString &path) override;
    bool exportUserSettings(const QString &path) override;
    bool exportExternalLists(const QString &path) override;
    bool exportUserContactBookCheckPrecondiction(const QString &path) override;
    bool importUserSettings(const QString &path) override;
    bool importExternalLists(const QString &path) override;
    void setPictureFormat(QString ePictureFormat) override;
    void setDisplayBrightness(signed char displayBrightness) override;
    void setHdmiState(Velk::Library::IVelkSetting::HdmiState hdmiState) override;
    void setDisplayOrientation(Velk::Library::IVelkSetting::OrientationMode orientation) override;
    void onPanelOrientationChanged(bool orientation) override;
    void setMirroringOrLiveEnabled(bool mirroringOrLive) override;

private:
    bool factoryReset();
    bool importStaged(const QString &folder);

    QPointer<IVelkControlPanel> m_controlPanel;
    int m_activeFactoryReset = ResetNone;
    QString m_pictureFormat = QStringLiteral("image/png");
    signed char m_displayBrightness = InitialBrightness;
    int m_hdmiState = int(HdmiState::Off);
    int m_displayOrientation = int(OrientationMode::Auto);
    bool m_panelOrientationReversed = false;
    bool m_mirroringOrLiveEnabled = false;
};

} // namespace Velk::Library
