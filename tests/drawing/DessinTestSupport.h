#pragma once
// Helpers of the drawing-device tests: a view and an overlay that keep what they are shown, and
// reference pictures written by hand as text (tests/fixtures/drawing/*.txt).
//
// A reference picture file:
//   # a comment line
//   picture <width> <height> <background key>
//   key <character> <RRGGBB>        a colour; the key '?' matches any pixel
//   row <y>[-<y2>] <runs>           runs from x = 0: "<count><key>" tokens, or one "|<keys>"
//                                   token spelling the pixels; the rest of the row is
//                                   background; rows not listed are background

#include "drawing/VueDessin.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/Port.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A view whose window is an image: each flush copies the zone of the buffer into it.
class VueTest : public VueDessin {
public:
    VueTest(int largeur, int hauteur);
    platform::graphics::Port* Focus() override { return portVue ? portVue.get() : nullptr; }
    void AfficherTampon(const platform::graphics::Image* tampon, const LongRect& zone) override;
    PreferenceDoc* GetPreferenceDoc() override { return preference; }

    // The view's own port: its window image, opened on demand (modeTrace 0 draws into it).
    void OuvrePort();

    platform::graphics::Image fenetre;
    std::unique_ptr<platform::graphics::Port> portVue;
    PreferenceDoc* preference = nullptr;
    int copies = 0;
    std::vector<LongRect> zones;
    // The window differed from its first copy at some flush (an animation was seen).
    bool changee = false;

private:
    platform::graphics::Image premiere;
};

class ReticuleTest : public FenetreReticule {
public:
    ReticuleTest(int largeur, int hauteur) : image(largeur, hauteur) { image.Fill(0xFF123456); }
    void Montrer() override { ++montrees; }
    platform::graphics::Image* GetImage() override { return &image; }
    void Afficher() override { ++affichages; }

    platform::graphics::Image image;
    int montrees = 0;
    int affichages = 0;
};

struct ImageReference {
    int largeur = 0;
    int hauteur = 0;
    std::vector<std::string> lignes; // one key per pixel
    std::map<char, uint32_t> couleurs;
};

// Reads tests/fixtures/drawing/<name>; a malformed file fails the test.
ImageReference ChargeImageReference(const std::string& name);

// Compares the image's area at (x0, y0) with the reference pixel for pixel (opaque colours);
// on a difference, the message shows the rows that differ, expected above actual.
testing::AssertionResult ImageConforme(const platform::graphics::Image& image,
                                       const ImageReference& ref, int x0 = 0, int y0 = 0);

// The image's pixels, opaque, as 0x00RRGGBB.
uint32_t Rgb(const platform::graphics::Image& image, int x, int y);

// The bounding box of the pixels that differ from the background colour; false when none.
struct Boite {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive
};
bool Encre(const platform::graphics::Image& image, uint32_t fond, Boite& boite);
// The pixels that differ from the background colour.
std::vector<std::pair<int, int>> PixelsEncre(const platform::graphics::Image& image, uint32_t fond);
