/*
 * Moves the library reference of a placed accessory or door frame to a neighbouring list entry, or
 * opens the document of that library. The swap tools find their element, erase it, ask
 * BibliothequeSuivante for the new identifier, then recompute and redraw; the open tools only read
 * the identifier and hand it to OuvrirBibliotheque. For accessories, Reticule leaves the hovered
 * identifier in fCible, and Do searches at the click itself only when fCible is 0. Steps exchange
 * identifiers rather than element pointers, which are not dereferenced after the base is unlocked.
 * One class can serve several commands, so fNumero chooses the variant.
 */
#include "tools/accessoires/OutilBibliotheque.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/FabriqueFonction.h"

#include <filesystem>

namespace {

// kPickable holds the bits of kAffiche plus 0x8002. The swap tools search with kPickable because
// they change the element; the open tools, which only read it, search with kAffiche.
constexpr uint32_t kPickable = 0x87E2;
constexpr uint32_t kAffiche = 0x7E0;

// Leaves the Unlock of the list to the caller. An entry with an empty path gives an empty folder,
// so two such entries compare as being in the same folder.
std::filesystem::path Dossier(BddListe& liste, uint32_t id) {
    return liste.GetChemin(id).parent_path();
}

// Opens the library document of entry id of the list in its own window; false when the list
// has no file for it.
bool OuvrirBibliotheque(FonctionHote* document, BddListe* liste, uint32_t id) {
    // Identifier 0 means that the element refers to no library, so nothing is looked up and the
    // list is not touched.
    if (!liste || id == 0) return false;
    const std::filesystem::path chemin = liste->GetChemin(id);
    // The path was copied into chemin, so it stays usable once the list is released.
    liste->Unlock();
    if (chemin.empty() || !document) return false;
    document->OuvrirDocument(chemin);
    return true;
}

} // namespace

uint32_t BibliothequeSuivante(BddListe& liste, uint32_t id, bool sameFolder, bool backwards) {
    const uint32_t n = liste.GetNbElemTrier();
    if (n == 0) return 0;
    // Reads the identifier at a sorted position, counted from 1, and releases the list at once. A
    // null element gives 0, which the swap tools take as "keep the present library".
    auto entree = [&](uint32_t k) {
        ElemListe* e = liste.GetElementTrier(k);
        const uint32_t r = e ? e->GetID() : 0;
        liste.Unlock();
        return r;
    };
    // Finds the position of id. If id is absent the loop ends with k = n + 1 and courante holding
    // the last entry, whose folder then serves as the reference for a same-folder walk.
    uint32_t k = 1;
    uint32_t courante = 0;
    for (; k <= n; ++k) {
        courante = entree(k);
        if (courante == id) break;
    }
    const std::filesystem::path dossier = Dossier(liste, k <= n ? id : courante);
    uint32_t suivante = id;
    // At most one walk round the list: the starting entry itself ends a same-folder walk.
    for (uint32_t pas = 0; pas <= n; ++pas) {
        // The step wraps at both ends and also absorbs k = n + 1. With n = 5, going forwards from
        // 5 or 6 gives 1; going backwards from 1 or 6 gives 5. With folders A, B, A, B and a start
        // at 1, a same-folder walk forwards rejects 2 and stops at 3.
        if (backwards)
            k = k <= 1 ? n : k - 1;
        else
            k = k >= n ? 1 : k + 1;
        suivante = entree(k);
        if (!sameFolder || Dossier(liste, suivante) == dossier) break;
    }
    liste.Unlock();
    return suivante;
}

// ---- Swapping the library of a 3D accessory (1706, 1707)

FoncPermuteAcc::FoncPermuteAcc(int16_t number) {
    // The cast through uint16_t prevents sign extension: -1 would become 65535, not 4294967295, so
    // the comparisons with command numbers keep to 16 bits.
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
}

// Returns an identifier and releases the base, so callers must fetch the element again with
// GetElem. Without preferences the radius is 0. A non-zero result implies that fBase is set, which
// both Reticule methods rely on.
uint32_t FoncPermuteAcc::Chercher(const XPoint3& p, uint32_t flags) {
    if (!fBase) return 0;
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    const double rayon = select ? select->GetRayonCalage(GetDessin()) : 0;
    // ChercherUn takes the point by address, so it gets a copy and p stays as the caller gave it.
    XPoint3 q = p;
    const bool deux = fNumero == cmd::kOuvrirBibliothequeAcc2D;
    ElemBase* e = ChercherUn(*fBase, &q, rayon, flags, deux ? BaseDD::Acc2DSeul : BaseDD::Acc3DSeul);
    const uint32_t id = e ? e->GetID() : 0;
    fBase->Unlock();
    return id;
}

// The target is replaced at each call, even by 0, so moving off an accessory clears it.
// FoncOpenAcc overrides this to keep the last one.
void FoncPermuteAcc::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    fCible = Chercher(point, kPickable);
    TDessin* dessin = GetDessin();
    if (fCible == 0 || !dessin) return;
    if (ElemBase* e = fBase->GetElem(fCible)) {
        // The preview flag is set just for this drawing. Its earlier state is remembered so that
        // an element already in preview does not lose the flag.
        const bool apercu = e->Is(ElemBase::kApercu);
        e->FlagON(ElemBase::kApercu);
        e->Trace(dessin);
        if (!apercu) e->FlagOFF(ElemBase::kApercu);
    }
    fBase->Unlock();
}

int16_t FoncPermuteAcc::Do() {
    fNbClick = 0;
    if (!fBase) return 0;
    XPoint3 clic;
    GetPnt3(&clic, 1);
    // The hovered target has priority over the click position; the search runs only when Reticule
    // left none.
    const uint32_t id = fCible ? fCible : Chercher(clic, kPickable);
    auto* acc = id ? dynamic_cast<Accessoire3D*>(fBase->GetElem(id)) : nullptr;
    BddListe* liste = fBase->GetAcc3Liste();
    if (!acc || !liste) {
        fBase->Unlock();
        if (fDoc) fDoc->AfficheMessageSon(kMessageSansAccessoire, kSonEchec);
        return 0;
    }
    TDessin* dessin = GetDessin();
    // The erase must come before SetBibID, while the accessory still has the shape that is on the
    // drawing.
    if (dessin) {
        dessin->BeginDrawing(0);
        acc->EffaceFamille(dessin);
        dessin->EndDrawing(fBase);
    }
    const bool arriere = fDoc && fDoc->IsOptionDown();
    const uint32_t bib =
        BibliothequeSuivante(*liste, acc->GetBibID(), fNumero == cmd::kAccSuivantDossier, arriere);
    // The accessory is fetched again by identifier after the erase and the list walk, and the
    // change is made through this fresh pointer.
    acc = dynamic_cast<Accessoire3D*>(fBase->GetElem(id));
    if (bib != 0) acc->SetBibID(bib);
    // The box is computed after the library changes, since it depends on the new object, and
    // before the family is drawn again.
    acc->Modified();
    acc->CalculEncombrement();
    fBase->Modified(1);
    if (dessin) acc->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

// ---- Swapping the library of a door frame (1755, 1756)

FoncPermuteHui::FoncPermuteHui(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
}

// Same sequence as FoncPermuteAcc::Do, but the click picks an opening and the swap applies to its
// first child of type Accessoire3D::kType. Other frames of the opening keep their library.
int16_t FoncPermuteHui::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    if (ouverture == 0) return 0;
    ElemBase* ouv = fBase->GetElem(ouverture);
    auto* frame = dynamic_cast<Accessoire3D*>(ouv->GetFirstEnfant(Accessoire3D::kType));
    BddListe* liste = fBase->GetHuiListe();
    if (!frame || !liste) {
        fBase->Unlock();
        if (fDoc) fDoc->AfficheMessageSon(FoncRotHui::kMessageSansHuisserie, kSonEchec);
        return 0;
    }
    // Both identifiers, frame and opening, are kept because the two elements are looked up again
    // after the list walk.
    const uint32_t id = frame->GetID();
    TDessin* dessin = GetDessin();
    if (dessin) {
        dessin->BeginDrawing(0);
        // The erase and the later redraw cover the whole family of the opening, not the frame
        // alone.
        ouv->EffaceFamille(dessin);
        dessin->EndDrawing(fBase);
    }
    const bool arriere = fDoc && fDoc->IsOptionDown();
    const uint32_t bib = BibliothequeSuivante(*liste, frame->GetBibID(),
                                              fNumero == cmd::kHuisserieSuivanteDossier, arriere);
    frame = dynamic_cast<Accessoire3D*>(fBase->GetElem(id));
    if (bib != 0) frame->SetBibID(bib);
    // The new library object fills the opening along the fitted axes.
    frame->CalculVecteurDirAuto();
    frame->Modified();
    frame->CalculEncombrement();
    fBase->Modified(1);
    if (dessin) fBase->GetElem(ouverture)->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

// ---- Opening a library (1708, 1757, 2106)

FoncOpenAcc::FoncOpenAcc(int16_t number) : FoncPermuteAcc(number) {}

// Draws the family of the hovered accessory as feedback. The early return leaves fCible alone, so
// a later click can still open the last accessory passed over.
void FoncOpenAcc::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    const uint32_t id = Chercher(point, kAffiche);
    if (id == 0) return;
    fCible = id;
    if (TDessin* dessin = GetDessin())
        if (ElemBase* e = fBase->GetElem(id)) e->TraceUneFamille(dessin);
    fBase->Unlock();
}

int16_t FoncOpenAcc::Do() {
    fNbClick = 0;
    if (!fBase) return 0;
    XPoint3 clic;
    GetPnt3(&clic, 1);
    const uint32_t id = fCible ? fCible : Chercher(clic, kAffiche);
    // The target is of this tool's kind: Chercher filters by the tool's number.
    auto* acc = id ? dynamic_cast<Accessoire*>(fBase->GetElem(id)) : nullptr;
    // The library identifier is read while the base is locked; after the Unlock acc is only
    // compared with null.
    const uint32_t bib = acc ? acc->GetBibID() : 0;
    fBase->Unlock();
    const bool deux = fNumero == cmd::kOuvrirBibliothequeAcc2D;
    if (!acc) {
        if (fDoc)
            fDoc->AfficheMessageSon(deux ? FoncOpenAcc2D::kMessageSansAccessoire2D
                                         : kMessageSansAccessoire,
                                    kSonEchec);
        return 0;
    }
    // The result is ignored: an accessory without a library, or a library without a file, opens
    // nothing and shows no message here.
    OuvrirBibliotheque(fDoc, deux ? fBase->GetAcc2Liste() : fBase->GetAcc3Liste(), bib);
    // The 2D tool keeps its target for the next click.
    if (!deux) fCible = 0;
    return 0;
}

FoncOpenHui::FoncOpenHui(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
}

// Only reads the first frame's library identifier, so nothing is erased, redrawn or marked
// modified.
int16_t FoncOpenHui::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    if (ouverture == 0) return 0;
    auto* frame = dynamic_cast<Accessoire3D*>(
        fBase->GetElem(ouverture)->GetFirstEnfant(Accessoire3D::kType));
    const uint32_t bib = frame ? frame->GetBibID() : 0;
    fBase->Unlock();
    if (!frame) {
        if (fDoc) fDoc->AfficheMessageSon(FoncRotHui::kMessageSansHuisserie, kSonEchec);
        return 0;
    }
    OuvrirBibliotheque(fDoc, fBase->GetHuiListe(), bib);
    return 0;
}

FoncOpenAcc2D::FoncOpenAcc2D(int16_t number) : FoncOpenAcc(number) {}

// The factories pass the command number on to the constructor, which is how two numbers can share
// one swap class. A number added here must also go into OublierOutilsBibliotheques.
void EnregistrerOutilsBibliotheques() {
    for (int16_t n : {int16_t(cmd::kAccSuivantDossier), int16_t(cmd::kAccSuivant)})
        EnregistreFonction(n, [](int16_t c) { return std::make_unique<FoncPermuteAcc>(c); });
    for (int16_t n : {int16_t(cmd::kHuisserieSuivanteDossier), int16_t(cmd::kHuisserieSuivante)})
        EnregistreFonction(n, [](int16_t c) { return std::make_unique<FoncPermuteHui>(c); });
    EnregistreFonction(cmd::kOuvrirBibliothequeAcc,
                       [](int16_t c) { return std::make_unique<FoncOpenAcc>(c); });
    EnregistreFonction(cmd::kOuvrirBibliothequeHui,
                       [](int16_t c) { return std::make_unique<FoncOpenHui>(c); });
    EnregistreFonction(cmd::kOuvrirBibliothequeAcc2D,
                       [](int16_t c) { return std::make_unique<FoncOpenAcc2D>(c); });
}

// An empty factory replaces the one registered for each of the seven numbers.
void OublierOutilsBibliotheques() {
    for (int16_t n : {cmd::kAccSuivantDossier, cmd::kAccSuivant, cmd::kOuvrirBibliothequeAcc,
                      cmd::kHuisserieSuivanteDossier, cmd::kHuisserieSuivante,
                      cmd::kOuvrirBibliothequeHui, cmd::kOuvrirBibliothequeAcc2D})
        EnregistreFonction(n, {});
}
