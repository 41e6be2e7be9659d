#pragma once
// The common fixture of the drawing-device tests: the drawing system set up, every process-wide
// switch back to its start value, and a clock that moves only when told.

#include "DessinTestSupport.h"

#include "drawing/TDessin2D.h"
#include "drawing/TDessinDevice.h"

#include "foundation/ClutColors.h"
#include "platform/events/Clock.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

class DessinTest : public testing::Test {
protected:
    void SetUp() override {
        platform::events::InstallClock(&horloge);
        TDessinDevice::InitDessinSystem();
        gUseQuartz = 0;
        gCORRIGE_FILL = 4;
        gTickStartFlushRel = 0;
        gCheminsOuverts = 0;
    }
    void TearDown() override {
        TDessinDevice::ReleaseDessinSystem();
        platform::events::InstallClock(nullptr);
        platform::resources::ResetOverrides();
        ResetStockeRessource();
        gUseQuartz = 0;
    }

    platform::events::FakeClock horloge;
};

// A canvas of white pixels with a port, and a device drawing on it in device coordinates: the
// pixel path by default, the path drawing after AvecContexte.
struct Planche {
    Planche(int largeur, int hauteur) : image(largeur, hauteur) {
        image.Fill(0xFFFFFFFF);
        port = std::make_unique<platform::graphics::Port>(image);
        EXPECT_EQ(device.ITDessinDevice(nullptr, 0, 0), 0);
        device.GetDrawPort(port.get(), 0);
        device.zoneDevice = {0, 0, double(largeur), double(hauteur)};
        port->SetBackColor(0xFFFFFF);
    }
    void AvecContexte() { device.SetCurrentCGContext(port.get()); }
    // A line in its own path (a context strokes at EndPath; the pixel path draws at once).
    void Ligne(double x0, double y0, double x1, double y1) {
        device.StartPath();
        device.DrawStyledLine({x0, y0}, {x1, y1});
        device.EndPath();
    }

    platform::graphics::Image image;
    std::unique_ptr<platform::graphics::Port> port;
    TDessinDevice device;
};
