/*
 * Plays the window of a drawing test and checks drawn images against text pictures. A VueTest
 * receives copies into its own window image and remembers whether a later copy changed what the
 * first one left. ChargeImageReference turns a text picture into rows of one-character keys with a
 * colour table, which ImageConforme then compares pixel by pixel. Encre and PixelsEncre need no
 * reference: they look for pixels that differ from a given background.
 */
#include "DessinTestSupport.h"

#include <fstream>
#include <sstream>

namespace gfx = platform::graphics;

VueTest::VueTest(int largeur, int hauteur) : fenetre(largeur, hauteur) {
    fenetre.Fill(0xFF808080);
}

void VueTest::OuvrePort() {
    if (!portVue) portVue = std::make_unique<gfx::Port>(fenetre);
}

// The call and its zone are recorded even when tampon is null; only the pixel copy is skipped.
// Right and bottom are exclusive.
void VueTest::AfficherTampon(const gfx::Image* tampon, const LongRect& zone) {
    ++copies;
    zones.push_back(zone);
    if (!tampon) return;
    for (int y = zone.top; y < zone.bottom; ++y)
        for (int x = zone.left; x < zone.right; ++x)
            fenetre.SetPixel(x, y, tampon->Pixel(x, y));
    // The first real copy becomes the baseline for the whole window, not just its zone. Once
    // changee is set it stays set, even if a later copy restores the baseline.
    if (premiere.IsNull()) {
        premiere = fenetre;
        return;
    }
    for (int y = 0; y < fenetre.Height() && !changee; ++y)
        for (int x = 0; x < fenetre.Width(); ++x)
            if (fenetre.Pixel(x, y) != premiere.Pixel(x, y)) {
                changee = true;
                break;
            }
}

ImageReference ChargeImageReference(const std::string& name) {
    ImageReference ref;
    const std::string path = std::string(KOR_FIXTURES) + "/drawing/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    char fond = '.';
    std::string ligne;
    int numero = 0;
    while (std::getline(in, ligne)) {
        ++numero;
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream mots(ligne);
        std::string mot;
        mots >> mot;
        if (mot == "picture") {
            mots >> ref.largeur >> ref.hauteur >> fond;
            // This must precede the rows, since it sizes the picture and resets every line to the
            // background key.
            ref.lignes.assign(size_t(ref.hauteur), std::string(size_t(ref.largeur), fond));
        } else if (mot == "key") {
            char k = 0;
            std::string hex;
            mots >> k >> hex;
            // '?' gets an entry only to satisfy the colour check below; ImageConforme accepts any
            // pixel there.
            ref.couleurs[k] = k == '?' ? 0 : uint32_t(std::stoul(hex, nullptr, 16));
        } else if (mot == "row") {
            std::string lignesY;
            mots >> lignesY;
            const size_t tiret = lignesY.find('-');
            const int y1 = std::stoi(lignesY.substr(0, tiret));
            const int y2 = tiret == std::string::npos ? y1 : std::stoi(lignesY.substr(tiret + 1));
            std::string pixels;
            std::string run;
            // A run is a count and a key, or literal keys after '|': "3a |bc 2." gives "aaabc..".
            while (mots >> run) {
                if (run[0] == '|') {
                    pixels += run.substr(1);
                    continue;
                }
                const char k = run.back();
                pixels += std::string(size_t(std::stoi(run.substr(0, run.size() - 1))), k);
            }
            if (int(pixels.size()) > ref.largeur) {
                ADD_FAILURE() << path << ":" << numero << ": row longer than the picture";
                pixels.resize(size_t(ref.largeur));
            }
            // A short row keeps the background on its right, and lines below the picture are
            // dropped.
            for (int y = y1; y <= y2 && y < ref.hauteur; ++y)
                ref.lignes[size_t(y)].replace(0, pixels.size(), pixels);
        } else {
            ADD_FAILURE() << path << ":" << numero << ": unknown line " << ligne;
        }
    }
    // Reported here because ImageConforme looks colours up with at(), which throws on a missing
    // key. The background key needs a colour too wherever it remains.
    for (const std::string& l : ref.lignes)
        for (char k : l)
            if (!ref.couleurs.count(k)) {
                ADD_FAILURE() << path << ": key '" << k << "' has no colour";
                return ref;
            }
    return ref;
}

// Drops the top byte, so reference and background colours must be given without alpha.
uint32_t Rgb(const gfx::Image& image, int x, int y) {
    return image.Pixel(x, y) & 0xFFFFFF;
}

testing::AssertionResult ImageConforme(const gfx::Image& image, const ImageReference& ref, int x0,
                                       int y0) {
    // Each colour of the picture gets its key back for the report.
    std::map<uint32_t, char> cles;
    // If two keys share a colour, the report shows the lower one; '?' is left out so its 0 cannot
    // stand for black.
    for (const auto& [k, c] : ref.couleurs)
        if (k != '?') cles.emplace(c, k);
    int differences = 0;
    std::ostringstream rapport;
    for (int y = 0; y < ref.hauteur; ++y) {
        std::string vu;
        bool ligneDiffere = false;
        for (int x = 0; x < ref.largeur; ++x) {
            const char attendu = ref.lignes[size_t(y)][size_t(x)];
            const uint32_t pixel = Rgb(image, x0 + x, y0 + y);
            const auto it = cles.find(pixel);
            vu += it == cles.end() ? '*' : it->second;
            if (attendu == '?') continue;
            if (pixel != ref.couleurs.at(attendu)) {
                ++differences;
                ligneDiffere = true;
            }
        }
        if (ligneDiffere)
            rapport << "row " << y << "\n  expected " << ref.lignes[size_t(y)] << "\n  actual   "
                    << vu << "\n";
    }
    if (differences == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences << " pixels differ\n" << rapport.str();
}

bool Encre(const gfx::Image& image, uint32_t fond, Boite& boite) {
    // The box starts inside out so the first hit sets all four sides, which are inclusive: one
    // pixel at (3, 2) gives 3, 2, 3, 2. Without a hit right stays -1.
    boite = Boite{image.Width(), image.Height(), -1, -1};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Rgb(image, x, y) != fond) {
                boite.left = std::min(boite.left, x);
                boite.top = std::min(boite.top, y);
                boite.right = std::max(boite.right, x);
                boite.bottom = std::max(boite.bottom, y);
            }
    return boite.right >= 0;
}

std::vector<std::pair<int, int>> PixelsEncre(const gfx::Image& image, uint32_t fond) {
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Rgb(image, x, y) != fond) pixels.emplace_back(x, y);
    return pixels;
}
