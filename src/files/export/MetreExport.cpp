#include "files/export/MetreExport.h"

#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/BlocGeo.h"
#include "files/BddListeKor.h"
#include "elements/drafting/Contour.h"
#include "foundation/Messages.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/lists/LCalque.h"
#include "platform/files/SafeSave.h"

#include <cmath>
#include <string>

namespace {

constexpr char kTab = '\t';
constexpr char kFinLigne = '\r';
// Model units (0.01 mm) per metre.
constexpr double kParMetre = 100000.0;

// A length as a text of the base's length unit (the unit's own format).
std::string Longueur(BaseDD& base, double value) {
    std::string text;
    if (Unite* unite = base.GetUniteLongeur()) unite->NumToPouce(value, text);
    if (text.size() > 255) text.resize(255);
    return text;
}

// The area enclosed by the room's points, in square model units (Newell's sum, so that a room in
// any plane measures its true area).
double Aire(ContourPiece& piece) {
    const uint32_t n = piece.GetNbPt();
    if (n < 3) return 0;
    double sx = 0, sy = 0, sz = 0;
    XPoint3 premier, a;
    if (piece.GetPt(&premier, 0)) return 0;
    a = premier;
    for (uint32_t i = 1; i <= n; ++i) {
        XPoint3 b = premier;
        if (i < n && piece.GetPt(&b, i)) return 0;
        sx += (a.y - b.y) * (a.z + b.z);
        sy += (a.z - b.z) * (a.x + b.x);
        sz += (a.x - b.x) * (a.y + b.y);
        a = b;
    }
    return 0.5 * std::sqrt(sx * sx + sy * sy + sz * sz);
}

// The opening of a section: a carriage return, the heading, a carriage return.
OSErr Entete(TKorFile& file, int16_t message) {
    OSErr err = file.Write(kFinLigne);
    err = OSErr(err | file.WriteStr(GetKorMessage(message)));
    err = OSErr(err | file.Write(kFinLigne));
    return err;
}

// The short name of entry id of a library list (a blank, then the last component of the
// library's path text); empty when the list has no such entry.
std::string NomCourt(BddListe* liste, uint32_t id) {
    if (!liste) return {};
    const bool verrouillee = liste->IsLocked();
    std::string nom;
    if (auto* entree = dynamic_cast<ElemBddListe*>(liste->GetElement(id)))
        nom = entree->GetShortName();
    if (!verrouillee) liste->Unlock();
    return nom;
}

// The name of layer n of the base; empty when there is no such layer.
std::string NomCalque(BaseDD& base, uint32_t n) {
    LCalque* calques = base.GetListeCalque();
    if (!calques) return {};
    const bool verrouillee = calques->IsLocked();
    std::string nom;
    if (ElemListe* calque = calques->GetElement(n)) calque->GetName(nom);
    if (!verrouillee) calques->Unlock();
    return nom;
}

// The distance between characteristic points a and b of a block geometry.
double Ecart(BlocGeo& bloc, uint32_t a, uint32_t b) {
    XPoint3 pa, pb;
    bloc.GetPt(&pa, a);
    bloc.GetPt(&pb, b);
    return (pb - pa).Norme();
}

} // namespace

OSErr WriteHuisserie(ElemBase* elem, BaseDD& base, TKorFile& file) {
    if (!elem || elem->GetType() != Accessoire3D::kType || !elem->Is(Accessoire3D::kHuisserie))
        return 0;
    auto* huisserie = dynamic_cast<Accessoire3D*>(elem);
    if (!huisserie) return 0;
    OSErr err = file.Write(huisserie->Is(Accessoire3D::kMiroir) ? 'R' : 'S');
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStr(NomCourt(base.GetHuiListe(), huisserie->GetBibID())));
    err = OSErr(err | file.Write(kTab));
    // The opening holding the door frame: its width (between the centres of side faces 1 and
    // 3), its height (bottom to top face) and its depth (side faces 0 and 2). A door frame
    // whose opening is gone gives empty lengths, its row keeping its fields.
    std::string largeur, hauteur, profondeur;
    const uint32_t idPere = elem->GetIDPere();
    if (auto* ouverture = dynamic_cast<BlocGeo*>(idPere ? base.GetElem(idPere) : nullptr)) {
        largeur = Longueur(base, Ecart(*ouverture, 22, 24));
        hauteur = Longueur(base, Ecart(*ouverture, 20, 25));
        profondeur = Longueur(base, Ecart(*ouverture, 21, 23));
    }
    err = OSErr(err | file.WriteStr(largeur));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStr(hauteur));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStr(profondeur));
    err = OSErr(err | file.Write(kFinLigne));
    return err;
}

OSErr WriteAccessoire(ElemBase* elem, BaseDD& base, TKorFile& file) {
    if (!elem || elem->GetType() != Accessoire3D::kType || elem->Is(Accessoire3D::kHuisserie))
        return 0;
    auto* accessoire = dynamic_cast<Accessoire3D*>(elem);
    if (!accessoire) return 0;
    OSErr err = file.WriteStr(NomCourt(base.GetAcc3Liste(), accessoire->GetBibID()));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStr(NomCalque(base, accessoire->GetCalque())));
    err = OSErr(err | file.Write(kFinLigne));
    return err;
}

OSErr WritePiece(ElemBase* elem, BaseDD& base, TKorFile& file) {
    if (!elem || elem->GetType() != BaseDD::kTypeContourPiece) return 0;
    auto* piece = dynamic_cast<ContourPiece*>(elem);
    if (!piece) return 0;
    const double aire = Aire(*piece) / (kParMetre * kParMetre);
    const double volume = aire * (piece->GetHauteurMoyenne() / kParMetre);
    OSErr err = file.WriteStr(Longueur(base, piece->GetHauteurMoyenne()));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStr(Longueur(base, piece->GetPerimetrePiece())));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStrReel(aire));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStrReel(volume));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStr(piece->GetTexteBase()));
    err = OSErr(err | file.Write(kFinLigne));
    return err;
}

OSErr WriteBloc(ElemBase* elem, TKorFile& file) {
    if (!elem || elem->GetType() != BaseDD::kTypeBloc) return 0;
    auto* bloc = dynamic_cast<Bloc*>(elem);
    if (!bloc) return 0;
    const double volume = double(bloc->GetMesureVolume() / 100000.0L / 100000.0L / 100000.0L);
    OSErr err = file.WriteStrLong(int32_t(bloc->GetID()));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStrLong(bloc->GetReference()));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStrLong(int32_t(bloc->GetCalque())));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStrReel(volume));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStrReel(0));
    err = OSErr(err | file.Write(kTab));
    err = OSErr(err | file.WriteStrReel(0));
    err = OSErr(err | file.Write(kFinLigne));
    return err;
}

int16_t WriteMetreFile(BaseDD& base, TKorFile& file) {
    return platform::files::SaveThrough(file, [&]() -> int16_t {
        VerrouBase garde(&base);
        OSErr err = Entete(file, kMessPieces);
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
            err = OSErr(err | WritePiece(base.GetElem(id), base, file));
        err = OSErr(err | Entete(file, kMessHuisseries));
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
            err = OSErr(err | WriteHuisserie(base.GetElem(id), base, file));
        err = OSErr(err | Entete(file, kMessAccessoires));
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
            err = OSErr(err | WriteAccessoire(base.GetElem(id), base, file));
        err = OSErr(err | Entete(file, kMessBlocs));
        err = OSErr(err | file.WriteStr(GetKorMessage(kMessColonnesBlocs)));
        err = OSErr(err | file.Write(kFinLigne));
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
            err = OSErr(err | WriteBloc(base.GetElem(id), file));
        return err;
    });
}
