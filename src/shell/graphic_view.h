#pragma once
// The view of one graphic window (View00 to View07): it paints the window's picture and passes
// clicks and keys on.
#include <QWidget>

class GraphicView : public QWidget {
    Q_OBJECT
  public:
    GraphicView(int windowNumber, QWidget* parent);
    int windowNumber() const { return windowNumber_; }

  private:
    const int windowNumber_;
};
