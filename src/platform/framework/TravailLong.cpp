#include "platform/framework/TravailLong.h"

#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"
#include "platform/framework/TEventLoop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace framework {
namespace {

namespace ev = platform::events;

// The keys the stop polls read.
int CodeArret(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return ev::kKeyEscape;
    case Qt::Key_Left:
        return ev::kKeyLeftArrow;
    case Qt::Key_Right:
        return ev::kKeyRightArrow;
    case Qt::Key_Down:
        return ev::kKeyDownArrow;
    case Qt::Key_Up:
        return ev::kKeyUpArrow;
    default:
        return -1;
    }
}

bool EstSaisie(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

class TravailLong : public QObject, public ev::LongWorkToolkit {
public:
    ~TravailLong() override { delete fFenetre.data(); }
    void Begin() override {
        fMontree = false;
        if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
    }

    void End() override {
        if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
        if (fFenetre) fFenetre->hide();
        fMontree = false;
        // The windows resized meanwhile are told now.
        std::vector<QPointer<QWidget>> retailles;
        retailles.swap(fRetailles);
        for (const QPointer<QWidget>& w : retailles) {
            if (!w) continue;
            QResizeEvent e(w->size(), w->size());
            QCoreApplication::sendEvent(w, &e);
        }
        // The paints during the work showed the drawings as they were: each window draws anew.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != fFenetre.data()) w->update();
    }

    void Turn() override {
        if (!QCoreApplication::instance()) return;
        TEventLoop::NestedLoopScope imbrique(gDispatcher);
        if (!fMontree && uint32_t(ev::Ticks() - ev::LongWorkStartTicks()) >= kDelaiFenetreTravail)
            Montrer();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    bool Montree() const { return fMontree && fFenetre && fFenetre->isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        QWidget* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        // A dialog the work itself poses (an alert while a file is read) gets its input as usual
        // (its Escape answers the dialog and does not stop the work).
        if (QWidget* modal = QApplication::activeModalWidget())
            if (widget && widget->window() == modal) return false;
        const bool dansFenetre = widget && fFenetre && widget->window() == fFenetre.data();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int code = CodeArret(key->key());
            if (code >= 0 && !key->isAutoRepeat()) {
                ev::SetKeyDown(code, type == QEvent::KeyPress);
                if (type == QEvent::KeyPress) ev::LatchKeyPress(code);
            }
            return !dansFenetre;
        }
        if (dansFenetre) return false;
        if (EstSaisie(type)) return true;
        if (type == QEvent::Close && widget && widget->isWindow()) {
            event->ignore();
            return true;
        }
        if (type == QEvent::Resize && widget) {
            bool deja = false;
            for (const QPointer<QWidget>& w : fRetailles)
                deja = deja || w.data() == widget;
            if (!deja) fRetailles.emplace_back(widget);
            return true;
        }
        return false;
    }

private:
    void Montrer() {
        fMontree = true;
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (!fFenetre) {
            fFenetre = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
            fFenetre->setObjectName("KorTravailLong");
            fFenetre->setWindowTitle(QApplication::applicationName());
            auto* layout = new QVBoxLayout(fFenetre);
            auto* texte = new QLabel(QString::fromUtf8("Working\u2026 Escape or Cancel stops."));
            auto* barre = new QProgressBar;
            barre->setRange(0, 0); // busy: the work's length is not known
            auto* annuler = new QPushButton(QStringLiteral("Cancel"));
            annuler->setObjectName("KorTravailLongAnnuler");
            QObject::connect(annuler, &QPushButton::clicked, [] { ev::CancelLongWork(); });
            layout->addWidget(texte);
            layout->addWidget(barre);
            layout->addWidget(annuler);
        }
        fFenetre->adjustSize();
        if (QWidget* devant = QApplication::activeWindow()) {
            const QRect cadre = devant->frameGeometry();
            fFenetre->move(cadre.center() - fFenetre->rect().center());
        }
        fFenetre->show();
        fFenetre->raise();
    }

    QPointer<QWidget> fFenetre;
    bool fMontree = false;
    std::vector<QPointer<QWidget>> fRetailles;
};

std::unique_ptr<TravailLong> gTravail;

} // namespace

void InstallLongWork(bool on) {
    if (on) {
        if (!gTravail) gTravail = std::make_unique<TravailLong>();
        ev::InstallLongWorkToolkit(gTravail.get());
        return;
    }
    ev::InstallLongWorkToolkit(nullptr);
    gTravail.reset();
}

bool IsLongWorkWindowShown() {
    return gTravail && gTravail->Montree();
}

} // namespace framework
