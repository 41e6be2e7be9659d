#pragma once
// A named text style of a document: font (one name for Mac systems and one for DOS or Windows
// systems), height, line spacing, width-to-height ratio, face, attachment point and frame of a
// text. Texts and dimensions name their style by its ID in the document's text-style list
// (STxtListe), and each dimension style names the style of its dimension text.
//
// Stored form (inside the list chunk), 190 bytes: name (32), height, line spacing, ratio (8
// each), face, attachment point, frame type (2 each), Mac font name (64), DOS font name (64).
// An erased style is stored with height and line spacing 0, and a style read with both exactly
// 0 is erased. The platform and version are not stored: a style read has platform 'M' and
// version 1.
//
// The styles are also exchanged as text blocks ("STYLE[]"), each field under its label (kLabel*).

#include "foundation/ElemListe.h"

#include <cstdint>
#include <string>
#include <string_view>

class StyleTexte : public SElemListe {
public:
    static constexpr int32_t kDiskSize = 190;
    static constexpr int kNameSize = 32;
    static constexpr int kPoliceSize = 64;
    static constexpr uint8_t kVersion = 1;
    // Face bits.
    static constexpr int16_t kGras = 1, kItalique = 2, kSouligne = 4, kContour = 8, kOmbre = 16,
                             kCondense = 32, kEtendu = 64;

    // Labels of the fields in the exchange text.
    static constexpr const char* kLabelVersion = "Version";
    static constexpr const char* kLabelName = "Name";
    static constexpr const char* kLabelPlateForme = "PlateForme";
    static constexpr const char* kLabelHauteurTexte = "HauteurTexte";
    static constexpr const char* kLabelInterligne = "Interligne";
    static constexpr const char* kLabelLargeurSurHauteur = "LargeurSurHauteur";
    static constexpr const char* kLabelFace = "Face";
    static constexpr const char* kLabelAttachPt = "AttachPt";
    static constexpr const char* kLabelTypeEncadrement = "TypeEncadrement";
    static constexpr const char* kLabelMacPoliceName = "MacPoliceName";
    static constexpr const char* kLabelDosPoliceName = "DosPoliceName";
    // The label of a style's block in the exchange text.
    static constexpr const char* kLabelBloc = "STYLE[]";

    // The style dialog, installed by the dialogs: edits the style (applying its setters) and
    // answers true on OK. Null until installed: Edit then answers "cancel".
    using EditDialog = bool (*)(TKorDoc* doc, StyleTexte& style);
    static EditDialog gEditDialog;
    // The references to text style id in a database (base): texts of that style, dimensions whose
    // text style it is, and dimension styles of the database's list whose text style it is
    // (CompterStyleTexteCotation counts those). Installed by the database; without it a style
    // counts no use.
    using CompteurUsages = int32_t (*)(void* base, uint32_t id);
    static CompteurUsages gCompteurUsages;
    static void ResetHooks();

    StyleTexte();
    StyleTexte(const StyleTexte&) = default;
    // Every field, the list header, erased mark and version included.
    StyleTexte& operator=(const StyleTexte&) = default;

    // Stores the values (font names cut to 63 characters), then SetName(name). Answers 0.
    OSErr IStyleTexte(const char* name, double height, double lineSpacing, double ratio,
                      int16_t face, int16_t attach, int16_t frame, const char* macFont,
                      const char* dosFont);
    // Copies the other's name, platform, values and font names; not the version, the erased mark
    // or the list header.
    OSErr IStyleTexte(const StyleTexte& other);
    // True when the names, values or font names differ (reals compared exactly).
    bool operator!=(const StyleTexte& other) const;

    // 'M' or 'D' (answers 0); any other letter answers -1 and keeps the platform.
    int16_t SetPlateForme(char platform);
    char GetPlateForme() const { return fPlateForme; }
    int16_t SetHauteurTexte(double v);
    int16_t SetInterligne(double v);
    int16_t SetLargeurSurHauteur(double v);
    int16_t SetFace(int16_t v);
    int16_t SetAttachPt(int16_t v);
    int16_t SetTypeEncadrement(int16_t v);
    double GetHauteurTexte() const { return fHauteur; }
    double GetInterligne() const { return fInterligne; }
    double GetLargeurSurHauteur() const { return fLargeurSurHauteur; }
    int16_t GetFace() const { return fFace; }
    int16_t GetAttachPt() const { return fAttachPt; }
    int16_t GetTypeEncadrement() const { return fTypeEncadrement; }
    uint8_t GetVersion() const { return fVersion; }
    // The DOS font name for 'D', the Mac one for any other letter; 0 means the style's platform.
    std::string_view GetPoliceName(char platform = 0) const;
    // The same choice of field; a name longer than 63 characters answers -1 and changes nothing.
    int16_t SetPoliceName(std::string_view name, char platform = 0);

    void GetName(std::string& name) const override;
    // An automatic name for an empty text or one beginning with '['; otherwise the text cut to
    // 31 characters.
    void SetName(std::string_view name) override;
    // The automatic name of the style's values.
    std::string NomAutomatique() const;
    bool EstEffacable() const override { return fEfface != 0; }
    int16_t Effacer() override;
    bool IsNotUsed(void* base) override;
    void MAJNbUsed(void* base) override;
    uint8_t Edit(TKorDoc* doc) override;

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += kDiskSize; }

private:
    int32_t CompterUsages(void* base) const;

    uint8_t fEfface = 0;
    uint8_t fVersion = kVersion;
    char fName[kNameSize] = {};
    char fPlateForme = 'M';
    double fHauteur = 20000;
    double fInterligne = 5000;
    double fLargeurSurHauteur = 1;
    int16_t fFace = 0;
    int16_t fAttachPt = 1;
    int16_t fTypeEncadrement = 1;
    char fMacPolice[kPoliceSize] = {};
    char fDosPolice[kPoliceSize] = {};
};
