#pragma once
// Menu and item titles between the library and the toolkit. The toolkit reads "&" as the marker of a
// keyboard mnemonic, so every title goes to it with each "&" doubled and comes back with the doubling
// undone: a menu shows "Copy & Paste" and the library reads the same text.
#include <QString>

#include <string>

namespace shell {
QString toolkitMenuText(const std::string& title); // "A & B" -> "A && B"
std::string menuTitleOf(const QString& text);      // "A && B" -> "A & B"; a lone marker is dropped
} // namespace shell
