// Any bytes as the contents of a run record, made to pass its checksum so the reading
// behind it is reached: they read as a record or are refused with a reason, and a record
// read writes back to bytes that read as the same record.
#include "engine/input/RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(std::begin(engine::kRunRecordMagic), std::end(engine::kRunRecordMagic));
    bytes.insert(bytes.end(), data, data + size);
    std::uint64_t sum = engine::RunRecordChecksum(bytes.data(), bytes.size());
    for (int i = 0; i < 8; ++i, sum >>= 8) bytes.push_back(static_cast<std::uint8_t>(sum));
    // The version the fuzzer finds most easily: none.
    const engine::DecodedRunRecord decoded = engine::DecodeRunRecord(bytes, "");
    if (!decoded.record) {
        if (decoded.message.empty() || decoded.problem == engine::RunRecordProblem::None) std::abort();
        return 0;
    }
    const engine::DecodedRunRecord again = engine::DecodeRunRecord(engine::EncodeRunRecord(*decoded.record), "");
    if (!again.record || !(*again.record == *decoded.record)) std::abort();
    return 0;
}
