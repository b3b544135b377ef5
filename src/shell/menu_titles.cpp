/*
 * Converts titles both ways between the library's plain text and the toolkit's mnemonic markup;
 * menuTitleOf drops each marker and keeps the character after it.
 */
#include "shell/menu_titles.h"

namespace shell {

QString toolkitMenuText(const std::string& title) {
    return QString::fromStdString(title).replace('&', QStringLiteral("&&"));
}

std::string menuTitleOf(const QString& text) {
    QString title;
    title.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        // A trailing "&" has no character after it and is kept, so "A&" stays "A&".
        if (text[k] == '&' && k + 1 < text.size()) ++k; // "&&" is one "&", "&x" the mnemonic x
        title += text[k];
    }
    return title.toStdString();
}

} // namespace shell
