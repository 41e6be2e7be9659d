#include "platform/framework/TravailLong.h"

#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"
#include "platform/framework/TEventLoop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>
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

// The top-level widget an event goes to: the widget's window, or the widget of the window the
// toolkit hands a window system's event to first (the mouse, the keys and the close requests
// reach a window before its widgets). Null for anything else.
QWidget* FenetreDe(QObject* watched) {
    if (watched->isWidgetType()) return static_cast<QWidget*>(watched)->window();
    if (!watched->isWindowType() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == watched) return w;
    return nullptr;
}

// Input held back during the work and handed on since, not delivered yet; what was handed on
// before the long work's side was last removed is dropped (its windows are gone).
int gRendusEnAttente = 0;
uint32_t gGeneration = 0;

// Hands an event held back during the work to its receiver once the loop gets to it (never from
// inside the work's end, which may lie deep in a command).
void Rendre(QPointer<QObject> cible, std::shared_ptr<QEvent> event) {
    ++gRendusEnAttente;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [cible = std::move(cible), event = std::move(event), generation = gGeneration] {
            if (generation != gGeneration) return;
            --gRendusEnAttente;
            if (cible) QCoreApplication::sendEvent(cible.data(), event.get());
        },
        Qt::QueuedConnection);
}

class TravailLong : public QObject, public ev::LongWorkToolkit {
public:
    ~TravailLong() override { delete fFenetre.data(); }
    void Begin() override {
        fMontree = false;
        fBoutonsAvales = Qt::NoButton;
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
        // The releases and close requests held back go on to their windows, in their order.
        std::vector<Retenu> retenus;
        retenus.swap(fRetenus);
        for (Retenu& r : retenus)
            Rendre(std::move(r.cible), std::move(r.event));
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
        const bool touche = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        if (!touche && !EstSaisie(type) && type != QEvent::Close && type != QEvent::Resize)
            return false;
        QWidget* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        QWidget* fenetre = FenetreDe(watched);
        // A dialog the work itself poses (an alert while a file is read) gets its input as usual
        // (its Escape answers the dialog and does not stop the work).
        if (QWidget* modal = QApplication::activeModalWidget())
            if (fenetre == modal) return false;
        const bool dansFenetre = fenetre && fFenetre && fenetre == fFenetre.data();
        if (touche) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int code = CodeArret(key->key());
            if (code >= 0 && !key->isAutoRepeat()) {
                ev::SetKeyDown(code, type == QEvent::KeyPress);
                if (type == QEvent::KeyPress) ev::LatchKeyPress(code);
            }
            return !dansFenetre;
        }
        if (dansFenetre) return false;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            fBoutonsAvales.setFlag(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        // The end of a press made before the work (a button held, a drag under way) is not lost:
        // it reaches its window once the work is over, so that nothing stays pressed. The end of
        // a press the work swallowed goes with it.
        if (type == QEvent::MouseButtonRelease) {
            const Qt::MouseButton bouton = static_cast<QMouseEvent*>(event)->button();
            if (fBoutonsAvales.testFlag(bouton))
                fBoutonsAvales.setFlag(bouton, false);
            else
                fRetenus.push_back(
                    {QPointer<QObject>(watched), std::shared_ptr<QEvent>(event->clone())});
            return true;
        }
        if (EstSaisie(type)) return true;
        // A window asked to close (its close box, Alt+F4) is asked again once the work is over.
        if (type == QEvent::Close) {
            if (!widget || !widget->isWindow()) return false;
            event->ignore();
            bool deja = false;
            for (const Retenu& r : fRetenus)
                deja = deja || (r.cible.data() == widget && r.event->type() == QEvent::Close);
            if (!deja)
                fRetenus.push_back({QPointer<QObject>(widget), std::make_shared<QCloseEvent>()});
            return true;
        }
        if (widget) {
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

    // An event held back for a window until the work is over.
    struct Retenu {
        QPointer<QObject> cible;
        std::shared_ptr<QEvent> event;
    };

    QPointer<QWidget> fFenetre;
    bool fMontree = false;
    std::vector<QPointer<QWidget>> fRetailles;
    std::vector<Retenu> fRetenus;
    // The buttons pressed during the work, whose presses were swallowed.
    Qt::MouseButtons fBoutonsAvales = Qt::NoButton;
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
    ++gGeneration;
    gRendusEnAttente = 0;
}

bool IsLongWorkWindowShown() {
    return gTravail && gTravail->Montree();
}

bool IsLongWorkInputPending() {
    return gRendusEnAttente > 0;
}

} // namespace framework
