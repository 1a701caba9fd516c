/*
 * Walks a parsed JSON tree and checks each value before converting it. Lookups and lists give
 * child fields whose paths grow on the way down, such as missions[3].goal, and the typed reads at
 * the end turn the value into a C++ one. Failed checks end in Fail, which puts the path before the
 * message. A field only points into the tree, so the tree must outlive it.
 */
#include "content/data/DataField.h"

#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {
namespace {

std::string Range(double least, double most) { return "from " + ShowNumber(least) + " to " + ShowNumber(most); }

}  // namespace

std::string ShowNumber(double value) {
    char text[32];
    // Seven digits hide the noise of a float widened to double: 0.1f shows as 0.1, not
    // 0.1000000015. The longest results, such as -1.234567e-308, take 14 characters and fit the
    // buffer.
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

void DataField::Fail(const std::string& what) const {
    throw DataError((path_.empty() ? std::string("the table") : path_) + " " + what);
}

const nlohmann::json& DataField::Object() const {
    if (!value_->is_object()) Fail("must be an object of named values");
    return *value_;
}

DataField DataField::operator[](std::string_view key) const {
    std::optional<DataField> found = Find(key);
    // The temporary field exists only for its path, so that the error names the missing key and
    // not the object around it.
    if (!found) DataField(*value_, path_.empty() ? std::string(key) : path_ + "." + std::string(key)).Fail("is missing");
    return *found;
}

std::optional<DataField> DataField::Find(std::string_view key) const {
    // Without this check, find on a list or a number would just report the key as absent and hide
    // the wrong type.
    const nlohmann::json& object = Object();
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return DataField(*it, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

std::vector<std::pair<std::string, DataField>> DataField::Entries() const {
    std::vector<std::pair<std::string, DataField>> entries;
    for (const auto& [key, value] : Object().items()) {
        entries.emplace_back(key, DataField(value, path_.empty() ? key : path_ + "." + key));
    }
    return entries;
}

std::vector<DataField> DataField::Items(std::size_t fewest, std::size_t most) const {
    if (!value_->is_array()) Fail("must be a list");
    const std::size_t count = value_->size();
    if (count < fewest || count > most) {
        if (fewest == most) Fail("must list " + std::to_string(fewest) + ", not " + std::to_string(count));
        // No count can exceed kNoLimit, so here the list is too short and only the lower limit is
        // worth naming.
        if (most == kNoLimit) {
            Fail(fewest == 1 ? std::string("must not be empty") : "must list at least " + std::to_string(fewest));
        }
        Fail("must list " + std::to_string(fewest) + " to " + std::to_string(most) + ", not " + std::to_string(count));
    }
    std::vector<DataField> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.push_back(DataField((*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    return items;
}

bool DataField::Bool() const {
    if (!value_->is_boolean()) Fail("must be true or false, not " + engine::CutShort(value_->dump(), 40));
    return value_->get<bool>();
}

std::string DataField::Text(std::size_t shortest, std::size_t longest) const {
    const std::string rule = "must be text of " + std::to_string(shortest) + " to " + std::to_string(longest) + " characters";
    if (!value_->is_string()) Fail(rule + ", not " + engine::CutShort(value_->dump(), 40));
    const auto& text = value_->get_ref<const std::string&>();
    // The size counts bytes of UTF-8, so a letter stored in two bytes counts as two.
    if (text.size() < shortest || text.size() > longest) Fail(rule + ", not " + std::to_string(text.size()));
    return text;
}

// The type is tested first because get_ref throws the JSON library's own error on anything but a
// string; this way OneOf simply finds no match.
bool DataField::Is(std::string_view text) const { return value_->is_string() && value_->get_ref<const std::string&>() == text; }

void DataField::FailNotOneOf(const std::vector<std::string_view>& names) const {
    std::string rule = "must be";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names read as "A", "B" or "C"; testing for the first name before the last keeps a
        // single name free of the "or".
        rule += std::string(i == 0 ? " \"" : i + 1 == names.size() ? " or \"" : ", \"") + std::string(names[i]) + "\"";
    }
    Fail(rule + ", not " + engine::CutShort(value_->dump(), 40));
}

double DataField::Number() const {
    // The parser gives finite numbers only.
    if (!value_->is_number()) Fail("must be a number, not " + engine::CutShort(value_->dump(), 40));
    return value_->get<double>();
}

double DataField::Number(double least, double most) const {
    if (!value_->is_number() || !(value_->get<double>() >= least && value_->get<double>() <= most)) {
        Fail("must be a number " + Range(least, most) + ", not " + engine::CutShort(value_->dump(), 40));
    }
    return value_->get<double>();
}

// The range is checked before narrowing, and since both limits are floats, rounding cannot carry
// the result past them.
float DataField::Float(float least, float most) const { return static_cast<float>(Number(least, most)); }

std::int64_t DataField::Whole(std::int64_t least, std::int64_t most) const {
    // The parser keeps whole numbers of 0 and above as unsigned ones.
    std::optional<std::int64_t> whole;
    // Must come before is_number_integer, which is true for unsigned numbers as well. A value such
    // as 9223372036854775808, one above the signed maximum, leaves whole empty and fails instead
    // of turning negative. So does 3.0, which the parser keeps as a floating-point number.
    if (value_->is_number_unsigned()) {
        const auto value = value_->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) whole = static_cast<std::int64_t>(value);
    } else if (value_->is_number_integer()) {
        whole = value_->get<std::int64_t>();
    }
    if (!whole || *whole < least || *whole > most) {
        Fail("must be a whole number from " + std::to_string(least) + " to " + std::to_string(most) + ", not " +
             engine::CutShort(value_->dump(), 40));
    }
    return *whole;
}

// The limits are ints, so the cast cannot lose anything.
int DataField::Int(int least, int most) const { return static_cast<int>(Whole(least, most)); }

}  // namespace content
