// The menu bar, the pasteboard and the auxiliary text views for the core.
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>

#include "shell/app_delegate.h"
#include "shell/menu_titles.h"
#include "shell/native_handles.h"

namespace {
// Same bare casts as in native_handles.h, for menus, which only this file hands out.
QMenu* fromNative(platform::NativeMenu* menu) {
    return reinterpret_cast<QMenu*>(menu);
}
platform::NativeMenu* toNative(QMenu* menu) {
    return reinterpret_cast<platform::NativeMenu*>(menu);
}
} // namespace

namespace platform {

// The pasteboard belongs to the user-interface thread: callers on other threads hand over.
void setClipboardText(const std::string& text) {
    // Capturing text by reference holds because runOnMainThread either runs the work here or waits
    // for it. When it skips the work, the pasteboard stays unchanged.
    runOnMainThread([&] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(QString::fromStdString(text));
        }
    });
}

void setClipboardImage(std::int64_t width, std::int64_t height, const std::uint32_t* pixels) {
    runOnMainThread([&] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return;
        // Wraps the caller's pixels without copying, one 32-bit pixel per four bytes: width 100
        // gives rows of 400 bytes. The copy() detaches the image from that buffer before the
        // clipboard keeps it.
        const QImage wrapped(reinterpret_cast<const uchar*>(pixels), int(width), int(height), int(width * 4),
                             QImage::Format_RGB32);
        clipboard->clear();
        clipboard->setImage(wrapped.copy());
    });
}

std::string textViewText(NativeTextView* textView) {
    return shell::fromNative(textView)->toPlainText().toStdString();
}

void setTextViewMonospaced(NativeTextView* textView, int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(pointSize);
    shell::fromNative(textView)->setFont(font);
}

// Compares unescaped titles, so "Copy & Paste" finds the menu shown as "Copy && Paste". It returns
// null without a delegate or a match.
NativeMenu* findMenu(const std::string& title) {
    if (!appDelegate()) return nullptr;
    for (QMenu* menu : appDelegate()->menus)
        if (shell::menuTitleOf(menu->title()) == title) return toNative(menu);
    return nullptr;
}

// Counts separators and submenu entries too, matching the positions used below.
std::int64_t menuItemCount(NativeMenu* menu) {
    return fromNative(menu)->actions().size();
}

// An empty string comes back both for a separator and for a position out of range.
std::string menuItemTitle(NativeMenu* menu, std::int64_t position) {
    const QList<QAction*> actions = fromNative(menu)->actions();
    if (position < 0 || position >= actions.size()) return {};
    return actions[position]->isSeparator() ? std::string() : shell::menuTitleOf(actions[position]->text());
}

// A position out of range does nothing.
void deleteMenuItem(NativeMenu* menu, std::int64_t position) {
    const QList<QAction*> actions = fromNative(menu)->actions();
    if (position < 0 || position >= actions.size()) return;
    fromNative(menu)->removeAction(actions[position]);
}

} // namespace platform
