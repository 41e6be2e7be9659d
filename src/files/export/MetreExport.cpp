#include "files/export/MetreExport.h"

#include "elements/building/Bloc.h"
#include "elements/drafting/Contour.h"
#include "foundation/Messages.h"
#include "foundation/Unite.h"
#include "model/BaseDD.h"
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

} // namespace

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
        // Door frames and 3D accessories have no element kind in this system yet: their
        // sections hold their headings only.
        err = OSErr(err | Entete(file, kMessHuisseries));
        err = OSErr(err | Entete(file, kMessAccessoires));
        err = OSErr(err | Entete(file, kMessBlocs));
        err = OSErr(err | file.WriteStr(GetKorMessage(kMessColonnesBlocs)));
        err = OSErr(err | file.Write(kFinLigne));
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
            err = OSErr(err | WriteBloc(base.GetElem(id), file));
        return err;
    });
}
