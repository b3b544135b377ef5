#pragma once
// The view of one graphic window (View00 to View07): it paints the window's picture and passes
// clicks and keys on.
#include <QWidget>

#include <cstdint>
#include <memory>

struct WindowImage;

class GraphicView : public QWidget {
    Q_OBJECT
  public:
    GraphicView(int windowNumber, QWidget* parent);
    int windowNumber() const { return windowNumber_; }

    // Marks the view as needing display unless it shows its window's current picture already.
    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void viewMouseDown(QMouseEvent* event, bool right);
    void viewKeyDown(QKeyEvent* event);
    const int windowNumber_;
    const std::uint8_t number_;
    std::shared_ptr<const WindowImage> shownImage_; // kept while painted: the QImage wraps its pixels
    QSize paintedSize_; // the size shownImage_ was last drawn whole at; empty: none
};

std::uint64_t modifierFlagsOf(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers, bool keypad);
