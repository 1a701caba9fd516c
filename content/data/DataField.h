#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace content {

// A mistake in a data table, saying where and what: "connection.count must be ...".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number as the errors show it: 209, 0.1, 1e+308.
std::string ShowNumber(double value);

// One value of a data table and its place in it, such as "themes.wrenmoor.propsPer100".
// Every read checks what it takes: a missing key, a wrong type, a number that is out of
// range or not a whole one, a list that is too short or too long; each throws a DataError
// that names the place. Numbers come out only in range, so no conversion can overflow.
class DataField {
public:
    // The whole table.
    explicit DataField(const nlohmann::json& value) : value_(&value) {}

    const std::string& path() const { return path_; }

    // A key the object must have.
    DataField operator[](std::string_view key) const;
    // A key that may be left out.
    std::optional<DataField> Find(std::string_view key) const;
    // The keys of an object and their values, in the order of the keys.
    std::vector<std::pair<std::string, DataField>> Entries() const;
    // The items of a list of `fewest` to `most` of them.
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
    std::vector<DataField> Items(std::size_t fewest, std::size_t most = kNoLimit) const;

    bool Bool() const;
    std::string Text(std::size_t shortest, std::size_t longest) const;
    // What the text names, among `choices` of names and what each stands for.
    template <typename T>
    T OneOf(std::initializer_list<std::pair<std::string_view, T>> choices) const {
        std::vector<std::string_view> names;
        for (const auto& [name, meaning] : choices) {
            if (Is(name)) return meaning;
            names.push_back(name);
        }
        FailNotOneOf(names);
    }
    double Number() const;
    double Number(double least, double most) const;
    float Float(float least, float most) const;
    std::int64_t Whole(std::int64_t least, std::int64_t most) const;
    int Int(int least, int most) const;

    // Throws a DataError naming this place: "<place> <what>".
    [[noreturn]] void Fail(const std::string& what) const;

private:
    DataField(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}
    const nlohmann::json& Object() const;
    bool Is(std::string_view text) const;
    [[noreturn]] void FailNotOneOf(const std::vector<std::string_view>& names) const;

    const nlohmann::json* value_;
    std::string path_;  // empty for the whole table
};

}  // namespace content
