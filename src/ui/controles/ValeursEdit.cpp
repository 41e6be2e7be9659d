#include "ui/controles/ValeursEdit.h"

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/Unite.h"

#include "platform/system/Locale.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ui {

uint32_t Genre(const EValue* value) {
    return value ? value->GetTag() : 0;
}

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

namespace {

// A limit as the user reads it: a length in the document's unit, another number in the user's
// decimal separator.
std::string Limite(const EValue* value, double v) {
    std::string text;
    if (value->GetTag() == EValue::kTagLength) {
        ELBDD::GetUnit()->NumToPouce(v, text);
        return text;
    }
    if (value->GetTag() == EValue::kTagLong || value->GetTag() == EValue::kTagShort ||
        value->GetTag() == EValue::kTagStr) {
        char buffer[64];
        const int n = platform::system::SnprintfC(buffer, sizeof buffer, "%.15g", v);
        return std::string(buffer, n > 0 ? std::min(size_t(n), sizeof buffer - 1) : 0);
    }
    return EReel::Shown(v);
}

// Whether the unit reads every character of a length's text: digits, blanks, the separators
// of its forms and the characters of its own texts and pattern ("cm", "'", "\""). Any other
// character would be passed over, the length read from what is left ("1e3" read as 1 or 0).
bool LuParLUnite(Unite& unite, std::string_view text) {
    std::string lus = "0123456789 \t-/.,'\"";
    for (EVStr* t : {&unite.Pattern(), &unite.EndText(), &unite.SubText(), &unite.UnitText(),
                     &unite.LargeText()})
        lus += std::string(t->Text());
    lus.erase(std::remove(lus.begin(), lus.end(), 'X'), lus.end());
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return lus.find(c) != std::string::npos; });
}

// The number a text reads as for the value's kind; false when it holds none.
bool Nombre(const EValue* value, std::string_view text, double& out) {
    const std::string copie(text.substr(0, text.find('\0')));
    if (value->GetTag() == EValue::kTagLength) {
        // A length reads 0 from a text without any number: a digit is wanted.
        if (std::none_of(copie.begin(), copie.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        if (!LuParLUnite(*ELBDD::GetUnit(), copie)) return false;
        ELBDD::GetUnit()->PouceToNum(copie, &out);
        return true;
    }
    std::string lu = copie;
    // The real kinds read a comma as the decimal point while the separator shown is one, as
    // their own text read does.
    if (value->GetTag() != EValue::kTagLong && value->GetTag() != EValue::kTagShort &&
        EValue::DecimalShown() == ',')
        std::replace(lu.begin(), lu.end(), ',', '.');
    int fin = 0;
    if (platform::system::SscanfC(lu.c_str(), "%lf%n", &out, &fin) != 1) return false;
    if (value->GetTag() == EValue::kTagAngle) return true;
    // A second number after the first ("1:50" or "1/50" typed for a scale of 50) is not read:
    // the text is refused rather than taken as its first number. A unit's name after the
    // number ("50 %", "12 m2") is left as it was read.
    char avant = ' ';
    for (size_t i = size_t(std::max(fin, 0)); i < lu.size(); ++i) {
        const char c = lu[i];
        if (c >= '0' && c <= '9' && !std::isalpha(static_cast<unsigned char>(avant))) return false;
        avant = c;
    }
    return true;
}

} // namespace

std::string TexteLu(const EValue* value, std::string_view macRoman) {
    std::string text(macRoman);
    switch (Genre(value)) {
    case EValue::kTagReel:
    case EValue::kTagAngle:
    case EValue::kTagLength:
    case EValue::kTagLong:
    case EValue::kTagShort: {
        const size_t debut = text.find_first_not_of(" \t");
        if (debut != std::string::npos && text[debut] == '+' && debut + 1 < text.size() &&
            text[debut + 1] >= '0' && text[debut + 1] <= '9')
            text.erase(debut, 1);
        break;
    }
    default:
        break;
    }
    return text;
}

Refus RefusDuTexte(const EValue* value, std::string_view macRoman) {
    Refus refus;
    if (!value) return refus;
    switch (value->GetTag()) {
    case EValue::kTagStr:
        if (double(macRoman.substr(0, macRoman.find('\0')).size()) > value->Max()) {
            refus.message = kMessageTexteTropLong;
            refus.texte = Limite(value, value->Max());
        }
        return refus;
    case EValue::kTagReel:
    case EValue::kTagAngle:
    case EValue::kTagLength:
    case EValue::kTagLong:
    case EValue::kTagShort:
        break;
    default:
        return refus;
    }
    double v = 0;
    if (!Nombre(value, macRoman, v) || !std::isfinite(v)) {
        refus.message = kMessagePasUnNombre;
        refus.texte = std::string(macRoman.substr(0, 60));
        return refus;
    }
    // A length whose number has more digits than the unit reads would be cut to the largest
    // one it holds: refused rather than changed without a word.
    if (value->GetTag() == EValue::kTagLength) {
        bool tropDeChiffres = false;
        bool decimalesCoupees = false;
        double lu = 0;
        ELBDD::GetUnit()->PouceToNum(macRoman.substr(0, macRoman.find('\0')), &lu, &tropDeChiffres,
                                     &decimalesCoupees);
        if (tropDeChiffres) {
            refus.message = kMessageTropDeChiffres;
            refus.texte = std::string(macRoman.substr(0, 60));
            return refus;
        }
        // Decimals the unit does not read would be dropped without a word.
        if (decimalesCoupees) {
            refus.message = kMessageTropDeDecimales;
            refus.texte = std::string(macRoman.substr(0, 60));
            return refus;
        }
    }
    // A whole number kind would drop the fraction.
    if ((value->GetTag() == EValue::kTagLong || value->GetTag() == EValue::kTagShort) &&
        v != std::trunc(v)) {
        refus.message = kMessagePasEntier;
        refus.texte = std::string(macRoman.substr(0, 60));
        return refus;
    }
    // An angle's text is wrapped into its window, whatever the number typed.
    if (value->GetTag() == EValue::kTagAngle) return refus;
    // A limit shown rounded may read as a value that is itself refused (a width of at least
    // 0.01 mm reads "0,0" in centimetres): the message then says the value must be beyond it.
    const auto auDela = [&](double limite) {
        double lue = limite;
        return Nombre(value, refus.texte, lue) && lue != limite;
    };
    if (v < value->Min()) {
        refus.message = kMessageTropPetit;
        refus.texte = Limite(value, value->Min());
        if (auDela(value->Min())) refus.message = kMessagePlusQue;
    } else if (v > value->Max()) {
        refus.message = kMessageTropGrand;
        refus.texte = Limite(value, value->Max());
        if (auDela(value->Max())) refus.message = kMessageMoinsQue;
    }
    return refus;
}

} // namespace ui
