/*
 * Turns a flat stream of big-endian records into canonical entities. ReadInfo takes the version
 * and data length from the 8-byte head, then LoadCanonic loops: ReadEl2Dent delivers one record in
 * the header's shared buffer, and ChargerEnregistrement builds an entity from it, reading on in
 * the file when the record did not fit. These reads go through Lire, so that consomme can be
 * compared with longueur to find the end. Attributes arrive in records of their own and stay in
 * force for the entities that follow. LoadAnnexeResource later adds layer names and settings, and
 * WriteOutFromACC1 writes an accessory definition in the same record format.
 */
#include "files/import/Old2DMacLoader.h"

#include "foundation/Helpers.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// Sizes in bytes, the record's first four bytes included. For texts, dimensions and point lists
// they cover the fixed part only; the length field in bytes 2 and 3 gives the whole.
constexpr int32_t kTailleLigne = 14;
constexpr int32_t kTailleArc = 24;
constexpr int32_t kTailleTexteFixe = 32;
constexpr int32_t kTailleCotation = 30;
constexpr int32_t kTailleAccessoire = 30;
constexpr int32_t kTaillePointsFixe = 26;
constexpr int32_t kTailleAttributs = 12;
constexpr int32_t kTailleKind7 = 36;
constexpr int32_t kTexteMax = 255;

// The 16-bit values converted from offset 6, by kind (kind 0 converts five from offset 2).
constexpr int gMac2dNbShort[9] = {0, 4, 9, 13, 12, 12, 10, 15, 0};

// Resources of this type hold one state byte per layer, the first byte for layer 1.
constexpr int32_t kTypeResECa2 = FourCC("eCa2");

// For bytes straight from the file, not yet converted. The result is signed: FF FE gives -2.
int16_t Be16(const unsigned char* p) {
    return int16_t(uint16_t(p[0] << 8 | p[1]));
}

// Converts n big-endian 16-bit values in place.
void Convertir16(unsigned char* p, int n) {
    // The copy through v avoids any demand on the alignment of p.
    for (int i = 0; i < n; i++) {
        int16_t v;
        std::memcpy(&v, p + 2 * i, 2);
        TKorFile::FromMAC(&v, 1);
        std::memcpy(p + 2 * i, &v, 2);
    }
}

// Expects a field that Convertir16 has already put in the machine's order.
int16_t Val16(const unsigned char* rec, int offset) {
    int16_t v;
    std::memcpy(&v, rec + offset, 2);
    return v;
}

// Tenths of a degree to radians: 900 gives pi/2.
double Dixiemes(int16_t tenths) {
    return double(tenths) * kPi / 1800.0;
}

} // namespace

// IKnowLoader only provides raw bytes, so the header is constructed in place here, before any
// GetEntete. A length of -1 makes LoadCanonic refuse to run until ReadInfo or QuickCheck has set
// it.
OSErr Old2DMacLoader::IOld2DMacLoader(TKorFile* file) {
    OSErr err = IKnowLoader(file, kTailleEntete);
    if (err != 0) return err;
    Entete* e = ::new (fEntete.data()) Entete;
    e->version = -1;
    e->longueur = -1;
    e->consomme = -1;
    std::memset(e->tampon, 9, sizeof e->tampon);
    return 0;
}

// consomme advances by the count left after Read, also when Read fails, so the position reported
// after an error includes that last attempt.
OSErr Old2DMacLoader::Lire(void* dst, int32_t n) {
    if (n <= 0) return 0;
    int32_t count = n;
    OSErr err = fFile->Read(dst, &count);
    GetEntete()->consomme += count;
    return err;
}

// Reads the bytes instead of moving the mark, which keeps consomme in step and reports a file that
// ends too soon. 600 bytes go as 256, 256 and 88.
OSErr Old2DMacLoader::Sauter(int32_t n) {
    unsigned char poubelle[256];
    while (n > 0) {
        const int32_t k = n < int32_t(sizeof poubelle) ? n : int32_t(sizeof poubelle);
        if (OSErr err = Lire(poubelle, k)) return err;
        n -= k;
    }
    return 0;
}

// Only checks the version and that the length is positive; whether the data is really there is
// left to QuickCheck or to the reading itself. Both values stay in the header even when refused.
OSErr Old2DMacLoader::ReadInfo() {
    int32_t v[2] = {0, 0};
    if (OSErr err = LireTete(v, 8)) return err;
    TKorFile::FromMAC(v, 2);
    Entete* e = GetEntete();
    e->version = v[0];
    e->longueur = v[1];
    if (e->version != kVersion || e->longueur <= 0) return kErrLoaderFormat;
    return 0;
}

OSErr Old2DMacLoader::QuickCheck() {
    // The test moves the data mark, hence the wrapper that restores it. It also overwrites version
    // and longueur in the header, whatever the outcome.
    return TesterSansDeranger([this]() -> OSErr {
        int32_t taille = 0;
        if (OSErr err = fFile->GetDataLength(taille)) return err;
        int32_t v[2] = {0, 0};
        int32_t n = 8;
        if (fFile->SetDataMark(0, platform::files::kFromStart) != 0 || fFile->Read(v, &n) != 0)
            return kErrLoaderVide;
        TKorFile::FromMAC(v, 2);
        GetEntete()->version = v[0];
        GetEntete()->longueur = v[1];
        // The data must be there whole, and start with an attributes record read whole.
        if (v[0] != kVersion || v[1] < kTailleAttributs || int64_t(v[1]) + 8 > taille ||
            fFile->SetDataMark(8, platform::files::kFromStart) != 0)
            return kErrLoaderVide;
        unsigned char rec[kTailleAttributs];
        n = kTailleAttributs;
        return fFile->Read(rec, &n) == 0 && rec[0] == 0 ? OSErr(0) : kErrLoaderVide;
    });
}

// Has three modes: with point it reads one point of the current record, with text the rest of that
// record as a string, with neither the next record. rest carries the bytes of the current record
// still in the file; the caller must use or skip them before asking for another record.
OSErr Old2DMacLoader::ReadEl2Dent(void** record, int32_t* rest, Point2DMac* point, char* text) {
    if (fFile == nullptr || rest == nullptr) return kErrLoaderRien;
    Entete* e = GetEntete();
    if (point != nullptr) {
        if (*rest < 4) return kErrLoaderEndommage;
        unsigned char b[4];
        if (OSErr err = Lire(b, 4)) return err;
        *rest -= 4;
        point->v = Be16(b);
        point->h = Be16(b + 2);
        return 0;
    }
    if (text != nullptr) {
        // text needs 256 bytes. What does not fit is skipped, so the record is always used up on
        // success: of 300 bytes, 255 are kept and 45 passed over.
        const int32_t k = *rest < kTexteMax ? *rest : kTexteMax;
        text[0] = 0;
        if (k <= 0) return 0;
        OSErr err = Lire(text, k);
        text[k] = 0;
        if (err == 0) err = Sauter(*rest - k);
        *rest = 0;
        return err;
    }
    if (record != nullptr) *record = nullptr;
    *rest = 0;
    // The normal end of the data; LoadCanonic turns this code into success.
    if (e->consomme >= e->longueur) return kErrLoaderFin;
    const int32_t debut = e->consomme;
    const int32_t reste = e->longueur - debut; // data bytes left for this record and the next
    if (reste < 4) return kErrLoaderEndommage;
    unsigned char* b = e->tampon;
    if (OSErr err = Lire(b, 4)) return err;
    const int kind = b[0];
    // An unknown kind also counts as the end of the data, not as damage.
    if (kind > 8) return kErrLoaderFin;
    // Unsigned, so up to 65535. It means nothing for kind 0, whose values already start at byte 2,
    // and the other fixed-size kinds ignore it.
    const int32_t longueur = uint16_t(b[2] << 8 | b[3]);
    int32_t taille = 0; // bytes read into the buffer
    int32_t total = 0;  // bytes of the record in the file
    switch (kind) {
    case 0:
        taille = total = kTailleAttributs;
        break;
    case 1:
        taille = total = kTailleLigne;
        break;
    case 2:
        taille = total = kTailleArc;
        break;
    case 5:
        taille = total = kTailleAccessoire;
        break;
    case 7:
        taille = total = kTailleKind7;
        break;
    // A length below 32 is tolerated and taken as 32. The characters stay in the file, counted in
    // rest, for the text mode.
    case 3:
        taille = kTailleTexteFixe;
        total = longueur > kTailleTexteFixe ? longueur : kTailleTexteFixe;
        break;
    case 4:
        // The twelve values converted below end at byte 30, so a shorter record would leave some
        // of them unread.
        if (longueur < kTailleCotation) return kErrLoaderEndommage;
        total = longueur;
        taille = longueur < kTailleTampon ? longueur : kTailleTampon;
        break;
    case 8:
        if (longueur < 4) return kErrLoaderEndommage;
        total = longueur;
        taille = longueur < kTailleTampon ? longueur : kTailleTampon;
        break;
    case 6:
        if (longueur < kTaillePointsFixe) return kErrLoaderEndommage;
        total = longueur;
        // Either the whole record is read or only its fixed part, never some of the points.
        // ChargerEnregistrement relies on this: rest at 0 means that the points are in the buffer.
        taille = longueur <= kTailleTampon - 4 ? longueur : kTaillePointsFixe;
        break;
    }
    // Both sides count from the record's first byte, the four already read included. An arc of 24
    // bytes with 20 left is refused before more is read.
    if (total > reste) return kErrLoaderEndommage;
    if (OSErr err = Lire(b + 4, taille - 4)) return err;
    if (kind == 0) {
        Convertir16(b + 2, 5);
    } else {
        // The counts stop at the end of the fixed part: an arc's 9 values from offset 6 end at
        // byte 24.
        Convertir16(b + 6, gMac2dNbShort[kind]);
    }
    if (kind == 6) {
        // The count must fit the record: 3 points need 26 + 12 = 38 bytes. A longer record is
        // accepted, and its surplus is not used.
        const int32_t n = Val16(b, 14);
        if (n < 0 || kTaillePointsFixe + 4 * n > longueur) return kErrLoaderEndommage;
        if (taille == longueur) Convertir16(b + kTaillePointsFixe, 2 * n);
    }
    *rest = total - taille;
    // Points into the shared buffer, so it holds until the next record is read. The point and text
    // modes leave the buffer alone, which lets a caller continue a record while using its fields.
    if (record != nullptr) *record = b;
    return 0;
}

// Kind 0 only updates the current attributes; kinds 1 to 6 become an entity on the record's layer.
// It may return with rest above 0, which LoadCanonic then skips.
OSErr Old2DMacLoader::ChargerEnregistrement(const unsigned char* b, int32_t* rest) {
    const int kind = b[0];
    // Layers are numbered from 0 in the file and from 1 here.
    const uint32_t calque = uint32_t(b[5]) + 1;
    const double u = fUnite;
    // The file puts the vertical value first, so the second value becomes x.
    auto point = [u](const unsigned char* p) {
        return XPoint3(double(Val16(p, 2)) * u, double(Val16(p, 0)) * u, 0);
    };
    XPoint3* pts = nullptr;
    OSErr err = 0;
    switch (kind) {
    case 0: {
        // Bits 0 and 1 hold the line type, bits 2 and 3 the thickness: 6 gives type 2 and
        // thickness 1.
        const uint16_t attr = uint16_t(Val16(b, 4));
        fTypeTrait = attr & 3;
        fEpaisseur = (attr >> 2) & 3;
        RGBColor c{uint16_t(Val16(b, 6)), uint16_t(Val16(b, 8)), uint16_t(Val16(b, 10))};
        fCouleur = RGBColor2BColor(c);
        return 0;
    }
    case 1: {
        // AlloueEntitee can succeed without giving an entity; the check after the switch turns
        // that case into kErrLoaderVide.
        if ((err = AlloueEntitee(&pts, kCanLigne, 2)) != 0 || CurEnt() == nullptr) break;
        pts[0] = point(b + 6);
        pts[1] = point(b + 10);
        ValideCurEnt(2);
        auto* e = static_cast<TCanLigne*>(CurEnt());
        e->typeTrait = fTypeTrait;
        e->epaisseur = fEpaisseur;
        e->couleur = fCouleur;
        break;
    }
    case 2: {
        int32_t debut = Val16(b, 20);
        int32_t fin = Val16(b, 22);
        // Brings both angles into 0 to 3600 tenths, keeping 3600 itself so that 0 to 3600 remains
        // a full turn. The start then moves back a turn if it exceeds the end: -900 to 900 becomes
        // 2700 to 900, then -900 to 900, a sweep of 1800.
        while (debut < 0)
            debut += 3600;
        while (debut > 3600)
            debut -= 3600;
        while (fin < 0)
            fin += 3600;
        while (fin > 3600)
            fin -= 3600;
        if (debut > fin) debut -= 3600;
        const bool cercle = fin - debut == 3600 || debut == fin;
        double a[3];
        if (cercle) {
            // Equal ends would make the three points coincide, so a circle gets points at 0, 60
            // and 120 degrees instead.
            a[0] = 0;
            a[1] = kPi / 3;
            a[2] = 2 * kPi / 3;
        } else {
            a[0] = debut * kPi / 1800.0;
            a[2] = fin * kPi / 1800.0;
            // This is the middle of the arc only because the start was brought below the end.
            a[1] = (a[0] + a[2]) / 2;
        }
        if ((err = AlloueEntitee(&pts, cercle ? kCanCercle : kCanArc, 3)) != 0 ||
            CurEnt() == nullptr)
            break;
        const double cx = double(Val16(b, 16)) * u;
        const double cy = double(Val16(b, 14)) * u;
        const double r = double(Val16(b, 18)) * u;
        for (int i = 0; i < 3; i++)
            pts[i] = XPoint3(cx + r * std::cos(a[i]), cy + r * std::sin(a[i]), 0);
        ValideCurEnt(3);
        auto* e = static_cast<TCanCercle*>(CurEnt());
        e->rayon = r;
        e->typeTrait = fTypeTrait;
        e->epaisseur = fEpaisseur;
        e->couleur = fCouleur;
        break;
    }
    case 3: {
        char texte[kTexteMax + 1] = {};
        // The string is read before the entity is reserved, so a failed read leaves nothing
        // pending. Without further bytes the text stays empty.
        if (*rest > 0 && (err = ReadEl2Dent(nullptr, rest, nullptr, texte)) != 0) break;
        if ((err = AlloueEntitee(&pts, kCanTexte, 1)) != 0 || CurEnt() == nullptr) break;
        pts[0] = point(b + 14);
        ValideCurEnt(1);
        auto* e = static_cast<TCanTexte*>(CurEnt());
        e->rotation.SetAngleRadian(Dixiemes(Val16(b, 18)), 0);
        e->inclinaison.SetAngleRadian(Dixiemes(Val16(b, 20)), 0);
        e->hauteur = double(Val16(b, 22)) * u;
        e->interligne = double(Val16(b, 26)) * u;
        // Copies all 256 bytes, terminator included; the entity's field must be at least that
        // large.
        std::memcpy(e->texte, texte, sizeof texte);
        e->couleur = fCouleur;
        break;
    }
    case 4: {
        if ((err = AlloueEntitee(&pts, kCanCotation, 1)) != 0 || CurEnt() == nullptr) break;
        pts[0] = point(b + 6);
        ValideCurEnt(1);
        auto* e = static_cast<TCanCotation*>(CurEnt());
        e->longueur = double(Val16(b, 14)) * u;
        e->direction.SetAngleRadian(Dixiemes(Val16(b, 16)), 0);
        e->hauteurTexte = double(Val16(b, 20)) * u;
        e->decalageTexte = double(Val16(b, 24)) * u;
        e->couleur = fCouleur;
        break;
    }
    case 5: {
        if ((err = AlloueEntitee(&pts, kCanAccessoire, 1)) != 0 || CurEnt() == nullptr) break;
        pts[0] = point(b + 14);
        ValideCurEnt(1);
        auto* e = static_cast<TCanAccessory*>(CurEnt());
        e->rotation.SetAngleRadian(Dixiemes(Val16(b, 18)), 0);
        e->largeur = double(Val16(b, 20)) * u;
        e->profondeur = double(Val16(b, 22)) * u;
        e->ressource = Val16(b, 24);
        // An accessory keeps the unit factor itself and takes none of the current line attributes
        // or colour.
        e->facteurUnite = u;
        break;
    }
    case 6: {
        const uint32_t n = uint32_t(Val16(b, 14)); // checked non-negative by ReadEl2Dent
        // An empty outline gives no entity and does not mark its layer as used.
        if (n == 0) return 0;
        if ((err = AlloueEntitee(&pts, kCanContour, n)) != 0 || CurEnt() == nullptr) break;
        if (*rest == 0) {
            for (uint32_t i = 0; i < n; i++)
                pts[i] = point(b + kTaillePointsFixe + 4 * i);
        } else {
            for (uint32_t i = 0; i < n && err == 0; i++) {
                Point2DMac p;
                // Cannot run out of record bytes, since ReadEl2Dent checked the count against the
                // length.
                err = ReadEl2Dent(nullptr, rest, &p, nullptr);
                pts[i] = XPoint3(double(p.h) * u, double(p.v) * u, 0);
            }
            if (err != 0) return err; // the entity is not validated
        }
        ValideCurEnt(n);
        auto* e = static_cast<TCanContour*>(CurEnt());
        e->typeTrait = fTypeTrait;
        e->epaisseur = fEpaisseur;
        e->couleur = fCouleur;
        e->normale = XVecteur3(0, 0, 1);
        const int16_t pas = Val16(b, 16);
        // A spacing of 0 stands for 10 file units.
        e->pasHachure = pas == 0 ? 10 * u : double(pas) * u;
        // Its meaning depends on the hatch type: a length for type 0, a pattern number counted
        // from 1 for type 1, where 3 gives motif 2. Other types leave the angle, pattern and
        // second length as reserved.
        const int16_t valeur = Val16(b, 20);
        e->typeHachure = Val16(b, 22);
        if (e->typeHachure == 0) {
            e->angleHachure.SetAngleRadian(Dixiemes(Val16(b, 18)), 0);
            e->motifHachure = 0;
            e->longueur2 = double(valeur) * u;
        } else if (e->typeHachure == 1) {
            e->angleHachure.SetAngleRadian(kPi / 4, 0);
            e->motifHachure = uint16_t(valeur - 1);
            e->longueur2 = 0;
        }
        break;
    }
    default:
        return 0; // kinds 7 and 8 are not used
    }
    if (err != 0) return err;
    if (CurEnt() == nullptr) return kErrLoaderVide;
    CurEnt()->calque = calque;
    // Reached only when an entity was made. LoadLayerNames later finds the layers to name from
    // this set.
    fCalquesUtilises.SetON(calque);
    return 0;
}

// Needs the length set by ReadInfo or QuickCheck. Entities validated before an error stay in the
// store.
OSErr Old2DMacLoader::LoadCanonic(LoaderProgress progress) {
    if (!fEnteteCree || fFile == nullptr || !fFile->IsDataForkOpen()) return kErrLoaderNonOuvert;
    if (OSErr err = fFile->SetDataMark(8, platform::files::kFromStart)) return err;
    Entete* e = GetEntete();
    if (e->longueur <= 0) return kErrLoaderVide;
    ResetCounters();
    fMaxPt = 0;
    CalculerUnite();

    // Guesses one point per 24 bytes of data. The added 1 matters for short data, because
    // EntBufAlloc prepares nothing for a count of 0.
    OSErr err =
        EntBufAlloc(uint32_t(e->longueur), 10240, kPtReel, uint32_t(e->longueur) / 24 + 1, 100);
    if (err != 0) return err;
    e->consomme = 0;
    fObjetsLus = 0;
    // In force until the first attributes record; also clears what an earlier load left.
    fTypeTrait = 0;
    fEpaisseur = 0;
    fCouleur = 0;

    for (;;) {
        void* rec = nullptr;
        int32_t rest = 0;
        err = ReadEl2Dent(&rec, &rest, nullptr, nullptr);
        if (err == kErrLoaderFin) {
            err = 0;
            break;
        }
        if (err == 0) {
            const auto* b = static_cast<const unsigned char*>(rec);
            // Attributes are not counted as objects; kinds 7 and 8 are, although they give no
            // entity.
            if (b[0] != 0) fObjetsLus++;
            err = ChargerEnregistrement(b, &rest);
            // What the record holds beyond the fields read (a long dimension, points beyond the
            // count) is passed over so that the next record is read at its place.
            if (err == 0 && rest > 0) err = Sauter(rest);
        }
        // Comes before the test of err so that the callback also hears of the error.
        Signaler(progress, uint32_t(e->consomme), uint32_t(e->longueur), err, false);
        if (err != 0) break;
    }
    Signaler(progress, uint32_t(e->consomme), uint32_t(e->longueur), err, true);
    Journaliser(err, e->consomme);
    return err;
}

// A type outside 3 to 12 gives null, which a caller walking the entities takes for the end;
// GetNext does the same.
TCanonique* Old2DMacLoader::GetFirst(uint32_t& unused) {
    TCanonique* e = KnowLoader::GetFirst(unused);
    return e != nullptr && e->type >= 3 && e->type <= 12 ? e : nullptr;
}

TCanonique* Old2DMacLoader::GetNext() {
    TCanonique* e = NextRecord();
    return e != nullptr && e->type >= 3 && e->type <= 12 ? e : nullptr;
}

// ---- Resources

OSErr Old2DMacLoader::LoadLayerNames(LCalque* layers) {
    if (layers == nullptr) return 1;
    uint32_t haut = 0;
    // Searches downwards for the highest used layer; haut stays 0 when none is used.
    for (uint32_t i = DFlagDouble::kCount; i >= 1 && haut == 0; i--)
        if (fCalquesUtilises.IsOn(i)) haut = i;
    NommerCalques(layers, haut, DFlagDouble::kCount, "2D_");
    return 0;
}

OSErr Old2DMacLoader::LoadAnnexeResource(BaseDD* base) {
    if (base == nullptr) return 0;
    LCalque* layers = base->GetListeCalque();
    // Must come first: naming can add layers to the list, and the settings below are sized from
    // its count.
    LoadLayerNames(layers);
    LReglageCalque* reglages = base->GetReglageCalque();
    // Having no resources is not an error, as the drawing is complete without them.
    if (LireRessources() != 0 || reglages == nullptr || layers == nullptr) return 0;
    for (const auto& res : fRessources.Resources()) {
        if (res.type != kTypeResECa2) continue;
        const std::string& etats = res.data;
        const uint32_t count = layers->GetNbElem();
        // The count does not change from one resource to the next, so no later one would fit
        // either.
        if (count > uint32_t(EReglageCalque::kMaxCalques)) break;
        const uint32_t room = EReglageCalque::TailleFor(int32_t(count));
        // Each GetNouveau is matched by an Unlock, on the failing path too. The setting is built
        // in the reserved place and filled before AjouterNouveau.
        void* place = reglages->GetNouveau(room);
        if (place == nullptr) {
            reglages->Unlock();
            continue;
        }
        auto* setting = ::new (place) EReglageCalque;
        setting->SetTailleMax(room);
        setting->IEReglageCalque("", layers);
        const std::size_t n =
            etats.size() < DFlagDouble::kCount ? etats.size() : DFlagDouble::kCount;
        // Byte k belongs to layer k + 1. An unknown state leaves the value set by IEReglageCalque,
        // and the loop ends at the first layer without a place in the setting.
        for (std::size_t k = 0; k < n; k++) {
            int16_t* v = setting->GetCalquePos(int32_t(k + 1));
            if (v == nullptr) break;
            switch (static_cast<unsigned char>(etats[k])) {
            case kEtatActif:
                *v = ECalque::kActif;
                break;
            case kEtatVisible:
                *v = ECalque::kVisible;
                break;
            case kEtatCache:
                *v = ECalque::kCache;
                break;
            default:
                break;
            }
        }
        setting->SetName(res.name.value_or(std::string()));
        reglages->AjouterNouveau();
        reglages->Unlock();
    }
    return 0;
}

// ---- Accessory definitions

namespace {

// The records of a definition, each as its bytes, up to its end or a length field below 12.
bool RecordsACC1(std::string_view definition, std::vector<std::string_view>* out) {
    std::size_t pos = 4; // after the two reference sizes
    while (pos + 4 <= definition.size()) {
        const auto* b = reinterpret_cast<const unsigned char*>(definition.data() + pos);
        const std::size_t longueur = std::size_t(b[2] << 8 | b[3]);
        // Ends the list normally, and also guarantees that pos advances. Only a record running
        // past the end of the definition is an error.
        if (longueur < 12) break;
        if (pos + longueur > definition.size()) return false;
        // The views refer to the definition's own bytes, which must outlive them.
        out->push_back(definition.substr(pos, longueur));
        pos += longueur;
    }
    return true;
}

// Keeps attributes, lines, arcs, texts, dimensions and outlines; nested accessories (kind 5) and
// kinds from 7 up are dropped.
bool KindGarde(std::string_view rec) {
    const unsigned char kind = static_cast<unsigned char>(rec[0]);
    return kind <= 4 || kind == 6;
}

OSErr EcrireBE32(TKorFile* file, int32_t v) {
    // Shifting gives the same bytes on any machine: 300 is written as 00 00 01 2C.
    unsigned char b[4] = {uint8_t(uint32_t(v) >> 24), uint8_t(uint32_t(v) >> 16),
                          uint8_t(uint32_t(v) >> 8), uint8_t(v)};
    int32_t n = 4;
    return file->Write(b, &n);
}

} // namespace

OSErr WriteOutFromACC1(std::string_view definition, TKorFile* file) {
    if (file == nullptr) return kErrLoaderRien;
    std::vector<std::string_view> records;
    if (!RecordsACC1(definition, &records)) return kErrLoaderEndommage;
    OSErr err = EcrireBE32(file, Old2DMacLoader::kVersion);
    if (err != 0) return err;
    // The length precedes the records in the file, so the kept sizes are summed in a first pass.
    int64_t somme = 0;
    for (std::string_view r : records)
        if (KindGarde(r)) somme += int64_t(r.size());
    // 12 bytes is the size of a lone attributes record, which draws nothing.
    if (somme <= 12) return kErrLoaderRien;
    err = EcrireBE32(file, int32_t(somme));
    for (std::string_view r : records) {
        // Tested at the top so that a failed write, that of the length included, is returned
        // before another write replaces err.
        if (err != 0) return err;
        if (!KindGarde(r)) continue;
        int32_t n = int32_t(r.size());
        err = file->Write(r.data(), &n);
    }
    if (err != 0) return err;
    // These four bytes are not part of the length written above, so ReadEl2Dent stops before them.
    const unsigned char zeros[4] = {0, 0, 0, 0};
    int32_t n = 4;
    return file->Write(zeros, &n);
}

OSErr LireAncien2D(const std::filesystem::path& path, AncienLecture* out, std::string* journal,
                   double facteurUnite) {
    auto loader = std::make_unique<Old2DMacLoader>();
    // Taken before the loader is moved into the call; the object itself stays in place, so the
    // initialiser can still reach it.
    Old2DMacLoader* l = loader.get();
    return LireAncien(path, out, journal, facteurUnite, std::move(loader),
                      [l](TKorFile* f) { return l->IOld2DMacLoader(f); });
}
