// The text window below the header: the help text and the boxes for status, coordinates and parameters.
#include <initializer_list>
#include <string_view>

#include "program/program.h"
#include "text/text.h"
#include "window/window.h"

namespace {

void printLines(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        t_Print(TextWindow, line);
        t_Cr(TextWindow);
    }
}

} // namespace

void ShowIntroduction() {
    printLines({"Dieses Programm berechnet klassische Korvitanchen. Man beginnt mit einer Über-",
                "sicht und kann danach den Ausschnitt immer wieder neu verändern, um Details an-",
                "zuzeigen. Bilder und Bildparameter können abgespeichert und geladen werden. Um",
                "die abgespeicherten Bilder ohne dieses Programm anzeigen und weiterverarbeiten",
                "zu können, benötigt man das Programm Grafivista."});
    t_Area(TextWindow, 1, 7, 80, 25);
    t_Cr(TextWindow);
    t_Color(TextWindow, 13);
    t_Dialog(TextWindow, "Status", 1, 9, 82, 13);
    t_FullArea(TextWindow);
    PrintStatus("Bitte warten Sie, bis das Programm initialisiert ist...");
    t_Dialog(TextWindow, "Koordinaten", 1, 14, 41, 21);
    t_Cr(TextWindow);
    printLines(
        {"  Z-Re-Min (links) : ", "  Z-Re-Max (rechts): ", "  Z-Im-Min (oben)  : ", "  Z-Im-Max (unten) : "});
    t_Dialog(TextWindow, "Parameter", 42, 14, 82, 21);
    t_Cr(TextWindow);
    printLines(
        {"  Bildbreite       : ", "  Bildhöhe         : ", "  Zeichentiefe     : ", "  Rechentiefe      : "});
    t_FullArea(TextWindow);
}
