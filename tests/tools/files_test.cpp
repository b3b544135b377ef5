// Whole-file reading and writing with their error lines, and paths.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "tools/files.h"

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(Files, WriteThenReadGivesTheSameBytes) {
    TempFolder folder;
    Bytes bytes;
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    EXPECT_EQ(setbinarytofile(folder.file("data.bin"), bytes), 0);
    EXPECT_EQ(getbinaryfromfile(folder.file("data.bin")), bytes);
    EXPECT_EQ(setstringtofile(folder.file("text.txt"), "Grüße\n"), 0);
    const Bytes text = gettextfromfile(folder.file("text.txt"));
    EXPECT_EQ(std::string(text.begin(), text.end()), "Grüße\n");
    // Writing replaces what was there.
    EXPECT_EQ(setstringtofile(folder.file("text.txt"), "a"), 0);
    EXPECT_EQ(gettextfromfile(folder.file("text.txt")).size(), 1u);
}

TEST(Files, AnEmptyFileReadsAsNoBytesWithoutAnError) {
    TempFolder folder;
    std::ofstream(folder.file("empty"));
    LogCapture log;
    EXPECT_TRUE(getbinaryfromfile(folder.file("empty")).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(Files, ReadErrorsGiveOneLineAndNoBytes) {
    TempFolder folder;
    const struct {
        std::string path;
        std::string description;
    } cases[] = {
        {folder.file("missing.gr"), "2 (No such file or directory): " + folder.file("missing.gr")},
        {folder.path().string(), "21 (Is a directory): " + folder.path().string()},
        {folder.file("no/such/folder/x"),
         "2 (No such file or directory): " + folder.file("no/such/folder/x")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.path);
        LogCapture log;
        EXPECT_TRUE(getbinaryfromfile(item.path).empty());
        EXPECT_TRUE(gettextfromfile(item.path).empty());
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"getbinaryfromfile: Error #" + item.description,
                                                         "gettextfromfile: Error #" + item.description}));
    }
}

TEST(Files, WriteErrorsGiveOneLineAndTheSystemsErrorNumber) {
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(setbinarytofile(folder.file("no/such/folder/x.gr"), Bytes{1, 2}), ENOENT);
    EXPECT_EQ(setstringtofile(folder.path().string(), "text"), EISDIR);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(startsWith(lines[0], "setbinarytofile: Error #2 (No such file or directory)")) << lines[0];
    EXPECT_TRUE(startsWith(lines[1], "setstringtofile: Error #21 (Is a directory)")) << lines[1];
}

TEST(Paths, TakeAPathApart) {
    const struct {
        const char* path;
        const char* directory;
        const char* name;
        const char* stem;
    } cases[] = {
        {"/a/b/c.gr", "/a/b/", "c.gr", "c"},
        {"a.b.c", "", "a.b.c", "a.b"},
        {"abc", "", "abc", "abc"},
        {"", "", "", ""},
        {"/a/b/", "/a/b/", "", ""},
        {"/Bilder/Bäume 1.korviparam", "/Bilder/", "Bäume 1.korviparam", "Bäume 1"},
        {"/a.d/file", "/a.d/", "file", "file"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.path);
        EXPECT_EQ(directoryfrompath(item.path), item.directory);
        EXPECT_EQ(filenamefrompath(item.path), item.name);
        EXPECT_EQ(filenamewithoutextension(item.path), item.stem);
    }
}

TEST(Paths, FileKind) {
    TempFolder folder;
    std::ofstream(folder.file("f")) << "x";
    EXPECT_EQ(filekind(""), -1);
    EXPECT_EQ(filekind(folder.file("nothing")), 0);
    EXPECT_EQ(filekind(folder.file("f")), 1);
    EXPECT_EQ(filekind(folder.path().string()), 2);
}

} // namespace
