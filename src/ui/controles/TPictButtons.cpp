/*
 * Chooses the pictures of the palette buttons, registers their classes and binds them to callbacks
 * and values. IPictButton and IPictRadio find a created view by its identifier and check its
 * signature before they bind it. Arrows and diamonds must have been through DoPostCreate by then,
 * since it gives them the signature that the binder expects. During a press, TrackPicture maps the
 * phase and the point to a picture number and repaints only on a change, while a radio writes its
 * value straight to its target.
 */
#include "ui/controles/TPictButtons.h"

#include "ui/controles/LiaisonControles.h"

#include "platform/framework/TViewServer.h"
#include "platform/framework/ViewPeer.h"

#include <cstdlib>
#include <utility>

using framework::FourChar;

namespace {

// The picture each command shows while Option is held.
constexpr std::pair<int32_t, int32_t> kOptionPictures[] = {
    // openings
    {1100, 1120}, {1122, 1102}, {1119, 1118}, {1107, 1106},
    // blocks
    {1012, 1004}, {1002, 1018},
    // circles
    {1300, 1303}, {1312, 1313}, {1308, 1311},
    // segments
    {1202, 1203}, {1205, 1206}, {1213, 1214}, {1210, 1215},
    // texts, dimensions
    {1497, 1498}, {1509, 1510},
    // contours
    {1603, 1601}, {1604, 1602}, {1600, 1605}, {1613, 1614}, {1615, 1616},
    // accessories, 2D accessories
    {1701, 1709}, {2107, 2108},
    // construction points
    {1904, 1907}, {1905, 1909},
    // joins and cuts
    {23009, 332}, {23000, 23001}, {23002, 23003},
    // transformations
    {11000, 11021}, {11010, 11022}, {11001, 11007}, {11012, 11008}, {11005, 11019},
    {11017, 11020},
    // perspective
    {27002, 32191}, {27003, 32192}, {27011, 27014}, {27000, 27012}, {27013, 32217},
    // work plane
    {32016, 32019}, {32010, 32011}, {32012, 32017}, {32239, 32251},
    // views
    {32223, 32238}, {32221, 32240}, {32222, 32241}, {32334, 32332}, {32335, 32333},
    // other
    {32199, 32189},
    // view diamond
    {3000, 3010}, {3001, 3011}, {3002, 3012}, {3003, 3013}, {3004, 3014},
    // grid, eyedropper
    {31029, 31037}, {31036, 31038}, {31054, 31055},
};

// The result is converted to the base pointer inside the creator, so every class registers a
// function of the same type. T needs a default constructor.
template <class T> void Enregistre(const char* name, int32_t signature) {
    TClassRegistry::RegisterClass(name, signature,
                                  [] { return std::unique_ptr<TView>(std::make_unique<T>()); });
}

} // namespace

// The lookup goes one way: 1100 gives 1120, but 1120 has no entry of its own and gives itself.
int32_t OptionPicture(int32_t picture) {
    for (const auto& [primary, option] : kOptionPictures)
        if (primary == picture) return option;
    return picture;
}

// ---- TPictMulti, TPictArrow, TPictDiamond

void TPictMulti::DoPostCreate(TEventHandler* document) {
    TPictButton::DoPostCreate(document);
    // Arrows and diamonds are taken for plain picture buttons wherever buttons are looked for.
    SetClassSignature(FourChar("pctb"));
}

void TPictArrow::TrackPicture(TrackPhase phase, ViewPoint point, bool) {
    int32_t picture = GetPictureRsrcID();
    // The middle counts as the upper half: at a height of 20, v = 10 gives 3022 and v = 11 gives
    // 3021.
    if (phase == TrackPhase::kPress) picture = point.v - Height() / 2 <= 0 ? 3022 : 3021;
    if (phase == TrackPhase::kRelease) picture = 3020;
    if (picture == GetPictureRsrcID()) return;
    SetPictureRsrcID(picture, true);
    // Qt's repaint draws at once, where update would wait for the event loop, so the pressed
    // picture shows during the press.
    if (QWidget* peer = GetPeer()) peer->repaint();
}

void TPictDiamond::TrackPicture(TrackPhase phase, ViewPoint point, bool option) {
    const int32_t base = option ? 3010 : 3000;
    int32_t picture = GetPictureRsrcID();
    if (phase == TrackPhase::kPress) {
        // Offsets from the center; the larger one picks the side. In a 20 by 20 button, a press at
        // h = 17, v = 8 gives dh = 7 and dv = -2, hence base + 2. On an exact diagonal or at the
        // center no test holds and the picture stays.
        const int32_t dv = point.v - Height() / 2, dh = point.h - Width() / 2;
        if (dh > std::abs(dv))
            picture = base + 2;
        else if (-dh > std::abs(dv))
            picture = base + 4;
        else if (dv > std::abs(dh))
            picture = base + 3;
        else if (-dv > std::abs(dh))
            picture = base + 1;
    }
    if (phase == TrackPhase::kRelease) picture = base;
    if (picture == GetPictureRsrcID()) return;
    SetPictureRsrcID(picture, true);
    if (QWidget* peer = GetPeer()) peer->repaint();
}

// ---- TPictRadio

void TPictRadio::Init(int32_t* target, int32_t value, BCallback callback) {
    // The address is kept, so the bound long must outlive the radio. A null target or callback is
    // simply skipped on a press.
    fTarget = target;
    fValue = value;
    fCallback = callback;
}

void TPictRadio::DoPostCreate(TEventHandler* document) {
    TView::DoPostCreate(document);
    fPictureCopy = int16_t(GetPictureRsrcID());
}

void TPictRadio::DoMouseCommand(ViewPoint, const framework::MouseDown&) {
    if (!IsEnabled()) return;
    // Written before the callback, which can therefore read the new value.
    if (fTarget) *fTarget = fValue;
    if (fCallback) fCallback(this);
}

// ---- Registration and binders

void InitUPictButton() {
    using framework::FourChar;
    Enregistre<TPictButton>("TPictButton", FourChar("pctb"));
    Enregistre<TPictButtonState>("TPictButtonState", FourChar("ptbs"));
    Enregistre<TPictDiamond>("TPictDiamond", FourChar("pctd"));
    Enregistre<TPictArrow>("TPictArrow", FourChar("pcta"));
    Enregistre<TPictRadio>("TPictRadio", FourChar("ptbr"));
}

int IPictButton(TView* view, uint32_t id, int16_t border, BCallback callback) {
    auto* button = dynamic_cast<TPictButton*>(TrouveVue(view, id));
    // The type alone isn't enough, since radios also derive from TPictButton and have their own
    // binder. A missing view or a wrong signature returns 1 and binds nothing.
    if (!button || button->GetClassSignature() != FourChar("pctb")) return 1;
    button->Init(border, callback);
    return 0;
}

int IPictRadio(TView* view, uint32_t id, int32_t* target, int32_t value, BCallback callback) {
    auto* radio = dynamic_cast<TPictRadio*>(TrouveVue(view, id));
    if (!radio || radio->GetClassSignature() != FourChar("ptbr")) return 1;
    radio->Init(target, value, callback);
    return 0;
}
