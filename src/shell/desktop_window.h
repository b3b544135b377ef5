#pragma once
// A top-level window of the application: a graphic window, an auxiliary text window, the
// preferences or the main window. It reports closing and resizing to the delegate.
#include <QMainWindow>

class AppDelegate;

class DesktopWindow : public QMainWindow {
    Q_OBJECT
  public:
    DesktopWindow(AppDelegate& delegate, int windowNumber);
    int windowNumber() const { return windowNumber_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    AppDelegate& delegate_;
    const int windowNumber_;
};
