#pragma once

class QQmlContext;

// The program's own QML modules, meta types and context properties.
namespace QmlRegistration {

// The program's modules ("velk.systemcontrol", "velk.ui", "velk.autonaming", ...), all 1.0,
// uncreatable, and the meta types queued connections carry. Safe to call more than once.
void registerProgramTypes();
// "com.tavrin.geospatial" with the one creatable type EpsgAreaDataset.
void registerGeospatialTypes();
// "AppRootDevVersionEnabled" and "AppRootDevVersion".
void setDevelopmentProperties(QQmlContext *context);
// "isEmbeddedBuild", "isHdVersion", "is3dEnabled", "isBSP5Version", "hasNetworkSettingsModule".
void setBuildProperties(QQmlContext *context);

} // namespace QmlRegistration
