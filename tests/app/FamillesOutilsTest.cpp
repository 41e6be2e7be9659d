// The tool families whose dispatchers read a table of tool makers: every command of the family
// reaches, through the command road, a tool of its own number, and a number of no family is
// answered as not the family's.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/commun/Fonction.h"

#include "support/app/Harness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FamillesOutils, EachCommandOfAToolFamilyMakesItsToolActive) {
    Harness h;
    TKorDoc& d = h.newDocument();
    const std::set<FamilleCommande> familles = {FamilleCommande::kSegment, FamilleCommande::kCercle,
                                                FamilleCommande::kPoint, FamilleCommande::kCotation,
                                                FamilleCommande::kDeformation};
    size_t vues = 0;
    for (const FamilleCommandes* f : table_commandes::Familles()) {
        if (!familles.count(f->famille)) continue;
        ++vues;
        SCOPED_TRACE(f->nom);
        ASSERT_NE(f->document, nullptr);
        for (const Commande& c : f->commandes) {
            SCOPED_TRACE(c.numero);
            // The idle tool first, so that a command that made nothing leaves no tool of its
            // number active.
            ASSERT_EQ(d.DoMenuChoice(cmd::kOutilRepos), TKorDoc::kCmdFait);
            EXPECT_EQ(d.DoMenuChoice(int16_t(c.numero)), TKorDoc::kCmdFait);
            Fonction* outil = d.Outils().FonctionActive();
            ASSERT_NE(outil, nullptr);
            EXPECT_EQ(outil->GetNumero(), uint32_t(c.numero));
        }
        // A number of no family is not the family's: the road goes on looking.
        EXPECT_EQ(f->document(d, 1299), TKorDoc::kCmdPasAMoi);
        EXPECT_EQ(f->document(d, cmd::kMur), TKorDoc::kCmdPasAMoi);
    }
    EXPECT_EQ(vues, familles.size());
}

} // namespace
