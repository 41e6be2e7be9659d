#pragma once
// Typing into a palette's value field as a user does.

#include "support/app/Harness.h"

#include "ui/BEditVal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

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
