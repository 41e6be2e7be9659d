#pragma once
// Typing into a palette's or a dialog's value field as a user does.

#include "support/app/Harness.h"

#include "ui/controles/BEditVal.h"

#include "platform/framework/TWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

// The field's line edit given the keyboard, its text selected, and the text typed key by key as
// the keyboard sends it; the field keeps the keyboard.
inline void TaperSeulement(BEditVal* champ, const QString& texte) {
    ASSERT_NE(champ, nullptr);
    auto* ligne = qobject_cast<QLineEdit*>(champ->GetPeer());
    if (!ligne) ligne = champ->GetPeer()->findChild<QLineEdit*>();
    ASSERT_NE(ligne, nullptr);
    ligne->window()->activateWindow();
    QCoreApplication::processEvents();
    ligne->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ligne->selectAll();
    QWidget* cible = QApplication::focusWidget();
    ASSERT_EQ(cible, ligne);
    for (QChar c : texte) {
        QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(cible, &touche);
    }
}

// A text typed into a palette's field, key by key as the keyboard sends it, then Return.
inline void TaperDansLeChamp(Harness& h, BEditVal* champ, const QString& texte) {
    auto* ligne = qobject_cast<QLineEdit*>(champ->GetPeer());
    if (!ligne) ligne = champ->GetPeer()->findChild<QLineEdit*>();
    ASSERT_NE(ligne, nullptr);
    ligne->window()->activateWindow();
    QCoreApplication::processEvents();
    ligne->setFocus(Qt::MouseFocusReason);
    h.drain();
    ligne->selectAll();
    QWidget* cible = QApplication::focusWidget();
    ASSERT_EQ(cible, ligne);
    for (QChar c : texte) {
        QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(cible, &touche);
    }
    QKeyEvent retour(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(cible, &retour);
    h.drain();
}

// The field of a dialog that is up, by its identifier.
inline BEditVal* ChampDe(TWindow& w, const char (&id)[5]) {
    return dynamic_cast<BEditVal*>(w.FindSubView(framework::FourChar(id)));
}

// A text typed into a field of a dialog that is up; the field keeps the keyboard, as when the
// user then clicks OK.
inline void Taper(TWindow& w, const char (&id)[5], const QString& texte) {
    TaperSeulement(ChampDe(w, id), texte);
}

// A text typed into a field of a dialog that is up, then Tab: the keyboard goes to the next
// field, and the field stores what it holds (a refused text shows its message then).
inline void TaperPuisTab(TWindow& w, const char (&id)[5], const QString& texte) {
    TaperSeulement(ChampDe(w, id), texte);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &tab);
    QCoreApplication::processEvents();
}
