#pragma once
// What a drawing device asks of the view it draws for, and of that view's rubber-band overlay.
// The document view implements both on the window framework; tests use their own.

#include "platform/graphics/LongRect.h"

class PreferenceDoc;

namespace platform::graphics {
class Image;
class Port;
} // namespace platform::graphics

class VueDessin {
public:
    VueDessin() = default;
    virtual ~VueDessin();
    VueDessin(const VueDessin&) = delete;
    VueDessin& operator=(const VueDessin&) = delete;

    // Makes the view ready for drawing and answers its port; null when it has none.
    virtual platform::graphics::Port* Focus() = 0;
    // The flush target: shows the zone (device pixels) of what was drawn on the window at once,
    // taken from the buffer when there is one (its pixel (0, 0) is the view's), else from the
    // view's own port.
    virtual void AfficherTampon(const platform::graphics::Image* tampon, const LongRect& zone) = 0;
    // The settings of the view's document; null when the view has no document.
    virtual PreferenceDoc* GetPreferenceDoc() { return nullptr; }
};

// The overlay of a view: a transparent picture of the view's size shown above it, into which
// the tools draw their rubber bands.
class FenetreReticule {
public:
    FenetreReticule() = default;
    virtual ~FenetreReticule();
    FenetreReticule(const FenetreReticule&) = delete;
    FenetreReticule& operator=(const FenetreReticule&) = delete;

    // Shows the overlay above the view and brings it to the front (its first use).
    virtual void Montrer() {}
    // The overlay's picture; null when it has no surface yet. It stays the same object, of the
    // same size, while a device draws into it.
    virtual platform::graphics::Image* GetImage() = 0;
    // Shows the overlay's picture on the screen at once.
    virtual void Afficher() = 0;
};
