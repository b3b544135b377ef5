/*
 * Each toNative and fromNative pair is a bare reinterpret_cast, so the core handles only opaque
 * types and never Qt ones. A null pointer maps to a null handle and back.
 */
#pragma once
// The core holds our Qt objects as opaque pointers; these convert back and forth.
#include <QPlainTextEdit>

#include "platform/platform.h"
#include "shell/desktop_window.h"
#include "shell/graphic_view.h"

namespace shell {
inline platform::NativeWindow* toNative(DesktopWindow* window) {
    return reinterpret_cast<platform::NativeWindow*>(window);
}
inline platform::NativeView* toNative(GraphicView* view) {
    return reinterpret_cast<platform::NativeView*>(view);
}
inline platform::NativeTextView* toNative(QPlainTextEdit* text) {
    return reinterpret_cast<platform::NativeTextView*>(text);
}
// Valid only for a handle that toNative made from a DesktopWindow, because the cast checks
// nothing.
inline DesktopWindow* fromNative(platform::NativeWindow* window) {
    return reinterpret_cast<DesktopWindow*>(window);
}
inline GraphicView* fromNative(platform::NativeView* view) {
    return reinterpret_cast<GraphicView*>(view);
}
inline QPlainTextEdit* fromNative(platform::NativeTextView* text) {
    return reinterpret_cast<QPlainTextEdit*>(text);
}
} // namespace shell
