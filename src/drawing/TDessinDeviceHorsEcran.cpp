// The drawing device's off-screen buffer, its throttled copy to the window, the rubber-band
// overlay and the preview picture saved with a document.

#include "drawing/TDessinDevice.h"

#include "drawing/VueDessin.h"

#include "foundation/Helpers.h"
#include "foundation/KbArret.h"
#include "model/settings/PreferenceApp.h"
#include "model/services/Questions.h"

#include "platform/events/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PictWriter.h"
#include "platform/graphics/Port.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace gfx = platform::graphics;

uint32_t gTickStartFlushRel = 0;

namespace {

OSErr StockeRessourceAbsent(TKorFile*, uint32_t, int16_t, std::string_view, const std::string&) {
    return kErrStockageAbsent;
}

StockeRessourceFn gStockeRessource = StockeRessourceAbsent;

// The overlay's first pen: red 1, green 0.45, blue 0.3, at 0.4 opacity.
constexpr uint32_t kCouleurReticule = 0xFF734D;
constexpr double kOpaciteReticule = 0.4;

// Out of memory while the buffer is resized: message 4 of the general message list.
constexpr int16_t kMessageMemoire = 4;

// Days from 1 January 1970 to the date (proleptic Gregorian calendar).
int64_t JoursDepuis1970(int64_t annee, int64_t mois, int64_t jour) {
    annee -= mois <= 2;
    const int64_t ere = (annee >= 0 ? annee : annee - 399) / 400;
    const int64_t anneeEre = annee - ere * 400;
    const int64_t jourAnnee = (153 * (mois + (mois > 2 ? -3 : 9)) + 2) / 5 + jour - 1;
    const int64_t jourEre = anneeEre * 365 + anneeEre / 4 - anneeEre / 100 + jourAnnee;
    return ere * 146097 + jourEre - 719468;
}

// The machine's local date and time in seconds since 1 January 1904, the system's file dates.
uint32_t SecondesDepuis1904() {
    const platform::events::DateTime now = platform::events::Now();
    const int64_t jours =
        JoursDepuis1970(now.year, now.month, now.day) - JoursDepuis1970(1904, 1, 1);
    const int64_t secondes =
        jours * 86400 + int64_t(now.hour) * 3600 + int64_t(now.minute) * 60 + now.second;
    return uint32_t(std::clamp<int64_t>(secondes, 0, 0xFFFFFFFFll));
}

void EcritBE(std::string& bytes, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + size_t(i)] = char((value >> (8 * (size - 1 - i))) & 0xFF);
}

} // namespace

void SetStockeRessource(StockeRessourceFn fn) {
    gStockeRessource = fn ? fn : StockeRessourceAbsent;
}

void ResetStockeRessource() {
    gStockeRessource = StockeRessourceAbsent;
}

StockeRessourceFn GetStockeRessource() {
    return gStockeRessource;
}

// ---- The buffer

int16_t TDessinDevice::GererPixMap(const DevRectReel& rect) {
    if (pourImpression) return 1;
    if (modeTrace == 0) return 0;
    ApplyBackGroundColor();
    garderVerrouille = modeTrace == 3;
    const LongRect r = RectPixels(rect);
    const int64_t largeur = int64_t(r.right) - r.left, hauteur = int64_t(r.bottom) - r.top;
    const bool vide = largeur <= 0 || hauteur <= 0;
    if (horsEcran && !vide && horsEcran->Width() == largeur && horsEcran->Height() == hauteur) {
        // Same size: the buffer is kept and erased below.
    } else if (vide) {
        ReleasePixMap();
    } else {
        gfx::Image nouveau(int(std::min<int64_t>(largeur, 1 << 15)),
                           int(std::min<int64_t>(hauteur, 1 << 15)));
        if (nouveau.IsNull()) {
            // The drawing goes on with the buffer there was, if any.
            if (horsEcran) Question1(kMessageMemoire, "");
        } else {
            const bool etaitCourant = portCourant && portCourant == portHorsEcran.get();
            const bool etaitContexte = contexte && contexte == portHorsEcran.get();
            const bool etaitVue = contexteVue && contexteVue == portHorsEcran.get();
            portHorsEcran.reset();
            horsEcran = std::make_unique<gfx::Image>(std::move(nouveau));
            portHorsEcran = std::make_unique<gfx::Port>(*horsEcran);
            if (etaitCourant) portCourant = portHorsEcran.get();
            if (etaitContexte) SetCurrentCGContext(portHorsEcran.get());
            if (etaitVue) contexteVue = portHorsEcran.get();
        }
    }
    if (!horsEcran || !portHorsEcran || !portHorsEcran->IsActive()) {
        ReleasePixMap();
        return 0;
    }
    // Foreground black, background applied, the whole buffer erased.
    portHorsEcran->SetForeColor(0x000000);
    portHorsEcran->SetBackColor(GetCouleurFond());
    portHorsEcran->Clear(0xFF000000u | GetCouleurFond());
    pixelsVerrouilles = garderVerrouille;
    return 0;
}

int16_t TDessinDevice::ReleasePixMap() {
    pixelsVerrouilles = 0;
    gfx::Port* ancien = portHorsEcran.get();
    if (ancien) {
        if (portCourant == ancien) portCourant = port;
        if (contexteVue == ancien) contexteVue = nullptr;
        if (contexte == ancien) SetCurrentCGContext(nullptr);
    }
    portHorsEcran.reset();
    horsEcran.reset();
    return 0;
}

// ---- Throttled copy to the window

void TDessinDevice::ResetFlushPixMapTime() {
    gTickStartFlushRel = platform::events::Ticks();
}

int16_t TDessinDevice::FlushPixMap(uint8_t force) {
    // The redraws ask for a copy after each element and poll for Escape right after: in such a
    // polled section the time is the polls' last look at the clock (a couple of milliseconds
    // old at most), not a clock read for each element. A copy asked before that look (the
    // start of the interval taken later) waits.
    const uint32_t maintenant = force ? platform::events::Ticks() : KbArretTick();
    if (!force) {
        const double intervalle = gPref ? double(gPref->fDelaiRafraichissement) : 1.0;
        const auto ecoule = int32_t(maintenant - gTickStartFlushRel);
        if (ecoule < 0 || intervalle * 60 > double(ecoule)) return 0;
    }
    gTickStartFlushRel = maintenant;
    // The lines of a batch waiting are drawn before the buffer is shown.
    if (portCourant) portCourant->Flush();
    const LongRect zone = RectPixels(zoneTrace);
    const bool tout =
        zoneTrace.left == 0 && zoneTrace.top == 0 && zoneTrace.right == 0 && zoneTrace.bottom == 0;
    if (contexte) {
        if (contexte == contexteReticule.get()) {
            FlushReticuleContext();
        } else if (proprietaire) {
            const gfx::Image* source = contexte == portHorsEcran.get() ? horsEcran.get() : nullptr;
            LongRect entier;
            if (source) {
                entier.right = source->Width();
                entier.bottom = source->Height();
            }
            proprietaire->AfficherTampon(source, tout && source ? entier : zone);
        }
        return 0;
    }
    if (!horsEcran) return 1;
    LongRect copie = zone;
    if (tout) {
        copie = LongRect();
        copie.right = horsEcran->Width();
        copie.bottom = horsEcran->Height();
    }
    if (proprietaire) proprietaire->AfficherTampon(horsEcran.get(), copie);
    return 0;
}

// ---- Rubber-band overlay

void TDessinDevice::SetReticuleContext(FenetreReticule* overlay) {
    if (!gUseQuartz || !overlay) {
        contexteReticule.reset();
        fenetreReticule = nullptr;
        SetCurrentCGContext(nullptr);
        return;
    }
    if (!contexteReticule || fenetreReticule != overlay) {
        contexteReticule.reset();
        overlay->Montrer();
        gfx::Image* image = overlay->GetImage();
        if (!image || image->IsNull()) return;
        contexteReticule = std::make_unique<gfx::Port>(*image);
        if (!contexteReticule->IsActive()) {
            contexteReticule.reset();
            return;
        }
        fenetreReticule = overlay;
        contexteReticule->SetLineWidth(1);
        contexteReticule->SetStrokeColor(kCouleurReticule, kOpaciteReticule);
        // Limited to the view's extent when a context was drawing.
        if (contexte) {
            LongRect vue;
            vue.right = arrondit(zoneDevice.right);
            vue.bottom = arrondit(zoneDevice.bottom);
            contexteReticule->SetClip(vue);
        }
    }
    contexteReticule->Clear(0);
    SetCurrentCGContext(contexteReticule.get());
}

void TDessinDevice::FlushReticuleContext() {
    if (contexteReticule && fenetreReticule) fenetreReticule->Afficher();
}

void TDessinDevice::UnsetReticuleContext(FenetreReticule*) {
    if (contexteReticule) {
        contexteReticule->Clear(0);
        FlushReticuleContext();
        contexteReticule.reset();
        fenetreReticule = nullptr;
    }
    SetCurrentCGContext(contexteVue);
}

// ---- Preview picture

std::optional<gfx::Image> TDessinDevice::ImageVue(int32_t size) {
    if (!proprietaire || size <= 0) return std::nullopt;
    const gfx::Image* source = horsEcran ? horsEcran.get() : (port ? port->GetImage() : nullptr);
    if (!source || source->IsNull()) return std::nullopt;
    const LongRect zone = RectPixels(zoneTrace);
    gfx::Image copie = source->Copy(zone);
    if (copie.IsNull()) return std::nullopt;
    int32_t largeur = copie.Width(), hauteur = copie.Height();
    if (largeur <= size && hauteur <= size) return copie;
    // The larger side becomes `size`, the other one the same fraction of itself, truncated.
    const int32_t grand = std::max(largeur, hauteur);
    largeur = std::max<int32_t>(1, int32_t(int64_t(largeur) * size / grand));
    hauteur = std::max<int32_t>(1, int32_t(int64_t(hauteur) * size / grand));
    return copie.Scaled(largeur, hauteur);
}

std::optional<ImagePreview> TDessinDevice::PreviewPict(int16_t size, uint8_t lowQuality) {
    const std::optional<gfx::Image> image = ImageVue(size);
    if (!image) return std::nullopt;
    ImagePreview preview;
    preview.largeur = image->Width();
    preview.hauteur = image->Height();
    preview.jpeg = image->EncodeJpeg(lowQuality ? 0 : 100);
    if (preview.jpeg.empty()) return std::nullopt;
    preview.pict =
        gfx::PictWriter::FromJpeg(preview.largeur, preview.hauteur, preview.jpeg, !lowQuality);
    if (preview.pict.empty()) return std::nullopt;
    return preview;
}

int32_t TDessinDevice::PreviewSize() {
    const std::optional<ImagePreview> preview = PreviewPict(150, 1);
    if (!preview) return kTaillePreviewInconnue;
    return int32_t(std::min<size_t>(preview->pict.size(), INT32_MAX - kSurcoutPreview)) +
           kSurcoutPreview;
}

void TDessinDevice::CreerPreview(TKorFile* file) {
    const std::optional<ImagePreview> preview = PreviewPict(150, 1);
    if (!preview) return;
    std::optional<std::string> note = platform::resources::Data("PNOT", kIdPreview);
    if (!note) return;
    if (gStockeRessource(file, FourCC("PICT"), kIdPreview, "Preview", preview->pict) != 0) return;
    // The note: date (seconds since 1904, local time), version 0, resource type 'PICT', the
    // picture's id, then 0; big-endian like every resource record.
    if (note->size() < 14) note->resize(14, '\0');
    EcritBE(*note, 0, SecondesDepuis1904(), 4);
    EcritBE(*note, 4, 0, 2);
    EcritBE(*note, 6, FourCC("PICT"), 4);
    EcritBE(*note, 10, uint16_t(kIdPreview), 2);
    EcritBE(*note, 12, 0, 2);
    gStockeRessource(file, FourCC("pnot"), 0, "Preview", *note);
}
