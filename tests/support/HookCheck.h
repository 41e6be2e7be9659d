#pragma once
// What the whole launch must leave installed: every hook of the program (foundation/Hooks.h)
// whose owner is built, but for the listed answers of built libraries that are not built yet.
// Shared by the launch test of the libraries and the application's own launch test.

#include "foundation/Hooks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace hook_check {

// Hooks whose owner is a library not built yet: the list shrinks as the libraries arrive (a hook
// on it that the launch installs fails the test, so that it leaves the list).
inline const std::set<Hook> kProprietaireNonConstruit = {
    // dialogs
    Hook::kQuestionWindowChoix,
    // application
    Hook::kDocUnite,
    Hook::kFrontDoc,
};

// Hooks of a built library whose answer is a part of it not built yet (none at present).
inline const std::set<Hook> kReponseNonConstruite = {};

// Hooks the application's own launch installs: installed after the application's launch, still
// on their placeholders after the libraries' launches alone.
inline const std::set<Hook> kApplication = {
    Hook::kDocServices,
    Hook::kQuestionWindow1,
    Hook::kQuestionWindow2,
    Hook::kAlerteDifferee,
    Hook::kDocDessin,
    Hook::kDocRegenerationAuto,
    Hook::kMessageLigne,
    Hook::kBddListeFabrique,
    Hook::kFichierServices,
    Hook::kAnnonceOuverture,
    Hook::kDocCalques,
};

// Hooks the interface library's launch installs (the palettes, the element dialogs and what the
// controls ask of a document): installed after the program's launch, which runs it, still on
// their placeholders after the other libraries' launches alone.
inline const std::set<Hook> kControles = {
    Hook::kPalettesDocument,
    Hook::kServicesControles,
    Hook::kElemListeDialogue,
    Hook::kCalqueDialogue,
    Hook::kReglageCalqueDialogue,
    Hook::kUniteDialogue,
    Hook::kDialogueServices,
    Hook::kDialoguesBatiment,
    Hook::kElemDDialogue,
    Hook::kElemDDialogue2,
    Hook::kElemCoupeDialogue,
    Hook::kDialoguePers,
    Hook::kStyleTexteDialogue,
    Hook::kStyleCotationDialogue,
    Hook::kStyleHachureDialogue,
};

inline bool ProprietaireNonConstruit(std::string_view owner) {
    return owner == hook_owner::kDevices || owner == hook_owner::kDialogs ||
           owner == hook_owner::kApplication;
}

} // namespace hook_check

// Checks every hook after the whole launch: installed, unless it is on one of the lists above
// (and then still on its placeholder, so that the lists shrink as the libraries arrive). The
// application's own hooks are installed only when its launch ran, the interface library's only
// when its launch ran.
inline void ExpectEveryHookOfABuiltLibraryInstalled(bool applicationLaunched = false,
                                                    bool controlsLaunched = false) {
    using namespace hook_check;
    for (const HookInfo& h : GetHooks()) {
        SCOPED_TRACE(std::string(h.name) + " (" + std::string(h.owner) + ": " +
                     std::string(h.what) + ")");
        if (kApplication.count(h.hook)) {
            EXPECT_EQ(IsHookInstalled(h.hook), applicationLaunched);
        } else if (kControles.count(h.hook)) {
            EXPECT_EQ(IsHookInstalled(h.hook), controlsLaunched);
        } else if (kProprietaireNonConstruit.count(h.hook)) {
            EXPECT_TRUE(ProprietaireNonConstruit(h.owner)) << "its owner is built";
            EXPECT_FALSE(IsHookInstalled(h.hook)) << "installed now: take it off the list";
        } else if (kReponseNonConstruite.count(h.hook)) {
            EXPECT_FALSE(ProprietaireNonConstruit(h.owner));
            EXPECT_FALSE(IsHookInstalled(h.hook)) << "installed now: take it off the list";
        } else {
            EXPECT_TRUE(IsHookInstalled(h.hook)) << "still answers its placeholder";
        }
    }
}
