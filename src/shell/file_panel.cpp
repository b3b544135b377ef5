// The open and save panels: Qt's own file dialog, run modally on the user-interface thread.
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPixmapCache>
#include <QUrl>

#include "platform/platform.h"

namespace {

QStringList nameFilters(const platform::FilePanelRequest& request) {
    QStringList filters;
    if (request.types.empty()) return {QStringLiteral("Alle Dateien (*)")};
    QStringList patterns;
    for (const std::string& type : request.types) patterns << "*." + QString::fromStdString(type);
    filters << patterns.join(' ');
    if (request.otherTypesAllowed) filters << QStringLiteral("Alle Dateien (*)");
    return filters;
}

void addMessageLine(QFileDialog& dialog, const std::string& message) {
    if (message.empty()) return;
    auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
    auto* label = new QLabel(QString::fromStdString(message), &dialog);
    label->setObjectName("messageLabel");
    label->setWordWrap(true);
    if (layout)
        layout->addWidget(label, layout->rowCount(), 0, 1, layout->columnCount());
    else
        label->hide();
}

std::string chooseInDialog(const platform::FilePanelRequest& request) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(request.prompt));
    dialog.setNameFilters(nameFilters(request));
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Sichern unter:"));
        if (!request.types.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.types.front()));
        dialog.selectFile(QString::fromStdString(request.defaultName));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (request.chooseDirectories && !request.chooseFiles) {
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
        } else {
            dialog.setFileMode(request.chooseDirectories ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        }
    }
    addMessageLine(dialog, request.message);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QList<QUrl> urls = dialog.selectedUrls();
    if (urls.isEmpty()) return {};
    // The local file name as the file system has it: a decomposed name stays decomposed.
    return QFile::encodeName(urls.first().toLocalFile()).toStdString();
}

} // namespace

namespace platform {

std::string runFilePanel(const FilePanelRequest& request) {
    const std::string chosen = chooseInDialog(request);
    // The style caches the pixmaps of a dialog's icons under keys of those icons, which die with the
    // dialog: left there, every dialog would add its own until the cache's 10 MiB are full.
    QPixmapCache::clear();
    return chosen;
}

} // namespace platform
