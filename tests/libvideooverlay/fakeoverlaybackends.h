/*
 * Plays both sides of the overlay's video backend in memory, so that tests of elements and data
 * sources need no video output. The control backend takes the rendered picture and visibility of
 * an element, files them under the element's id and writes one text line per recorded call, which
 * tests count or search. The rig wires both fakes into real capabilities and control objects and
 * puts a manager on top.
 */
#pragma once

#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QHash>
#include <QImage>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

// The video backend's two sides, played in software: a capabilities backend with a settable
// picture and grid, and a control backend that renders every displayed element into a QImage
// and records each call.

class FakeCapabilitiesBackend
    : public Tavrin::VideoOverlay::CAbstractVideoOverlayCapabilitiesBackend
{
public:
    int maximumColumnCount() const override { return columns; }
    int maximumRowCount() const override { return rows; }
    int imageWidth() const override { return width; }
    int imageHeight() const override { return height; }

    // Tests resize the grid with this and not by writing columns, since the signal is what tells
    // listeners.
    void setColumns(int value)
    {
        columns = value;
        emit maximumColumnCountChanged();
    }

    int columns = 320;
    int rows = 160;
    int width = 1920;
    int height = 1080;
};

class FakeControlBackend : public Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend
{
public:
    bool isInitialized() const override { return initializedFlag; }
    bool isControlAccessEnabled() const override { return accessEnabled; }

    bool displayVideoOverlayElement(
            const Tavrin::VideoOverlay::CVideoOverlayElement &element) override
    {
        const Tavrin::VideoOverlay::RenderedElement rendered = element.getElement();
        calls << QStringLiteral("display %1").arg(rendered.id());
        pictures.insert(rendered.id(), rendered.getImage());
        visible.insert(rendered.id(), rendered.visible());
        return true;
    }

    bool deleteVideoOverlayElement(
            const Tavrin::VideoOverlay::CVideoOverlayElement &element) override
    {
        if (probeLockOnDelete) {
            // The lock is recursive: only another thread can tell whether it is held.
            std::atomic<bool> free{false};
            // The element's lock is tried from a second thread; a failed try means that it is held
            // during the delete. join() comes before free is read, so the result is settled.
            std::thread probe([&] {
                if (element.lock()->tryLock()) {
                    free = true;
                    element.lock()->unlock();
                }
            });
            probe.join();
            if (!free)
                lockedDeletes++;
        }
        calls << QStringLiteral("delete %1").arg(element.id());
        // Only the picture goes; visible keeps the last state of a deleted element.
        pictures.remove(element.id());
        return true;
    }

    void setPaintMargins(const QRectF &margins) override
    {
        calls << QStringLiteral("margins");
        lastMargins = margins;
    }
    bool videoOverlayEnabled() const override { return enabled; }
    void setVideoOverlayEnabled(bool value) override
    {
        // A bool is filled in as a number, so the lines read enable 1 and enable 0.
        calls << QStringLiteral("enable %1").arg(value);
        enabled = value;
        emit videoOverlayEnabledChanged();
    }
    void clearVideoOverlay() override { calls << QStringLiteral("clear"); }

    void initialize()
    {
        initializedFlag = true;
        emit initialized();
    }

    // The whole line has to match, so asking for id 1 doesn't count display 12.
    int displayCount(int id) const { return calls.count(QStringLiteral("display %1").arg(id)); }

    bool initializedFlag = false;
    bool accessEnabled = true;
    // Off where thousands of elements come and go (a thread per delete).
    bool probeLockOnDelete = true;
    bool enabled = false;
    int lockedDeletes = 0;
    QRectF lastMargins;
    QStringList calls;
    QHash<int, QImage> pictures;
    QHash<int, bool> visible;
};

// An overlay manager over the fake backends, as the tests of elements and data sources need it.
struct FakeOverlayRig
{
    FakeOverlayRig()
    {
        // Backends are attached and initialised before the manager is made, so the manager starts
        // on a working backend.
        capabilities.setBackend(&capabilitiesBackend);
        control.setBackend(&backend);
        backend.initialize();
        manager =
                std::make_unique<Tavrin::VideoOverlay::CVideoOverlayManager>(control, capabilities);
    }
    // The manager goes first because it was built on control and capabilities, which in turn sit
    // on the backends declared before them.
    ~FakeOverlayRig() { manager.reset(); }
    FakeOverlayRig(const FakeOverlayRig &) = delete;
    FakeOverlayRig &operator=(const FakeOverlayRig &) = delete;

    FakeCapabilitiesBackend capabilitiesBackend;
    Tavrin::VideoOverlay::CVideoOverlayCapabilities capabilities;
    FakeControlBackend backend;
    Tavrin::VideoOverlay::CVideoOverlayControl control;
    std::unique_ptr<Tavrin::VideoOverlay::CVideoOverlayManager> manager;
};
