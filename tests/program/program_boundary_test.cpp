// The toolkit backend and the platform layer know no program: none of the program's menu titles,
// item titles, name or command appear in their sources. The program tells them all before launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "program/program.h"
#include "support/temp_folder.h"

namespace {

void collectTitles(const std::vector<platform::MenuItemDescription>& items,
                   std::vector<std::string>& titles) {
    for (const platform::MenuItemDescription& item : items) {
        if (!item.title.empty()) titles.push_back(item.title);
        collectTitles(item.items, titles);
    }
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

TEST(ProgramBoundary, TheBackendSourcesNameNothingOfTheProgram) {
    const platform::InterfaceDescription description = KorvitaneInterface();
    std::vector<std::string> titles;
    for (const platform::MenuDescription& menu : description.menus) {
        titles.push_back(menu.title);
        collectTitles(menu.items, titles);
    }
    ASSERT_GT(titles.size(), 40u);
    std::size_t files = 0;
    for (const char* folder : {"shell", "platform"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(KORVI_SOURCE_DIR) + "/src/" + folder)) {
            const std::string text = fileText(entry.path().string());
            SCOPED_TRACE(entry.path().string());
            ++files;
            EXPECT_EQ(lowered(text).find(lowered(description.name)), std::string::npos);
            for (const std::string& title : titles)
                EXPECT_EQ(text.find('"' + title + '"'), std::string::npos) << title;
        }
    }
    EXPECT_GT(files, 20u);
}

} // namespace
