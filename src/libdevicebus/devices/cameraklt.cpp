#include "libdevicebus/devices/cameraklt.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"

#include <cmath>

namespace velk {
namespace devicelib {

namespace {

struct ZoomCoefficients
{
    double k0, k1, k2, kE, kX;
};

// Optical up to this raw position, digital above.
const int opticalZoomLimit = 16384;
const int autofocusDelayMs = 200;

uchar lowByte(int value)
{
    return uchar(value & 0xFF);
}

} // namespace

CameraKLT::CameraKLT(const Device &prototype) : Camera(prototype)
{
    qRegisterMetaType<Camera::FocusMode>();
    qRegisterMetaType<LedParam>();
    qRegisterMetaType<WhiteBalanceMode>();
    qRegisterMetaType<SlowShutterMode>();
    qRegisterMetaType<AutoExposureMode>();
    qRegisterMetaType<ExposureCompMode>();
    qRegisterMetaType<DigitalZoomMode>();
    qRegisterMetaType<ViscaPullType>();
    m_zoomPollTimer.setInterval(ZoomPollMs);
    m_pullTimer.setInterval(ValuePullMs);
    connect(&m_pullTimer, &QTimer::timeout, this, &CameraKLT::onViscaInquiryTimeout);
    connect(&m_zoomPollTimer, &QTimer::timeout, this, &CameraKLT::onZoomPosTimeout);
    connect(this, &CameraKLT::cameraModuleStatusChanged, this,
            &CameraKLT::onCameraModuleStatusChanged);
}

double CameraKLT::zoomFactor(int rawPosition, bool secondModuleKind)
{
    static const ZoomCoefficients table[4] = {
            {0.988142, -1.18138e-05, 1.98463e-08, 0.0293642, 0.000298761},
            {0.996252, 6.61255e-06, 1.91711e-08, 0.00447404, 0.000410626},
            {84.8458, -0.00843207, 2.35787e-07, 9.31406e-15, 0.00116446},
            {54.4898, -0.00541969, 1.64683e-07, 6.11901e-12, 0.000958218}};
    const ZoomCoefficients &k =
            table[(rawPosition > opticalZoomLimit ? 2 : 0) + (secondModuleKind ? 0 : 1)];
    const double r = rawPosition;
    return k.k0 + k.k1 * r + k.k2 * r * r + k.kE * std::exp(k.kX * r);
}

void CameraKLT::registerCapabilities()
{
    Camera::registerCapabilities();
    const QList<Capability> capabilities = {Capability_CameraLaser,
                                            Capability_CameraLight,
                                            Capability_CameraAutoMacroSupport,
                                            Capability_CameraPanTiltSupport,
                                            Capability_CameraOperationModeHorizontal,
                                            Capability_CameraPressureSensor,
                                            Capability_CameraTemperatureSensor,
                                            Capability_CameraZoomSpeed,
                                            Capability_CameraZoomReadValue,
                                            Capability_CameraFocusSpeed,
                                            Capability_CameraFocusPulse,
                                            Capability_CameraFocusAutoManual,
                                            Capability_CameraExposureAutoManual,
                                            Capability_CameraShutterUpDown,
                                            Capability_CameraShutterPriority,
                                            Capability_CameraIrisUpDown,
                                            Capability_CameraIrisPriority,
                                            Capability_CameraWhiteBalanceAutoManual,
                                            Capability_CameraRGainUpDown,
                                            Capability_CameraRGainDirectPos,
                                            Capability_CameraBGainUpDown,
                                            Capability_CameraBGainDirectPos,
                                            Capability_CameraExposureCompOnOff,
                                            Capability_CameraExposureCompUpDown,
                                            Capability_CameraExposureCompDirectPos,
                                            Capability_CameraExposureCompReadValue,
                                            Capability_CameraSlowShutterAutoManual,
                                            Capability_CameraOperationModeAvailable,
                                            Capability_CameraSetDefaultValue};
    for (Capability capability : capabilities)
        registerCameraCapability(capability);
}

void CameraKLT::registerNodes()
{
    Camera::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceCameraKLT(getNodeId());
}

void CameraKLT::sendFCBBytes(int count, uchar cmd, uchar value1, uchar value2)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SONYFUNCTION);
    msg->setData<unsigned char>(0, cmd);
    if (count > 1)
        msg->setData<unsigned char>(1, value1);
    if (count > 2)
        msg->setData<unsigned char>(2, value2);
    sendCanMsg(msg);
}

void CameraKLT::sendFCBCommand(FCBCmd cmd)
{
    sendFCBBytes(1, uchar(cmd), 0, 0);
}

void CameraKLT::sendFCBCommand(FCBCmd cmd, uchar ucValue)
{
    sendFCBBytes(2, uchar(cmd), ucValue, 0);
}

void CameraKLT::sendFCBCommand(FCBCmd cmd, uchar ucValue1, uchar ucValue2)
{
    sendFCBBytes(3, uchar(cmd), ucValue1, ucValue2);
}

void CameraKLT::sendFCBIX10Inquiry(FCBIX10Inquiry inquiry)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CAMERAFCBIX10INQ_CTRLINT);
    msg->setData<unsigned char>(0, uchar(inquiry));
    sendCanMsg(msg);
}

void CameraKLT::sendFocusModeInquiry()
{
    sendFCBIX10Inquiry(FCBIX10Inquiry_FOCUS_MODE_INQ);
}

void CameraKLT::setRGainValue(int value)
{
    m_rGain = qBound(0, value, 255);
    emit rGainValueChanged(m_rGain);
    sendFCBCommand(FCBCmd_WHITEBALANCE_RGAIN_DIRECT, lowByte(m_rGain));
}

void CameraKLT::setBGainValue(int value)
{
    m_bGain = qBound(0, value, 255);
    emit bGainValueChanged(m_bGain);
    sendFCBCommand(FCBCmd_WHITEBALANCE_BGAIN_DIRECT, lowByte(m_bGain));
}

void CameraKLT::setShutterValue(int value)
{
    m_shutter = qBound(0, value, int(FCBEX11DP_ShutterDirectPos_Max));
    emit shutterValueChanged(m_shutter);
    sendFCBCommand(FCBCmd_AE_SHUTTER_DIRECT, lowByte(m_shutter));
}

void CameraKLT::setIrisValue(int value)
{
    m_iris = qBound(0, value, int(FCBEX11DP_IrisDirectPos_Max));
    emit irisValueChanged(m_iris);
    sendFCBCommand(FCBCmd_AE_IRIS_DIRECT, lowByte(m_iris));
}

void CameraKLT::setGainValue(int value)
{
    m_gain = qBound(0, value, int(FCBEX11DP_GainDirectPos_Max));
    emit gainValueChanged(m_gain);
    sendFCBCommand(FCBCmd_AE_GAIN_DIRECT, lowByte(m_gain));
}

void CameraKLT::setBrightValue(int value)
{
    m_bright = qBound(0, value, int(FCBEX11DP_BrightDirectPos_Max));
    emit brightValueChanged(m_bright);
    sendFCBCommand(FCBCmd_AE_BRIGHT_DIRECT, lowByte(m_bright));
}

void CameraKLT::setExposureCompValue(int expCompVal)
{
    m_exposureComp =
            qBound(0, ExposureCompOffset + expCompVal, int(FCBEX11DP_ExpCompDirectPos_Max));
    emit exposureCompValueChanged(expCompVal);
    sendFCBCommand(FCBCmd_EXPOSURECOMP_DIRECT, lowByte(m_exposureComp));
}

void CameraKLT::setWhiteBalanceMode(WhiteBalanceMode mode)
{
    m_whiteBalanceMode = mode;
    emit whiteBalanceModeChanged(mode);
    sendFCBCommand(mode == WhiteBalanceMode_Manual ? FCBCmd_WHITEBALANCE_MANUAL
                                                   : FCBCmd_WHITEBALANCE_AUTO);
}

void CameraKLT::setSlowShutterMode(SlowShutterMode mode)
{
    m_slowShutterMode = uchar(mode);
    emit slowShutterModeChanged(mode);
    sendFCBCommand(m_slowShutterMode == SlowShutterMode_Manual ? FCBCmd_SLOWSHUTTERMANUAL
                                                               : FCBCmd_SLOWSHUTTERAUTO);
}

void CameraKLT::setAutoExposureMode(AutoExposureMode mode)
{
    FCBCmd command;
    switch (mode) {
    case AE_Manual:
        command = FCBCmd_MANUALMODE;
        break;
    case AE_ShutterPriority:
        command = FCBCmd_SHUTTERPRIORITY;
        break;
    case AE_IrisPriority:
        command = FCBCmd_IRISPRIORITY;
        break;
    case AE_Bright:
        command = FCBCmd_BRIGHT;
        break;
    default:
        mode = AE_FullAuto;
        command = FCBCmd_FULLAUTOMODE;
        break;
    }
    m_autoExposureMode = mode;
    sendFCBCommand(command);
    emit autoExposureModeChanged(mode);
}

void CameraKLT::setCamModuleErrorFlag(bool flag)
{
    m_camModuleError = flag;
}

void CameraKLT::setRGainUp()
{
    sendFCBCommand(FCBCmd_WHITEBALANCE_RGAIN_UP);
}

void CameraKLT::setRGainDown()
{
    sendFCBCommand(FCBCmd_WHITEBALANCE_RGAIN_DOWN);
}

void CameraKLT::setBGainUp()
{
    sendFCBCommand(FCBCmd_WHITEBALANCE_BGAIN_UP);
}

void CameraKLT::setBGainDown()
{
    sendFCBCommand(FCBCmd_WHITEBALANCE_BGAIN_DOWN);
}

void CameraKLT::setShutterUp()
{
    sendFCBCommand(FCBCmd_SHUTTERUP);
}

void CameraKLT::setShutterDown()
{
    sendFCBCommand(FCBCmd_SHUTTERDOWN);
}

void CameraKLT::setIrisUp()
{
    sendFCBCommand(FCBCmd_IRISUP);
}

void CameraKLT::setIrisDown()
{
    sendFCBCommand(FCBCmd_IRISDOWN);
}

void CameraKLT::setExposureCompUp()
{
    sendFCBCommand(FCBCmd_EXPOSURECOMP_UP);
}

void CameraKLT::setExposureCompDown()
{
    sendFCBCommand(FCBCmd_EXPOSURECOMP_DOWN);
}

void CameraKLT::setExposureCompMode(ExposureCompMode mode)
{
    sendFCBCommand(mode == ExposureCompMode_On ? FCBCmd_EXPOSURECOMP_ON : FCBCmd_EXPOSURECOMP_OFF);
}

void CameraKLT::setDigitalZoomMode(DigitalZoomMode mode)
{
    sendFCBCommand(mode == D_ZoomOn ? FCBCmd_DIGITALZOOMON : FCBCmd_DIGITALZOOMOFF);
}

void CameraKLT::setZoomPosition(int position)
{
    if (position < FCBEX11DP_ZoomDirectPos_Min || position > FCBEX11DP_ZoomDirectPos_Max)
        position = 0;
    sendFCBCommand(FCBCmd_ZOOMPOS, lowByte(position));
}

void CameraKLT::setFocusPosition(ushort position)
{
    const int clamped =
            qBound(int(FCBEX11DP_FocusPos_Min), int(position), int(FCBEX11DP_FocusPos_Max));
    sendFCBCommand(FCBCmd_FOCUS_DIRECT, lowByte(clamped), lowByte(clamped >> 8));
}

void CameraKLT::recallOpticalParameters()
{
    sendFCBCommand(FCBCmd_MEM_3_RECALL);
}

void CameraKLT::saveCurrentOpticalParameters()
{
    sendFCBCommand(FCBCmd_MEM_3_SET);
}

void CameraKLT::setDefaultParameter(bool useSet1)
{
    sendFCBCommand(useSet1 ? FCBCmd_MEM_1_RECALL : FCBCmd_MEM_0_RECALL);
    QTimer::singleShot(autofocusDelayMs, this, &CameraKLT::autofocusDelay);
}

void CameraKLT::autofocusDelay()
{
    sendFCBCommand(FCBCmd_AUTOFOCUS_ONE_PUSH);
    sendFCBCommand(FCBCmd_FOCUSAUTO);
}

void CameraKLT::setManualOpticalParameters(bool set12)
{
    Q_UNUSED(set12) // the models that store parameter sets send their own commands
}

void CameraKLT::setFocusModeDev(FocusMode mode)
{
    switch (mode) {
    case FocusMode_Auto:
    case FocusMode_Manual:
        m_focusMode = uchar(mode);
        emit focusModeDevChanged(mode);
        sendFCBCommand(mode == FocusMode_Auto ? FCBCmd_FOCUSAUTO : FCBCmd_FOCUSMANUAL);
        break;
    case FocusMode_allover:
        sendFCBCommand(FCBCmd_FULLAUTOMODE);
        break;
    case FocusMode_gDN300:
        sendFCBCommand(FCBCmd_IRISPRIORITY);
        sendFCBCommand(FCBCmd_AE_IRIS_DIRECT, 7);
        break;
    case FocusMode_lDN300:
        sendFCBCommand(FCBCmd_IRISPRIORITY);
        sendFCBCommand(FCBCmd_AE_IRIS_DIRECT, 5);
        break;
    default:
        break;
    }
}

void CameraKLT::sendLedFrame(uchar cmd, uchar param, int value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_EXTND_LED_CTRL);
    msg->setData<unsigned char>(0, cmd);
    msg->setData<unsigned char>(1, param);
    if (value >= 0)
        msg->setData<unsigned char>(2, lowByte(value));
    sendCanMsg(msg);
}

void CameraKLT::sendLedControlRequest(LedParam param)
{
    sendLedFrame(LedCmd_Get, uchar(param), -1);
}

void CameraKLT::setLedControlValue(LedParam param, uchar value)
{
    sendLedFrame(LedCmd_Set, uchar(param), value);
}

void CameraKLT::sendLedCtrlCmd(LedCmd cmd, LedParam param, uchar value)
{
    sendLedFrame(uchar(cmd), uchar(param), cmd == LedCmd_Set ? int(value) : -1);
}

void CameraKLT::sendSpeedCtrlCmd(LedParam parameter, bool isSet, uchar value)
{
    if (isSet)
        sendLedFrame(LedCmd_Set, uchar(parameter), value);
    else
        sendLedFrame(LedCmd_Get, uchar(parameter), -1);
}

void CameraKLT::cameraSpeedInquiry()
{
    for (LedParam param : {LED_CAM_InterfaceVersion, LED_CAM_JoystickSpeed, LED_CAM_RotationSpeed,
                           LED_CAM_PositionSpeed, LED_CAM_TorvikSpeed})
        sendLedControlRequest(param);
}

void CameraKLT::setTOFControlParameter(TOFMeasurementParameter parameter, ushort value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_TOF_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, 1);
    msg->setData<unsigned char>(1, uchar(parameter));
    msg->setData<unsigned short>(1, value);
    sendCanMsg(msg);
}

void CameraKLT::requestTOFMeasurement(TOFMeasurementParameter parameter)
{
    Q_UNUSED(parameter) // only heads with time-of-flight sensors measure
}

void CameraKLT::startZoomPolling()
{
    m_zoomPollCount = 0;
    m_zoomPollTimer.start();
}

void CameraKLT::setZoomSpeed(int zoomSpeed)
{
    Camera::setZoomSpeed(zoomSpeed);
    if (!m_zoomPollTimer.isActive())
        startZoomPolling();
}

void CameraKLT::onCameraModuleStatusChanged(int status)
{
    if (status != 0)
        startZoomPolling();
}

void CameraKLT::onZoomPosTimeout()
{
    if (getZoomSpeed() != 0) {
        if (m_zoomPollCount > MaxZoomPolls) {
            m_zoomPollTimer.stop();
            m_zoomPollCount = 0;
            return;
        }
        ++m_zoomPollCount;
    }
    sendFCBIX10Inquiry(FCBIX10Inquiry_ZOOMPOSINQ);
}

void CameraKLT::setPullViscaValues(ViscaPullType groups)
{
    const bool changed = groups != m_pullTypes;
    m_pullTypes = groups;
    if (groups != ViscaPullType::VPT_NON) {
        if (changed)
            emit pullViscaValuesChanged(groups);
        onViscaInquiryTimeout();
        m_pullTimer.start();
        return;
    }
    m_pullTimer.stop();
    if (changed)
        emit pullViscaValuesChanged(groups);
}

void CameraKLT::onViscaInquiryTimeout()
{
    const quint16 groups = quint16(m_pullTypes);
    if (groups == 0) {
        m_pullTimer.stop();
        emit pullViscaValuesChanged(ViscaPullType::VPT_NON);
        return;
    }
    QList<FCBIX10Inquiry> inquiries;
    if (groups & quint16(ViscaPullType::VPT_WhiteBalance))
        inquiries << FCBIX10Inquiry_WBModeInq << FCBIX10Inquiry_RGainInq << FCBIX10Inquiry_BGainInq
                  << FCBIX10Inquiry_ExpCompPosInq << FCBIX10Inquiry_ExpCompModeInq;
    if (groups & quint16(ViscaPullType::VPT_ExposureSandardValues))
        inquiries << FCBIX10Inquiry_AEMODEINQ << FCBIX10Inquiry_ShutterPosInq
                  << FCBIX10Inquiry_IrisPosInq << FCBIX10Inquiry_GainPosInq;
    if (groups & quint16(ViscaPullType::VPT_ExposureExtendedValues))
        inquiries << FCBIX10Inquiry_SLOWSHUTTERMODEINQ << FCBIX10Inquiry_BrightPosInq
                  << FCBIX10Inquiry_ExpCompModeInq << FCBIX10Inquiry_ExpCompPosInq;
    for (FCBIX10Inquiry inquiry : qAsConst(inquiries))
        sendFCBIX10Inquiry(inquiry);
}

void CameraKLT::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    switch (msg->getId()) {
    case CanId::CMSG_CAMERA_RESPONSE:
        emit cameraModuleStatusChanged(msg->getData<unsigned char>(0));
        return;
    case CanId::CMSG_CAMERAFCBIX10STATE:
        parseFCBCommand(msg);
        return;
    case CanId::CMSG_EXTND_LED_RESPONSE:
        emit ledConfigChanged(LedParam(msg->getData<unsigned char>(0)),
                              msg->getData<unsigned char>(1));
        return;
    default:
        Camera::receiveCanMsg(msg);
    }
}

void CameraKLT::onZoomPosReceived(uchar low, uchar high)
{
    const bool secondKind =
            getSystem() && getSystem()->hasCapability(Capability_CameraTamronModule);
    const double zoom = zoomFactor(low + 256 * high, secondKind);
    if (zoom == m_zoomPosition) {
        m_zoomPollTimer.stop();
        return;
    }
    m_zoomPosition = zoom;
    emit zoomPosChanged(zoom);
}

void CameraKLT::onWhiteBalanceModeReceived(uchar mode)
{
    if (mode == m_whiteBalanceMode)
        return;
    m_whiteBalanceMode = WhiteBalanceMode(mode);
    emit whiteBalanceModeChanged(m_whiteBalanceMode);
}

void CameraKLT::onRGainValueReceived(int value)
{
    if (value == m_rGain)
        return;
    m_rGain = qBound(0, value, 255);
    emit rGainValueChanged(m_rGain);
}

void CameraKLT::onBGainValueReceived(int value)
{
    if (value == m_bGain)
        return;
    m_bGain = qBound(0, value, 255);
    emit bGainValueChanged(m_bGain);
}

void CameraKLT::clearModuleError()
{
    if (!m_camModuleError)
        return;
    m_camModuleError = false;
    emit camModuleErrorFlagChanged(false);
}

void CameraKLT::parseFCBCommand(const CanMsgSPtr &msg)
{
    const uchar b1 = msg->getData<unsigned char>(1);
    const uchar b2 = msg->getData<unsigned char>(2);
    const uchar b3 = msg->getData<unsigned char>(3);
    // A module value that changed is stored, limited, and signalled with what was stored.
    auto limited = [](int received, int &stored, int max, auto signal, auto *self, int shown) {
        if (received == stored)
            return;
        stored = qMin(received, max);
        emit(self->*signal)(stored + shown);
    };
    switch (msg->getData<unsigned char>(0)) {
    case FCBIX10Inquiry_D_ZOOM_MODE_INQ:
        if (b1 != m_digitalZoomMode) {
            m_digitalZoomMode = b1;
            emit digitalZoomModeChanged(DigitalZoomMode(b1));
        }
        break;
    case FCBIX10Inquiry_WBModeInq:
        onWhiteBalanceModeReceived(b1);
        break;
    case FCBIX10Inquiry_FOCUS_MODE_INQ:
        if ((b1 == FocusMode_Auto || b1 == FocusMode_Manual) && b1 != m_focusMode) {
            m_focusMode = b1;
            emit focusModeDevChanged(FocusMode(b1));
        }
        break;
    case FCBIX10Inquiry_AEMODEINQ:
        if (b1 != m_autoExposureMode) {
            m_autoExposureMode = AutoExposureMode(b1);
            emit autoExposureModeChanged(m_autoExposureMode);
        }
        break;
    case FCBIX10Inquiry_ExpCompModeInq:
        if (b1 != m_exposureCompMode) {
            m_exposureCompMode = ExposureCompMode(b1);
            emit exposureCompModeChanged(m_exposureCompMode);
        }
        break;
    case FCBIX10Inquiry_RGainInq:
        onRGainValueReceived(b1);
        break;
    case FCBIX10Inquiry_BGainInq:
        onBGainValueReceived(b1);
        break;
    case FCBIX10Inquiry_ZOOMPOSINQ:
        onZoomPosReceived(b1, b2);
        break;
    case FCBIX10Inquiry_FOCUSPOSINQ: {
        const ushort position = ushort(256 * b1 + b2);
        if (position != m_focusPosition) {
            m_focusPosition = ushort(qBound(int(FCBEX11DP_FocusPos_Min), int(position),
                                            int(FCBEX11DP_FocusPos_Max)));
            emit focusPositionChanged(position);
        }
        break;
    }
    case FCBIX10Inquiry_ShutterPosInq:
        limited(b1, m_shutter, FCBEX11DP_ShutterDirectPos_Max, &CameraKLT::shutterValueChanged,
                this, 0);
        break;
    case FCBIX10Inquiry_IrisPosInq:
        limited(b1, m_iris, FCBEX11DP_IrisDirectPos_Max, &CameraKLT::irisValueChanged, this, 0);
        break;
    case FCBIX10Inquiry_GainPosInq:
        limited(b1, m_gain, FCBEX11DP_GainDirectPos_Max, &CameraKLT::gainValueChanged, this, 0);
        break;
    case FCBIX10Inquiry_BrightPosInq:
        limited(b1, m_bright, FCBEX11DP_BrightDirectPos_Max, &CameraKLT::brightValueChanged, this,
                0);
        break;
    case FCBIX10Inquiry_ExpCompPosInq:
        limited(b1, m_exposureComp, FCBEX11DP_ExpCompDirectPos_Max,
                &CameraKLT::exposureCompValueChanged, this, -ExposureCompOffset);
        break;
    case FCBIX10Inquiry_SLOWSHUTTERMODEINQ:
        if (b1 != m_slowShutterMode) {
            m_slowShutterMode = b1;
            emit slowShutterModeChanged(SlowShutterMode(b1));
        }
        break;
    case FCBIX10State_ZOOMRESP: {
        onZoomPosReceived(b1, b2);
        uchar mode = m_focusMode;
        if (b3 == 0)
            mode = FocusMode_Manual;
        else if (b3 == 1)
            mode = FocusMode_Auto;
        const bool signal = b3 != m_focusMode;
        m_focusMode = mode;
        if (signal)
            emit focusModeDevChanged(FocusMode(mode));
        clearModuleError();
        break;
    }
    case FCBIX10State_PARAMETERS: {
        int values[7];
        for (int i = 0; i < 7; ++i)
            values[i] = msg->getData<unsigned char>(i + 1);
        if (values[0] != m_rGain) {
            m_rGain = values[0];
            emit rGainValueChanged(m_rGain);
        }
        if (values[1] != m_bGain) {
            m_bGain = values[1];
            emit bGainValueChanged(m_bGain);
        }
        onWhiteBalanceModeReceived(uchar(values[2]));
        limited(values[3], m_shutter, 255, &CameraKLT::shutterValueChanged, this, 0);
        limited(values[4], m_iris, 255, &CameraKLT::irisValueChanged, this, 0);
        limited(values[5], m_gain, 255, &CameraKLT::gainValueChanged, this, 0);
        limited(values[6], m_bright, 255, &CameraKLT::brightValueChanged, this, 0);
        clearModuleError();
        break;
    }
    case FCBIX10State_ERROR:
        m_camModuleError = true;
        emit camModuleErrorFlagChanged(true);
        break;
    default:
        break;
    }
}

} // namespace devicelib
} // namespace velk
