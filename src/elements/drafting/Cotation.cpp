/*
 * Turns a dimension's stored points, normal and style number into placed geometry, formatted text,
 * a drawing and a disk record. Points pass through the base's transform on the way out; without a
 * base they come out as stored. Trace and CalculEncombrement both run DoExplosion, one with a
 * drawing visitor and the other with a box visitor. Styles are looked up by number at each use and
 * copied before their list is unlocked. That number has a meaning only within one base, so
 * MajListeAnnexe and IProjection renew it when the dimension arrives in another.
 */
#include "elements/drafting/Cotation.h"

#include "drawing/ProcEncombrement.h"
#include "drawing/Projection.h"
#include "foundation/TKorFile.h"
#include "foundation/Unite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/settings/CotaParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PreferenceApp.h"
#include "model/lists/SCotListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleTexte.h"
#include "model/services/TraceServices.h"
#include "model/lists/UniteListe.h"

#include <algorithm>
#include <cstring>

void CopieTexteCotation(char* field, std::string_view text) {
    const size_t n = std::min(text.size(), size_t(Cotation::kTailleTexte - 1));
    // At most 31 bytes are copied over these zeros, so the last byte stays zero and strlen stops
    // inside the field. For "ab", a zero and "cd", it answers 2 and bytes 2 to 31 are cleared
    // again.
    std::memset(field, 0, Cotation::kTailleTexte);
    std::memcpy(field, text.data(), n);
    // A zero inside the text ends it: the rest of the field stays zero.
    const size_t fin = std::strlen(field);
    std::memset(field + fin, 0, Cotation::kTailleTexte - fin);
}

std::string_view TexteCotation(const char* field) {
    return std::string_view(field, strnlen(field, Cotation::kTailleTexte));
}

Cotation::Cotation() {
    SetTaille(sizeof(Cotation));
}

void Cotation::SetCotation(const XPoint3& origine, const XPoint3& extremite,
                           const XVecteur3& normale, int16_t style) {
    fOrigine = origine;
    fExtremite = extremite;
    fNormale = normale;
    if (style != -1) fStyle = style;
}

XPoint3 Cotation::Transforme(const XPoint3& p) const {
    XPoint3 t = p;
    if (GetBase()) GetBase()->TransformePt(&t);
    return t;
}

double Cotation::TransformeLongueur(double l) const {
    if (GetBase()) GetBase()->TransformeLongueur(&l);
    return l;
}

void Cotation::GetOrigine(XPoint3* p) {
    *p = Transforme(fOrigine);
}

int16_t Cotation::GetExtremite(XPoint3* p) {
    *p = Transforme(fExtremite);
    return 0;
}

XVecteur3 Cotation::GetNormal(uint32_t) {
    XVecteur3 n = fNormale.EstVide() ? XVecteur3(0, 0, 1) : fNormale;
    // Taking the difference of two transformed points cancels the translation. With a shift of
    // (10, 0, 0), the tip (0, 0, 1) goes to (10, 0, 1) and the zero to (10, 0, 0), which leaves
    // (0, 0, 1).
    const XPoint3 pointe = Transforme(XPoint3(n.x, n.y, n.z));
    const XPoint3 zero = Transforme(XPoint3(0, 0, 0));
    n = pointe - zero;
    n.Normer(1);
    return n;
}

void Cotation::GetPlan(XPlan& plan, uint32_t) {
    plan.Init(Transforme(fOrigine), GetNormal(0));
}

XVecteur3 Cotation::GetDirection() const {
    XVecteur3 x = Transforme(fExtremite) - Transforme(fOrigine);
    x.Normer(1);
    return x;
}

void Cotation::GetPlan(XVecteur3& x, XVecteur3& y, XVecteur3& z) {
    x = GetDirection();
    z = GetNormal(0);
    y = z ^ x;
    // x need not be perpendicular to z, since the extremity may lie off the plane; the product is
    // then shorter than 1.
    y.Normer(1);
}

void Cotation::GetTangenteDep(XVecteur3&) {}
void Cotation::GetPlanTexte(XVecteur3&, XVecteur3&, XVecteur3&) {}
void Cotation::ResetTextePosition(uint32_t) {}

// ---- Styles and texts

void Cotation::GetStyleCotation(StyleCotation& style) const {
    SCotListe* liste = GetBase() ? GetBase()->GetListeStyleCot() : nullptr;
    if (!liste || fStyle <= 0) return;
    if (auto* s = liste->GetElement<StyleCotation>(uint32_t(fStyle))) style = *s;
    liste->Unlock();
}

void Cotation::GetStyleTexteCotation(StyleTexte& textStyle) const {
    // When the style number finds nothing, this default-built style still supplies the text style
    // index used below.
    StyleCotation style;
    GetStyleCotation(style);
    STxtListe* liste = GetBase() ? GetBase()->GetListeStyleTxt() : nullptr;
    if (!liste) return;
    if (auto* s = liste->GetElement<StyleTexte>(style.GetStyleTexteIndex())) textStyle = *s;
    liste->Unlock();
}

std::string Cotation::FormateValeur(const StyleCotation& style, double valeur) const {
    std::string text;
    BaseDD* base = GetBase();
    const int16_t u = style.GetUnite();
    const bool uniteDocument = base && u >= 0 && uint32_t(u) == base->GetUniteLongeurIndex();
    UniteListe* liste = gPref && !uniteDocument && u > 0 ? gPref->GetUniteListe() : nullptr;
    ElemUnite* entree = liste ? liste->GetElement<ElemUnite>(uint32_t(u)) : nullptr;
    if (entree) {
        entree->GetUnitePtr()->NumToPouce(valeur, text);
    } else if (base && base->GetUniteLongeur()) {
        base->GetUniteLongeur()->NumToPouce(valeur, text);
    } else {
        Unite centimetre;
        centimetre.NumToPouce(valeur, text);
    }
    // entree points into the list, so the lock is kept until the formatting is done; it is
    // released as well when no entry was found.
    if (liste) liste->Unlock();
    if (text.size() > size_t(kTailleTexte - 1)) text.resize(kTailleTexte - 1);
    return text;
}

std::string Cotation::TraiterTexte(const StyleCotation& style, std::string_view modele,
                                   double valeur) {
    std::string out;
    std::string formate;
    bool fait = false;
    for (size_t i = 0; i < modele.size(); ++i) {
        if (modele[i] == '^' && i + 1 < modele.size() && modele[i + 1] == '0') {
            // The virtual FormateValeur runs at the first mark only, and later marks reuse its
            // text; a template without a mark never calls it. With the value shown as "12", "^0 x
            // ^0" gives "12 x 12", and "^^0" gives "^12".
            if (!fait) {
                formate = FormateValeur(style, valeur);
                fait = true;
            }
            out += formate;
            ++i;
        } else {
            out += modele[i];
        }
    }
    if (out.size() > size_t(kTailleTexte - 1)) out.resize(kTailleTexte - 1);
    return out;
}

// ---- Element operations

void Cotation::MajListeAnnexe(BaseDD* source) {
    ElemBase::MajListeAnnexe(source);
    BaseDD* base = GetBase();
    SCotListe* cibles = base ? base->GetListeStyleCot() : nullptr;
    SCotListe* sources = source ? source->GetListeStyleCot() : nullptr;
    if (!cibles) return;
    StyleCotation style;
    bool trouve = false;
    if (sources && fStyle > 0) {
        if (auto* s = sources->GetElement<StyleCotation>(uint32_t(fStyle))) {
            style = *s;
            trouve = true;
        }
        sources->Unlock();
    }
    // AddElem answers 0 when the style could not be added, which is counted as a lost reference. A
    // style not found in the source is not counted, but the dimension falls back to style 1 in
    // both cases.
    uint32_t index = trouve ? cibles->AddElem(&style) : 0;
    if (trouve && index == 0) base->CompterRenvoiPerdu();
    fStyle = int16_t(index == 0 ? 1 : index);

    // The text style that dimension style names, added the same way; not when the dimension
    // style stayed behind, whose stand-in, style 1, keeps the text style it has.
    STxtListe* textes = base->GetListeStyleTxt();
    STxtListe* textesSource = source ? source->GetListeStyleTxt() : nullptr;
    if (!trouve || index == 0 || !textes || !textesSource) return;
    StyleTexte texte;
    bool texteTrouve = false;
    if (auto* t = textesSource->GetElement<StyleTexte>(style.GetStyleTexteIndex())) {
        texte = *t;
        texteTrouve = true;
    }
    textesSource->Unlock();
    uint32_t indexTexte = texteTrouve ? textes->AddElem(&texte) : 0;
    if (texteTrouve && indexTexte == 0) base->CompterRenvoiPerdu();
    if (indexTexte == 0) indexTexte = 1;
    // The added record still holds the text style number of the source base. If source style 4
    // names text style 7, and the two arrive here as 2 and 3, fStyle is 2 and the 7 in record 2
    // becomes 3.
    if (auto* s = cibles->GetElement<StyleCotation>(uint32_t(fStyle))) {
        s->SetStyleTexteIndex(indexTexte);
    }
    cibles->Unlock();
}

void Cotation::GetVElemParam(ElemParam* p) const {
    if (!p) return;
    if (p->GetKind() == ElemParam::kCotaParam) {
        auto* settings = static_cast<CotaParam*>(p);
        settings->fCouleur.Set(GetCouleur(1));
        if (fStyle > 0) settings->fStyle.Set(uint32_t(fStyle));
    }
    GetElemParam(p);
}

void Cotation::Trace(TDessin* drawing) {
    const uint32_t colour = Is(kSelection) ? CouleurSelection() : GetCouleur(0);
    gTraceServices->SelectPen(drawing, 0, 0, colour);
    if (gTraceServices->IsProjVerticale(drawing) && Is(kSelection) && gPref &&
        gPref->fBoiteSelection)
        TraceEncombrement(drawing);
    StyleTexte texte;
    GetStyleTexteCotation(texte);
    gTraceServices->SetStyleTexte(drawing, texte);
    gTraceServices->AvecProcDessin(drawing, ProcAction::kModeTrace,
                                   [&](ProcAction& visitor) { DoExplosion(visitor); });
}

int16_t Cotation::CalculEncombrement() {
    // Both corners start at the placed origin, so the box has defined values even if the explosion
    // gives no point.
    XPoint3 min = Transforme(fOrigine);
    XPoint3 max = min;
    ProcEncombrement boite(&min, &max);
    DoExplosion(boite);
    SetEncombrement(min, max);
    return 1;
}

void Cotation::TraceEncombrement(TDessin* drawing) {
    XPoint3 min, max;
    // Called for its effect of refreshing a stale box; the two corners are not used here.
    GetEncombrement(&min, &max);
    Element3D::TraceEncombrement(drawing);
}

void Cotation::IProjection(BaseDD* base, Cotation& source, const Projection& projection) {
    ElemParam commun;
    source.GetElemParam(&commun);
    IElemBase(base, &commun);
    SetTexture(source.GetTexture());
    SetEpaisseur(source.GetEpaisseur());
    SetCouleur(source.GetCouleur(1));
    fStyle = 0;
    if (base && source.fStyle > 0)
        fStyle =
            int16_t(base->CopyStyleCotationFromBase(source.GetBase(), uint32_t(source.fStyle)));
    XPoint3 o, e;
    // The placed points are projected, not the stored ones, so the source's placement is already
    // part of what the copy stores.
    source.GetOrigine(&o);
    source.GetExtremite(&e);
    fOrigine = projection.BDDToProj2Z0(o);
    fExtremite = projection.BDDToProj2Z0(e);
    fNormale = XVecteur3(0, 0, 1);
}

// ---- Record

OSErr Cotation::Read(TKorFile* file) {
    const OSErr err = Element3D::Read(file);
    if (err) return err;
    XPoint3 o, e, n;
    int16_t style = 0;
    // The braced list runs all four reads in order, even after one fails, and OrErr combines their
    // errors. Reading into locals keeps this class's fields intact on failure, though the
    // Element3D part has been read by then.
    const OSErr own =
        OrErr({file->Read(&o, 1), file->Read(&e, 1), file->Read(&n, 1), file->Read(&style)});
    if (own == 0) {
        fOrigine = o;
        fExtremite = e;
        fNormale = XVecteur3(n.x, n.y, n.z);
        fStyle = style;
    }
    return own;
}

OSErr Cotation::Write(TKorFile* file) {
    const XPoint3 n(fNormale.x, fNormale.y, fNormale.z);
    // Braced lists are evaluated from left to right, which sets the field order on disk; it must
    // match the order in Read.
    return OrErr({Element3D::Write(file), file->Write(&fOrigine, 1), file->Write(&fExtremite, 1),
                  file->Write(&n, 1), file->Write(&fStyle)});
}

void Cotation::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    // Adds 74 bytes: three triples of doubles at 24 each and 2 for the style number.
    total += kDiskSize - Element3D::kDiskSize;
}
