/*
 * Reads and writes the number inside an EValue whose concrete class the caller does not know. Each
 * function tries the possible classes with dynamic_cast, so a null or unsuitable value simply
 * matches none; the Lire and Ecrire functions returning bool then give false and leave the output
 * alone.
 */
#include "ui/ValeursEdit.h"

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"

namespace ui {

uint32_t Genre(const EValue* value) {
    return value ? value->GetTag() : 0;
}

// An unsigned 32-bit value above the signed range wraps, 4294967295 reading as -1, while an
// unsigned 16-bit 65535 fits and stays 65535.
bool LireEntier(EValue* value, int32_t& out) {
    if (auto* l = dynamic_cast<ELong*>(value)) {
        out = int32_t(*l);
        return true;
    }
    if (auto* ul = dynamic_cast<EULong*>(value)) {
        out = int32_t(uint32_t(*ul));
        return true;
    }
    if (auto* s = dynamic_cast<EShort*>(value)) {
        out = int16_t(*s);
        return true;
    }
    if (auto* us = dynamic_cast<EUShort*>(value)) {
        out = uint16_t(*us);
        return true;
    }
    return false;
}

// Short kinds receive only the low 16 bits: 70000 is passed on as 4464.
bool EcrireEntier(EValue* value, int32_t v) {
    if (auto* l = dynamic_cast<ELong*>(value)) {
        l->Set(v);
        return true;
    }
    if (auto* ul = dynamic_cast<EULong*>(value)) {
        ul->Set(uint32_t(v));
        return true;
    }
    if (auto* s = dynamic_cast<EShort*>(value)) {
        s->Set(int16_t(v));
        return true;
    }
    if (auto* us = dynamic_cast<EUShort*>(value)) {
        us->Set(uint16_t(v));
        return true;
    }
    return false;
}

bool LireReel(const EValue* value, double& out) {
    if (auto* r = dynamic_cast<const EReel*>(value)) {
        out = r->Get();
        return true;
    }
    return false;
}

// EAngle is tried first so that an angle goes through its own Set.
bool EcrireReel(EValue* value, double v) {
    if (auto* a = dynamic_cast<EAngle*>(value)) {
        a->Set(v);
        return true;
    }
    if (auto* r = dynamic_cast<EReel*>(value)) {
        r->Set(v);
        return true;
    }
    return false;
}

// Widens without sign: a short of -1 reads as 65535. Null gives 0, but a tag other than short or
// long gives 1.
uint32_t LireNonSigne(EValue* value) {
    if (!value) return 0;
    int32_t v = 0;
    switch (Genre(value)) {
    case EValue::kTagShort:
        return LireEntier(value, v) ? uint16_t(v) : 0;
    case EValue::kTagLong:
        return LireEntier(value, v) ? uint32_t(v) : 0;
    default:
        return 1;
    }
}

// Assigns a fresh object instead of calling Set. In an EShort, 40000 is stored as -25536, the same
// 16 bits.
void EcrireNonSigne(EValue* value, uint32_t v) {
    if (auto* us = dynamic_cast<EUShort*>(value)) {
        *us = EUShort(uint16_t(v));
    } else if (auto* s = dynamic_cast<EShort*>(value)) {
        // A signed 16-bit value holds the unsigned bits with the widest limits it can.
        *s = EShort(int16_t(uint16_t(v)));
    } else if (auto* ul = dynamic_cast<EULong*>(value)) {
        *ul = EULong(v);
    } else if (auto* l = dynamic_cast<ELong*>(value)) {
        *l = ELong(int32_t(v));
    }
}

} // namespace ui
