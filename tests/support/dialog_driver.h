#pragma once
// Answers the next modal dialog on the user-interface thread as a user would.
#include <functional>
#include <string>

class QWidget;

// Arms a watcher on the user-interface thread: when a modal widget appears, answer(widget) runs there.
void answerNextModal(std::function<void(QWidget* modal)> answer);

// Typical answers for file dialogs.
void typeIntoFileDialogAndAccept(QWidget* modal, const std::string& name);
void cancelDialog(QWidget* modal);
// The same for a save over an existing file: the dialog's question whether to replace it is answered Yes.
void typeIntoFileDialogAndAcceptReplacing(QWidget* modal, const std::string& name);
