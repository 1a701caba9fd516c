/*
 * Packs a recorded run into bytes and reads it back. EncodeRunRecord writes magic, version, setup,
 * preferences, frame times, inputs and commands through a Writer, which closes with a checksum
 * over all of it. DecodeRunRecord checks magic, checksum and version, then reads the rest in the
 * same order through a Reader that remembers failure. Each write function has a reading twin that
 * tracks the same previous value, so the two must change together. Frame times come before inputs
 * and commands because their stamps are checked against the number of frames.
 */
#include "engine/input/RunRecord.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <variant>

namespace engine {
namespace {

constexpr std::size_t kChecksumBytes = 8;
// A frame time past this is no frame of a game, whatever the bytes say.
constexpr double kLongestFrame = 60.0;
// Two valid frames differ by at most 60,000,000 microseconds, so real steps fit with room to
// spare.
constexpr std::int64_t kLongestStep = 120'000'000;  // microseconds
// Frame tokens: the same time again, a raw double, else a change in whole microseconds.
constexpr std::uint64_t kSameFrame = 0;
constexpr std::uint64_t kRawFrame = 1;
constexpr std::uint64_t kFirstStep = 2;
// The numbers 0, 1 and 2 go into the record, so reordering the names would change what stored
// values mean.
enum class ValueType : std::uint8_t { Int, Float, Text };

// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so a small step in either direction becomes a short varint.
std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
// For 3 the half is 1 and the low bit gives a mask of -1; 1 ^ -1 is -2.
std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// The negated comparison also turns NaN away, and the limit keeps the product within 64 bits.
// 0.016667 survives the round trip; 1.0 / 60 does not, since 16667 / 1e6 is a different double.
// Use micro only after a true result.
bool InWholeMicroseconds(double seconds, std::int64_t& micro) {
    if (!(std::abs(seconds) < 1e12)) return false;
    micro = std::llround(seconds * 1e6);
    return static_cast<double>(micro) / 1e6 == seconds;
}

// Quarter pixels up to this are exact in a float and the usual positions of a screen.
constexpr float kLargestQuarters = 1 << 22;

// 540.25 gives 2161 quarters, while 540.3 falls between two and is refused. Writer and reader both
// judge the previous coordinate with this test, so they agree on when a step is possible.
bool InQuarters(float value, std::int64_t& quarters) {
    const float scaled = value * 4.0f;
    if (!(std::abs(scaled) < kLargestQuarters) || std::trunc(scaled) != scaled) return false;
    quarters = static_cast<std::int64_t>(scaled);
    return true;
}

// Key events store no coordinates; they read back at 0, 0 and leave the previous position for the
// next pointer event.
bool Positioned(InputEvent::Kind kind) { return kind != InputEvent::Kind::KeyDown && kind != InputEvent::Kind::KeyUp; }

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    void Byte(std::uint8_t b) { out_.push_back(b); }
    // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes AC
    // 02.
    void Varint(std::uint64_t v) {
        for (; v >= 0x80; v >>= 7) Byte(static_cast<std::uint8_t>(v | 0x80));
        Byte(static_cast<std::uint8_t>(v));
    }
    void Signed(std::int64_t v) { Varint(ZigZag(v)); }
    // Shifting the value puts the lowest byte first on every platform. T must be four or eight
    // bytes wide, or the bit_cast does not compile.
    template <typename T>
    void Fixed(T value) {
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
        Bits bits = std::bit_cast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i, bits >>= 8) Byte(static_cast<std::uint8_t>(bits));
    }
    void Text(const std::string& text) {
        Varint(text.size());
        Bytes(text.data(), text.size());
    }
    // The checksum is taken before its own bytes are appended. The buffer is moved out, so this
    // must be the last call.
    std::vector<std::uint8_t> Finish() {
        Fixed(RunRecordChecksum(out_.data(), out_.size()));
        return std::move(out_);
    }

private:
    std::vector<std::uint8_t> out_;
};

// Every read checks what is left; the first that fails leaves the reader failed for good.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}
    bool ok() const { return ok_; }
    bool done() const { return at_ == end_; }
    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }

    // A failed reader yields 0 from here on, so callers can chain several reads and check ok()
    // once before using the results.
    std::uint8_t Byte() {
        if (!ok_ || at_ == end_) return Fail<std::uint8_t>();
        return *at_++;
    }
    // Ten bytes are the most a 64-bit value needs; if the tenth still announces another, the read
    // fails.
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64 && ok_; shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return v;
        }
        return Fail<std::uint64_t>();
    }
    std::int64_t Signed() { return UnZigZag(Varint()); }
    // A count of items of at least one byte each: never more than the bytes left.
    std::size_t Count() {
        const std::uint64_t n = Varint();
        // This bound lets callers reserve space by the count before reading an item: a short
        // record claiming billions of entries fails here first.
        return n <= left() ? static_cast<std::size_t>(n) : Fail<std::size_t>();
    }
    template <typename T>
    T Fixed() {
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
        Bits bits = 0;
        // The cast to Bits comes before the shift, because a byte would otherwise be promoted to
        // int, too narrow for the upper shifts of a 64-bit value.
        for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Bits>(Byte()) << (8 * i);
        return std::bit_cast<T>(bits);
    }
    std::string Text() {
        const std::size_t n = Count();
        if (!ok_) return {};
        std::string text(reinterpret_cast<const char*>(at_), n);
        at_ += n;
        return text;
    }
    template <typename T = bool>
    T Fail() {
        ok_ = false;
        return T{};
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    bool ok_ = true;
};

// A coordinate as a step in quarter pixels from the same coordinate of the event before,
// mostly a byte, else its raw float.
void WriteCoordinate(Writer& out, float value, float& last) {
    // The token's low bit tells the forms apart: even is a step, 1 announces a raw float. From
    // 100.0 to 100.5 is 400 to 402 quarters, a step of 2, zigzag 4, token 8. Steps from -32 to 31
    // quarters fit in one byte.
    std::int64_t quarters = 0, lastQuarters = 0;
    if (InQuarters(value, quarters) && InQuarters(last, lastQuarters)) {
        out.Varint(ZigZag(quarters - lastQuarters) << 1);
    } else {
        out.Varint(1);
        out.Fixed(value);
    }
    // Updated after a raw value too, so a coordinate that follows one off the quarter grid is also
    // written raw.
    last = value;
}

bool ReadCoordinate(Reader& in, float& value, float& last) {
    const std::uint64_t token = in.Varint();
    std::int64_t lastQuarters = 0;
    if (token & 1) {
        // The writer produces no odd token but 1.
        if (token != 1) return false;
        value = in.Fixed<float>();
    } else {
        const std::int64_t quarters = UnZigZag(token >> 1);
        // InQuarters must run first: it fills lastQuarters for the sum, and a step has no meaning
        // from a coordinate off the grid.
        if (!InQuarters(last, lastQuarters) || std::abs(quarters) >= static_cast<std::int64_t>(kLargestQuarters) ||
            std::abs(lastQuarters + quarters) >= static_cast<std::int64_t>(kLargestQuarters)) {
            return false;
        }
        value = static_cast<float>(lastQuarters + quarters) / 4.0f;
    }
    last = value;
    // A raw float can spell NaN or infinity, neither of which is a place on a screen.
    return in.ok() && std::isfinite(value);
}

void WriteValue(Writer& out, const PreferenceValue& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                out.Byte(static_cast<std::uint8_t>(ValueType::Int));
                out.Signed(v);
            } else if constexpr (std::is_same_v<T, float>) {
                out.Byte(static_cast<std::uint8_t>(ValueType::Float));
                out.Fixed(v);
            } else {
                out.Byte(static_cast<std::uint8_t>(ValueType::Text));
                out.Text(v);
            }
        },
        value);
}

std::optional<PreferenceValue> ReadValue(Reader& in) {
    // A byte that matches no type falls through to the empty result below. After a failed read the
    // byte is 0 and an Int of 0 comes back, so the caller must still check ok().
    switch (static_cast<ValueType>(in.Byte())) {
        case ValueType::Int: {
            const std::int64_t v = in.Signed();
            if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            return static_cast<int>(v);
        }
        case ValueType::Float: {
            // The store holds no NaN, and one would never compare equal to itself.
            const float v = in.Fixed<float>();
            if (std::isnan(v)) return std::nullopt;
            return v;
        }
        case ValueType::Text: return in.Text();
    }
    return std::nullopt;
}

// The times 0.016, 0.016, 0.017 and 1.0 / 60 are written as a raw double, the same-again token,
// token 2002 (a step of 1000, zigzag 2000, plus 2) and a raw double again.
void WriteFrames(Writer& out, const std::vector<double>& frames) {
    out.Varint(frames.size());
    std::optional<double> last;
    std::optional<std::int64_t> lastMicro;
    for (const double seconds : frames) {
        std::int64_t micro = 0;
        // Comparing bits rather than values keeps 0.0 and -0.0 apart, so the repeated frame is
        // exactly the one recorded.
        if (last && std::bit_cast<std::uint64_t>(*last) == std::bit_cast<std::uint64_t>(seconds)) {
            out.Varint(kSameFrame);
        } else if (lastMicro && InWholeMicroseconds(seconds, micro)) {
            out.Varint(kFirstStep + ZigZag(micro - *lastMicro));
        } else {
            out.Varint(kRawFrame);
            out.Fixed(seconds);
        }
        last = seconds;
        // Computed afresh because the same-again branch leaves micro at 0. After a time off the
        // microsecond grid there is nothing to step from, and ReadFrames follows the same rule.
        lastMicro = InWholeMicroseconds(seconds, micro) ? std::optional(micro) : std::nullopt;
    }
}

bool ReadFrames(Reader& in, std::vector<double>& frames) {
    const std::size_t count = in.Count();
    frames.reserve(count);
    std::optional<std::int64_t> lastMicro;
    for (std::size_t i = 0; i < count && in.ok(); ++i) {
        const std::uint64_t token = in.Varint();
        double seconds = 0.0;
        if (token == kSameFrame) {
            // The first frame has no predecessor to repeat.
            if (frames.empty()) return false;
            seconds = frames.back();
        } else if (token == kRawFrame) {
            seconds = in.Fixed<double>();
        } else {
            const std::int64_t step = UnZigZag(token - kFirstStep);
            // A step past the longest frame is no frame's, and could not be added safely.
            if (!lastMicro || step > kLongestStep || step < -kLongestStep) return false;
            seconds = static_cast<double>(*lastMicro + step) / 1e6;
        }
        // Written as a negation so that NaN fails too. It also keeps lastMicro small enough for
        // the next step's addition.
        if (!(seconds >= 0.0 && seconds <= kLongestFrame)) return false;
        std::int64_t micro = 0;
        lastMicro = InWholeMicroseconds(seconds, micro) ? std::optional(micro) : std::nullopt;
        frames.push_back(seconds);
    }
    return in.ok();
}

// Stamps are written as steps from the one before, which are small and never negative.
bool NextStamp(Reader& in, std::uint32_t& frame, std::size_t frames) {
    const std::uint64_t step = in.Varint();
    // Bounding the step first keeps the sum from wrapping. A stamp equal to the frame count
    // passes: with 100 frames, 100 marks an input that came after the last one.
    if (step > frames || frame + step > frames) return false;
    frame += static_cast<std::uint32_t>(step);
    return in.ok();
}

bool ReadInputs(Reader& in, std::size_t frames, std::vector<RunRecord::Input>& inputs) {
    const std::size_t count = in.Count();
    inputs.reserve(count);
    std::uint32_t frame = 0;
    // Encoder and decoder both start from 0, 0, so a first x of 540 is a step of 2160 quarters.
    glm::vec2 last{0.0f};
    for (std::size_t i = 0; i < count; ++i) {
        RunRecord::Input input;
        if (!NextStamp(in, frame, frames)) return false;
        input.frame = frame;
        const std::uint8_t kind = in.Byte();
        if (kind >= InputEvent::kKinds) return false;
        input.event.kind = static_cast<InputEvent::Kind>(kind);
        const std::int64_t id = in.Signed();
        // Only the range of int is checked; a key index beyond the known keys passes here and is
        // dropped by Feed.
        if (id < INT32_MIN || id > INT32_MAX) return false;
        input.event.id = static_cast<int>(id);
        if (Positioned(input.event.kind) && (!ReadCoordinate(in, input.event.position.x, last.x) ||
                                             !ReadCoordinate(in, input.event.position.y, last.y))) {
            return false;
        }
        if (!in.ok()) return false;
        inputs.push_back(input);
    }
    return true;
}

bool ReadCommands(Reader& in, std::size_t frames, std::vector<RunRecord::Command>& commands) {
    const std::size_t count = in.Count();
    commands.reserve(count);
    std::uint32_t frame = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Stricter than for inputs: a command must belong to a recorded frame, so with 100 frames
        // the last valid stamp is 99.
        if (!NextStamp(in, frame, frames) || frame >= frames) return false;
        const std::int64_t code = in.Signed();
        if (!in.ok() || code < INT32_MIN || code > INT32_MAX) return false;
        commands.push_back({frame, static_cast<int>(code)});
    }
    return true;
}

DecodedRunRecord Refused(RunRecordProblem problem, std::string message) {
    return {std::nullopt, problem, std::move(message)};
}

}  // namespace

// The multiplication is meant to wrap at 64 bits. Any change to this function makes records
// already written read as damaged.
std::uint64_t RunRecordChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Frame times rounded this way pass InWholeMicroseconds, so they can be stored as short steps
// instead of nine raw bytes. 1.0 / 60 becomes 0.016667.
double WholeMicroseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// Inputs and commands must already be in frame order. A step backwards would turn into a huge
// unsigned number, which NextStamp refuses.
std::vector<std::uint8_t> EncodeRunRecord(const RunRecord& record) {
    Writer out;
    out.Bytes(kRunRecordMagic, sizeof kRunRecordMagic);
    out.Text(record.version);
    out.Varint(record.setup.size());
    for (const auto& [key, value] : record.setup) {
        out.Text(key);
        out.Text(value);
    }
    out.Varint(record.preferences.size());
    for (const auto& [key, value] : record.preferences) {
        out.Text(key);
        WriteValue(out, value);
    }
    WriteFrames(out, record.frames);
    out.Varint(record.inputs.size());
    std::uint32_t frame = 0;
    glm::vec2 last{0.0f};
    for (const RunRecord::Input& input : record.inputs) {
        out.Varint(input.frame - frame);
        frame = input.frame;
        out.Byte(static_cast<std::uint8_t>(input.event.kind));
        out.Signed(input.event.id);
        if (Positioned(input.event.kind)) {
            WriteCoordinate(out, input.event.position.x, last.x);
            WriteCoordinate(out, input.event.position.y, last.y);
        }
    }
    out.Varint(record.commands.size());
    // Commands count their stamps from zero again, as ReadCommands does.
    frame = 0;
    for (const RunRecord::Command& command : record.commands) {
        out.Varint(command.frame - frame);
        frame = command.frame;
        out.Signed(command.code);
    }
    return out.Finish();
}

DecodedRunRecord DecodeRunRecord(const std::vector<std::uint8_t>& bytes, const std::string& version) {
    // The size test comes first, so that the comparison stays inside the buffer and the
    // subtraction for body cannot wrap.
    if (bytes.size() < sizeof kRunRecordMagic + kChecksumBytes || std::memcmp(bytes.data(), kRunRecordMagic, sizeof kRunRecordMagic) != 0) {
        return Refused(RunRecordProblem::NotARecord, "this is not a run record of Lane Dash");
    }
    const std::size_t body = bytes.size() - kChecksumBytes;
    // Checked before anything is parsed, so altered bytes are reported as damage and not as
    // another version.
    Reader sum(bytes.data() + body, kChecksumBytes);
    if (sum.Fixed<std::uint64_t>() != RunRecordChecksum(bytes.data(), body)) {
        return Refused(RunRecordProblem::Damaged, "the run record is damaged: its checksum does not match");
    }
    Reader in(bytes.data() + sizeof kRunRecordMagic, body - sizeof kRunRecordMagic);
    RunRecord record;
    record.version = in.Text();
    if (!in.ok()) return Refused(RunRecordProblem::Damaged, "the run record is damaged: it has no version");
    // Compared before the contents are read, so a record of another version gets this answer even
    // if the rest of it would not parse.
    if (record.version != version) {
        return Refused(RunRecordProblem::OtherVersion, "the run was recorded by Lane Dash " + record.version +
                                                           " and this is " + version + ", which plays it differently");
    }
    bool read = true;
    for (std::size_t n = in.Count(), i = 0; i < n && in.ok(); ++i) {
        // The key needs its own statement: in an assignment the right side is evaluated first, so
        // reading both in one line would take the value before the key.
        std::string key = in.Text();
        record.setup[std::move(key)] = in.Text();
    }
    for (std::size_t n = in.Count(), i = 0; i < n && in.ok() && read; ++i) {
        std::string key = in.Text();
        const std::optional<PreferenceValue> value = ReadValue(in);
        read = value.has_value();
        if (read) record.preferences[std::move(key)] = *value;
    }
    // The order matters, since ReadFrames fills the list whose size bounds the stamps that follow.
    // The final done() refuses a record with bytes left over.
    read = read && in.ok() && ReadFrames(in, record.frames) && ReadInputs(in, record.frames.size(), record.inputs) &&
           ReadCommands(in, record.frames.size(), record.commands) && in.ok() && in.done();
    if (!read) return Refused(RunRecordProblem::Damaged, "the run record is damaged: its contents do not add up");
    return {std::move(record), RunRecordProblem::None, {}};
}

}  // namespace engine
