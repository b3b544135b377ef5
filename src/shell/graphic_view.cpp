#include "shell/graphic_view.h"

#include <cstdio>

GraphicView::GraphicView(int windowNumber, QWidget* parent) : QWidget(parent), windowNumber_(windowNumber) {
    char name[8];
    std::snprintf(name, sizeof name, "View%02d", windowNumber);
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
}
