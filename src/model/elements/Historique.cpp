/*
 * Keeps a history as one run of bytes behind its three counts and reaches each point or parameter
 * by copying at an offset computed from those counts. The counts therefore have to be in place
 * before anything is stored, and a change of the point count shifts where the parameters lie.
 * Resolving and transforming are left to PntC, working on copies. Reading and writing move the
 * whole run at once where memory and file share the same layout, and field by field otherwise.
 */
#include "model/elements/Historique.h"

#include "foundation/TKorFile.h"
#include "model/elements/PntC.h"

#include "platform/files/TFile.h"

#include <bit>
#include <cstring>

void Historique::Init(uint32_t function, uint32_t n, uint32_t m) {
    fNbPntC = n;
    fNumFonction = function;
    fNbParam = m;
}

int16_t Historique::GetPntC(PntC* out, uint32_t i) const {
    if (i == 0 || i > fNbPntC) return -1;
    // Point 2, for example, starts at 12 + 68 = 80. A refused number leaves out untouched.
    out->DeOctets(Octets() + OffsetPntC(i));
    return 0;
}

int16_t Historique::SetPntC(const PntC& point, uint32_t i) {
    if (i == 0 || i > fNbPntC) return -1;
    point.VersOctets(Octets() + OffsetPntC(i));
    return 0;
}

int16_t Historique::GetParam(double* out, uint32_t i) const {
    if (i == 0 || i > fNbParam) return -1;
    std::memcpy(out, Octets() + OffsetParam(i), sizeof(double));
    return 0;
}

int16_t Historique::SetParam(double x, uint32_t i) {
    if (i == 0 || i > fNbParam) return -1;
    // The parameters follow the points: with n = 2 the first lies at 12 + 136 = 148, no multiple
    // of 8, hence a copy rather than a pointer to double.
    std::memcpy(Octets() + OffsetParam(i), &x, sizeof(double));
    return 0;
}

int16_t Historique::GetPt(XPoint3* out, uint32_t i, BaseDD* base) const {
    PntC point;
    if (GetPntC(&point, i)) return -1;
    return point.GetPt(out, base);
}

int16_t Historique::GetVec(XVecteur3* out, uint32_t i, BaseDD*) const {
    PntC point;
    if (GetPntC(&point, i)) return -1;
    return point.GetVec(out);
}

int16_t Historique::Modifier(const TMatrice4* m) {
    for (uint32_t i = 1; i <= fNbPntC; ++i) {
        PntC point;
        GetPntC(&point, i);
        point.Modifier(m);
        // The point was a copy, so it has to be stored back. The parameters stay as they are, even
        // under a scaling.
        SetPntC(point, i);
    }
    return fNbPntC != 0 ? 1 : 0;
}

OSErr Historique::Read(TKorFile* file, uint32_t room) {
    uint32_t n = 0;
    uint32_t function = 0;
    uint32_t m = 0;
    OSErr err = OrErr({file->Read(&n), file->Read(&function), file->Read(&m)});
    if (err) return err;
    int32_t remaining = 0;
    if ((err = file->GetRemaining(remaining)) != 0) return err;
    // Computed in 64 bits, so that huge counts cannot wrap to a small size and pass the test. The
    // counts are already consumed: with n = 2 and m = 3 the size is 172 and 160 bytes must remain.
    uint64_t size = Taille(n, m);
    if (size > room || size - kEntete > uint64_t(remaining)) return kErrTaille;
    // Needed before the loops below: SetPntC and SetParam check their numbers against these
    // counts.
    Init(function, n, m);
    if constexpr (std::endian::native == std::endian::little) {
        // The points and parameters lie in memory as they are stored: one transfer, checked
        // against room and file above.
        const int32_t bytes = int32_t(size - kEntete);
        int32_t got = bytes;
        err = file->Read(Octets() + kEntete, &got);
        if (!err && got != bytes) err = kErrEndOfFile;
        return err;
    }
    for (uint32_t i = 1; i <= n; ++i) {
        PntC point;
        OSErr code = point.Read(file);
        err = OSErr(err | code);
        if (code) return err;
        SetPntC(point, i);
    }
    for (uint32_t i = 1; i <= m; ++i) {
        double x = 0;
        OSErr code = file->Read(&x);
        err = OSErr(err | code);
        if (code) return err;
        SetParam(x, i);
    }
    return err;
}

OSErr Historique::Write(TKorFile* file) const {
    // The transfer length is a signed 32-bit number; a longer history goes field by field.
    if (std::endian::native == std::endian::little && GetTaille() <= uint32_t(INT32_MAX)) {
        // The history lies in memory as it is stored: one transfer.
        int32_t bytes = int32_t(GetTaille());
        return file->Write(Octets(), &bytes);
    }
    OSErr err = OrErr({file->Write(&fNbPntC), file->Write(&fNumFonction), file->Write(&fNbParam)});
    for (uint32_t i = 1; i <= fNbPntC; ++i) {
        PntC point;
        GetPntC(&point, i);
        err = OSErr(err | point.Write(file));
    }
    for (uint32_t i = 1; i <= fNbParam; ++i) {
        double x = 0;
        GetParam(&x, i);
        err = OSErr(err | file->Write(&x));
    }
    return err;
}

OSErr Historique::LireComptes(TKorFile* file, uint32_t* n, uint32_t* function, uint32_t* m) {
    if (const unsigned char* at = file->VoirLecture(int32_t(kEntete))) {
        TKorFile::Prendre(at, n);
        TKorFile::Prendre(at, function);
        TKorFile::Prendre(at, m);
        return 0;
    }
    int32_t start = 0;
    OSErr err = file->GetDataMark(start);
    if (err) return err;
    err = OrErr({file->Read(n), file->Read(function), file->Read(m)});
    // The mark goes back even after a failed read, whose error then takes precedence.
    OSErr back = file->SetDataMark(start, platform::files::kFromStart);
    return err ? err : back;
}
