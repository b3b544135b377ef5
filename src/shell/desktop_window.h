#pragma once
// A top-level window of the application: a graphic window, an auxiliary text window, the
// preferences or the main window. It reports closing and resizing to the delegate.
#include <QMainWindow>

#include <optional>

#include "platform/platform.h"

class AppDelegate;

class DesktopWindow : public QMainWindow {
    Q_OBJECT
  public:
    DesktopWindow(AppDelegate& delegate, int windowNumber);
    int windowNumber() const { return windowNumber_; }
    // The frame the library gave, as long as the window keeps the geometry it was given for it.
    std::optional<platform::Frame> placedFrame(const QRect& geometry) const {
        return geometry == placedGeometry_ ? placedFrame_ : std::nullopt;
    }
    void setPlacedFrame(std::optional<platform::Frame> frame, const QRect& geometry) {
        placedFrame_ = frame;
        placedGeometry_ = geometry;
    }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    AppDelegate& delegate_;
    const int windowNumber_;
    std::optional<platform::Frame> placedFrame_;
    QRect placedGeometry_;
};
