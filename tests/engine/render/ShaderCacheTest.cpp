/*
 * Stores shader binaries in a temporary folder, spoils the files in various ways and checks that
 * loading returns the stored data or nothing. Each test works through the fixture's cache and
 * looks at the folder directly to count or damage its files. The folder is removed around each
 * test, and again before each kind of damage, so a store has to be able to create it anew.
 */
#include "engine/render/ShaderCache.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The fixture shares its name with the class under test, which is why that one is written
// engine::ShaderCache throughout.
class ShaderCache : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so folder is already set. Clearing here as
    // well as in the destructor removes what an aborted run left behind.
    ShaderCache() { std::filesystem::remove_all(folder); }
    ~ShaderCache() override { std::filesystem::remove_all(folder); }

    // Throws when the folder does not exist, so call it after something has been created there.
    // The order of the result is unspecified.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& in) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(in)) files.push_back(entry.path());
        return files;
    }

    // Must stay above cache, whose path is built from it.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "lanedash_shader_cache_files";
    const engine::ShaderCache cache{folder / "shaders"};
    // The zero among the bytes would expose code that treated the payload as a terminated string.
    const engine::ShaderCache::Binary binary{0x8740, {1, 2, 3, 250, 0, 7, 9}};
};

TEST_F(ShaderCache, GivesBackWhatWasStoredUnderTheSameKeyOnly) {
    EXPECT_FALSE(cache.Load("lit").has_value()) << "nothing stored yet";
    cache.Store("lit", binary);
    cache.Store("flat", {1, {42}});
    const auto lit = cache.Load("lit");
    ASSERT_TRUE(lit.has_value());
    EXPECT_EQ(lit->format, binary.format);
    EXPECT_EQ(lit->bytes, binary.bytes);
    EXPECT_EQ(cache.Load("flat")->bytes, std::vector<std::uint8_t>{42});
    EXPECT_FALSE(cache.Load("fogged").has_value());
    EXPECT_FALSE(engine::ShaderCache(folder / "elsewhere").Load("lit").has_value());

    // Two bytes replace seven, so any tail left from the older, longer file would show.
    cache.Store("lit", {7, {5, 5}});
    EXPECT_EQ(cache.Load("lit")->bytes, (std::vector<std::uint8_t>{5, 5})) << "stored again over the old one";
    EXPECT_EQ(Files(folder / "shaders").size(), 2u) << "one file per key, no partial files left";
}

TEST_F(ShaderCache, RefusesDamagedFiles) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing; those that need a cache open a
        // second one on the file's own folder.
        void (*damage)(const std::filesystem::path& file);
    } cases[] = {
        {"cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 1); }},
        {"longer", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::app | std::ios::binary).put('x'); }},
        {"header only", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 32); }},
        {"empty", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }},
        {"a payload byte changed",
         [](const std::filesystem::path& f) {
             // Opening for both in and out keeps the contents; out alone would truncate the file.
             // The byte before the last, 7 in the fixture's payload, becomes 0x77 while the size
             // stays the same.
             std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(-2, std::ios::end);
             bytes.put('\x77');
         }},
        {"a huge length",
         [](const std::filesystem::path& f) {
             std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites the eight bytes at offset 16. Read as a little-endian number they are
             // 0x7f00000000000000, far more than the file holds, so a loader that reserved that
             // much before checking would fail instead of returning nothing.
             bytes.seekp(16);
             const char length[8] = {0, 0, 0, 0, 0, 0, 0, 0x7f};
             bytes.write(length, sizeof length);
         }},
        {"another key's file", [](const std::filesystem::path& f) {
             // Stores under a second key and renames that file over the first, leaving an intact
             // file under the wrong key's name.
             const engine::ShaderCache other(f.parent_path());
             other.Store("another", {1, {1, 2, 3, 250, 0, 7, 9}});
             for (const auto& entry : std::filesystem::directory_iterator(f.parent_path())) {
                 if (entry.path() != f) std::filesystem::rename(entry.path(), f);
             }
         }},
        {"another key's file that claims this key's fingerprint", [](const std::filesystem::path& f) {
             // The eight bytes at offset 8 have to be read before the rename below replaces the
             // file that holds them.
             std::string fingerprint(8, '\0');
             std::ifstream(f, std::ios::binary).seekg(8).read(fingerprint.data(), 8);
             const engine::ShaderCache other(f.parent_path());
             other.Store("another", {0x8740, {9, 9, 9}});
             for (const auto& entry : std::filesystem::directory_iterator(f.parent_path())) {
                 if (entry.path() != f) std::filesystem::rename(entry.path(), f);
             }
             // Puts the saved bytes into the swapped file, so a comparison of those bytes alone
             // would accept it as the file for "lit".
             std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(8);
             bytes.write(fingerprint.data(), 8);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder guarantees that the single file found below is the one
        // just stored.
        std::filesystem::remove_all(folder);
        cache.Store("lit", binary);
        const std::vector<std::filesystem::path> files = Files(folder / "shaders");
        ASSERT_EQ(files.size(), 1u);
        c.damage(files.front());
        EXPECT_FALSE(cache.Load("lit").has_value());
        // A refused file must not block its key: a new store replaces it and loads again.
        cache.Store("lit", binary);
        EXPECT_EQ(cache.Load("lit")->bytes, binary.bytes) << "mended by storing again";
    }
}

TEST_F(ShaderCache, WithoutAFolderOrAWritableOneKeepsNothingAndFailsQuietly) {
    const engine::ShaderCache none;
    none.Store("lit", binary);
    EXPECT_FALSE(none.Load("lit").has_value());

    std::filesystem::create_directories(folder);
    // A regular file in the path makes creating the folder beneath it fail whatever the user's
    // rights are, which changed permissions would not do for an administrator.
    std::ofstream(folder / "file").put('x');  // a file where the folder should be
    const engine::ShaderCache blocked(folder / "file" / "shaders");
    blocked.Store("lit", binary);
    EXPECT_FALSE(blocked.Load("lit").has_value());
    EXPECT_EQ(Files(folder).size(), 1u) << "nothing left behind";
}

}  // namespace
