// Any bytes as the inputs of a recorded run: what the recorder writes for
// them must read back through the script parser as the very same input, a
// key by every name (a named key, a character, U+XXXX) and any stretch of
// machine time, split into as many waits as it takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/recorder.h"
#include "common/script.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

using frontends::Script;
using frontends::ScriptCommand;

void require(bool condition) {
    if (!condition) std::abort();
}

// Takes the next n bytes as a little-endian number; zeros past the end.
std::uint64_t take(const std::uint8_t*& data, std::size_t& size, int n) {
    std::uint64_t value = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t byte = size > 0 ? *data : 0;
        if (size > 0) {
            ++data;
            --size;
        }
        value |= byte << (8 * i);
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text;
    std::vector<int> keys;             // the keys written, in order
    std::int64_t units_written = 0;    // all the machine time written
    while (size > 0) {
        // A stretch of machine time: up to about 2^40 units, days of waits.
        const auto units = static_cast<std::int64_t>(take(data, size, 5));
        for (const std::string& wait : frontends::wait_lines(units)) text += wait + "\n";
        units_written += units;
        // A key: any code point or key number there is, named keys included.
        const int key = static_cast<int>(take(data, size, 3) % 0x110400);
        const std::string line = frontends::scene_line({ScriptCommand::key, 0, 0, key, {}});
        // A key without a name is never given, so never written.
        if (line.empty()) {
            require(platform::key_name(key).empty());
            continue;
        }
        text += line + "\n";
        keys.push_back(key);
    }

    Script script;
    std::string error;
    require(frontends::parse_script(text, "scene", script, error));
    std::vector<int> keys_read;
    std::int64_t units_read = 0;
    for (const auto& line : script.lines) {
        if (line.command == ScriptCommand::wait) {
            require(line.numbers[1] < platform::units_per_tick);
            units_read += line.numbers[0] * platform::units_per_tick + line.numbers[1];
            continue;
        }
        require(line.command == ScriptCommand::key && line.keys.size() == 1);
        keys_read.push_back(line.keys[0]);
        // What a key line shows is the key, never a blank that hides it.
        const std::string name = line.text.substr(4);
        require(!name.empty() && name.find(' ') == std::string::npos);
    }
    require(keys_read == keys);
    require(units_read == units_written);
    return 0;
}
