#include "shell/graphic_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>

#include "events/input_events.h"
#include "events/input_state.h"
#include "shell/display_scale.h"
#include "shell/key_translation.h"
#include "tools/log.h"
#include "window/render.h"
#include "window/window_table.h"

GraphicView::GraphicView(int windowNumber, QWidget* parent)
    : QWidget(parent), windowNumber_(windowNumber), number_(static_cast<std::uint8_t>(windowNumber)) {
    char name[8];
    std::snprintf(name, sizeof name, "View%02d", windowNumber);
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphicView::paintEvent(QPaintEvent* event) {
    if (!MemoryInitialized) {
        QWidget::paintEvent(event);
        return;
    }
    t_Window& entry = WindowTable[number_];
    // Every view clears its window's VerticalBlank while it builds and hands over the picture.
    entry.VerticalBlank = false;
    if (std::shared_ptr<const WindowImage> image = t_WindowImage(number_)) shownImage_ = std::move(image);
    if (shownImage_) {
        const QImage picture(reinterpret_cast<const uchar*>(shownImage_->pixels.data()),
                             int(shownImage_->width), int(shownImage_->height), int(shownImage_->width * 4),
                             QImage::Format_RGB32);
        QPainter painter(this);
        // Under a display scale the picture is resampled smoothly, not by dropping pixels.
        if (shell::displayScale() != 1) painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The quick path paints the whole picture at once; the drawing path only what needs repainting.
        const bool whole =
            (entry.Initialized && entry.QuickUpdate) || QRegion(rect()).subtracted(event->region()).isEmpty();
        if (!whole) painter.setClipRegion(event->region());
        painter.drawImage(rect(), picture);
        paintedSize_ = whole ? size() : QSize();
    }
    entry.VerticalBlank = true;
}

void GraphicView::refresh() {
    if (shownImage_ && size() == paintedSize_ && t_WindowImageIsCurrent(number_, shownImage_.get())) return;
    update();
}

void GraphicView::viewMouseDown(QMouseEvent* event, bool right) {
    if (MemoryInitialized) {
        const t_Window& entry = WindowTable[number_];
        if (!entry.Initialized) {
            logLine("viewMouseDown",
                    "Graphic window (" + std::to_string(windowNumber_) + ") not initialized.");
        } else if (!entry.IgnoreEvents) {
            // Window coordinates: the content area below the menu bar, y counted up from its bottom,
            // in points.
            const QWidget* content = parentWidget();
            const QPointF inContent =
                (QPointF(mapTo(content, QPoint(0, 0))) + event->position()) / shell::displayScale();
            MousePress press;
            press.buttons =
                (event->buttons() & Qt::LeftButton ? 1 : 0) | (event->buttons() & Qt::RightButton ? 2 : 0);
            press.modifiers = modifierFlagsOf(event->modifiers(), 0, false);
            t_MouseEventHandler(number_, press, inContent.x(),
                                content->height() / shell::displayScale() - inContent.y());
        }
    }
    LeftButtonDown = !right;
    RightButtonDown = right;
}

void GraphicView::viewKeyDown(QKeyEvent* event) {
    if (MemoryInitialized) {
        const t_Window& entry = WindowTable[number_];
        if (!entry.Initialized)
            logLine("viewKeyDown", "Graphic window (" + std::to_string(windowNumber_) + ") not initialized.");
        else if (const std::optional<KeyPress> press = translateKeyEvent(*event);
                 press && !entry.IgnoreEvents)
            t_KeyEventHandler(number_, *press);
    }
    KeyIsDown = true;
}

void GraphicView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        viewMouseDown(event, false);
    else if (event->button() == Qt::RightButton)
        viewMouseDown(event, true);
}

void GraphicView::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    LeftButtonDown = false;
    RightButtonDown = false;
}

void GraphicView::keyPressEvent(QKeyEvent* event) {
    setModifierFlags(modifierFlagsOf(event->modifiers(), event->nativeModifiers(), false));
    viewKeyDown(event);
}

void GraphicView::keyReleaseEvent(QKeyEvent* event) {
    QWidget::keyReleaseEvent(event);
    KeyIsDown = false;
}

bool GraphicView::event(QEvent* event) {
    // Shown again or resized, the view must draw again before a refresh may be skipped.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize)
        paintedSize_ = QSize();
    // Control with a letter or one of @ [ \ ] ^ _ is a control code for the program, not a
    // shortcut; the menus use Control with Shift.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const int code = key->key();
        const bool letter = code >= Qt::Key_A && code <= Qt::Key_Z;
        const bool sign = code == Qt::Key_At || code == Qt::Key_BracketLeft || code == Qt::Key_Backslash ||
                          code == Qt::Key_BracketRight || code == Qt::Key_AsciiCircum ||
                          code == Qt::Key_Underscore;
        // The signs may need Shift to be typed at all.
        if ((letter && modifiers == Qt::ControlModifier) ||
            (sign && (modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (auto* key = dynamic_cast<QKeyEvent*>(event)) {
            const int code = key->key();
            const bool modifierKey = code == Qt::Key_Shift || code == Qt::Key_Control ||
                                     code == Qt::Key_Alt || code == Qt::Key_Meta ||
                                     code == Qt::Key_CapsLock || code == Qt::Key_AltGr ||
                                     code == Qt::Key_NumLock;
            if (modifierKey) {
                setModifierFlags(modifierFlagsOf(key->modifiers(), key->nativeModifiers(), false));
                return true; // modifier changes, Num Lock's switch of the keypad too, only update the flags
            }
        }
    }
    return QWidget::event(event);
}

std::uint64_t modifierFlagsOf(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers, bool keypad) {
    std::uint64_t flags = 0;
    if (nativeModifiers & 0x2) flags |= ModifierCapsLock; // X11 Lock mask
    if (modifiers & Qt::ShiftModifier) flags |= ModifierShift;
    if (modifiers & Qt::ControlModifier) flags |= ModifierControl;
    if (modifiers & Qt::AltModifier) flags |= ModifierOption;
    if (modifiers & Qt::MetaModifier) flags |= ModifierCommand;
    if (keypad || (modifiers & Qt::KeypadModifier)) flags |= ModifierKeypad;
    return flags;
}
