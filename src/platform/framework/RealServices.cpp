// The real backends of the services the application waits on: alerts as message boxes, sounds
// through Qt Multimedia (the system beep when it is missing or no audio device answers), and the
// toolkit's file dialogs. Each dialog runs as a nested loop of the dispatcher, so that commands
// posted meanwhile wait for it to end.

#include "platform/files/Chooser.h"
#include "platform/files/FileTypes.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/resources/Resources.h"
#include "platform/system/Alerts.h"
#include "platform/system/Sound.h"
#include "platform/text/MacRoman.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#ifdef KOR_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

#include <map>
#include <memory>
#include <string>

namespace platform {
namespace {

QString FromMac(const std::string& macRoman) {
    return QString::fromStdString(text::MacRomanToUtf8(macRoman));
}

class QtAlerts : public system::Alerts {
public:
    int16_t Show(int16_t id, const system::AlertTexts& texts) override {
        auto t = system::LoadAlertTemplate(id);
        if (!t) { // a missing template must not hide the message
            t = system::AlertTemplate{system::AlertTemplate::kCaution, "^0", {"OK"}};
        }
        QMessageBox box;
        box.setIcon(t->kind == system::AlertTemplate::kStop      ? QMessageBox::Critical
                    : t->kind == system::AlertTemplate::kCaution ? QMessageBox::Warning
                                                                 : QMessageBox::Information);
        box.setWindowTitle(QApplication::applicationName());
        box.setText(QString::fromStdString(system::SubstituteAlertText(t->text, texts)));
        std::vector<QAbstractButton*> buttons;
        // The Cancel button answers Escape, the window manager's close and a dismissal of the
        // program's (a close request of the system cancels the question as it cancels dialogs).
        int16_t cancel = 0;
        for (size_t i = 0; i < t->buttons.size(); ++i) {
            QPushButton* b =
                box.addButton(QString::fromStdString(t->buttons[i]),
                              i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
            if (i == 0) box.setDefaultButton(b);
            if (t->buttons[i] == "Cancel" && cancel == 0) {
                box.setEscapeButton(b);
                cancel = int16_t(i + 1);
            }
            buttons.push_back(b);
        }
        // The alert belongs to the front window (a document's, or a dialog over it): it opens
        // centred over that window and stays above it. With no window open it opens in the
        // screen's middle.
        if (TWindow* front = TWindow::FrontWindow())
            if (QWidget* top = front->TopLevel(); top && top->isVisible() && top->windowHandle()) {
                box.winId();
                if (QWindow* handle = box.windowHandle())
                    handle->setTransientParent(top->windowHandle());
            }
        {
            TEventLoop::NestedLoopScope nested(gDispatcher);
            box.exec();
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i]) return int16_t(i + 1);
        // Closed without a button: Cancel, else the default button.
        return cancel != 0 ? cancel : 1;
    }
};

class QtSound : public system::Sound {
public:
    void Play(uint32_t kind) override {
        const int16_t id = system::SoundIdForKind(kind);
        if (id == system::kSoundIdBeep || !PlayResource(id)) QApplication::beep();
    }

private:
    bool PlayResource(int16_t id) {
#ifdef KOR_HAVE_MULTIMEDIA
        if (QMediaDevices::defaultAudioOutput().isNull()) return false;
        auto it = fEffects.find(id);
        if (it == fEffects.end()) {
            auto bytes = resources::File("sounds/" + std::to_string(id) + ".wav");
            if (!bytes || !fFolder.isValid()) return false;
            const QString path = fFolder.filePath(QString::number(id) + ".wav");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(bytes->data(), qint64(bytes->size())) != qint64(bytes->size()))
                return false;
            file.close();
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
            it = fEffects.emplace(id, std::move(effect)).first;
        }
        if (it->second->status() == QSoundEffect::Error) return false;
        it->second->play();
        return true;
#else
        (void)id;
        return false;
#endif
    }

#ifdef KOR_HAVE_MULTIMEDIA
    QTemporaryDir fFolder;
    std::map<int16_t, std::unique_ptr<QSoundEffect>> fEffects;
#endif
};

// The window a chooser belongs to: the program's window that is active when it opens. The window
// manager keeps the chooser above it and gives the activation back to it when the chooser
// closes; a chooser of no window gave it to the document window, and a settings window that
// asked for a file fell behind it.
QWidget* FenetreDuChoix() {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

class QtChooser : public files::Chooser {
protected:
    files::ChooserAnswer DoOpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                                   const std::filesystem::path& folder) override {
        QString path;
        {
            TEventLoop::NestedLoopScope nested(gDispatcher);
            QFileDialog dialog(FenetreDuChoix(), FromMac(prompt), Native(folder), Filter(types));
            dialog.setFileMode(QFileDialog::ExistingFile);
            // The file selected is announced while the user decides, so that what its opening
            // needs is prepared meanwhile.
            QObject::connect(&dialog, &QFileDialog::currentChanged, [](const QString& courant) {
                if (QFileInfo(courant).isFile())
                    files::HintOpen(std::filesystem::path(courant.toStdString()));
            });
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = dialog.selectedFiles().constFirst();
        }
        return Answer(path);
    }
    files::ChooserAnswer DoSaveAs(const std::string& prompt, const std::string& proposedName,
                                  const std::filesystem::path& folder) override {
        QString path;
        {
            TEventLoop::NestedLoopScope nested(gDispatcher);
            // The proposed name's suffix filters the folder's files, and a name typed without
            // a suffix gets it: a document saved as "house" is written "house.kor", which the
            // Open dialog's filter then shows.
            const QString nom = FromMac(proposedName);
            const qsizetype point = nom.lastIndexOf('.');
            const QString filtre = point > 0 ? "(*" + nom.mid(point) + ")" : QString();
            // The name proposed in the folder the dialog starts in.
            const QString depart =
                nom.isEmpty() ? Native(folder) : Native(folder / nom.toStdString());
            QFileDialog dialog(FenetreDuChoix(), FromMac(prompt), depart, filtre);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            if (point > 0) dialog.setDefaultSuffix(nom.mid(point + 1));
            if (!nom.isEmpty()) dialog.selectFile(depart);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = dialog.selectedFiles().constFirst();
        }
        return Answer(path);
    }
    files::ChooserAnswer DoChooseFolder(const std::string& prompt,
                                        const std::filesystem::path& folder) override {
        QString path;
        {
            TEventLoop::NestedLoopScope nested(gDispatcher);
            path = QFileDialog::getExistingDirectory(FenetreDuChoix(), FromMac(prompt),
                                                    Native(folder));
        }
        return Answer(path);
    }

private:
    static QString Native(const std::filesystem::path& path) {
        return QString::fromStdString(path.string());
    }
    static files::ChooserAnswer Answer(const QString& path) {
        if (path.isEmpty()) return {};
        return {0, std::filesystem::absolute(std::filesystem::path(path.toStdString()))};
    }
    // The suffixes of the types; every file when a type matches any name.
    static QString Filter(const std::vector<int32_t>& types) {
        QStringList patterns;
        for (int32_t type : types) {
            auto suffixes = files::SuffixesOfType(type);
            if (suffixes.empty()) return QString();
            for (const auto& s : suffixes) {
                QString p = "*" + QString::fromStdString(s);
                if (!patterns.contains(p)) patterns << p;
            }
        }
        return patterns.isEmpty() ? QString() : "(" + patterns.join(' ') + ")";
    }
};

std::unique_ptr<QtAlerts> gAlerts;
std::unique_ptr<QtSound> gSound;
std::unique_ptr<QtChooser> gChooser;

} // namespace

void InstallQtServices(bool on) {
    if (on) {
        if (!gAlerts) gAlerts = std::make_unique<QtAlerts>();
        if (!gSound) gSound = std::make_unique<QtSound>();
        if (!gChooser) gChooser = std::make_unique<QtChooser>();
        system::InstallAlerts(gAlerts.get());
        system::InstallSound(gSound.get());
        files::InstallChooser(gChooser.get());
        return;
    }
    if (system::InstalledAlerts() == gAlerts.get()) system::InstallAlerts(nullptr);
    if (system::InstalledSound() == gSound.get()) system::InstallSound(nullptr);
    if (files::InstalledChooser() == gChooser.get()) files::InstallChooser(nullptr);
    gAlerts.reset();
    gSound.reset();
    gChooser.reset();
}

} // namespace platform
