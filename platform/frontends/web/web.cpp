// The web page: the program runs in the browser's one thread, and every
// request it makes may sleep (Asyncify turns the sleep into a return to the
// browser's event loop and back), so the page's events arrive while the
// program waits, exactly where the desktop window pumps its own. The page's
// canvas holds the screen at its own size where the browser enlarges it by a
// whole number, and the picture scaled here to the box's size elsewhere.
#include "web/web.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/options.h"
#include "common/printer_picture.h"
#include "common/printout_pdf.h"
#include "common/animation.h"
#include "common/host_texts.h"
#include "common/recorder.h"
#include "common/run.h"
#include "common/script.h"
#include "common/start.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "web/page_input.h"
#include "web/shown_screen.h"
#include "window/frame.h"
#include "window/messages.h"
#include "window/pacing.h"
#include "window/pointer.h"
#include "window/scene_progress.h"
#include "window/scale.h"
#include "window/snapshot_name.h"
#include "page_animation.h"

// The page's side, in library_web.js.
extern "C" {
void web_show_screen(const std::uint8_t* rgba, int width, int height);
void web_show_frame(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h);
int web_box_size(int* width, int* height);
void web_sleep(int ms);
void web_wake();
void web_download_png(const std::uint8_t* rgba, int width, int height, const char* file_name);
void web_download_printout(const std::uint8_t* rows, int width, int height, int row_bytes,
                           const char* file_name);
void web_canvas_box(double* left_top_width_height);
void web_toggle_full_screen();
void web_show_paused(int paused);
void web_show_hint(const char* german, const char* english);
void web_show_ended();
void web_show_error(const char* text);
void web_set_icon(const std::uint8_t* rgba, int width, int height);
char* web_take_scene();
void web_download_text(const char* text, const char* file_name);
void web_download_pdf(const char* bytes, int count, const char* file_name);
void web_show_scene(const char* time_left);
void web_show_state(const char* text_key, int ms);
void web_show_link(const char* scene);
void web_show_animating(int animating);
}

namespace frontends {
namespace {

using window::ButtonLatch;
using window::FrameCache;
using window::FramePacer;

constexpr std::int64_t frame_ns = 1'000'000'000 / window::frames_per_second;
// A program that has only waited for input for this much machine time, with
// nothing changing on the screen, is quiet. Waiting in a dialog or at the
// menu bar it does nothing else until input comes, so the page sleeps until
// then with no timer at all, and machine time stands still meanwhile (as
// nothing it does shows, nothing shows the difference). A program that only
// reads keys or the mouse may be working all the while (a path traced
// beyond the picture's edge looks exactly like a title page waiting for its
// key), so it sleeps a second at a time instead and then makes up the
// machine time it missed at once.
constexpr std::int64_t idle_after_units = platform::time_units_per_second / 2;
constexpr std::int64_t quiet_sleep_ns = 1'000'000'000;
// While the rest of a scene is played at once, the page gets the browser's
// turn this often, so its buttons and the tab still answer.
constexpr std::int64_t skipping_turn_ns = 50'000'000;
// A tap or click that the program has not read this long after, while it
// goes on drawing, came while it traces a path: the bar says it is busy.
constexpr std::int64_t busy_after_ns = 400'000'000;

// The keys the page's key buttons give, by the button's number.
//   button   machine key
constexpr int page_keys[] = {
    platform::key_f1,      // 0: F1, "Schneller" while a path is traced
    platform::key_return,  // 1
    platform::key_escape,  // 2
    platform::key_f10,     // 3: the menu bar
};

// The wall clock of the pacing, in nanoseconds: the page's monotonic clock.
std::int64_t wall_ns() { return static_cast<std::int64_t>(emscripten_get_now() * 1.0e6); }

// Gives the browser its turn until the wall clock reads about `deadline_ns`
// (a browser's timer wakes when it likes, mostly a little late), or until
// input comes; a deadline already past still yields once, as the page's
// events arrive only then. A frame waiting to be drawn within two frames'
// time ends the sleep at that animation frame instead, once drawn, so a
// running animation gives the browser one turn a frame and not two.
void sleep_until(std::int64_t deadline_ns) {
    constexpr std::int64_t ns_per_ms = 1'000'000;
    constexpr std::int64_t longest_ms = 3600 * 1000;
    const std::int64_t ahead_ns = std::max<std::int64_t>(deadline_ns - wall_ns(), 0);
    web_sleep(static_cast<int>(std::min((ahead_ns + ns_per_ms - 1) / ns_per_ms, longest_ms)));
}

// Sleeps until input comes, without any timer.
void sleep_until_input() { web_sleep(-1); }

// 0xAARRGGBB words as a canvas takes them, 4 bytes a pixel in that order:
// a word at a time, red and blue trading places, stored as WebAssembly's
// little-endian memory lays a word out.
void to_rgba(const std::uint32_t* argb, std::size_t count, std::uint8_t* rgba) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = argb[i];
        const std::uint32_t word = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
        std::memcpy(rgba + 4 * i, &word, 4);
    }
}

void to_rgba(const std::uint32_t* argb, std::size_t count, std::vector<std::uint8_t>& rgba) {
    rgba.resize(count * 4);
    to_rgba(argb, count, rgba.data());
}

int machine_button(unsigned short dom_button) {
    if (dom_button == 0) return platform::button_left;
    if (dom_button == 2) return platform::button_right;
    return 0;
}

// A print job's paper as "<program>-hardcopy-<n>.png" in the browser's
// downloads, numbered from 1 on each page, and beside it the same paper at
// its true size as "<program>-hardcopy-<n>.pdf"; the browser itself keeps
// names apart from earlier downloads.
PrintoutWriter download_printouts(const std::string& program_name, platform::Language language) {
    return [program_name, language, count = 0](const escp::Printout& printout, SavedPrintout& saved,
                                               std::string&) mutable {
        saved.name = program_name + "-hardcopy-" + std::to_string(++count) + ".png";
        saved.path = saved.name + ", offered for download";
        saved.folder_shown = language == platform::Language::english ? "offered as a download" : "als Download angeboten";
        web_download_printout(printout.rows.data(), printout.width, printout.height,
                              printout.row_bytes(), saved.name.c_str());
        const std::string pdf = printout_pdf_bytes(printout);
        web_download_pdf(pdf.data(), static_cast<int>(pdf.size()), pdf_beside(saved.name).c_str());
        return true;
    };
}

// The machine's host on the page. The page's events reach it through the
// html5 callbacks only while the program sleeps inside a request, so feeding
// the machine from them is feeding it at that request.
class WebHost : public platform::Host {
public:
    WebHost(const Options& options, const ProgramEntry& program, SceneRecorder& recorder,
            platform::Language language)
        : program_name_(program.name),
          speed_(options.speed_max ? std::numeric_limits<double>::infinity() : options.speed),
          printer_(std::make_unique<PrinterPicture>(program.name, download_printouts(program.name, language), std::cerr,
                                                    language)),
          pacer_(speed_, 0, wall_ns()),
          recorder_(recorder),
          language_(language) {}

    // The machine ends with the run; the page's buttons and keys that come
    // after it find none.
    void detach() { machine_ = nullptr; }

    void on_request(platform::Machine& m, unsigned kinds) override {
        machine_ = &m;
        recorder_.on_request(m, kinds);
        if (animation_) animation_->observe(m);
        if ((last_kinds_ & platform::request_mouse) != 0) {
            latch_.seen();
            pointer_.seen();
            key_pointer_.seen();
            apply_mouse(m);
        }
        if (key_pointer_.on_request(m, latch_)) apply_mouse(m);
        last_kinds_ = kinds;
        // Input, a wait, a print job or a scene under way: the program is
        // not idle (a scene's own waits run on machine time, which a quiet
        // page would stop).
        if (input_came_ || player_ || (kinds & (platform::request_wait | platform::request_print)) != 0) {
            input_came_ = false;
            active_units_ = platform::machine_units(m);
            quiet_kinds_ = 0;
        }
        quiet_kinds_ |= kinds;
        keep_pace(m);
        if ((kinds & platform::request_mouse) != 0) press_since_ns_ = 0;
        if (player_) {
            if (player_->on_request(m, kinds) == ScriptState::finished) end_scene(m);
        }
        // Input the queue gives only now, one change a request, keeps the
        // program awake until the rest has gone in too.
        if (takes_live_input() && live_.on_request(m, kinds, recorder_)) input_came_ = true;
        let_key_reads_pass(m, kinds);
    }

    // A scene opened on the page: played from the program's start, then the
    // user goes on by hand. A scene that does not parse is shown and not
    // played.
    void play_scene(ProgramRun& run, const std::string& text) {
        Script script;
        std::string error;
        if (!parse_script(text, program_name_ + "-szene.script", script, error, language_)) {
            show_page_error(host_text(language_, HostText::scene_has_error, {error}));
            return;
        }
        run.warn_if_recorded_otherwise(script);
        if (run.recorded_otherwise()) web_show_state("scene-otherwise", 8000);
        scene_units_ = window::scene_length_units(script);
        // A scene played again saves nothing by itself: its snapshot lines
        // were pictures taken while it was recorded.
        player_.emplace(std::move(script),
                        [](const platform::Machine&, const std::string&, std::string&, platform::Language) {
                            return true;
                        });
        recorder_.follow(*player_);
    }

    // A snapshot on the page is a download of the screen under the file's
    // name.
    SnapshotWriter snapshot_writer() {
        return [this](const platform::Machine& m, const std::string& path, std::string&, platform::Language) {
            download_screen(m, std::filesystem::path(path).filename().string());
            return true;
        };
    }

    // The page's record button: the scene from the program's start up to
    // now, as a download, "<program>-szene-<n>.script".
    void save_scene() {
        if (machine_ == nullptr) return;
        const std::string name = window::scene_file_name(program_name_, ++scenes_saved_);
        web_download_text(recorder_.text(*machine_).c_str(), name.c_str());
    }

    // The page's animation button: what the screen shows from now on, a
    // frame for each change, offered as "<program>-animation-<n>.gif" when
    // it is pressed again.
    void toggle_animation() {
        if (machine_ == nullptr) return;
        if (animation_) {
            animation_->finish(*machine_);
            animation_.reset();
            animation_sink_.reset();
        } else {
            animation_sink_ =
                std::make_unique<web::PageAnimation>(window::animation_file_name(program_name_, ++animations_saved_));
            animation_ = std::make_unique<ScreenAnimation>(*animation_sink_);
            animation_->observe(*machine_);
        }
        web_show_animating(animation_ ? 1 : 0);
    }

    // The page's link button: the scene from the program's start up to now,
    // which the page puts into its address.
    void make_link() {
        if (machine_ != nullptr) web_show_link(recorder_.text(*machine_).c_str());
    }

    // The browser has no printer port: each print job becomes a picture of
    // its paper, offered as a download.
    bool write_printer(std::uint8_t byte) override { return printer_->write(byte); }
    bool end_print_job(bool complete, std::string& where) override {
        return printer_->end_job(complete, where);
    }

    // The page's skip button: the rest of the scene at once.
    void skip_scene() {
        if (!player_ || skipping_) return;
        skipping_ = true;
        skip_turn_ns_ = wall_ns();
        web_show_scene("");
        note_input();
    }

    // A key button of the page: the key as if typed.
    void press_page_key(int button) {
        if (button < 0 || button >= static_cast<int>(std::size(page_keys))) return;
        hint_at_skipping();
        if (!takes_live_input()) return;
        live_.key(page_keys[button]);
        note_input();
    }

    bool on_key_down(const EmscriptenKeyboardEvent& e) {
        const std::string key = e.key;
        switch (web::page_command(key)) {
            case web::PageCommand::full_screen:
                // Inside the key's own event, so the browser allows it.
                if (!e.repeat) web_toggle_full_screen();
                return true;
            case web::PageCommand::save_picture:
                if (!e.repeat) save_picture();
                return true;
            case web::PageCommand::pause:
                if (!e.repeat) toggle_pause();
                return true;
            case web::PageCommand::none:
                break;
        }
        const int machine_key =
            web::machine_key(key, {e.ctrlKey != 0, e.altKey != 0, e.metaKey != 0});
        if (machine_key == platform::key_none) return false;
        hint_at_skipping();
        if (key_to_pointer(machine_key, e, true)) return true;
        if (takes_live_input()) {
            live_.key(machine_key);
            note_input();
        }
        // Handled either way: Tab, Backspace, F10 and the rest must not act
        // on the page as well.
        return true;
    }

    // Only Space, held as the pointer's button, has a use for its release.
    bool on_key_up(const EmscriptenKeyboardEvent& e) {
        const int machine_key = web::machine_key(e.key, {e.ctrlKey != 0, e.altKey != 0, e.metaKey != 0});
        return machine_key != platform::key_none && key_to_pointer(machine_key, e, false);
    }

    // The mouse, a finger or a pen alike: each moves the machine's mouse and
    // presses and lets go of its buttons.
    enum class PointerChange { move, press, release };
    void on_pointer(PointerChange change, int client_x, int client_y, int dom_button) {
        // Where the canvas is now: the page may have been laid out anew.
        double box[4] = {0, 0, 0, 0};
        web_canvas_box(box);
        const PagePoint place{client_x, client_y, {box[0], box[1], box[2], box[3]}};
        // The mouse takes the pointer back from the keys only by moving or
        // pressing: the browser sends a move of its own after some changes
        // of the page, with the mouse where it was.
        if (change != PointerChange::move || client_x != pointer_.latest().client_x ||
            client_y != pointer_.latest().client_y) {
            key_pointer_.mouse_moved();
        }
        const int button = change == PointerChange::move ? 0 : machine_button(dom_button);
        if (button != 0 && change == PointerChange::press) hint_at_skipping();
        if (button != 0 && !paused_) {
            if (change == PointerChange::press) {
                if (takes_live_input()) press_since_ns_ = wall_ns();
                latch_.press(button);
            } else {
                latch_.release(button);
            }
            pointer_.button_changed(place);
        } else {
            pointer_.move(place);
        }
        if (machine_ != nullptr) apply_mouse(*machine_);
        note_input();
    }

    // The page lost the keyboard and the mouse (another window, another
    // tab): a button held now would never see its release.
    void on_blur() {
        key_pointer_.keyboard_lost(latch_);
        latch_.release(platform::button_left);
        latch_.release(platform::button_right);
        if (machine_ != nullptr) apply_mouse(*machine_);
        note_input();
    }

    // F12 and the page's button: the screen as a PNG download, without the
    // mouse cursor, as the desktop window's snapshot has it.
    void save_picture() {
        if (machine_ == nullptr) return;
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        const std::string name = window::snapshot_file_name(program_name_, local, 1);
        download_screen(*machine_, name);
        // A scene played again offers the same picture at the same moment.
        recorder_.snapshot(*machine_, name);
    }

    void toggle_pause() {
        paused_ = !paused_;
        web_show_paused(paused_ ? 1 : 0);
        note_input();
    }

private:
    // The page's events come in only while the program sleeps, at a frame's
    // end, so until the next one in machine time (or the end of the machine
    // time being made up) the key reads of a program that polls the keyboard
    // find nothing new here: they go on without a call, unless input waits
    // to be given, a scene's line may be due, or a mouse reading must first
    // be seen by the button latch at the next request.
    void let_key_reads_pass(platform::Machine& m, unsigned kinds) {
        if (kinds == platform::request_print || (kinds & platform::request_mouse) != 0 || live_.pending()) return;
        std::int64_t until = catch_up_until_units_ > 0 ? catch_up_until_units_
                                                       : pacer_.quiet_until(platform::machine_units(m));
        if (player_) until = std::min(until, player_->quiet_until());
        platform::quiet_key_reads_until(m, until);
    }

    // The desktop window's frames: most requests only compare machine time
    // with the frame's end; the one that reaches it hands the frame's picture
    // to the page and gives the browser its turn until the frame's end on the
    // wall clock. A request far ahead (a long wait) sleeps to its end at
    // once, as input wakes the page and the cursor follows the mouse all the
    // while; a program idle at its input sleeps until input comes. A machine
    // that falls behind still yields at every frame's end.
    void keep_pace(platform::Machine& m) {
        const std::int64_t units = platform::machine_units(m);
        if (skipping_) {
            // No frame is shown; the browser gets its turn now and then.
            const std::int64_t now = wall_ns();
            if (now - skip_turn_ns_ < skipping_turn_ns) return;
            sleep_until(now);
            skip_turn_ns_ = wall_ns();
            return;
        }
        if (catch_up_until_units_ > 0) {
            // A pause ends the making up: the paused machine stands still.
            if (units < catch_up_until_units_ && !paused_) return;
            catch_up_until_units_ = 0;
            pacer_.restart(units, wall_ns());
        }
        if (!pacer_.wants_clock(units)) return;
        std::int64_t now = wall_ns();
        while (const std::optional<std::int64_t> frame_end = pacer_.due_frame_end(units, now)) {
            show_frame(m);
            const bool quiet = units - active_units_ >= idle_after_units && !paused_;
            if (quiet && (quiet_kinds_ & (platform::request_answer | platform::request_menu)) != 0) {
                sleep_until_input();
                now = wall_ns();
                active_units_ = units;
                pacer_.restart(units, now);
                continue;
            }
            if (quiet) {
                sleep_quietly(units);
                return;
            }
            const std::int64_t ahead_ns = -pacer_.lag_ns(units, now);
            sleep_until(ahead_ns > 2 * frame_ns ? now + ahead_ns : *frame_end);
            now = wall_ns();
            if (paused_) {
                wait_while_paused(m);
                now = wall_ns();
                pacer_.restart(units, now);
                continue;
            }
            pacer_.frame_shown(units, now);
        }
    }

    // A quiet program that only reads keys or the mouse sleeps a second, or
    // until input comes, and then runs without pause until its machine time
    // has made up the sleep.
    void sleep_quietly(std::int64_t units) {
        const std::int64_t start_ns = wall_ns();
        sleep_until(start_ns + quiet_sleep_ns);
        const double slept_units = static_cast<double>(wall_ns() - start_ns) * speed_ *
                                   static_cast<double>(platform::time_units_per_second) / 1.0e9;
        if (!(slept_units >= 1.0 && slept_units < 1.0e15)) {
            pacer_.restart(units, wall_ns());
            return;
        }
        catch_up_until_units_ = units + static_cast<std::int64_t>(slept_units);
    }

    // Input for a sleeping program: it goes on, and is not idle.
    void note_input() {
        input_came_ = true;
        web_wake();
    }

    // The machine stands still: no input reaches it and machine time does
    // not run; the page still redraws, goes full screen or saves a picture.
    void wait_while_paused(platform::Machine& m) {
        while (paused_) {
            show_frame(m);
            sleep_until_input();
        }
        active_units_ = platform::machine_units(m);
        // Presses and releases during the pause never reached the machine;
        // it goes on with no button held.
        latch_ = ButtonLatch{};
        key_pointer_.keyboard_lost(latch_);
        pointer_.seen();
        apply_mouse(m);
    }

    bool takes_live_input() const { return machine_ != nullptr && !paused_ && !player_; }

    // The scene has been played: the user has the program from here on, at
    // the chosen speed.
    void end_scene(const platform::Machine& m) {
        player_.reset();
        skipping_ = false;
        pacer_.restart(platform::machine_units(m), wall_ns());
        web_show_scene("");
        web_show_state("scene-over", 5000);
    }

    // The bar says that a scene plays, with its time left, once a second.
    void show_scene_progress(const platform::Machine& m) {
        if (!player_ || skipping_) return;
        const std::string left =
            window::scene_time_left(scene_units_ - platform::machine_units(m), speed_);
        if (left == scene_left_shown_ && scene_shown_) return;
        scene_shown_ = true;
        scene_left_shown_ = left;
        web_show_scene(left.empty() ? "-" : left.c_str());
    }

    // The user's key or tap while the scene plays is not taken; the first
    // says why and what to do.
    void hint_at_skipping() {
        if (!player_ || paused_ || skip_hint_shown_) return;
        skip_hint_shown_ = true;
        web_show_state("scene-hint", 5000);
    }

    // While the program waits for a pick, the arrows, Space and Return work
    // the pointer (window/pointer.h); true when the key did.
    bool key_to_pointer(int machine_key, const EmscriptenKeyboardEvent& e, bool down) {
        if (!takes_live_input()) return false;
        const window::PointerKey k{machine_key, down, e.repeat != 0, e.shiftKey != 0};
        if (!key_pointer_.key(*machine_, k, latch_)) return false;
        apply_mouse(*machine_);
        note_input();
        if (key_pointer_.first_use()) {
            using window::Message;
            web_show_hint(window::message(Language::german, Message::keys_as_pointer).c_str(),
                          window::message(Language::english, Message::keys_as_pointer).c_str());
        }
        return true;
    }

    void download_screen(const platform::Machine& m, const std::string& name) {
        const std::vector<std::uint32_t> argb = window::screen_argb(m);
        std::vector<std::uint8_t> rgba;
        to_rgba(argb.data(), argb.size(), rgba);
        web_download_png(rgba.data(), platform::screen_width(m), platform::screen_height(m),
                         name.c_str());
    }

    void apply_mouse(platform::Machine& m) {
        if (paused_) return;
        if (key_pointer_.leads()) {
            live_.mouse(m, key_pointer_.shown().x, key_pointer_.shown().y, latch_.buttons());
            return;
        }
        const PagePoint& shown = pointer_.shown();
        const web::ScreenPoint p = web::canvas_point(shown.client_x, shown.client_y, shown.canvas,
                                                     platform::screen_width(m), platform::screen_height(m));
        live_.mouse(m, p.x, p.y, latch_.buttons());
    }

    // A changed picture is drawn at the browser's next animation frame, and
    // only what changed goes to the page: the rectangle around what the
    // frame cache composed again, which the page joins with that of other
    // frames into the one rectangle it draws next. The page's one canvas
    // holds the screen at its own size while the browser enlarges it by a
    // whole number; at any other scale it holds the picture at the box's
    // own size, scaled here by area over the same rectangles, so the
    // browser scales nothing.
    void show_frame(platform::Machine& m) {
        show_scene_progress(m);
        const window::Damage damage = frame_.update(m);
        const auto* screen = reinterpret_cast<const std::uint8_t*>(frame_.argb().data());
        if (screen != screen_shown_ || frame_.width() != screen_w_ || frame_.height() != screen_h_) {
            screen_shown_ = screen;
            screen_w_ = frame_.width();
            screen_h_ = frame_.height();
            web_show_screen(screen, screen_w_, screen_h_);
        }
        const bool new_box = fit_box();
        if (damage.empty() && !new_box) return;
        if (!damage.empty()) {
            active_units_ = platform::machine_units(m);
            quiet_kinds_ = 0;
            // A press the program has not read while it goes on drawing: it
            // is tracing, and F1 speeds it up.
            if (press_since_ns_ != 0 && wall_ns() - press_since_ns_ > busy_after_ns) {
                press_since_ns_ = 0;
                web_show_state("busy", 3000);
            }
        }
        if (screen_w_ <= 0 || screen_h_ <= 0) return;
        if (box_w_ <= 0) {
            const platform::Rect r = new_box ? platform::Rect{0, 0, screen_w_, screen_h_} : around(damage.rects);
            web_show_frame(screen, screen_w_, screen_h_, r.x, r.y, r.w, r.h);
            return;
        }
        // At the box's size, only the pixels that differ from those the
        // picture was drawn from are scaled and drawn again.
        platform::Rect drawn{};
        if (new_box) {
            drawn = {0, 0, box_w_, box_h_};
            scaler_.draw(frame_.argb().data(), box_.data(), box_w_, drawn);
            shown_.take(frame_.argb().data(), screen_w_, screen_h_);
        } else {
            for (const platform::Rect& r : damage.rects) {
                const platform::Rect changed = shown_.changed(frame_.argb().data(), r);
                if (changed.w <= 0) continue;
                const platform::Rect area = scaler_.affected(changed);
                scaler_.draw(frame_.argb().data(), box_.data(), box_w_, area);
                drawn = joined(drawn, area);
            }
        }
        if (drawn.w <= 0 || drawn.h <= 0) return;
        web_show_frame(reinterpret_cast<const std::uint8_t*>(box_.data()), box_w_, box_h_, drawn.x, drawn.y,
                       drawn.w, drawn.h);
    }

    // The smallest rectangle that holds both; an empty one counts for nothing.
    static platform::Rect joined(platform::Rect a, platform::Rect b) {
        if (a.w <= 0 || a.h <= 0) return b;
        if (b.w <= 0 || b.h <= 0) return a;
        const int x0 = std::min(a.x, b.x);
        const int y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w);
        const int y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static platform::Rect around(const std::vector<platform::Rect>& rects) {
        platform::Rect all{};
        for (const platform::Rect& r : rects) all = joined(all, r);
        return all;
    }

    // The page's box while the scale is not a whole number (0 x 0 while it
    // is); true when the canvas was made anew and the picture must go to it
    // whole.
    bool fit_box() {
        int w = 0;
        int h = 0;
        web_box_size(&w, &h);
        if (w <= 0 || h <= 0) w = h = 0;
        const bool changed = w != box_w_ || h != box_h_ || frame_.width() != box_screen_w_ ||
                             frame_.height() != box_screen_h_;
        if (!changed) return false;
        box_w_ = w;
        box_h_ = h;
        box_screen_w_ = frame_.width();
        box_screen_h_ = frame_.height();
        if (w == 0 || frame_.width() <= 0 || frame_.height() <= 0) {
            box_w_ = 0;
            box_h_ = 0;
            box_.clear();
            box_.shrink_to_fit();
            return true;
        }
        scaler_.set(frame_.width(), frame_.height(), {0, 0, w, h});
        box_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
        return true;
    }

    std::string program_name_;
    double speed_;
    std::unique_ptr<PrinterSink> printer_;
    platform::Machine* machine_ = nullptr;
    FramePacer pacer_;
    // The picture in the canvas's byte order: its rows go to the page as
    // they are, and stay there until the page has drawn them.
    FrameCache frame_{FrameCache::Order::canvas_rgba};
    // Where the picture is and its size, as the page last heard it.
    const std::uint8_t* screen_shown_ = nullptr;
    int screen_w_ = 0;
    int screen_h_ = 0;
    // The picture at the page's box's size, in the same byte order, while
    // the box is not a whole multiple of the screen.
    window::AreaScaler scaler_;
    std::vector<std::uint32_t> box_;
    web::ShownScreen shown_;  // the screen box_ was drawn from
    int box_w_ = 0;
    int box_h_ = 0;
    int box_screen_w_ = 0;
    int box_screen_h_ = 0;
    ButtonLatch latch_;
    unsigned last_kinds_ = 0;
    bool paused_ = false;
    // The mouse on the page, in the browser's CSS pixels, with the canvas's
    // place when it was there.
    struct PagePoint {
        int client_x = 0;
        int client_y = 0;
        web::CanvasBox canvas;
    };
    window::PointerPin<PagePoint> pointer_;
    window::KeyPointer key_pointer_;
    SceneRecorder& recorder_;
    platform::Language language_;  // the page's, for its messages
    LiveInput live_;
    std::optional<ScriptPlayer> player_;
    std::int64_t scene_units_ = 0;   // what the scene's lines hold back
    bool skipping_ = false;          // the skip button: the rest of the scene at once
    std::int64_t skip_turn_ns_ = 0;
    bool skip_hint_shown_ = false;
    bool scene_shown_ = false;
    std::string scene_left_shown_;
    std::int64_t press_since_ns_ = 0;  // a press the program has not read yet
    int scenes_saved_ = 0;
    std::unique_ptr<web::PageAnimation> animation_sink_;
    std::unique_ptr<ScreenAnimation> animation_;
    int animations_saved_ = 0;
    bool input_came_ = false;        // since the last request
    std::int64_t active_units_ = 0;  // machine time of the last input, change or wait
    unsigned quiet_kinds_ = 0;       // the kinds of request since then
    std::int64_t catch_up_until_units_ = 0;  // after a quiet sleep, runs unpaced until then
};

WebHost* page_host = nullptr;

EM_BOOL key_down(int, const EmscriptenKeyboardEvent* e, void* host) {
    return static_cast<WebHost*>(host)->on_key_down(*e) ? EM_TRUE : EM_FALSE;
}

EM_BOOL key_up(int, const EmscriptenKeyboardEvent* e, void* host) {
    return static_cast<WebHost*>(host)->on_key_up(*e) ? EM_TRUE : EM_FALSE;
}

EM_BOOL mouse_event(int event_type, const EmscriptenMouseEvent* e, void* host) {
    using Change = WebHost::PointerChange;
    const Change change = event_type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Change::press
                          : event_type == EMSCRIPTEN_EVENT_MOUSEUP ? Change::release
                                                                   : Change::move;
    static_cast<WebHost*>(host)->on_pointer(change, e->clientX, e->clientY, e->button);
    // A press on the picture selects no text and starts no drag.
    return event_type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL blur(int, const EmscriptenFocusEvent*, void* host) {
    static_cast<WebHost*>(host)->on_blur();
    return EM_FALSE;
}

// Presses, moves and releases count anywhere on the page, so a drag may leave
// the picture and a press on its very edge is never lost to the page around
// it (the browser finds the element under a press at the rounded position,
// so the last row's press can land on the bar below); points off the canvas
// are held to its nearest pixel. Only the bar's own buttons and link keep
// their presses (the page stops them before they get here).
void listen(WebHost& host) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_TRUE, key_down);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_TRUE, key_up);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_FALSE, mouse_event);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_TRUE, mouse_event);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_TRUE, mouse_event);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_TRUE, blur);
}

void stop_listening() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

}  // namespace

// The page's buttons beside the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void web_save_picture() {
    if (page_host != nullptr) page_host->save_picture();
}
extern "C" EMSCRIPTEN_KEEPALIVE void web_toggle_pause() {
    if (page_host != nullptr) page_host->toggle_pause();
}
extern "C" EMSCRIPTEN_KEEPALIVE void web_save_scene() {
    if (page_host != nullptr) page_host->save_scene();
}
extern "C" EMSCRIPTEN_KEEPALIVE void web_skip_scene() {
    if (page_host != nullptr) page_host->skip_scene();
}
// The page's key buttons, by number: 0 F1, 1 Return, 2 Escape, 3 F10.
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_key(int button) {
    if (page_host != nullptr) page_host->press_page_key(button);
}
extern "C" EMSCRIPTEN_KEEPALIVE void web_toggle_animation() {
    if (page_host != nullptr) page_host->toggle_animation();
}
extern "C" EMSCRIPTEN_KEEPALIVE void web_make_link() {
    if (page_host != nullptr) page_host->make_link();
}
// A finger or a pen (the page's pointer events; the mouse has its own):
// change 0 moves, 1 presses, 2 lets go of the DOM button at the page position.
extern "C" EMSCRIPTEN_KEEPALIVE void web_pointer(int change, int client_x, int client_y, int dom_button) {
    using Change = WebHost::PointerChange;
    if (page_host == nullptr || change < 0 || change > 2) return;
    page_host->on_pointer(static_cast<Change>(change), client_x, client_y, dom_button);
}

namespace {

// The program's icon, which the desktop window shows, marks the page's tab.
void show_icon(const ProgramEntry& program) {
    const WindowIcon* icon = program.icon;
    if (icon == nullptr || icon->width <= 0 || icon->height <= 0) return;
    std::vector<std::uint8_t> rgba;
    to_rgba(icon->argb, static_cast<std::size_t>(icon->width) * icon->height, rgba);
    web_set_icon(rgba.data(), icon->width, icon->height);
}

}  // namespace

int run_web(const Options& options, const ProgramEntry& program) {
    show_icon(program);
    ProgramRun run(options, program);
    if (!run.begin()) return exit_script_error;
    // A scene opened on the page comes with the page's new start, and one
    // in the page's address (a link) once the page has unpacked it, in its
    // own language unless the page's address names one. It hands over to
    // the user once played, so what it has left when the program ends is no
    // error.
    std::string scene_text;
    if (char* scene = web_take_scene()) {
        scene_text = scene;
        std::free(scene);
    }
    Script scene_head;
    scene_head.first_line = scene_text.substr(0, scene_text.find('\n'));
    run.take_language_of(scene_head);
    WebHost host(options, program, run.recorder(), run.language());
    if (!scene_text.empty()) host.play_scene(run, scene_text);
    page_host = &host;
    listen(host);
    const int status = run.run(host, host.snapshot_writer(), nullptr);
    stop_listening();
    page_host = nullptr;
    host.detach();
    web_show_ended();
    return status;
}

void show_page_error(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    web_show_error(text.c_str());
}

}  // namespace frontends
