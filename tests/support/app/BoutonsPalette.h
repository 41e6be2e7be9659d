#pragma once
// The picture buttons of the palettes as the tests reach them: found by the command they post,
// the palette of a family of tools opened as its button in the tool palette opens it, and a
// click on a button as the window system sends it.

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"
#include "platform/framework/TWindow.h"
#include "ui/controles/TPictButtons.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <vector>

namespace boutons_palette {

// The picture buttons of a view, depth first.
inline void Boutons(TView* view, std::vector<TPictButton*>& found) {
    if (auto* b = dynamic_cast<TPictButton*>(view)) found.push_back(b);
    for (const auto& sub : view->GetSubViews())
        Boutons(sub.get(), found);
}

// The button of a palette that posts the command; null when there is none.
inline TPictButton* Bouton(TWindow* palette, CommandNumber command) {
    std::vector<TPictButton*> found;
    if (palette) Boutons(palette, found);
    for (TPictButton* b : found)
        if (b->GetCommand() == command) return b;
    return nullptr;
}

// The palette of a family of tools, opened for the document: the document's tool palette holds
// one button for the family, and the family's palette holds its tools.
inline TWindow* PaletteFamille(TKorDoc& d, int16_t famille) {
    TWindow* outils = d.Fenetres().GetPal(d.IsLayout() ? 1017 : FenetresDocument::kPalOutils);
    std::vector<TPictButton*> boutons;
    if (outils) Boutons(outils, boutons);
    int n = 0;
    for (TPictButton* b : boutons)
        n += b->GetOptionPalette() == famille;
    EXPECT_EQ(n, 1) << "the family button of " << famille;
    return d.Fenetres().CreatePalWin(famille, nullptr, false);
}

// A click on the button's widget at its place on the screen (two clicks on two buttons are no
// double click).
inline void Presser(TPictButton* button) {
    const QPointF global = button->GetPeer()->mapToGlobal(QPointF(4, 4));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button->GetPeer(), &press);
    QCoreApplication::sendEvent(button->GetPeer(), &release);
}

} // namespace boutons_palette
