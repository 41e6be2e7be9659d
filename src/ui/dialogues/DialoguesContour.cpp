// The dialogs of a contour (1043) and of a room (1070): the attributes, the interior colour, the
// line type and pen, the hatch style (the contour's brush) and four display switches; a contour
// adds its end mark and extension value, a room its label template and height, the label being
// made again from the template on OK.

#include "ui/dialogues/DialoguesDessin.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"
#include "ui/palettes/ActionsPalettes.h"

#include "app/KorGlobals.h"
#include "app/TKorDoc.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Texte.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "model/database/BaseDD.h"
#include "model/lists/SHachureListe.h"
#include "platform/framework/TWindow.h"

#include <cstdio>
#include <string>

EmplacementFenetre gContourEditLocation;
EmplacementFenetre gContourPieceEditLocation;

namespace {

using framework::FourChar;
using namespace cadre;

// A contour of plain lines: it has a perimeter but no area, and offers no fill.
constexpr uint32_t kSansSurface = 0x8000000;

// What the contour and the room dialogs share: copies of the values, bound to the window.
struct ValeursContour {
    Attributs attributs;
    EULong couleurInt;
    EShort texture;
    EShort epaisseur;
    EULong hachure;
    unsigned char ferme;
    unsigned char rempli;
    unsigned char trace;
    unsigned char uni;

    explicit ValeursContour(Contour& c)
        : attributs(c), couleurInt(c.GetCouleurInt()), texture(c.GetTexture()),
          epaisseur(c.GetEpaisseur()), hachure(c.GetBrosse()), ferme(c.Is(Contour::kFerme)),
          rempli(c.Is(Contour::kRempli)), trace(c.Is(Contour::kTraceContour)),
          uni(c.Is(Contour::kRempliCouleur)) {}

    void Lier(TWindow& w, Contour& c, BaseDD* base) {
        attributs.Lier(w, base, true);
        IColor(&w, FourChar("cint"), &couleurInt, nullptr, nullptr);
        ISelTx(&w, FourChar("txtr"), &texture, nullptr, nullptr);
        ISelEp(&w, FourChar("epai"), &epaisseur, nullptr, nullptr);
        IBCheckBox(&w, FourChar("clos"), &ferme, nullptr);
        IBCheckBox(&w, FourChar("uni "), &uni, nullptr);
        if (!c.Is(kSansSurface)) {
            IBCheckBox(&w, FourChar("fill"), &rempli, nullptr);
            Cache(w, FourChar("plan"));
        } else {
            Cache(w, FourChar("fill"));
        }
        IBCheckBox(&w, FourChar("cont"), &trace, nullptr);
        IPopMenu(&w, FourChar("hach"), &hachure, base ? base->GetListeHachure() : nullptr, 0,
                 gNewAsFirtsItem.c_str(), ActionAddHachure, nullptr);
    }

    // The setters in their order, after the one undo snapshot.
    void Ecrire(Contour& c) {
        c.SetCouleur(attributs.couleur);
        c.SetCouleurInt(couleurInt);
        c.SetCalque(attributs.calque);
        c.SetReference(int32_t(uint32_t(attributs.reference)));
        c.SetDrawingFlags(attributs.dessins);
        c.SetEpaisseur(int16_t(epaisseur));
        c.SetTexture(int16_t(texture));
        c.SetFlag(Contour::kFerme, ferme);
        c.SetFlag(Contour::kRempli, rempli);
        c.SetFlag(Contour::kTraceContour, trace);
        c.SetFlag(Contour::kRempliCouleur, uni);
        c.SetBrosse(hachure);
        c.Modified();
    }
};

} // namespace

uint8_t EditContour(Contour& contour, TKorDoc* doc) {
    auto window = OuvreDialogue(kDialogueContour, doc, gContourEditLocation);
    if (!window) return 0;
    ValeursContour v(contour);
    EShort extremite(contour.GetExt0Type());
    ELBDD extension;
    extension.Set(contour.GetExtVal());
    v.Lier(*window, contour, BaseDe(doc));
    IBExtCot(window.get(), FourChar("ext0"), &extremite, -1, nullptr, nullptr);
    IEdit(window.get(), FourChar("extv"), &extension, nullptr);
    char perimetre[256] = {};
    contour.GetTextePerimetre(perimetre);
    std::string mesures;
    if (contour.Is(kSansSurface)) {
        mesures = std::string("( ") + perimetre + " / ---- )";
    } else {
        char surface[256] = {};
        contour.GetTexteSurface(surface);
        mesures = std::string("( ") + perimetre + " / " + surface + " )";
    }
    if (auto* t = dynamic_cast<TStaticText*>(window->FindSubView(FourChar("surf"))))
        t->SetText(mesures, false);
    if (!PoseDialogue(*window, gContourEditLocation)) return 0;
    Reserve(doc);
    v.Ecrire(contour);
    contour.SetExtVal(extension.Get());
    contour.SetExt0Type(int16_t(extremite));
    contour.CalculEncombrement();
    return 1;
}

uint8_t EditContourPiece(ContourPiece& piece, TKorDoc* doc) {
    auto window = OuvreDialogue(kDialoguePiece, doc, gContourPieceEditLocation);
    if (!window) return 0;
    ValeursContour v(piece);
    EVStr modele;
    modele.SetLimits(0, ContourPiece::kTailleTexte - 1);
    modele.SetStr(piece.GetTexteBase());
    ELBDD hauteur;
    hauteur.Set(piece.GetHauteurMoyenne());
    v.Lier(*window, piece, BaseDe(doc));
    IEdit(window.get(), FourChar("text"), &modele, nullptr);
    IEdit(window.get(), FourChar("haut"), &hauteur, nullptr);
    if (!PoseDialogue(*window, gContourPieceEditLocation)) return 0;
    Reserve(doc);
    v.Ecrire(piece);
    piece.SetTexteBase(std::string(modele.Text()).c_str());
    piece.SetHauteurMoyenne(hauteur.Get());
    // The label, when the room has one, made again from the template.
    ElemBase* premier = piece.GetFirstEnfant();
    if (auto* label = dynamic_cast<Texte*>(premier); label && premier->GetType() == Texte::kType) {
        char texte[ContourPiece::kTailleTexte] = {};
        if (piece.GenererTexte(texte)) {
            label->SetTexteMac(texte);
            label->Modified();
        }
    }
    piece.CalculEncombrement();
    return 1;
}
