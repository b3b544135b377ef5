#include "support/dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/platform.h"

void answerNextModal(std::function<void(QWidget* modal)> answer) {
    platform::postToMainThread([answer = std::move(answer)] {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            answer(modal);
        });
        timer->start();
    });
}

void typeIntoFileDialogAndAccept(QWidget* modal, const std::string& name) {
    auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
    if (!edit) return;
    edit->setText(QString::fromStdString(name));
    QTest::keyClick(edit, Qt::Key_Return);
}

void cancelDialog(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}
