// Writes the shortcut sheet, the PDF the program shows as its resource "Raccourci": the single
// keys of the key table typed in a drawing view and what each one does (alone, with Option, with
// Option and Shift), then the key equivalents of the command table, each command by the name the
// menus give it. Run at build time:
//     feuille_raccourcis <output.pdf>
// The file is written to a temporary name beside the output and renamed over it once complete.

#include "app/ClavierDocument.h"
#include "app/KeyTable.h"
#include "app/TableCommandes.h"

#include "platform/text/MacRoman.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Voie = ActionTouche::Voie;

// The name of a key as its cap shows it.
std::string NomTouche(uint8_t c) {
    // The codes below 32 are control characters and have no glyph to print, hence the spelled
    // names. Any other byte is read as Mac Roman and converted, since the sheet's strings are
    // UTF-8.
    switch (c) {
    case 8:
        return "Backspace";
    case 127:
        return "Delete";
    case 27:
        return "Esc";
    case 28:
        return "Left arrow";
    case 29:
        return "Right arrow";
    case 30:
        return "Up arrow";
    case 31:
        return "Down arrow";
    case ' ':
        return "Space";
    // The characters Option-f and Option-Shift-f type, as the keyboard gives them here.
    case 0xC4:
        return "Alt+F";
    case 0xE1:
        return "Alt+Shift+F";
    default:
        return platform::text::MacRomanToUtf8(std::string(1, char(c)));
    }
}

// The command's name in the command table (as the menus show it, without a trailing "...").
std::string NomCommande(int command) {
    // "Open..." becomes "Open", while a name that is only "..." is kept whole. A command without a
    // name is shown by its number, as "Command 123", so its row is never blank.
    std::string text = table_commandes::Nom(command);
    if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0)
        text.resize(text.size() - 3);
    return text.empty() ? "Command " + std::to_string(command) : text;
}

// Turns a key's action into the text of its row. The route (voie) decides how commande is read: as
// an environment number for kEnvironnement, as a command number in the default case.
std::string Description(const ActionTouche& a) {
    switch (a.voie) {
    case Voie::kAucune:
        return {};
    case Voie::kDernierClic:
        return "The point under the cursor becomes the last click";
    case Voie::kParam1:
        return "The tool's first choice, next value";
    case Voie::kParam2:
        return "The tool's second choice, next value";
    case Voie::kEnvironnement: {
        std::string texte = "Work environment " + std::to_string(a.commande);
        // A zero answer means that no zoom stands in for the environment, and the text ends at its
        // number.
        if (const int16_t zoom = ZoomSansEnvironnement(a.commande))
            texte += "; without it, " + NomCommande(zoom);
        return texte;
    }
    case Voie::kEscape:
        return "Restart the tool (twice: the selection tool)";
    default:
        return NomCommande(a.commande);
    }
}

// One row of the sheet. A title row uses touche alone and leaves action empty; the default of
// titre lets a plain row be built from two strings.
struct Ligne {
    std::string touche;
    std::string action;
    bool titre = false;
};

// Builds the rows in printing order, without drawing anything. The key table is filled first and
// cleared once read; the rows own copies of their texts, so they stay valid after ClearKeyTable.
std::vector<Ligne> Contenu() {
    std::vector<Ligne> lignes;
    lignes.push_back({"Keys in a drawing view", "", true});
    FillKeyTable();
    std::vector<uint8_t> vues;
    for (int i = 0; i < kKeyTableSize; ++i) {
        const KeyString* key = KeyTableEntry(i);
        // Only entries of a single character are shown; longer sequences and null entries are
        // passed over.
        if (!key || key->length != 1) continue;
        const uint8_t c = key->chars[0];
        // A character found at several places of the table gives its rows once, at its first
        // place. It is noted in vues even when it turns out to have no action.
        bool deja = false;
        for (uint8_t v : vues)
            deja = deja || v == c;
        if (deja) continue;
        vues.push_back(c);
        const ActionTouche seule = ActionDeTouche(c, false, false, false, false);
        if (seule.voie == Voie::kAucune) continue;
        lignes.push_back({NomTouche(c), Description(seule)});
        // The modified forms get a row only when they change something. Option is compared with
        // the bare key, Option and Shift with Option alone: actions A, B, A give three rows, A, A,
        // B give two, and A, A, A give one.
        const ActionTouche option = ActionDeTouche(c, true, false, false, false);
        if (!(option == seule)) lignes.push_back({"Alt+" + NomTouche(c), Description(option)});
        const ActionTouche optionShift = ActionDeTouche(c, true, true, false, false);
        if (!(optionShift == option))
            lignes.push_back({"Alt+Shift+" + NomTouche(c), Description(optionShift)});
    }
    ClearKeyTable();
    lignes.push_back({"Menu keys", "", true});
    for (const FamilleCommandes* famille : table_commandes::Familles())
        for (const Commande& c : famille->commandes) {
            // A null or empty list of keys gives no row. Each comma then becomes " or ", as in
            // "Ctrl+Shift+Z or Ctrl+Alt+Z"; the inserted text has no comma, so the search can go
            // on from the same position without looping.
            std::string touches = c.touches ? c.touches : "";
            if (touches.empty()) continue;
            // "Ctrl+Shift+Z,Ctrl+Alt+Z": each key equivalent.
            for (size_t at = 0; (at = touches.find(',', at)) != std::string::npos;)
                touches.replace(at, 1, " or ");
            lignes.push_back({touches, NomCommande(c.numero)});
        }
    return lignes;
}

} // namespace

// Answers 0 when the sheet is written, 1 when the output can't be opened or completed, 2 on a
// wrong number of arguments, so that a build step can stop on failure.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: feuille_raccourcis <output.pdf>\n");
        return 2;
    }
    // Must exist before the first QFont: Qt's font handling needs the application object.
    QGuiApplication application(argc, argv);
    const std::vector<Ligne> lignes = Contenu();

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    {
        // This block ends the painter and then the writer, in reverse order of declaration, before
        // the file is committed. Without it the end of the PDF would not yet be written when the
        // file takes its final name.
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // At 72 dots per inch one drawing unit is one point, so the pixel sizes and row heights
        // below are points on paper. Set before the painter is made, as the page rectangle is
        // measured in these units.
        pdf.setResolution(72);
        pdf.setTitle(QStringLiteral("Keyboard shortcuts"));
        pdf.setCreator(QStringLiteral("Kor"));
        QPainter painter(&pdf);
        const QRect page = painter.viewport();
        QFont texte(QStringLiteral("DejaVu Sans"));
        texte.setPixelSize(10);
        QFont gras = texte;
        gras.setBold(true);
        QFont grand = gras;
        grand.setPixelSize(16);
        const int hauteur = 15;
        const int colonne = 150;
        int y = 0;
        // Draws the page title at y and moves y below it: 24 units of title and 10 of space. It
        // captures y by reference, so y must be back at 0 before it is called on a new page.
        const auto titrePage = [&] {
            painter.setFont(grand);
            painter.drawText(QRect(0, y, page.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Keyboard shortcuts"));
            y += 34;
        };
        titrePage();
        bool pair = false;
        for (const Ligne& l : lignes) {
            // A section title asks for room for three rows, 45 units. It uses 7 + 15 + 2 = 24
            // itself, which leaves space for the first row of 15 and keeps a title from standing
            // alone at the foot of a page.
            if (y + hauteur * (l.titre ? 3 : 1) > page.height()) {
                pdf.newPage();
                y = 0;
                titrePage();
            }
            if (l.titre) {
                y += hauteur / 2;
                painter.setFont(gras);
                painter.drawText(QRect(0, y, page.width(), hauteur),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 QString::fromStdString(l.touche));
                y += hauteur + 2;
                // The shading starts again, so the first row under each title is white.
                pair = false;
                continue;
            }
            // The band is painted before the texts, which it would otherwise cover.
            if (pair)
                painter.fillRect(QRect(0, y, page.width(), hauteur), QColor(0xEF, 0xEF, 0xFF));
            pair = !pair;
            painter.setFont(gras);
            // The key's text runs from 4 to 146, four units short of the action column at 150.
            painter.drawText(QRect(4, y, colonne - 8, hauteur), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(l.touche));
            painter.setFont(texte);
            painter.drawText(QRect(colonne, y, page.width() - colonne, hauteur),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(l.action));
            y += hauteur;
        }
    }
    // Only here does the output take its name. After a write error commit fails and a sheet
    // already there is left untouched.
    if (!file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
