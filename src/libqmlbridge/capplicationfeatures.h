#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>

namespace Tavrin::QmlWrapper {

// The optional features this unit offers, asked by the screens before they offer an action.
class LIBQMLBRIDGE_EXPORT CApplicationFeatures : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool externalDriveAccessSupported READ externalDriveAccessSupported CONSTANT)

public:
    explicit CApplicationFeatures(QObject *parent = nullptr);
    ~CApplicationFeatures() override;

    bool externalDriveAccessSupported() const { return true; }
};

} // namespace Tavrin::QmlWrapper
