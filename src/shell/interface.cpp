// The interface built in code: eight graphic windows with their views, the pasteboard, virtual
// printer and system console windows, the preferences and the main window, all hidden at start,
// and the one menu model that every window's menu bar shows.
#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/interface_description.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"
#include "shell/geometry.h"
#include "shell/graphic_view.h"

std::vector<QMenu*> buildMenus(AppDelegate& delegate);

namespace {

constexpr int auxiliaryWidth = 600;
constexpr int auxiliaryHeight = 400;

DesktopWindow* newWindow(AppDelegate& delegate, int number, const QString& title) {
    auto* window = new DesktopWindow(delegate, number);
    window->setWindowTitle(title);
    window->menuBar()->setNativeMenuBar(false);
    for (QMenu* menu : delegate.menus) window->menuBar()->addMenu(menu);
    auto* content = new QWidget(window);
    content->setAutoFillBackground(true);
    window->setCentralWidget(content);
    return window;
}

QString columnRuler() {
    QString ruler;
    for (int column = 1; column <= 200; ++column) ruler += QChar('0' + column % 10);
    return ruler;
}

// An auxiliary window: a frame holding the text view 20 points shorter than the content area (the
// title-bar measurement relies on that), and for the printer and the console a ruler above it.
void buildAuxiliaryWindow(AppDelegate& delegate, int number, const QString& title, DesktopWindow*& window,
                          QWidget*& scrollView, QPlainTextEdit*& textView, QLabel** ruler) {
    window = newWindow(delegate, number, title);
    window->resize(auxiliaryWidth, auxiliaryHeight);
    QWidget* content = window->centralWidget();
    scrollView = new QWidget(content);
    auto* layout = new QVBoxLayout(scrollView);
    layout->setContentsMargins(0, 0, 0, 0);
    textView = new QPlainTextEdit(scrollView);
    textView->setReadOnly(number != 8);
    textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(textView);
    const int contentHeight = auxiliaryHeight - window->menuBar()->sizeHint().height();
    scrollView->setGeometry(10, 10, auxiliaryWidth - 20, contentHeight - 20);
    if (ruler) {
        *ruler = new QLabel(columnRuler(), content);
        (*ruler)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
}

} // namespace

void AppDelegate::loadInterface() {
    menus = buildMenus(*this);
    const QString applicationName = QString::fromStdString(platform::interfaceDescription().name);
    for (int number = 0; number < 8; ++number) {
        DesktopWindow* window = newWindow(*this, number, applicationName);
        window->resize(640, 480);
        t_View[number] = new GraphicView(number, window->centralWidget());
        graphicWindows[number] = window;
    }
    buildAuxiliaryWindow(*this, 8, "Zwischenablage", PasteboardWindow, PasteboardScrollView,
                         PasteboardTextView, nullptr);
    buildAuxiliaryWindow(*this, 9, "Drucker", VirtualPrinterWindow, VirtualPrinterScrollView,
                         VirtualPrinterTextView, &VirtualPrinterRuler);
    buildAuxiliaryWindow(*this, 10, "Konsole", SystemConsoleWindow, SystemConsoleScrollView,
                         SystemConsoleTextView, &SystemConsoleRuler);
    PreferencesWindow = newWindow(*this, 11, "Einstellungen");
    MainWindow = newWindow(*this, 12, applicationName);
}
