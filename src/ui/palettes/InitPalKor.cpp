// The wiring of the palettes: each palette's controls bound to the settings records of its
// document, so that a value typed into a palette is the value the document's next element
// takes; and the small callbacks of these palettes.

#include "ui/controles/BButton.h"
#include "ui/controles/BCheckBox.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BRadio.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TPictButtons.h"
#include "ui/dialogues/DialoguesCoupes.h"
#include "ui/palettes/ActionsPalettes.h"
#include "ui/palettes/PalKor.h"
#include "ui/preferences/PagesPreferences.h"

#include "app/VuesDocument.h"
#include "app/KorGlobals.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "files/BddListeKor.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/LCalque.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/DepParam.h"
#include "model/settings/ElargirBlocParam.h"
#include "model/settings/BlocParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/ProjParam.h"
#include "model/settings/RaccordParam.h"
#include "model/settings/RotParam.h"
#include "model/settings/SegParam.h"
#include "model/settings/SelectParam.h"
#include "model/settings/TexteParam.h"

#include "platform/framework/Controls.h"

#include <string>

using framework::FourChar;

namespace {

// The parameter takes exactly four characters and the terminator, so a code of another length does
// not compile. Shorter names are padded with spaces, as "in  " and "uni ".
constexpr uint32_t Id(const char (&s)[5]) {
    return uint32_t(FourChar(s));
}

// The four-character code of a text of four characters.
uint32_t IdTexte(const char* s) {
    // For codes chosen at run time. Each character is shifted in from the right, so "cala" gives
    // 0x63616C61. The cast to uint8_t keeps a character above 127 from spreading its sign over the
    // bytes already placed.
    uint32_t id = 0;
    for (int i = 0; i < 4 && s[i]; ++i)
        id = (id << 8) | uint8_t(s[i]);
    return id;
}

// The text of the layer pop-up's first item (message 205), kept for the pop-ups' life.
const char* TexteEditionDestination() {
    // The string is static because callers receive a bare pointer into it, which must outlast the
    // call. The message is read again at each call.
    static std::string texte;
    texte = GetKorMessage(205);
    return texte.c_str();
}

// The layer pop-up of an element record.
void ICalque(TView* p, BaseDD* base, ElemParam* record) {
    // The record travels as the pop-up's user data and comes back in ActionEditDestination. Taking
    // it as ElemParam* matters: a derived record is converted before the reinterpret_cast, and the
    // callback casts back to that same type. Without a base the pop-up gets no list.
    IPopMenu(p, Id("lmnu"), &record->fCalque, base ? base->GetListeCalque() : nullptr, 0,
             TexteEditionDestination(), ActionEditDestination, reinterpret_cast<char*>(record));
}

// Like the other InitPal functions, hands each control the address of a settings field, so palette
// and settings share the value instead of copying it. The records therefore have to outlive the
// palette's controls. Without the record nothing is bound.
void InitPalBloc(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    BlocParam* b = prefs.GetBlocParam();
    if (!b) return;
    IEdit(p, Id("larg"), &b->fLargeur, nullptr);
    IEdit(p, Id("basB"), &b->fBase, nullptr);
    IEdit(p, Id("haut"), &b->fHauteur, nullptr);
    IEdit(p, Id("long"), &b->fLongueur, nullptr);
    IEdit(p, Id("angl"), &b->fAngle, nullptr);
    IEdit(p, Id("angt"), &b->fAngle2, nullptr);
    // The three radios share one field, each with the value it stands for: choosing 'cent' stores
    // 2 in fAlignement. The two groups of joints below work the same way, four radios to a field.
    IBRadio(p, Id("droi"), &b->fAlignement, 3, nullptr);
    IBRadio(p, Id("cent"), &b->fAlignement, 2, nullptr);
    IBRadio(p, Id("gauc"), &b->fAlignement, 1, nullptr);
    IBRadio(p, Id("debA"), &b->fRaccordDebut, BlocParam::kRaccordAuto, nullptr);
    IBRadio(p, Id("debL"), &b->fRaccordDebut, 1, nullptr);
    IBRadio(p, Id("deb-"), &b->fRaccordDebut, 2, nullptr);
    IBRadio(p, Id("debT"), &b->fRaccordDebut, 3, nullptr);
    IBRadio(p, Id("finA"), &b->fRaccordFin, BlocParam::kRaccordAuto, nullptr);
    IBRadio(p, Id("finL"), &b->fRaccordFin, 1, nullptr);
    IBRadio(p, Id("fin-"), &b->fRaccordFin, 2, nullptr);
    IBRadio(p, Id("finT"), &b->fRaccordFin, 3, nullptr);
    IBCheckBox(p, Id("vert"), &b->fVertical, nullptr);
    IBCheckBox(p, Id("tran"), &b->fFlagBloc, nullptr);
    IBCheckBox(p, Id("acta"), &b->fActiveRaccords, nullptr);
    IColor(p, Id("coul"), &b->fCouleur, nullptr, nullptr);
    ICalque(p, base, b);
}

// Of height, sill and lintel, one is computed from the others; fCalcul says which. The three
// fields call ActionAlegeLinteau to compute it again, and the picture radios call ActionCalculAHL
// to choose another.
void InitPalOuv(PalKor* p, PreferenceDoc& prefs) {
    OuvParam* o = prefs.GetOuvParam();
    if (!o) return;
    IEdit(p, Id("larg"), &o->fLargeur, nullptr);
    IEdit(p, Id("haut"), &o->fHauteur, ActionAlegeLinteau);
    IEdit(p, Id("aleg"), &o->fAllege, ActionAlegeLinteau);
    IEdit(p, Id("lint"), &o->fLinteau, ActionAlegeLinteau);
    IPictRadio(p, Id("cala"), &o->fCalcul, OuvParam::kCalculAllege, ActionCalculAHL);
    IPictRadio(p, Id("calh"), &o->fCalcul, OuvParam::kCalculHauteur, ActionCalculAHL);
    IPictRadio(p, Id("call"), &o->fCalcul, OuvParam::kCalculLinteau, ActionCalculAHL);
    IBCheckBox(p, Id("stab"), &o->fStab, nullptr);
    IBCheckBox(p, Id("dupl"), &o->fDupl, nullptr);
    IBCheckBox(p, Id("ptrv"), &o->fPtrv, nullptr);
    IBCheckBox(p, Id("vert"), &o->fVertical, nullptr);
    // Finds the radio that matches the stored choice and runs its callback once by hand, so that
    // the palette opens with the computed field disabled and the right pictures. A value of
    // fCalcul outside the three leaves the controls as they are.
    const char* radio = o->fCalcul == OuvParam::kCalculAllege    ? "cala"
                        : o->fCalcul == OuvParam::kCalculHauteur ? "calh"
                        : o->fCalcul == OuvParam::kCalculLinteau ? "call"
                                                                 : nullptr;
    if (radio)
        if (TView* r = p->FindSubView(framework::ViewId(IdTexte(radio)))) ActionCalculAHL(r);
}

// Serves two palettes: 1008 binds everything, while 1064 passes segments as true and stops after
// the layer and the reference.
void InitPalRaccord(PalKor* p, PreferenceDoc& prefs, BaseDD* base, bool segments) {
    RaccordParam* r = prefs.GetRaccordParam();
    if (!r) return;
    // Not ICalque: this layer pop-up has no first item that opens the element-parameter dialog, so
    // it needs neither callback nor record.
    IPopMenu(p, Id("lmnu"), &r->fCalque, base ? base->GetListeCalque() : nullptr, 0,
             kNoFirtsItem, nullptr, nullptr);
    IEdit(p, Id("refe"), &r->fReference, nullptr);
    if (segments) return;
    IEdit(p, Id("coup"), &r->fCoupe, nullptr);
    IBCheckBox(p, Id("srac"), &r->fSwitch, nullptr);
}

void InitPalSel(PalKor* p, PreferenceDoc& prefs) {
    SelectParam* s = prefs.GetSelectParam();
    if (!s) return;
    IEdit(p, Id("slsh"), &s->fNiveau1, nullptr);
    IEdit(p, Id("slsb"), &s->fNiveau2, nullptr);
    IEdit(p, Id("snpp"), &s->fRayonCalage, nullptr);
    IBCheckBox(p, Id("mvwp"), &s->fMvwp, nullptr);
    IEdit(p, Id("pang"), &s->fPasRotation, nullptr);
}

// The two records are independent: if one is absent, the controls of the other are still bound.
void InitPalSel2(PalKor* p, PreferenceDoc& prefs) {
    SelectParam* s = prefs.GetSelectParam();
    DepParam* d = prefs.GetDepParam();
    if (s) {
        IEdit(p, Id("rept"), &s->fRepetition, nullptr);
        IEdit(p, Id("homx"), &s->fEchelle[0], nullptr);
        IEdit(p, Id("homy"), &s->fEchelle[1], nullptr);
        IEdit(p, Id("homz"), &s->fEchelle[2], nullptr);
        IEdit(p, Id("rang"), &s->fAngle2, nullptr);
    }
    if (d) {
        IEdit(p, Id("depx"), &d->fX, nullptr);
        IEdit(p, Id("depy"), &d->fY, nullptr);
        IEdit(p, Id("depz"), &d->fZ, nullptr);
    }
}

void InitPalSeg(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    SegParam* s = prefs.GetSegParam();
    if (!s) return;
    IEdit(p, Id("pas-"), &s->fPas, nullptr);
    IEdit(p, Id("nomb"), &s->fNombre, nullptr);
    IEdit(p, Id("long"), &s->fLongueur, nullptr);
    ISelTx(p, Id("txtr"), &s->fTexture, nullptr, nullptr);
    ISelEp(p, Id("epai"), &s->fEpaisseur, nullptr, nullptr);
    // One field for the three radios, which store 1, 2 or 3 in fTypeCreation.
    IBRadio(p, Id("typg"), &s->fTypeCreation, 1, nullptr);
    IBRadio(p, Id("typc"), &s->fTypeCreation, 2, nullptr);
    IBRadio(p, Id("typd"), &s->fTypeCreation, 3, nullptr);
    IColor(p, Id("coul"), &s->fCouleur, nullptr, nullptr);
    ICalque(p, base, s);
}

void InitPalCer(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    CercleParam* c = prefs.GetCercleParam();
    if (!c) return;
    IEdit(p, Id("rayo"), &c->fRayon, nullptr);
    IEdit(p, Id("angd"), &c->fAngleDebut, nullptr);
    IEdit(p, Id("angf"), &c->fAngleFin, nullptr);
    ISelTx(p, Id("txtr"), &c->fTexture, nullptr, nullptr);
    ISelEp(p, Id("epai"), &c->fEpaisseur, nullptr, nullptr);
    IColor(p, Id("coul"), &c->fCouleur, nullptr, nullptr);
    ICalque(p, base, c);
}

void InitPalCot(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    CotaParam* c = prefs.GetCotaParam();
    if (!c) return;
    // The first item is not a style but the entry for a new one; ActionAddStyleCotation receives
    // the choice. The library and hatch pop-ups of the other palettes are built on the same
    // pattern.
    IPopMenu(p, Id("styl"), &c->fStyle, base ? base->GetListeStyleCot() : nullptr, 0,
             gNewAsFirtsItem.c_str(), ActionAddStyleCotation, nullptr);
    ICalque(p, base, c);
    IBCheckBox(p, Id("hist"), &c->fHistorique, nullptr);
}

void InitPalGreen(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    GreenParam* g = prefs.GetGreenParam();
    if (!g) return;
    IEdit(p, Id("pas-"), &g->fPas, nullptr);
    IBCheckBox(p, Id("uplt"), &g->fSwitch[0], nullptr);
    IBCheckBox(p, Id("uplp"), &g->fSwitch[1], nullptr);
    IBCheckBox(p, Id("uzoo"), &g->fSwitch[2], nullptr);
    // These radios get no field here; they are only asked to show their value again. One that is
    // missing or of another class is skipped.
    for (const char* id : {"clpn", "clpc", "clps"})
        if (auto* radio = dynamic_cast<BRadio1*>(p->FindSubView(framework::ViewId(IdTexte(id)))))
            radio->RestoreValue();
    // Bound to no field: the choice is not kept as a setting, it is acted on by
    // ActionGreenSelection.
    IPopMenu(p, Id("popg"), nullptr, base ? base->GetListeEnvTrv() : nullptr, 1,
             gNewAsFirtsItem.c_str(), ActionGreenSelection, nullptr);
}

void InitPalDeformerBloc(PalKor* p, PreferenceDoc& prefs) {
    ElargirBlocParam* e = prefs.GetElargirBlocParam();
    if (!e) return;
    IEdit(p, Id("elar"), &e->fElargir, nullptr);
    IEdit(p, Id("eang"), &e->fAngle, nullptr);
}

// Covers the projection, the perspective and the sections. The projection's controls need only
// their own record, while the sections need both the perspective's record and the base, hence the
// early return between them.
void InitPalProj(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    if (ProjParam* pr = prefs.GetProjParam()) {
        IEdit(p, Id("pas-"), &pr->fPas, nullptr);
        IEdit(p, Id("angl"), &pr->fAngle, nullptr);
        IBCheckBox(p, Id("hori"), &pr->fSwitch[0], nullptr);
        IBCheckBox(p, Id("enav"), &pr->fSwitch[1], nullptr);
    }
    PersParam* pe = prefs.GetPersParam();
    if (pe) IBCheckBox(p, Id("acen"), &pe->fAutoCentre, ActionAutoCenter);
    // The sections: the environment and the definition the perspective uses, the definitions,
    // and the document's own section settings.
    if (!pe || !base) return;
    const std::string aucun = GetKorMessage(405);
    IPopMenu(p, Id("plan"), &pe->fEnvironnement, reinterpret_cast<Liste*>(base->GetListeEnvTrv()),
             0, aucun.c_str(), ActionAutoRedraw, nullptr);
    // The pop-up 'stig' and the list 'LIST' below are bound to the same field, fCoupe, and to the
    // same list of sections: they are two views of one choice.
    IPopMenu(p, Id("stig"), &pe->fCoupe, reinterpret_cast<Liste*>(base->GetCoupeListe()), 0,
             nullptr, ActionAutoRedraw, nullptr);
    IListElemListe(p, Id("LIST"), &pe->fCoupe, reinterpret_cast<Liste*>(base->GetCoupeListe()),
                   nullptr);
    // The three buttons share one callback, ActionListeCoupe. The trailing spaces belong to the
    // identifiers.
    for (uint32_t id : {Id("in  "), Id("out "), Id("aply")})
        IButton(p, id, ActionListeCoupe);
    if (CoupeParam* coupe = prefs.GetCoupeParam()) LierCoupeParam(p, *coupe, base);
}

void InitPalAcc(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    Acc3Param* a = prefs.GetAcc3Param();
    if (!a) return;
    IEdit(p, Id("dilx"), &a->fEchelleX, nullptr);
    IEdit(p, Id("dily"), &a->fEchelleY, nullptr);
    IEdit(p, Id("dilz"), &a->fEchelleZ, nullptr);
    IEdit(p, Id("pasx"), &a->fPasX, nullptr);
    IEdit(p, Id("pasy"), &a->fPasY, nullptr);
    IEdit(p, Id("angl"), &a->fAngle, nullptr);
    IInsertPt(p, Id("inpt"), &a->fPointInsertion, nullptr, nullptr);
    IBCheckBox(p, Id("vert"), &a->fVertical, nullptr);
    IPopMenu(p, Id("popa"), &a->fAccessoire, base ? base->GetAcc3Liste() : nullptr, 1,
             gNewAsFirtsItem.c_str(), ActionAddDocAcc, nullptr);
    ICalque(p, base, a);
    // Comes after the pop-up is bound, because the preview shown is that of the library the pop-up
    // holds.
    ApercuBibliothequeChoisie(dynamic_cast<BPopMenu*>(p->FindSubView(Id("popa"))));
}

void InitPalHui(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    HuiParam* h = prefs.GetHuiParam();
    if (!h) return;
    IEdit(p, Id("dila"), &h->fEchelle, nullptr);
    IEdit(p, Id("angl"), &h->fAngle, nullptr);
    IInsertPt(p, Id("inpt"), &h->fPointInsertion, nullptr, nullptr);
    IBCheckBox(p, Id("bcol"), &h->fBcol, nullptr);
    // Uses the callback of the accessory palette's pop-up, so a change to ActionAddDocAcc touches
    // both palettes.
    IPopMenu(p, Id("poph"), &h->fHuisserie, base ? base->GetHuiListe() : nullptr, 1,
             gNewAsFirtsItem.c_str(), ActionAddDocAcc, nullptr);
    IBCheckBox(p, Id("xaut"), &h->fAutoX, nullptr);
    IBCheckBox(p, Id("yaut"), &h->fAutoY, nullptr);
    IBCheckBox(p, Id("zaut"), &h->fAutoZ, nullptr);
    ApercuBibliothequeChoisie(dynamic_cast<BPopMenu*>(p->FindSubView(Id("poph"))));
}

void InitPalAcc2D(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    Acc2Param* a = prefs.GetAcc2Param();
    if (!a) return;
    IEdit(p, Id("angl"), &a->fAngle, nullptr);
    IPopMenu(p, Id("popd"), &a->fAccessoire, base ? base->GetAcc2Liste() : nullptr, 1,
             gNewAsFirtsItem.c_str(), ActionAddDocAcc2D, nullptr);
    // Left for last, once the angle and the accessory are bound.
    p->UpdatePalAcc2D();
}

void InitPalTexte(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    TexteParam* t = prefs.GetTexteParam();
    if (!t) return;
    // The typed text is held in the global gInputTexte and not in this document's text settings,
    // so it is shared by whatever uses that global.
    IEdit(p, Id("text"), &gInputTexte, nullptr);
    IColor(p, Id("coul"), &t->fCouleur, DrawTextSample, nullptr);
    IBCheckBox(p, Id("hau0"), &t->fHauteurPropre, ActionCheckBoxValue);
    IEdit(p, Id("hau1"), &t->fHauteur, nullptr);
    // ActionCheckBoxValue shows or hides the height field when the box changes; this line puts it
    // in the matching state as the palette opens.
    if (TView* hauteur = p->FindSubView(FourChar("hau1"))) hauteur->Show(t->fHauteurPropre != 0);
    IPopMenu(p, Id("styl"), &t->fStyle, base ? base->GetListeStyleTxt() : nullptr, 1,
             gNewAsFirtsItem.c_str(), ActionAddStyleTexte, nullptr);
    ICalque(p, base, t);
    IBExtCot(p, Id("ext0"), &t->fExtremites[0], -1, nullptr, nullptr);
    IEdit(p, Id("extv"), &t->fExtension, nullptr);
    IPopMenuAttach(p, Id("atch"), &t->fAttache, nullptr, 0, kNoFirtsItem, nullptr, nullptr);
    IPopMenu(p, Id("enca"), &t->fEncadre, nullptr, 0, kNoFirtsItem, nullptr, nullptr);
    IEdit(p, Id("deca"), &t->fDecalage, nullptr);
    // Draws the first sample, once style and colour are bound. The callback takes a control of the
    // palette, and the style pop-up serves as that control.
    if (TView* styl = p->FindSubView(FourChar("styl"))) DrawTextSample(styl);
}

void InitPalRot(PalKor* p, PreferenceDoc& prefs) {
    RotParam* r = prefs.GetRotParam();
    if (!r) return;
    IEdit(p, Id("angl"), &r->fAngle, nullptr);
    IEdit(p, Id("pbas"), &r->fNiveauBas, nullptr);
    IEdit(p, Id("phau"), &r->fNiveauHaut, nullptr);
    IEdit(p, Id("nomb"), &r->fNombre, nullptr);
}

// Position, proportion and number have a field each, so a value typed for one way of placing
// points does not overwrite the others.
void InitPalPntB(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    PntBParam* b = prefs.GetPntBParam();
    if (!b) return;
    IEdit(p, Id("forc"), &b->fForce, nullptr);
    IEdit(p, Id("posi"), &b->fPosition, nullptr);
    IEdit(p, Id("prop"), &b->fProportion, nullptr);
    IEdit(p, Id("nomb"), &b->fNombre, nullptr);
    ICalque(p, base, b);
}

void InitPalContour(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    ContourParam* c = prefs.GetContourParam();
    if (!c) return;
    IBCheckBox(p, Id("uni "), &c->fUnique, ActionCheckBoxContour);
    IBCheckBox(p, Id("clos"), &c->fFerme, nullptr);
    IBCheckBox(p, Id("cont"), &c->fContour, nullptr);
    ISelTx(p, Id("txtr"), &c->fTexture, nullptr, nullptr);
    ISelEp(p, Id("epai"), &c->fEpaisseur, nullptr, nullptr);
    IColor(p, Id("coul"), &c->fCouleur, nullptr, nullptr);
    IColor(p, Id("cint"), &c->fCouleurInt, nullptr, nullptr);
    IPopMenu(p, Id("hach"), &c->fHachure, base ? base->GetListeHachure() : nullptr, 0,
             gNewAsFirtsItem.c_str(), ActionAddHachure, nullptr);
    ICalque(p, base, c);
    IEdit(p, Id("rayo"), &c->fRayon, nullptr);
    IEdit(p, Id("text"), &c->fNom, nullptr);
    IEdit(p, Id("haut"), &c->fHauteur, nullptr);
    IEdit(p, Id("plgn"), &c->fCotes, nullptr);
    // Runs the callback once so that the palette opens with only one of 'cint' and 'hach' visible.
    // It comes after both are bound and after the box has received its value.
    if (TView* uni = p->FindSubView(FourChar("uni "))) ActionCheckBoxContour(uni);
}

// The display mode is in the GreenParam record and the light and material values in the
// OpenGLParam record, so each part is bound only if its own record exists.
void InitPalOpenGL(PalKor* p, PreferenceDoc& prefs) {
    GreenParam* g = prefs.GetGreenParam();
    OpenGLParam* o = prefs.GetOpenGLParam();
    if (g) {
        IBRadio(p, Id("nogl"), &g->fModeOpenGL, GreenParam::kSansOpenGL, ActiveOpenGL);
        IBRadio(p, Id("segm"), &g->fModeOpenGL, GreenParam::kOpenGLSegments, ActiveOpenGL);
        IBRadio(p, Id("face"), &g->fModeOpenGL, GreenParam::kOpenGLFaces, ActiveOpenGL);
    }
    if (!o) return;
    // The one setting that needs the drawing's context made again; the controls after it only ask
    // for a redraw.
    IBCheckBox(p, Id("accl"), &o->fAcceleration, ActiveHardWare);
    IBCheckBox(p, Id("slin"), &o->fLissage, ActionRedraw);
    IEdit(p, Id("posx"), &o->fLumX, ActionRedraw);
    IEdit(p, Id("posy"), &o->fLumY, ActionRedraw);
    IEdit(p, Id("posz"), &o->fLumZ, ActionRedraw);
    IBCheckBox(p, Id("infi"), &o->fInfini, ActionRedraw);
    IEdit(p, Id("ambi"), &o->fAmbiant, ActionRedraw);
    IEdit(p, Id("diff"), &o->fDiffus, ActionRedraw);
    IEdit(p, Id("refl"), &o->fSpeculaire, ActionRedraw);
    IEdit(p, Id("shin"), &o->fBrillance, ActionRedraw);
    IEdit(p, Id("cons"), &o->fConstante, ActionRedraw);
    IEdit(p, Id("line"), &o->fLigne, ActionRedraw);
}

// The title message of each palette.
struct Titre {
    int16_t palette;
    int16_t message;
};
// Also decides which palettes InitPalKor handles: one missing from this table gets neither title
// nor bindings, even with a case in the switch. The reverse is allowed: 1001, 1017, 1020 and 1077
// are listed here without a case and get their title alone.
constexpr Titre kTitres[] = {
    {1001, 352}, {1003, 355}, {1004, 356}, {1008, 362}, {1010, 357}, {1012, 359}, {1013, 360},
    {1014, 361}, {1015, 365}, {1017, 353}, {1018, 366}, {1019, 367}, {1020, 368}, {1021, 369},
    {1022, 370}, {1023, 364}, {1025, 371}, {1026, 358}, {1039, 372}, {1047, 373}, {1048, 374},
    {1064, 363}, {1065, 376}, {1068, 375}, {1077, 377},
};

// Goes from a control to its document, then to the document's preferences. The result can be null,
// and ActionAlegeLinteau tests it before use.
PreferenceDoc* Prefs(TView* control) {
    return ui::PreferencesDe(ui::DocumentDe(control));
}

} // namespace

// Defined with the selection by criteria.
void InitPalSelCrit(PalKor* p, PreferenceDoc& prefs, BaseDD* base);

// Looks up the title message, binds the controls of the palette to the document's settings, then
// sets the title. A new palette needs a line in kTitres and, if it has settings, a case below.
void PalKor::InitPalKor(int16_t id) {
    int16_t message = 0;
    for (const Titre& t : kTitres)
        if (t.palette == id) message = t.message;
    // Zero means that the identifier was not found in the table.
    if (message == 0) return;
    TKorDoc* doc = GetKorDoc();
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    // Without a document or its preferences nothing is bound, but the title is still set. The base
    // may be null even here, so the functions that receive it test it before taking a list.
    if (prefs) {
        switch (id) {
        case 1003:
            InitPalBloc(this, *prefs, base);
            break;
        case 1004:
            InitPalOuv(this, *prefs);
            break;
        case 1008:
            InitPalRaccord(this, *prefs, base, false);
            break;
        case 1010:
            InitPalSel(this, *prefs);
            break;
        case 1012:
            InitPalSeg(this, *prefs, base);
            break;
        case 1013:
            InitPalCer(this, *prefs, base);
            break;
        case 1014:
            InitPalCot(this, *prefs, base);
            break;
        case 1015:
            InitPalGreen(this, *prefs, base);
            break;
        case 1018:
            InitPalDeformerBloc(this, *prefs);
            break;
        case 1019:
            InitPalProj(this, *prefs, base);
            break;
        case 1021:
            InitPalAcc(this, *prefs, base);
            break;
        case 1022:
            InitPalHui(this, *prefs, base);
            break;
        case 1023:
            InitPalTexte(this, *prefs, base);
            break;
        case 1025:
            InitPalRot(this, *prefs);
            break;
        case 1026:
            InitPalSel2(this, *prefs);
            break;
        case 1039:
            InitPalAcc2D(this, *prefs, base);
            break;
        case 1047:
            InitPalPntB(this, *prefs, base);
            break;
        case 1048:
            InitPalContour(this, *prefs, base);
            break;
        case 1064:
            // The same function as for 1008, with the flag that leaves out the cut and its switch.
            InitPalRaccord(this, *prefs, base, true);
            break;
        case 1065:
            InitPalSelCrit(this, *prefs, base);
            break;
        case 1068:
            InitPalOpenGL(this, *prefs);
            break;
        default:
            break;
        }
    }
    SetTitle(GetKorMessage(message));
}

// ---- Callbacks

EditionDestination gEditionDestination = nullptr;

void ActionEditDestination(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    if (!popup || popup->GetValue() != 1) return;
    // The first item is not a layer: the layer chosen before stays (the pop-up stored none for
    // the item), the element-parameter dialog of the record opens (when the dialogs offer
    // one), then the layer is shown again.
    popup->SetVal(popup->GetValAvantChoix());
    // Without a record, a document or an installed dialog nothing opens, yet the pop-up is still
    // put back on its layer below.
    if (auto* record = reinterpret_cast<ElemParam*>(popup->GetUserRef()))
        if (TKorDoc* doc = ui::DocumentDe(popup); doc && gEditionDestination)
            gEditionDestination(*record, doc);
    popup->RestoreValue();
}

void ActionRedraw(void* control) {
    TKorDoc* doc = ui::DocumentDe(static_cast<TView*>(control));
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    GreenParam* g = prefs ? prefs->GetGreenParam() : nullptr;
    // While the mode is kSansOpenGL the light and smoothing values have no effect on the view, so
    // it is not redrawn; the new value simply stays in the settings.
    if (doc && g && g->fModeOpenGL != GreenParam::kSansOpenGL) doc->Vues().Tracer(3L);
}

// Unlike ActionRedraw, goes on when the mode is kSansOpenGL, because leaving OpenGL also has to
// reach the views. The mode is applied before the redraw, which would otherwise show the old one.
void ActiveOpenGL(void* control) {
    TKorDoc* doc = ui::DocumentDe(static_cast<TView*>(control));
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    GreenParam* g = prefs ? prefs->GetGreenParam() : nullptr;
    if (!doc || !g || !HasOpenGL()) return;
    doc->Vues().ActiveOpenGL(g->fModeOpenGL);
    doc->Vues().Tracer(3L);
}

void ActiveHardWare(void* control) {
    TKorDoc* doc = ui::DocumentDe(static_cast<TView*>(control));
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    GreenParam* g = prefs ? prefs->GetGreenParam() : nullptr;
    TDessin* dessin = doc ? doc->GetDessin() : nullptr;
    // With the mode at kSansOpenGL there is no context in use to make again: the switch is kept in
    // the settings and nothing else happens.
    if (!g || !dessin || !HasOpenGL() || g->fModeOpenGL == GreenParam::kSansOpenGL) return;
    // The old context is released before the new one is made. ActiveOpenGL then follows, since a
    // new context starts without the display mode and the display lists of the old one.
    dessin->CleanupOpenGL();
    dessin->SetupOpenGL();
    ActiveOpenGL(control);
}

void ActionAutoCenter(void* control) {
    // Goes through the document, whose preference windows may show the same switch under the
    // identifier 'acen'.
    if (TKorDoc* doc = ui::DocumentDe(static_cast<TView*>(control)))
        doc->UpdatePalPref(Id("acen"));
}

void ActionCheckBoxValue(void* control) {
    auto* box = static_cast<TCheckBox*>(control);
    TWindow* window = box ? box->GetWindow() : nullptr;
    if (!window) return;
    // Relies on a naming rule: the view's code is the box's plus one, which raises the last
    // character. For 'hau0' that is 'hau1'. Renaming either control breaks the link without any
    // error, as a view that isn't found is ignored.
    const auto suivant = static_cast<framework::ViewId>(uint32_t(box->GetIdentifier()) + 1u);
    if (TView* view = window->FindSubView(suivant)) {
        view->Show(box->GetValue() != 0);
        view->Invalidate();
    }
}

// Swaps two controls according to the box: ticked shows 'cint' and hides 'hach', cleared does the
// reverse. Either may be absent from the window.
void ActionCheckBoxContour(void* control) {
    auto* box = static_cast<TCheckBox*>(control);
    TWindow* window = box ? box->GetWindow() : nullptr;
    if (!window) return;
    const bool uni = box->GetValue() != 0;
    if (TView* interieur = window->FindSubView(FourChar("cint"))) interieur->Show(uni);
    if (TView* hachure = window->FindSubView(FourChar("hach"))) hachure->Show(!uni);
}

void ActionAlegeLinteau(void* control) {
    PreferenceDoc* prefs = Prefs(static_cast<TView*>(control));
    OuvParam* o = prefs ? prefs->GetOuvParam() : nullptr;
    if (!o) return;
    // The field to refresh is the computed one, not the one just typed in: with kCalculHauteur, a
    // new sill changes the height, and 'haut' is shown again.
    const char* montre = o->fCalcul == OuvParam::kCalculAllege    ? "aleg"
                         : o->fCalcul == OuvParam::kCalculHauteur ? "haut"
                         : o->fCalcul == OuvParam::kCalculLinteau ? "lint"
                                                                  : nullptr;
    if (!montre) return;
    // The record is computed first, then the control is updated from it; in the other order the
    // field would show the previous result.
    o->RecomputeDimension();
    if (TWindow* window = static_cast<TView*>(control)->GetWindow())
        UpdateValue(window, IdTexte(montre));
}

// The identifier of the radio received decides, not fCalcul, so InitPalOuv must pass the radio
// that matches the stored value. For 'calh', 'haut' is disabled with picture 700 on its radio,
// while 'aleg' and 'lint' are enabled with picture 701.
void ActionCalculAHL(void* control) {
    auto* radio = static_cast<TView*>(control);
    TWindow* window = radio ? radio->GetWindow() : nullptr;
    if (!window) return;
    struct Paire {
        uint32_t radio;
        uint32_t champ;
    };
    constexpr Paire kPaires[] = {{Id("cala"), Id("aleg")}, {Id("calh"), Id("haut")},
                                 {Id("call"), Id("lint")}};
    const uint32_t choisi = uint32_t(radio->GetIdentifier());
    // Goes through the three pairs at each call, so the field computed until now is opened for
    // typing again. A control that is missing or of another class is passed over.
    for (const Paire& paire : kPaires) {
        auto* champ = dynamic_cast<BEditVal*>(window->FindSubView(framework::ViewId(paire.champ)));
        auto* bouton = dynamic_cast<TPictButton*>(window->FindSubView(framework::ViewId(paire.radio)));
        const bool calcule = paire.radio == choisi;
        if (champ) {
            // Typing in the field is ended before it is disabled, so that no edit stays open in a
            // field that no longer accepts one.
            if (calcule) champ->StopEdit();
            champ->SetMayEnable(!calcule);
            champ->SetEnable(!calcule);
            champ->Invalidate();
        }
        if (bouton) bouton->SetPictureRsrcID(calcule ? kPictureCalcule : kPictureSaisi, true);
    }
}
