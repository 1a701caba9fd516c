/*
 * Checks that trouble in loading a data file, whether the file is not there or the reader callback
 * throws, leaves content::ReadData as a std::runtime_error whose text starts with the file's path.
 */
#include "content/data/DataFiles.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string ErrorOf(std::string_view file, const std::function<void(const nlohmann::json&)>& read) {
    try {
        content::ReadData(file, read);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(DataFilesTest, MistakesInDataComeOutNamingTheFile) {
    EXPECT_EQ(ErrorOf("nothing.json", [](const nlohmann::json&) {}), "content/data/nothing.json: no such data file");
    // The JSON library's own exceptions do not derive from std::runtime_error, so ErrorOf catches
    // this one only if ReadData converts it.
    const std::string missingKey = ErrorOf("runner.json", [](const nlohmann::json& data) { data.at("noSuchKey").get<int>(); });
    EXPECT_EQ(missingKey.rfind("content/data/runner.json: ", 0), 0u) << missingKey;
    EXPECT_NE(missingKey.find("noSuchKey"), std::string::npos) << missingKey;
    const std::string readerError = ErrorOf("runner.json", [](const nlohmann::json&) { throw std::runtime_error("out of range"); });
    EXPECT_EQ(readerError, "content/data/runner.json: out of range");
}

}  // namespace
