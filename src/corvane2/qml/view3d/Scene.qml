import QtQuick 2.15
import QtQuick.Scene3D 2.15
import Qt3D.Core 2.15
import Qt3D.Render 2.15
import Qt3D.Input 2.15
import Qt3D.Extras 2.15
import Tavrin.Geo 1.0
import com.tavrin.view3d 1.0 as Tavrin3d

// The Qt 3D scene of the 3D window: camera, light, materials and the scene root, which reads
// the network once the camera and the geo projector are ready.
Scene3D {
    id: scene
    objectName: "scene3dView"

    readonly property alias cameraController: sceneCamera.cameraController
    readonly property alias camera: sceneCamera
    readonly property alias cameraFollow: followAnimation
    readonly property alias sceneRoot: root
    readonly property alias animationsScheduler: scheduler
    readonly property alias cameraStates: states
    readonly property bool mode3d: true
    readonly property var _appState: typeof merivane !== "undefined" && merivane
                                     ? merivane.appStateData : null
    readonly property bool crawlerVisible: sceneCamera.isInspectionScreen() && _appState !== null
                                           && _appState.activeInspection.valid === true
    property bool cameraFollowEnabled: false
    property real initialViewVectorLength: GlobalNav.minStartOSMTileDist
    property vector3d cameraPosDefault: Qt.vector3d(0, initialViewVectorLength / Math.SQRT2, 0)
    property vector3d cameraCenterDefault: Qt.vector3d(0, 0, 0)
    property vector3d cameraUpDefault: Qt.vector3d(0, 0, 1)
    property vector3d cameraPos: cameraPosDefault
    property vector3d cameraCenter: cameraCenterDefault
    readonly property var activeInspection: _appState ? _appState.activeInspection : null
    readonly property var activeProject: _appState ? _appState.activeProject : null
    property real targetWidthOf3d2dPhotoInPixels: 613.0
    readonly property var _window: typeof window3d !== "undefined" && window3d ? window3d : null
    readonly property bool _screenshotPending: _window !== null && _window.screenshotPending
    // Whether the scene root was told that the scene is complete; it is told once.
    property bool completionSent: false
    property int completionCalls: 0

    focus: true
    aspects: ["input", "logic"]
    cameraAspectRatioMode: Scene3D.AutomaticAspectRatio

    function resetCameraPosition() { sceneCamera.resetPosition() }
    function stopDemo() { sceneCamera.stopDemoTimer() }
    function toggle2dTop() { sceneCamera.toggle2dTopView() }
    function switchTo2dTop() {
        followAnimation.viewMode = Tavrin3d.CameraController.View2dTop
        sceneCamera.set2dTopView()
    }
    function switchTo2dFront() {
        followAnimation.viewMode = Tavrin3d.CameraController.View2dFront
        sceneCamera.set2dFrontView()
    }
    function switchTo3d() {
        followAnimation.viewMode = Tavrin3d.CameraController.View3d
        sceneCamera.set3dView()
    }

    // The scale of the 3D photo on the report page.
    function getScaleProportion() {
        var fov = _window ? _window.cameraFOV : sceneCamera.fieldOfView
        var visibleHeight = 2 * Math.tan(fov * Math.PI / 360) * sceneCamera.viewVectorLength * 1000
        if (height <= 0)
            return 0
        return Math.round(visibleHeight * targetWidthOf3d2dPhotoInPixels / height / 173.0375)
    }

    function tryCompletion() {
        if (completionSent || !sceneCamera.initialized || !GeoProjector.initialized)
            return
        completionSent = true
        completionCalls += 1
        root.qmlOnCompleted()
    }

    // Scene3D takes its entity as default child; everything else goes here.
    data: [
        AnimationsScheduler { id: scheduler },
        CameraStates { id: states; camera: sceneCamera },
        Connections {
            target: sceneCamera
            enabled: !scene.completionSent
            function onInitializedChanged() { scene.tryCompletion() }
        },
        Connections {
            target: GeoProjector
            enabled: !scene.completionSent
            function onInitializedFromMap() { scene.tryCompletion() }
        },
        Connections {
            target: GeoProjector
            function onSceneResetRequest() { sceneCamera.resetPosition() }
        }
    ]

    onActiveInspectionChanged: {
        if (!activeInspection || activeInspection.valid !== true)
            return
        var start = activeInspection.getStartNode()
        if (!start || start.valid !== true)
            return
        var renderable = root.getRenderableByDomainGuid(start.id())
        if (renderable)
            sceneCamera.positionCameraOnRenderable(renderable)
    }
    onActiveProjectChanged: {
        if (!activeProject || activeProject.valid !== true)
            sceneCamera.resetCameraProperties()
    }

    Entity {
        id: sceneEntity

        Scene3DCamera {
            id: sceneCamera
            sceneItem: scene
            scheduler: scheduler
            followAnimation: followAnimation
            fov: scene._window ? scene._window.cameraFOV : 3
        }

        CameraFollowAnimation {
            id: followAnimation
            camera: sceneCamera
            scheduler: scheduler
            followedObject: root.crawler
            active: scene.crawlerVisible && scene.cameraFollowEnabled
                    && ((scene._window && scene._window.splitViewMode) || GlobalNav.cameraFollow)
        }

        Entity {
            id: light
            components: [
                PointLight {
                    color: "white"
                    intensity: 1.0
                    constantAttenuation: 1.0
                    linearAttenuation: 0.0
                    quadraticAttenuation: 0.0025
                },
                Transform { translation: Qt.vector3d(0, 50, 0) }
            ]
        }

        // The ground under the view centre.
        Entity {
            id: groundPlane
            components: [
                PlaneMesh { width: 1000; height: 1000 },
                Transform { translation: sceneCamera.viewCenter }
            ]
        }

        components: [
            RenderSettings {
                activeFrameGraph: ForwardRenderer {
                    camera: sceneCamera
                    frustumCulling: true
                    clearColor: scene._screenshotPending
                                ? Qt.rgba(1, 1, 1, scene._window.sceneTransparency)
                                : Qt.rgba(0.76, 0.76, 0.76,
                                          scene._window ? scene._window.sceneTransparency : 1.0)
                }
                renderPolicy: RenderSettings.OnDemand
                pickingSettings.pickMethod: PickingSettings.TrianglePicking
                pickingSettings.faceOrientationPickingMode: PickingSettings.FrontFace
                pickingSettings.pickResultMode: PickingSettings.NearestPick
            },
            InputSettings { }
        ]

        GoochMaterial {
            id: pipeMaterial
            alpha: 0.12; beta: 1.0; shininess: 0.1
            cool: Qt.rgba(0, 0.30, 0, 1); warm: Qt.rgba(0.1, 0.95, 0, 1)
            diffuse: "black"; specular: "black"
        }
        GoochMaterial {
            id: connectionMaterial
            alpha: 0.12; beta: 0.50; shininess: 0.1
            cool: Qt.rgba(0, 0.30, 0, 1); warm: Qt.rgba(0.1, 0.95, 0, 1)
            diffuse: "black"; specular: "black"
        }
        GoochMaterial {
            id: nodeMaterial
            alpha: 0.12; beta: 1.0; shininess: 0.1
            cool: design.misc.manholeMaterial.coolColor
            warm: design.misc.manholeMaterial.warmColor
            diffuse: "black"; specular: "black"
        }
        GoochMaterial {
            id: nodeSelectedMaterial
            alpha: 0.12; beta: 1.0; shininess: 0.1
            cool: Qt.rgba(0.05, 0.05, 1.0, 1); warm: Qt.rgba(0.25, 0.25, 1.0, 1)
            diffuse: "black"; specular: "black"
        }
        GoochMaterial {
            id: coneMaterial
            alpha: 0.12; beta: 1.0; shininess: 0.1
            cool: Qt.rgba(0.2, 0.2, 0.45, 1); warm: Qt.rgba(0.2, 0.2, 0.55, 1)
            diffuse: Qt.rgba(0.1, 0.1, 0.1, 1); specular: "black"
        }
        PhongMaterial {
            id: whiteLabelMaterial
            ambient: "white"; diffuse: "white"; specular: "black"; shininess: 0
        }
        PhongMaterial {
            id: blackLabelMaterial
            ambient: "black"; diffuse: "black"; specular: "black"; shininess: 0
        }

        Tavrin3d.SceneRoot {
            id: root
            materialPipe: pipeMaterial
            materialConnection: connectionMaterial
            materialNode: nodeMaterial
            materialNodeSelected: nodeSelectedMaterial
            materialCone: coneMaterial
            camera: sceneCamera
            crawler: Tavrin3d.Crawler { active: scene.crawlerVisible }
            backgroundVisible: false
            sceneHeight: scene.height
            sceneWidth: scene.width
            layerGrid: Layer { }
            materialVertexLabel: scene._screenshotPending ? blackLabelMaterial : whiteLabelMaterial
            gridVisible: scene.mode3d && scene._window !== null && scene._window.gridVisible
                         && !scene._window.gridDisabled && !scene._window.gridIsFarAwayFromCamera
                         && !scene._screenshotPending

            onDistanceValueChanged: followAnimation.scheduleFollow()
            Component.onCompleted: scene.tryCompletion()
        }
    }
}
