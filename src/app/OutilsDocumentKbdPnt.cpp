// The typed point entry: a Control-click opens dialog 1028 on the clicked point, in which the
// user types the point relative to the tool's last click or absolutely, as model coordinates,
// work-plane coordinates, a polar position in the work plane or a distance in space. Every form
// is kept at once in the document's point-entry record (KbdPnt3), converted from the form edited.

#include "app/OutilsDocument.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "foundation/ELBDD.h"
#include "foundation/PlanProj.h"
#include "model/elements/PntC.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "tools/commun/KbdPnt3.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

using framework::FourChar;
using framework::ViewId;

namespace {

// The value typed is not a number: the text is named in the message.
constexpr int16_t kMessagePasUnNombre = 1100;

// The entry kind (1 model coordinates, 2 work plane, 3 polar, 4 distance) and the dialog's last
// place, kept from one use to the next during the run.
int32_t gKindSaisie = 1;
int32_t gPlaceV = 0;
int32_t gPlaceH = 0;

constexpr ViewId kRadios[4] = {FourChar("rb3d"), FourChar("rb2d"), FourChar("rbra"),
                               FourChar("rbdi")};

// The dialog's controller: the fields bound to the document's record.
class DialogueSaisie : public TEventHandler {
public:
    DialogueSaisie(KbdPnt3& edite, KbdPnt3& copie) : fEdite(edite), fCopie(copie) {}

    void Attache(TWindow* window) {
        fWindow = window;
        Rafraichit();
        ChoisitKind(gKindSaisie);
    }

    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override {
        auto* control = dynamic_cast<TControl*>(source);
        if (!control) return TEventHandler::DoEvent(eventNumber, source, event);
        const ViewId id = control->GetIdentifier();
        for (int k = 0; k < 4; ++k) {
            if (id != kRadios[k]) continue;
            Valide();
            ChoisitKind(k + 1);
            return true;
        }
        if (id == FourChar("abso")) {
            // The box's new state first: taking the typed texts in redraws it.
            const uint8_t mode = control->GetValue() ? KbdPnt3::kAbsolu : KbdPnt3::kRelatif;
            Valide();
            fEdite.SetMode(mode);
            Rafraichit();
            return true;
        }
        if (id == FourChar("rvrt")) {
            fEdite = fCopie;
            Rafraichit();
            return true;
        }
        if (id == FourChar("okok") && !Valide()) {
            // What is not a number is refused with a message; the window stays for a correction.
            if (fWindow) fWindow->RefuseDismiss();
            Question1(kMessagePasUnNombre, fRefuse);
            return true;
        }
        return TEventHandler::DoEvent(eventNumber, source, event);
    }

    // The texts typed in the active group's fields, when they changed, go into the record and
    // the other forms follow. False when a changed text is not a number (that field is left as
    // it was and its text kept in fRefuse).
    bool Valide() {
        bool change = false;
        bool valide = true;
        auto lit = [&](const char(&id)[5], EReel& value) {
            switch (Lit(id, value)) {
            case kChange:
                change = true;
                break;
            case kRefuse:
                valide = false;
                break;
            default:
                break;
            }
        };
        switch (gKindSaisie) {
        case 1:
            lit("xxxx", fEdite.fX);
            lit("yyyy", fEdite.fY);
            lit("zzzz", fEdite.fZ);
            if (change) fEdite.RectToOther();
            break;
        case 2:
            lit("xxx2", fEdite.fXTrv);
            lit("yyy2", fEdite.fYTrv);
            if (change) fEdite.TrvRectToOther();
            break;
        case 3:
            lit("rayo", fEdite.fRayon);
            lit("angl", fEdite.fAnglePolaire);
            if (change) fEdite.TrvPolToOther();
            break;
        case 4:
            lit("rrrr", fEdite.fDistance);
            if (change) fEdite.SphToOther();
            break;
        default:
            break;
        }
        if (change) Rafraichit();
        return valide;
    }

private:
    TControl* Control(const char (&id)[5]) const {
        return fWindow ? dynamic_cast<TControl*>(fWindow->FindSubView(FourChar(id))) : nullptr;
    }
    enum Lecture { kPareil, kChange, kRefuse };
    // The field's text into the value when the user changed it and it is a number.
    Lecture Lit(const char (&id)[5], EReel& value) {
        TControl* c = Control(id);
        if (!c) return kPareil;
        std::string shown;
        value.Get(shown);
        const std::string text = c->GetText();
        if (text == shown) return kPareil;
        if (!EstUnNombre(text, value)) {
            fRefuse = text;
            return kRefuse;
        }
        value.SetStr(text);
        return kChange;
    }
    // Whether a typed text reads as a value of the field: at least one digit, no exponent, no
    // letter that the field does not show itself (a unit's symbol), and a finite value within
    // the lengths the model holds.
    static bool EstUnNombre(const std::string& text, const EReel& champ) {
        std::string exemple;
        champ.Get(exemple);
        bool chiffre = false;
        char avant = ' ';
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (std::isdigit(u)) chiffre = true;
            if (std::isalpha(u)) {
                if ((c == 'e' || c == 'E') && std::isdigit(static_cast<unsigned char>(avant)))
                    return false;
                if (exemple.find(c) == std::string::npos) return false;
            }
            avant = c;
        }
        if (!chiffre) return false;
        double v = 0;
        if (const auto* longueur = dynamic_cast<const ELBDD*>(&champ)) {
            ELBDD essai = *longueur;
            essai.SetStr(text);
            v = essai.Get();
        } else if (const auto* angle = dynamic_cast<const EAngle*>(&champ)) {
            // An angle reads as a real number of degrees.
            struct Lecteur : EReel {
                using EReel::ParseText;
            };
            if (!Lecteur::ParseText(text, v)) return false;
            EAngle essai = *angle;
            essai.SetStr(text);
            v = essai.Get();
        }
        return std::isfinite(v) && std::fabs(v) < ELBDD::kMaxLongueur;
    }
    void Montre(const char (&id)[5], const EReel& value) {
        TControl* c = Control(id);
        if (!c) return;
        std::string text;
        value.Get(text);
        c->SetText(text, true);
    }
    void Rafraichit() {
        Montre("xxxx", fEdite.fX);
        Montre("yyyy", fEdite.fY);
        Montre("zzzz", fEdite.fZ);
        Montre("xxx2", fEdite.fXTrv);
        Montre("yyy2", fEdite.fYTrv);
        Montre("rayo", fEdite.fRayon);
        Montre("angl", fEdite.fAnglePolaire);
        Montre("rrrr", fEdite.fDistance);
        if (TControl* c = Control("abso")) c->SetValue(fEdite.GetMode() == KbdPnt3::kAbsolu, true);
    }
    void ChoisitKind(int32_t kind) {
        gKindSaisie = kind;
        static const std::array<std::pair<ViewId, int>, 8> groupes = {{
            {FourChar("xxxx"), 1},
            {FourChar("yyyy"), 1},
            {FourChar("zzzz"), 1},
            {FourChar("xxx2"), 2},
            {FourChar("yyy2"), 2},
            {FourChar("rayo"), 3},
            {FourChar("angl"), 3},
            {FourChar("rrrr"), 4},
        }};
        for (auto [id, groupe] : groupes)
            if (TView* v = fWindow->FindSubView(id)) v->SetEnable(groupe == kind);
        for (int k = 0; k < 4; ++k)
            if (auto* r = dynamic_cast<TControl*>(fWindow->FindSubView(kRadios[k])))
                r->SetValue(k + 1 == kind, true);
        static const ViewId premiers[4] = {FourChar("xxxx"), FourChar("xxx2"), FourChar("rayo"),
                                           FourChar("rrrr")};
        if (kind >= 1 && kind <= 4)
            if (auto* e = dynamic_cast<TEditText*>(fWindow->FindSubView(premiers[kind - 1])))
                e->StartEdit();
    }

    KbdPnt3& fEdite;
    KbdPnt3& fCopie;
    TWindow* fWindow = nullptr;
    std::string fRefuse;
};

} // namespace

uint32_t OutilsDocument::EditClickPt(XPoint3& point, XPoint3& lastClick) {
    TDessin* dessin = fDoc.GetDessin();
    XPoint3 origine(0, 0, 0);
    XVecteur3 normale(0, 0, 1);
    if (dessin) dessin->GetPlanTravail(origine, normale);
    Fonction* tool = FonctionActive();
    if (tool) {
        XPoint3 g = origine;
        XVecteur3 n = normale;
        if (tool->UseAutreGreen(g, n)) {
            origine = g;
            normale = n;
        }
    }
    PlanProj plan;
    plan.Init(origine, normale);
    Trame* trame = fDoc.GetTrameHote();
    fKbdPntCopie.Init(point, lastClick, KbdPnt3::kRelatif, plan, trame ? trame->fAngle.Get() : 0);
    fKbdPnt = fKbdPntCopie;

    DialogueSaisie dialogue(fKbdPnt, fKbdPntCopie);
    dialogue.SetNextHandler(&fDoc);
    std::unique_ptr<TWindow> window = TViewServer::NewTemplateWindow(1028, &dialogue);
    if (!window) return FourChar("cncl");
    if (gPlaceV != 0 || gPlaceH != 0) window->Locate(gPlaceV, gPlaceH, false);
    dialogue.Attache(window.get());
    // The unit the length fields are written and read in.
    if (auto* unite = dynamic_cast<TControl*>(window->FindSubView(FourChar("unit"))))
        unite->SetText("Lengths in " + NomUnite(ELBDD::GetUnit()), false);
    fKbdPntCopie = fKbdPnt;
    const ViewId answer = window->PoseModally();
    if (answer == FourChar("okok")) dialogue.Valide();
    const LongRect frame = window->GetFrame();
    gPlaceV = frame.top;
    gPlaceH = frame.left;
    window->Close();
    window.reset();
    if (TKorWin* win = fDoc.Fenetres().GetKorWin())
        if (TKorView* view = win->GetKorView()) view->InvalidateAll(false, false);

    if (answer == FourChar("okok")) {
        if (fKbdPnt.GetMode() == KbdPnt3::kRelatif) fKbdPnt.SetMode(KbdPnt3::kAbsolu);
        point = XPoint3(fKbdPnt.fX.Get(), fKbdPnt.fY.Get(), fKbdPnt.fZ.Get());
        if (tool) {
            const XPoint2 trv(fKbdPnt.fXTrv.Get(), fKbdPnt.fYTrv.Get());
            PntC libre;
            libre.Init(&point);
            tool->SetLastPntS(&trv, &libre, &point, &trv);
        }
    }
    return uint32_t(answer);
}
