/*
 * Drives modal dialogs from a test. A watcher posted to the user-interface thread polls every 10
 * ms for a visible active modal widget and hands it once to an answer. The answers type a file
 * name and press Return, or reject the dialog. For a name that already exists, a second watcher is
 * armed first to click Yes on the replace question.
 */
#include "support/dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "platform/platform.h"

void answerNextModal(std::function<void(QWidget* modal)> answer) {
    // The timer is created inside the posted function, so it lives on the user-interface thread
    // and its timeouts run there.
    platform::postToMainThread([answer = std::move(answer)] {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            // While no modal is shown the timer keeps firing, so the watcher waits as long as it
            // takes.
            if (!modal || !modal->isVisible()) return;
            // Stopping before the answer runs means the answer fires only once, even if it opens
            // another modal itself.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        });
        timer->start();
    });
}

void typeIntoFileDialogAndAccept(QWidget* modal, const std::string& name) {
    // The line edit is found by its object name; without it the dialog is left open as it is.
    auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
    if (!edit) return;
    edit->setText(QString::fromStdString(name));
    QTest::keyClick(edit, Qt::Key_Return);
}

void cancelDialog(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

void typeIntoFileDialogAndAcceptReplacing(QWidget* modal, const std::string& name) {
    // The question comes up inside the key press below; the watcher armed first answers it there.
    if (std::filesystem::exists(name))
        answerNextModal([](QWidget* question) {
            if (auto* box = qobject_cast<QMessageBox*>(question))
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
        });
    typeIntoFileDialogAndAccept(modal, name);
}
