// Recording scenes. Machine time is exact, so a line pinned to the machine
// time of its request comes back to that very request: a wait counts from
// the request where the line before was given, and key, mouse and menu
// requests each advance the clock before they ask, so no earlier request
// shares their time.
#include "common/recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/host_texts.h"
#include "common/language.h"
#include "common/quote.h"
#include "common/temporary_file.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"

namespace frontends {
namespace {

// The longest wait a script line takes, in ticks.
constexpr std::int64_t longest_wait_ticks = 65535;

const char* adapter_name(platform::Adapter adapter) { return platform::adapter_info(adapter).name; }

}  // namespace

// A regular file is written beside its target, under a name made by us
// alone, and renamed over it at the end, so a scene being written never
// stands in for a finished one; a pipe or a device (/dev/stdout into another
// program) is written as it stands. A file that is there (the lesson being
// extended) is replaced only by a run that played to its end: one cut short
// would lose the lines it never reached.
class SceneFile {
public:
    ~SceneFile() {
        if (in_place_fd_ >= 0) ::close(in_place_fd_);
    }

    bool open(const std::string& path, bool replace, const std::string& who, platform::Language language,
              std::string& error) {
        language_ = language;
        if (names_open_descriptor(path)) return open_in_place(path, error);
        std::string target;
        if (!follow_links(path, target, error)) return false;
        struct stat found {};
        const bool exists = ::stat(target.c_str(), &found) == 0;
        if (exists && !S_ISREG(found.st_mode)) return open_in_place(target, error);
        if (exists && !replace) {
            error = host_text(language, HostText::file_exists);
            return false;
        }
        if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            error = std::strerror(errno);
            return false;
        }
        // A private scene stays private.
        if (!part_.create(target, error, exists ? static_cast<int>(found.st_mode & 0777) : -1)) return false;
        replacing_ = exists;
        if (replacing_) {
            part_.on_signal(OnSignal::keep, set_aside_message(who, path, part_.name(), language) + "\n");
        } else {
            part_.on_signal(OnSignal::put_in_place);
        }
        return true;
    }

    bool write(const std::string& text) {
        if (too_large_) return false;
        if (bytes_ + text.size() > max_script_file_bytes) {
            // A scene that could not be played is no scene.
            too_large_ = true;
            part_.on_signal(OnSignal::remove);
            return false;
        }
        bytes_ += text.size();
        const int fd = in_place_fd_ >= 0 ? in_place_fd_ : part_.fd();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return written_ok_ = false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Closes the file and, unless `played_out` is false and a file was there,
    // puts it in place; when it is not, set_aside names where it stays.
    bool finish(bool played_out, std::string& error, std::string& set_aside) {
        if (too_large_) {
            error = host_text(language_, HostText::scene_too_large);
            return false;
        }
        if (in_place_fd_ >= 0) {
            const bool closed = ::close(in_place_fd_) == 0;
            in_place_fd_ = -1;
            if (!closed) error = std::strerror(errno);
            if (closed && !written_ok_) error = host_text(language_, HostText::line_not_written);
            return closed && written_ok_;
        }
        if (!part_.close(error)) return false;
        if (!written_ok_) {
            error = host_text(language_, HostText::line_not_written);
            return false;
        }
        if (replacing_ && !played_out) {
            set_aside = part_.name();
            part_.keep();
            return true;
        }
        return part_.put_in_place(error);
    }

private:
    // Opened without waiting, so a pipe that nobody reads fails at once
    // instead of holding the program before its start; once open, each line
    // is written whole, however slowly it is read.
    bool open_in_place(const std::string& path, std::string& error) {
        in_place_fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_APPEND | O_NONBLOCK);
        const int flags = in_place_fd_ < 0 ? -1 : ::fcntl(in_place_fd_, F_GETFL);
        if (flags >= 0 && ::fcntl(in_place_fd_, F_SETFL, flags & ~O_NONBLOCK) == 0) return true;
        struct stat found {};
        const bool pipe = in_place_fd_ < 0 && errno == ENXIO && ::stat(path.c_str(), &found) == 0 &&
                          S_ISFIFO(found.st_mode);
        error = pipe ? host_text(language_, HostText::pipe_has_no_reader) : std::strerror(errno);
        if (in_place_fd_ >= 0) ::close(in_place_fd_);
        in_place_fd_ = -1;
        return false;
    }

    TemporaryFile part_;
    platform::Language language_ = platform::Language::english;  // of the reasons it gives
    int in_place_fd_ = -1;
    bool replacing_ = false;   // a file is there, which a run cut short keeps
    std::uintmax_t bytes_ = 0;
    bool too_large_ = false;
    bool written_ok_ = true;  // every line so far
};

std::string scene_line(const SceneInput& in) {
    const std::string numbers = std::to_string(in.a) + " " + std::to_string(in.b);
    switch (in.command) {
        case ScriptCommand::key: {
            const std::string name = platform::key_name(in.key);
            return name.empty() ? "" : "key " + name;
        }
        case ScriptCommand::menu:
            return "menu " + numbers;
        case ScriptCommand::answer:
            return "answer " + std::to_string(in.a);
        case ScriptCommand::move:
            return "move " + numbers;
        case ScriptCommand::click:
            return "click " + numbers;
        case ScriptCommand::press:
            return "press " + numbers;
        case ScriptCommand::release:
            return "release " + numbers;
        case ScriptCommand::snapshot:
            return "snapshot " + in.path;
        case ScriptCommand::type:
        case ScriptCommand::steps:
        case ScriptCommand::wait:
        case ScriptCommand::pixel:
            break;
    }
    return "";
}

std::vector<std::string> wait_lines(std::int64_t units) {
    std::vector<std::string> lines;
    std::int64_t ticks = units / platform::units_per_tick;
    const std::int64_t rest = units % platform::units_per_tick;
    while (ticks > longest_wait_ticks) {
        lines.push_back("wait " + std::to_string(longest_wait_ticks));
        ticks -= longest_wait_ticks;
    }
    if (ticks > 0 || rest > 0) {
        lines.push_back("wait " + std::to_string(ticks) + (rest > 0 ? " " + std::to_string(rest) : ""));
    }
    return lines;
}

namespace {

constexpr const char* header_marker = " scene, recorded with --adapter ";
constexpr const char* language_marker = " --language ";

// The first line without the byte-order mark an editor may have put before
// the header.
std::string without_byte_order_mark(const std::string& first_line) {
    const std::string byte_order_mark = "\xEF\xBB\xBF";
    return first_line.rfind(byte_order_mark, 0) == 0 ? first_line.substr(3) : first_line;
}

// The options a header says the scene was recorded with: what follows the
// marker, up to the ';'. Empty for a line that is no header.
std::string recorded_options(const std::string& first_line) {
    const std::string line = without_byte_order_mark(first_line);
    const std::size_t at = line.find(header_marker);
    if (line.rfind("# ", 0) != 0 || at == std::string::npos) return "";
    const std::string rest = line.substr(at + std::string(header_marker).size());
    return rest.substr(0, rest.find(';'));
}

}  // namespace

std::string scene_header(const std::string& program, const std::string& version, platform::Adapter adapter,
                         platform::Language language) {
    return "# " + program + " " + version + header_marker + adapter_name(adapter) + language_marker +
           language_code(language) + "; play it with --script FILE and the same adapter";
}

bool scene_language(const std::string& first_line, platform::Language& language) {
    const std::string options = recorded_options(first_line);
    const std::size_t at = options.find(language_marker);
    if (at == std::string::npos) return false;
    return language_of_code(options.substr(at + std::string(language_marker).size()), language);
}

std::string scene_mismatch(const std::string& first_line, const std::string& program,
                           const std::string& version, platform::Adapter adapter,
                           const std::optional<platform::Language>& language, platform::Language said_in) {
    const std::string options = recorded_options(first_line);
    if (options.empty()) return "";
    const std::string line = without_byte_order_mark(first_line);
    const std::string who = line.substr(2, line.find(header_marker) - 2);
    const std::string recorded_adapter = options.substr(0, options.find(' '));
    // What the file says is shown as every echoed input is.
    std::string differs;
    const auto add = [&](HostText text, std::initializer_list<std::string> details) {
        if (!differs.empty()) differs += host_text(said_in, HostText::and_also);
        differs += host_text(said_in, text, details);
    };
    if (who != program + " " + version) add(HostText::recorded_by, {shown_text(who), program + " " + version});
    if (recorded_adapter != adapter_name(adapter)) {
        add(HostText::recorded_with_adapter, {shown_text(recorded_adapter), adapter_name(adapter)});
    }
    // A scene of the German-only edition named no language: it was German.
    platform::Language recorded_language = platform::Language::german;
    scene_language(first_line, recorded_language);
    if (language && *language != recorded_language) {
        add(HostText::recorded_in_language, {language_code(recorded_language), language_code(*language)});
    }
    if (differs.empty()) return "";
    return host_text(said_in, HostText::recorded_otherwise, {differs});
}

std::string set_aside_message(const std::string& who, const std::string& path, const std::string& set_aside,
                              platform::Language language) {
    return who + ": " + host_text(language, HostText::set_aside, {quoted_path(path), quoted_path(set_aside)});
}

SceneRecorder::SceneRecorder(std::string header) : header_(std::move(header)) {}
SceneRecorder::~SceneRecorder() = default;

void SceneRecorder::on_request(const platform::Machine& m, unsigned kinds) {
    if (!started_) {
        started_ = true;
        last_units_ = platform::machine_units(m);
    }
    if (!in_main_loop_ && (kinds & platform::request_menu) != 0) {
        in_main_loop_ = true;
        write("# the menu bar from here on; the lines above answer the start-up");
    }
    // The player gives the line after a click at the request after the one
    // where the button went up; the wait before it counts from there.
    if (click_down_ && (platform::overlay(m).buttons & platform::button_left) == 0) {
        click_down_ = false;
        last_units_ = platform::machine_units(m);
    }
}

std::int64_t SceneRecorder::since_last(const platform::Machine& m) const {
    return platform::machine_units(m) - last_units_;
}

void SceneRecorder::given(const platform::Machine& m, const SceneInput& input) {
    const std::string line = scene_line(input);
    if (line.empty()) return;
    for (const std::string& wait : wait_lines(since_last(m))) write(wait);
    write(line);
    last_units_ = platform::machine_units(m);
    if (input.command == ScriptCommand::click) click_down_ = true;
}

void SceneRecorder::snapshot(const platform::Machine& m, const std::string& file_name) {
    SceneInput in;
    in.command = ScriptCommand::snapshot;
    in.path = file_name;
    given(m, in);
}

void SceneRecorder::follow(ScriptPlayer& player) {
    player.tell_given([this](const platform::Machine& m, ScriptCommand command, int a, int b, int key) {
        given(m, SceneInput{command, a, b, key, {}});
    });
}

void SceneRecorder::write(const std::string& line) {
    const std::string text = line + "\n";
    if (!overflowed_) {
        if (header_.size() + 1 + lines_.size() + text.size() > max_script_file_bytes) {
            overflowed_ = true;
            lines_.clear();
            lines_.shrink_to_fit();
        } else {
            lines_ += text;
        }
    }
    if (file_ != nullptr) file_->write(text);
}

bool SceneRecorder::start_file(const std::string& path, bool replace, std::string& error, const std::string& who,
                               platform::Language language) {
    if (overflowed_) {
        error = host_text(language, HostText::run_too_long);
        return false;
    }
    auto file = std::make_unique<SceneFile>();
    if (!file->open(path, replace, who, language, error)) return false;
    if (!file->write(header_ + "\n" + lines_)) {
        error = std::strerror(errno);
        return false;
    }
    file_ = std::move(file);
    path_ = path;
    set_aside_.clear();
    return true;
}

bool SceneRecorder::finish_file(const platform::Machine& m, bool with_time_since, bool played_out,
                                std::string& error) {
    if (file_ == nullptr) return true;
    std::string end;
    if (with_time_since) {
        for (const std::string& wait : wait_lines(since_last(m))) end += wait + "\n";
    }
    file_->write(end);
    const bool done = file_->finish(played_out, error, set_aside_);
    file_.reset();
    return done;
}

std::string SceneRecorder::text(const platform::Machine& m) const {
    std::string out = header_ + "\n" + lines_;
    for (const std::string& wait : wait_lines(since_last(m))) out += wait + "\n";
    return out;
}

void LiveInput::key(int key) {
    // What no line can name is not given either: the scene would miss it.
    if (platform::key_name(key).empty() || keys_.size() >= 16) return;
    SceneInput in;
    in.key = key;
    keys_.push_back({in, next_order_++});
}

void LiveInput::mouse(const platform::Machine& m, int x, int y, int buttons) {
    const bool left = (buttons & platform::button_left) != 0;
    // Compared with what the machine has once the queue has been given.
    const platform::Overlay machine = platform::overlay(m);
    const bool queued = !mouse_.empty();
    const int last_x = queued ? mouse_.back().input.a : machine.mouse_x;
    const int last_y = queued ? mouse_.back().input.b : machine.mouse_y;
    const bool last_left = queued ? left_after_queue_ : (machine.buttons & platform::button_left) != 0;
    if (left == last_left && x == last_x && y == last_y) return;
    if (left == last_left && queued && mouse_.back().input.command == ScriptCommand::move) {
        mouse_.back().input.a = x;
        mouse_.back().input.b = y;
        return;
    }
    SceneInput in;
    in.command = left == last_left ? ScriptCommand::move : left ? ScriptCommand::press : ScriptCommand::release;
    in.a = x;
    in.b = y;
    mouse_.push_back({in, next_order_++});
    left_after_queue_ = left;
}

bool LiveInput::on_request(platform::Machine& m, unsigned kinds, SceneRecorder& recorder) {
    const bool key_ready =
        !keys_.empty() && (kinds & platform::request_key) != 0 && !platform::key_buffer_full(m);
    const bool mouse_ready = !mouse_.empty() && (kinds & platform::request_mouse) != 0;
    if (key_ready && (!mouse_ready || keys_.front().order < mouse_.front().order)) {
        if (platform::push_key(m, keys_.front().input.key)) recorder.given(m, keys_.front().input);
        keys_.pop_front();
        return true;
    }
    if (mouse_ready) {
        const SceneInput& in = mouse_.front().input;
        const bool held = (platform::overlay(m).buttons & platform::button_left) != 0;
        const bool left = in.command == ScriptCommand::press || (in.command == ScriptCommand::move && held);
        platform::set_mouse(m, in.a, in.b, left ? platform::button_left : 0);
        recorder.given(m, in);
        mouse_.pop_front();
        return true;
    }
    return false;
}

}  // namespace frontends
