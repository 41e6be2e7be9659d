/*
 * Turns canonical entities into elements of the document's base. ImporterAncien has the loader
 * read the file, sizes a scratch point array for the largest entity, then walks the entities: each
 * wanted one has its points copied into that array and goes to the builder for its type. The
 * builders share one Import, which carries the base, the settings and the walk's state; through it
 * a block tells the walk what may follow, and openings find their block. Accessories also need a
 * library file converted from an earlier library. Counters and log lines record the run.
 */
#include "files/import/Importer.h"

#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Fontes.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "files/BddListeKor.h"
#include "files/import/Old2DMacLoader.h"
#include "files/names/TFileName.h"
#include "foundation/BDate.h"
#include "foundation/ClutColors.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/settings/Acc3Param.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/elements/Historique.h"
#include "model/settings/ImportParam.h"
#include "model/settings/OuvParam.h"
#include "model/elements/PntC.h"
#include "model/settings/PreferenceDoc.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/settings/SegParam.h"
#include "model/settings/TexteParam.h"

#include "platform/files/AppleDouble.h"
#include "platform/files/Chooser.h"
#include "platform/files/SafeSave.h"
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <filesystem>
#include <numbers>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Answered by the builders when the base gives no room for a new element, and the walk stops on
// it. The accessory builder alone answers 0 in that case.
constexpr OSErr kErrPasDePlace = -1;

// What every builder shares: the base, the settings, the scratch points and the walk's state.
struct Import {
    BaseDD* base;
    PreferenceDoc* prefs;
    const ImportParam* settings;
    // Points of the entity at hand, overwritten by the next one: nothing that outlives a builder
    // call may refer to them.
    std::vector<XPoint3> pts;
    // Passed to AjouterElement as 1 until an entity has gone through a builder, then 0; kinds that
    // are switched off leave it set.
    uint8_t first = 1;
    // -1 lets in the types 1 to 12, another value only that type. Only the block and opening
    // builders set something other than -1.
    ObjTyp attendu = -1;
    // Identifier of the block that the coming openings belong to. It is 0 when the base refused
    // the block, and the openings are then added without being chained.
    uint32_t holder = 0;
    // Last link of the child chain: equal to holder while the block has no child yet, then the
    // latest opening added.
    uint32_t dernier = 0;
    int16_t ouvRestantes = 0;

    // The element of kind K built in the base's room of the given size (0: the kind's own).
    template <class K> K* Nouveau(uint32_t size = 0) {
        // A larger size leaves room behind the object, for instance for a temporary history, and
        // SetTaille records the whole size on the element.
        if (size == 0) size = uint32_t(sizeof(K));
        void* place = base->GetNouveau(size);
        if (place == nullptr) return nullptr;
        K* e = ::new (place) K;
        e->SetTaille(size);
        return e;
    }
    // Adds the element with the first flag; its identifier, or 0 when the base refused it.
    OSErr Ajouter(ElemBase* e, uint32_t calque, uint32_t* id = nullptr) {
        e->SetCalque(calque);
        // A new element's identifier is the number of elements after the addition, so it is read
        // at once, before another element can be added.
        const OSErr err = base->AjouterElement(e, first, 0);
        if (id) *id = err == 0 ? base->GetNbElem() : 0;
        base->Unlock();
        return err;
    }
};

// Builds the block from its bottom corners, points 0 to 3, and its top corners, points 4 to 7.
// With fewer than eight points no block is built, yet the opening count is still followed so that
// the walk stays in step with the file.
OSErr ImportercBloc(Import& im, const TCanonique* e) {
    const auto* c = static_cast<const TCanBloc*>(e);
    OSErr err = 0;
    if (e->nbPt >= 8) {
        Bloc* b = im.Nouveau<Bloc>();
        if (b == nullptr) {
            err = kErrPasDePlace;
        } else {
            b->IBloc(&im.pts[0], &im.pts[4], im.base, im.prefs ? im.prefs->GetBlocParam() : nullptr,
                     0);
            // Going through uint16_t and the mask holds the table index within 0 to 255, even for
            // a negative field: -1 gives 255.
            b->SetCouleur(Index2BColor(uint32_t(uint16_t(c->couleur)) & 0xFF));
            uint32_t id = 0;
            err = im.Ajouter(b, e->calque, &id);
            im.holder = id;
            im.dernier = id;
        }
    }
    // The announced count drives the walk: with 2, the next two entities must be openings. With
    // none, the next entity must be another block.
    if (c->nbOuvertures > 0) {
        im.attendu = kCanOuverture;
        im.ouvRestantes = c->nbOuvertures;
    } else {
        im.attendu = kCanBloc;
    }
    return err;
}

// Builds one opening and links it into its block's chain. Block 12 with openings 13 and 14 ends
// with 13 as its child and 14 as the brother of 13.
OSErr ImportercOuv(Import& im, const TCanonique* e) {
    OSErr err = 0;
    if (e->nbPt >= 8) {
        Ouv* o = im.Nouveau<Ouv>();
        if (o == nullptr) {
            err = kErrPasDePlace;
        } else {
            o->FlagON(ElemBase::kModifie);
            o->IOuv(&im.pts[0], &im.pts[4], im.base, im.prefs ? im.prefs->GetOuvParam() : nullptr,
                    0, im.holder);
            uint32_t id = 0;
            err = im.Ajouter(o, e->calque, &id);
            // The opening joins its block's child chain: the first child, else the brother of
            // the last one.
            if (err == 0 && im.holder != 0) {
                if (ElemBase* membre = im.base->GetElem(im.dernier)) {
                    if (im.dernier == im.holder)
                        membre->SetIDFils(id);
                    else
                        membre->SetIDFrereP(id);
                }
                im.base->Unlock();
                // Moves on only after a successful addition, so a refused opening does not become
                // a link of the chain.
                im.dernier = id;
            }
        }
    }
    // Counts entities, built or not: an opening with too few points still uses up one of those
    // announced.
    --im.ouvRestantes;
    im.attendu = im.ouvRestantes <= 0 ? kCanBloc : kCanOuverture;
    return err;
}

// ---- Accessories of imported drawings

// The earlier accessory library and the folder that receives its converted definitions, asked
// for once while the program runs.
struct BibliothequeAncienne {
    std::filesystem::path fichier;
    std::filesystem::path dossier;
    // Set once both the library and the folder have been chosen; a cancelled dialog leaves it
    // false, and the next accessory asks again.
    bool connue = false;
};
BibliothequeAncienne gBibliothequeAncienne;

constexpr int16_t kMessageBibliotheque = 314;
constexpr int16_t kMessageBibliothequeNom = 315;

// The library of the accessory entity in the base's 3D accessory list: its definition ('ACC1'
// resource of the earlier library) converted once into a library file of the earlier 2D format
// in the chosen folder. Its identifier and the two scales (drawn size over reference size), 0
// when it cannot be had.
uint32_t LoadBiblioAcc(BaseDD& base, const TCanAccessory& acc, double* sx, double* sy) {
    namespace pf = platform::files;
    BibliothequeAncienne& bib = gBibliothequeAncienne;
    if (!bib.connue) {
        TFileName nom(kMessageBibliotheque, kMessageBibliothequeNom);
        const std::vector<int32_t> types = {int32_t(FourCC("KRCA"))};
        if (nom.SelectFile(&types) != 0) return 0;
        pf::Chooser* chooser = pf::InstalledChooser();
        if (!chooser) return 0;
        const pf::ChooserAnswer dossier =
            chooser->ChooseFolder(GetKorMessage(kMessageBibliotheque));
        if (dossier.err != 0) return 0;
        bib.fichier = nom.GetLocation();
        bib.dossier = dossier.path;
        bib.connue = true;
    }
    pf::AppleDouble ressources;
    // The definitions are resources, read from the sidecar of the library file; without a resource
    // fork there is nothing to convert.
    if (pf::ReadSidecar(bib.fichier, &ressources) != 0 || !ressources.hasResourceFork) return 0;
    // Resource identifiers are signed 16-bit numbers, hence the narrowing of the entity's 32-bit
    // field.
    const pf::Resource* def =
        ressources.resources.Find(int32_t(FourCC("ACC1")), int16_t(acc.ressource));
    // The two reference sizes head the definition.
    if (!def || def->data.size() < 4) return 0;
    // The definition's name becomes the file's name; an unnamed one with number 12 gives "ACC1
    // 12". Colons, the separators of classic Mac paths, become hyphens.
    std::string nom = def->name.value_or("ACC1 " + std::to_string(int16_t(acc.ressource)));
    std::replace(nom.begin(), nom.end(), ':', '-');
    const std::string natif = platform::text::MacRomanToUtf8(nom);
    // The name has to denote one file directly in the chosen folder, so an empty name, a dot name
    // or one with a slash gives up the accessory.
    if (natif.empty() || natif == "." || natif == ".." || natif.find('/') != std::string::npos)
        return 0;
    const std::filesystem::path cible = bib.dossier / natif;
    std::error_code ec;
    // A file already there is taken as the converted definition, so several accessories of one
    // resource cost one conversion.
    if (!std::filesystem::exists(cible, ec)) {
        TKorFile fichier(FourCC("KRCD"), FourCC("KOR1"));
        fichier.Specify(cible);
        // A definition too small to hold a drawing still gives its file (the version alone),
        // so that it is converted once and its library entry added like any other.
        const int16_t err = pf::SaveThrough(fichier, [&] {
            const OSErr ecrit = WriteOutFromACC1(def->data, &fichier);
            return int16_t(ecrit == kErrLoaderRien ? 0 : ecrit);
        });
        if (err != 0) return 0;
        // The file's type and creator, kept in its sidecar.
        pf::AppleDouble codes;
        codes.SetTypeAndCreator(fichier.GetFileType(), fichier.GetCreator());
        if (pf::WriteSidecar(cible, codes) != 0) return 0;
    }
    // Reads a big-endian unsigned 16-bit number: the bytes 0x01 and 0x2C give 300.
    auto be16 = [&](size_t at) {
        return int32_t(uint16_t(uint8_t(def->data[at]) << 8 | uint8_t(def->data[at + 1])));
    };
    // A zero reference size is replaced by 100, which keeps the divisions below defined. A drawn
    // width of 600 with a reference of 120 and a unit factor of 10 gives a scale of 600 / 1200 =
    // 0.5.
    const int32_t largeur = be16(0) ? be16(0) : 100;
    const int32_t profondeur = be16(2) ? be16(2) : 100;
    // A zero, infinite or NaN unit factor is refused before it serves as a divisor.
    if (!(acc.facteurUnite != 0) || !std::isfinite(acc.facteurUnite)) return 0;
    *sx = acc.largeur / (largeur * acc.facteurUnite);
    *sy = acc.profondeur / (profondeur * acc.facteurUnite);
    if (!std::isfinite(*sx) || !std::isfinite(*sy)) return 0;
    // Only a list of this class takes library files; another class, or no list, gives 0.
    auto* liste = dynamic_cast<BddListeKor*>(base.GetAcc3Liste());
    return liste ? liste->AddAcc(cible) : 0;
}

// Failures are not errors here: the builder answers 0 without adding anything, and ImporterAncien
// sees that the element count has not moved and logs the accessory.
OSErr ImportercAccessory(Import& im, const TCanonique* e) {
    const auto* acc = static_cast<const TCanAccessory*>(e);
    im.attendu = -1;
    if (e->nbPt != 1) return 0;
    double sx = 1, sy = 1;
    const uint32_t bib = LoadBiblioAcc(*im.base, *acc, &sx, &sy);
    if (bib == 0) return 0;
    Accessoire3D* a = im.Nouveau<Accessoire3D>();
    if (a == nullptr) return 0;
    a->IAccessoire(im.base, im.prefs ? im.prefs->GetAcc3Param() : nullptr, bib);
    a->SetOrigine(im.pts[0]);
    a->SetInsertPtType(20);
    // The angle is passed in degrees: a rotation of pi/2 radians gives 90.
    a->SetOrientation(acc->rotation.GetAngleRadian() * 180 / std::numbers::pi);
    // A scale of 1 is written as 1000, so 0.5 gives 500. The entity has no height, which stays at
    // 1000.
    a->SetLLH(1000 * sx, 1000 * sy, 1000);
    a->FlagON(ElemBase::kModifie);
    a->FlagOFF(Accessoire3D::kHuisserie);
    im.Ajouter(a, e->calque);
    return 0;
}

// A line with fewer than two points or with equal ends builds nothing and is not an error, so the
// walk goes on.
OSErr ImportercLine(Import& im, const TCanonique* e) {
    const auto* c = static_cast<const TCanLigne*>(e);
    if (e->nbPt < 2 || im.pts[0] == im.pts[1]) return 0;
    Segment3* s = im.Nouveau<Segment3>();
    if (s == nullptr) return kErrPasDePlace;
    s->ISegment3(&im.pts[0], &im.pts[1], im.base, im.prefs ? im.prefs->GetSegParam() : nullptr);
    s->SetPt1(&im.pts[0]);
    s->SetPt2(&im.pts[1]);
    s->SetTexture(int16_t(c->typeTrait));
    s->SetEpaisseur(int16_t(c->epaisseur));
    s->SetCouleur(c->couleur);
    im.attendu = -1;
    return im.Ajouter(s, e->calque);
}

// The points come as start, intermediate and end, whereas ICercle receives start, end,
// intermediate. The curve is then set by a history of the three points, run once and erased before
// the element is added.
OSErr ImportercArc(Import& im, const TCanonique* e) {
    const auto* c = static_cast<const TCanCercle*>(e);
    // Equal neighbouring points define no curve. The first and the last may coincide: that is a
    // full circle, whatever the entity's type.
    if (e->nbPt < 3 || im.pts[0] == im.pts[1] || im.pts[1] == im.pts[2]) return 0;
    const bool cercle = e->type == kCanCercle || im.pts[0] == im.pts[2];
    // Room for the element followed by a history of three points and no parameter.
    const uint32_t size = uint32_t(sizeof(Cercle) + Historique::Taille(3, 0));
    Cercle* k = im.Nouveau<Cercle>(size);
    if (k == nullptr) return kErrPasDePlace;
    k->ICercle(im.pts[0], im.pts[2], im.pts[1], im.base,
               im.prefs ? im.prefs->GetCercleParam() : nullptr);
    k->SetTexture(int16_t(c->typeTrait));
    k->SetEpaisseur(int16_t(c->epaisseur));
    k->SetCouleur(c->couleur);
    Historique* h = nullptr;
    // The kind of history depends on closure: 1302 for a full circle, 1307 for an arc.
    OSErr err = k->GetNewHistorique(&h, cercle ? 1302 : 1307, 3, 0);
    if (err == 0 && h != nullptr) {
        k->SetReference(int32_t(e->numero));
        for (uint32_t i = 0; i < 3; ++i) {
            PntC libre;
            libre.Init(&im.pts[i]);
            // History points are numbered from 1, the scratch array from 0.
            h->SetPntC(libre, i + 1);
        }
        err = k->ExecuteHistos();
    }
    if (err != 0) {
        // Ajouter, which ends with Unlock, is not reached on this path, so the base is unlocked
        // here.
        im.base->Unlock();
        return err;
    }
    k->EffaceHistorique(uint32_t(sizeof(Cercle)));
    im.attendu = -1;
    return im.Ajouter(k, e->calque);
}

// The name of a font of the font table (empty without a table or for an unknown index).
std::string NomFonte(int16_t index) {
    std::string nom;
    // A failed lookup clears the string, so whatever IndToName may have left in it is not
    // returned.
    if (gFontes == nullptr || gFontes->IndToName(index, nom) != 0) nom.clear();
    return nom;
}

// A text style of the base's list, an identical one reused: its ID, 1 when none could be had.
uint32_t StyleTexte(BaseDD* base, double hauteur, double interligne, int16_t face, int16_t font) {
    STxtListe* styles = base->GetListeStyleTxt();
    if (styles == nullptr) return 1;
    const std::string nom = NomFonte(font);
    const uint32_t id =
        styles->AddStyleTexte(1, "", hauteur, interligne, 1.0, face, 1, 1, nom.c_str(), nullptr);
    return id != 0 ? id : 1;
}

// Sets up the text's frame, colour, characters and style, then runs a temporary history as the
// arcs do. The history repeats the position, direction and height given to ITexte, so a change to
// one must be made in the other.
OSErr ImportercText(Import& im, const TCanonique* e) {
    const auto* c = static_cast<const TCanTexte*>(e);
    if (e->nbPt < 1 || c->texte[0] == 0) return 0;
    const uint32_t size = uint32_t(sizeof(Texte) + Historique::Taille(3, 2));
    Texte* t = im.Nouveau<Texte>(size);
    if (t == nullptr) return kErrPasDePlace;
    const double h = c->hauteur;
    const XPoint3& o = im.pts[0];
    const double r = c->rotation.GetAngleRadian();
    // The two vectors are perpendicular and as long as the text is high, the upward one first: a
    // height of 250 without rotation gives (0, 250, 0) and (250, 0, 0).
    t->ITexte(im.base, im.prefs ? im.prefs->GetTexteParam() : nullptr, o,
              XVecteur3(-h * std::sin(r), h * std::cos(r), 0),
              XVecteur3(h * std::cos(r), h * std::sin(r), 0), 1, true, "");
    t->SetCouleur(c->couleur);
    // strnlen keeps the length within the field's 1024 bytes, whether or not a NUL is found.
    t->SetTexteMac(std::string_view(c->texte, strnlen(c->texte, TCanTexte::kTailleTexte)));
    // Lines are separated by carriage returns.
    const bool plusieurs =
        std::memchr(c->texte, '\r', strnlen(c->texte, TCanTexte::kTailleTexte)) != nullptr;
    EShort choix = im.settings ? im.settings->fPolice1 : EShort(1);
    const int16_t police = int16_t(choix);
    // The file's line spacing is used only when there are several lines; a single line takes 1.25
    // times the height, 250 for a height of 200. A slant other than 0 gives face 2.
    t->SetStyleIndex(StyleTexte(im.base, h, plusieurs ? c->interligne : 5 * h * 0.25,
                                c->inclinaison.GetAngleRadian() != 0 ? 2 : 0, police));
    Historique* hist = nullptr;
    OSErr err = t->GetNewHistorique(&hist, Texte::kHistoParagr, 3, 2);
    if (err == 0 && hist != nullptr) {
        t->SetReference(int32_t(e->numero));
        PntC p1;
        // Point 1 carries a direction, the vertical. Points 2 and 3 are the insertion point and a
        // point one text height further along the writing direction.
        const XVecteur3 haut(0, 0, 1);
        p1.Init(&haut);
        hist->SetPntC(p1, 1);
        PntC p2;
        p2.Init(&o);
        hist->SetPntC(p2, 2);
        PntC p3;
        const XPoint3 bout = o + XVecteur3(h * std::cos(r), h * std::sin(r), 0);
        p3.Init(&bout);
        hist->SetPntC(p3, 3);
        hist->SetParam(h, 1);
        hist->SetParam(0, 2);
        err = t->ExecuteHistos();
    }
    if (err != 0) {
        im.base->Unlock();
        return err;
    }
    t->SetLargeurParagraphe(0);
    t->EffaceHistorique(uint32_t(sizeof(Texte)));
    im.attendu = -1;
    return im.Ajouter(t, e->calque);
}

OSErr ImportercDimension(Import& im, const TCanonique* e) {
    const auto* c = static_cast<const TCanCotation*>(e);
    if (e->nbPt != 1) return 0;
    const uint32_t size = CotationL::Taille(1);
    CotationL* d = im.Nouveau<CotationL>(size);
    if (d == nullptr) return kErrPasDePlace;
    d->ICotationL(im.base, im.prefs ? im.prefs->GetCotaParam() : nullptr, 1);
    d->SetCouleur(c->couleur);
    const XPoint3 o = im.pts[0];
    const double a = c->direction.GetAngleRadian();
    const double l = c->longueur;
    // The entity has only its origin, so the other end is computed: a length of 5000 at angle 0
    // puts it 5000 units further along x.
    const XPoint3 bout = o + XVecteur3(l * std::cos(a), l * std::sin(a), 0);
    const double h = c->hauteurTexte;
    EShort choix = im.settings ? im.settings->fPolice2 : EShort(1);
    // The text style comes first because the dimension style below refers to it by its identifier.
    const uint32_t texte = StyleTexte(im.base, h, 1.25 * h, 0, int16_t(choix));
    uint32_t style = 0;
    if (SCotListe* styles = im.base->GetListeStyleCot())
        style = styles->AddStyleCotation(1, "", texte, 1, 1, h, 0);
    // Style 1 stands in when the base has no list or the list gives no style.
    if (style == 0) style = 1;
    d->SetCotation(o, bout, XVecteur3(0, 0, 1), int16_t(style));
    // The style's option bits are those given above (0): the text is not moved along the
    // dimension (bit 0x100 off).
    const XVecteur2 decalage(0, c->decalageTexte - 0.25 * h);
    d->Init1(0, l, 0, &decalage);
    d->SetTexte(1, GetKorMessage(18).c_str());
    d->FlagON(ElemBase::kModifie);
    im.attendu = -1;
    return im.Ajouter(d, e->calque);
}

// Builds a closed outline and gives it a hatch style from the base's list. Four distinct corners
// come out as five points, the last equal to the first.
OSErr ImportercContour(Import& im, const TCanonique* e) {
    const auto* c = static_cast<const TCanContour*>(e);
    uint32_t n = e->nbPt;
    if (n == 0) return 0;
    // The outline is closed: the scratch array holds one point more than any entity.
    if (!(im.pts[n - 1] == im.pts[0])) im.pts[n++] = im.pts[0];
    // Tested after the closing: a single point, or two equal ones, give no outline. The upper
    // bound keeps the count within the 16 bits passed to AddNewType.
    if (n <= 2 || n > 32767) return 0;
    const uint32_t room =
        uint32_t(sizeof(Contour) + Contour::kTailleEntete + n * Contour::kTaillePoint);
    Contour* k = im.Nouveau<Contour>(room);
    if (k == nullptr) return kErrPasDePlace;
    // The room is reserved whole, but the element starts at its bare size with the reserve as its
    // maximum, so the header and the points can be appended inside it.
    k->SetTaille(uint32_t(sizeof(Contour)));
    k->SetTailleMax(room);
    k->IElemBase(im.base, im.prefs ? im.prefs->GetContourParam() : nullptr);
    k->SetCouleur(c->couleur);
    k->SetNormal(c->normale);
    // The loop's condition does the work: points are appended in order until one is refused.
    if (k->AddNewType(Contour::kPolyligne, uint16_t(n)) == 0)
        for (uint32_t i = 0; i < n && k->AddPt(&im.pts[i]) == 0; ++i) {
        }
    k->FlagON(0xC0000000);
    uint32_t brosse = 0;
    if (SHachureListe* hachures = im.base->GetListeHachure()) {
        const bool motif = c->typeHachure == 1;
        // The style's text is a single character whose code is the low byte of longueur2: 65 gives
        // "A".
        const char texte[2] = {char(uint8_t(int32_t(c->longueur2))), 0};
        static constexpr double kCellule[6] = {10000, 10000, 0, 0, 10000, 10000};
        // Hatch type 1 selects a pattern: style kind 2 with an angle of 0. Other types give kind 1
        // with the entity's own angle.
        brosse = hachures->AddStyleHachure(
            1, motif ? 2 : 1, "", motif ? 0 : c->angleHachure.GetAngleRadian(), c->pasHachure,
            c->longueur2, int16_t(c->typeTrait), int16_t(c->epaisseur), c->couleur, c->motifHachure,
            texte, 1, kCellule, 0, nullptr);
    }
    if (c->typeHachure >= 0 && c->typeHachure <= 2) {
        k->FlagON(0xC0000000);
        k->FlagOFF(0x10000000);
    }
    k->SetBrosse(brosse != 0 ? brosse : 1);
    im.attendu = -1;
    return im.Ajouter(k, e->calque);
}

// The format must take exactly one long; snprintf cuts a line that would pass 127 characters.
void Ligne(std::string* journal, const char* format, long value) {
    if (journal == nullptr) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, format, value);
    *journal += buf;
}

} // namespace

void ResetBibliothequeAncienne() {
    // Clears the flag along with both paths, so the next accessory asks again.
    gBibliothequeAncienne = BibliothequeAncienne{};
}

uint8_t gFirstImport = 1;

std::string DebutJournalImport(bool first, const std::string& fileName) {
    std::string out;
    if (first) out += "Import Log: " + DateAndTimeStr() + "\n";
    out += "\nFile : " + fileName.substr(0, 63) + "\n";
    return out;
}

// An error before the walk returns at once, without a summary. Once the walk has begun the
// function runs to its end: a builder's error stops the loop, but the closing steps and the
// summary still follow.
OSErr ImporterAncien(KnowLoader* loader, BaseDD* base, PreferenceDoc* prefs,
                     const ImportParam* settings, std::string* journal,
                     ImportCompteurs* compteurs) {
    ImportCompteurs locaux;
    ImportCompteurs& n = compteurs ? *compteurs : locaux;
    // Cleared before the arguments are tested, so a call that fails early does not leave the
    // counts of a previous run.
    n = ImportCompteurs{};
    if (loader == nullptr || base == nullptr) return kErrLoaderRien;
    loader->SetJournal(journal);
    OSErr err = loader->ReadInfo();
    // The largest point count is known only after LoadCanonic has filled the stores, so these
    // calls must keep their order. KnowLoader answers an error when no point was loaded, which
    // ends the import before the walk.
    if (err == 0) err = loader->LoadCanonic(nullptr);
    uint32_t maxPt = 0;
    if (err == 0) err = loader->GetMaxPtCanonic(&maxPt);
    if (err != 0) return err;

    Import im{base, prefs, settings, {}};
    try {
        im.pts.resize(std::size_t(maxPt) + 1);
    } catch (const std::bad_alloc&) {
        return kErrLoaderMemoire;
    }
    auto on = [settings](int k) { return settings == nullptr || settings->fTypes[k] != 0; };

    uint32_t inutile = 0;
    for (TCanonique* e = loader->GetFirst(inutile); e != nullptr && err == 0;
         e = loader->GetNext()) {
        // The entity that ends the walk is not counted as visited. After a block that announces
        // one opening, a line would stop here.
        if (im.attendu == -1 ? (e->type < 1 || e->type > 12) : e->type != im.attendu) break;
        ++n.visites;
        // A rank left at -1 marks a type without a builder: 3, 11 and 12 are counted as visited
        // and skipped.
        int rang = -1;
        int interrupteur = -1;
        OSErr (*builder)(Import&, const TCanonique*) = nullptr;
        switch (e->type) {
        case kCanBloc:
            rang = ImportCompteurs::kBlocs, interrupteur = ImportParam::kBlocs;
            builder = ImportercBloc;
            break;
        case kCanOuverture:
            rang = ImportCompteurs::kOuvertures, interrupteur = ImportParam::kOuvertures;
            builder = ImportercOuv;
            break;
        case kCanLigne:
            rang = ImportCompteurs::kLignes, interrupteur = ImportParam::kLignes;
            builder = ImportercLine;
            break;
        case kCanCercle:
        case kCanArc:
            rang = ImportCompteurs::kArcs, interrupteur = ImportParam::kCercles;
            builder = ImportercArc;
            break;
        case kCanTexte:
            rang = ImportCompteurs::kTextes, interrupteur = ImportParam::kTextes;
            builder = ImportercText;
            break;
        case kCanCotation:
            rang = ImportCompteurs::kCotations, interrupteur = ImportParam::kCotations;
            builder = ImportercDimension;
            break;
        case kCanAccessoire:
            rang = ImportCompteurs::kAccessoires, interrupteur = ImportParam::kAccessoires;
            builder = ImportercAccessory;
            break;
        case kCanContour:
            rang = ImportCompteurs::kSurfaces, interrupteur = ImportParam::kSurfaces;
            builder = ImportercContour;
            break;
        default:
            break;
        }
        if (rang < 0 || !on(interrupteur)) continue;
        // Openings live in their block: with blocks switched off they are skipped too, so the
        // walk goes on over the blocks and openings that follow.
        if (e->type == kCanOuverture && !on(ImportParam::kBlocs)) continue;
        // Counts entities handed to a builder, not elements built: a line with equal ends is in
        // its row although nothing was added.
        ++n.rangs[rang];
        if (builder == nullptr) {
            Ligne(journal, "Accessory not imported : %ld\n", long(e->numero));
            continue;
        }
        // An entity without points still goes to its builder, which must test nbPt before using
        // the scratch array, since that may hold the points of an earlier entity.
        err = e->nbPt > 0 ? loader->GetPt(e, 0, im.pts.data(), e->nbPt) : 0;
        const uint32_t avant = base->GetNbElem();
        if (err == 0) err = builder(im, e);
        // An accessory whose library could not be had is told, and the import goes on.
        if (err == 0 && e->type == kCanAccessoire && base->GetNbElem() == avant)
            Ligne(journal, "Accessory not imported : %ld\n", long(e->numero));
        im.first = 0;
    }

    // These steps also run after a builder's error, since the elements added before it stay in the
    // base. CalculEncombrement comes last, once the histories have been run.
    loader->LoadAnnexeResource(base);
    base->ExecuteAllHistorique(1);
    base->CalculEncombrement(1);

    if (err != 0) Ligne(journal, "Translation error : %ld\n", long(err));
    Ligne(journal, "Translated Objects :\t%ld\n", long(n.visites));
    // The names must follow the order of the ImportCompteurs enum, whose values index both this
    // table and the counters.
    static const char* const kNoms[ImportCompteurs::kNbRangs] = {
        "Lines", "Texts",        "Arcs/Circles", "Dimensions",
        "Areas", "Accessorries", "Blocks",       "Openings"};
    for (int i = 0; i < ImportCompteurs::kNbRangs; ++i) {
        if (n.rangs[i] == 0 || journal == nullptr) continue;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%20s : %ld\n", kNoms[i], long(n.rangs[i]));
        *journal += buf;
    }
    return err;
}
