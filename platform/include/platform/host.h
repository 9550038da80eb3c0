// The boundary between the machine and a front end, the host's side of it.
// The machine calls the host at every request the program makes (a menu poll,
// a keyboard or mouse read, a widget waiting for an answer, a wait for ticks),
// after the request's machine time has passed and before the request is
// answered. The host uses the call to feed input into the machine (the feed
// below), to keep wall-clock time in step and to show the screen (what a host
// reads, below, with the screen accessors of video.h and the machine time of
// clock.h). A host may end the run by throwing RunEnded; front ends catch it
// around the program's run(). Programs never include this header: what they
// see of the machine is the service headers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"

namespace platform {

// What a request can take; a request may take several kinds (a menu poll takes
// a menu choice, mouse readings and keys).
enum RequestKind : unsigned {
    request_menu = 1u << 0,
    request_key = 1u << 1,
    request_mouse = 1u << 2,
    request_answer = 1u << 3,
    request_wait = 1u << 4,
    request_print = 1u << 5,  // bytes are going to the printer; takes no input
};

// Words for error messages: "a menu choice", "a key or a mouse reading", ...;
// in German "eine Menüwahl", "eine Taste oder eine Mausabfrage", ...
std::string describe_request(unsigned kinds, Language language = Language::english);

class Host {
public:
    virtual ~Host() = default;
    virtual void on_request(Machine& m, unsigned kinds) = 0;
    // One byte to the printer; false when it could not be written.
    virtual bool write_printer(std::uint8_t byte) = 0;
    // The print job's bytes are all sent (`complete`), or it was given up
    // after a failed byte. The host finishes the job and may say in `where`
    // where it went; false when finishing it failed.
    virtual bool end_print_job(bool complete, std::string& where) {
        where.clear();
        return complete;
    }
};

// Thrown by a host to end the run at once (a finished script, a failed check,
// a closed window). Front ends exit with `status`. Ending the run unwinds the
// dialogs open at that moment, and each puts back what lay beneath it; a host
// that ends a run normally keeps the screen as it was on view in `screen`, so
// the final snapshot shows that and not what the unwinding left.
struct RunEnded {
    explicit RunEnded(int exit_status = 0, std::shared_ptr<const VideoState> on_view = nullptr)
        : status(exit_status), screen(std::move(on_view)) {}

    int status;
    std::shared_ptr<const VideoState> screen;
};

// --- The feed: input a host gives the machine ------------------------------

// One key into the 16-key buffer (a key code of input.h); a full buffer and
// key_none drop it (false).
bool push_key(Machine& m, int key);
// The buffer holds 16 keys: the next push would be dropped.
bool key_buffer_full(const Machine& m);
// The mouse at screen pixel (x, y) with the buttons held (button_left |
// button_right); a position off the screen is kept as given.
void set_mouse(Machine& m, int screen_x, int screen_y, int buttons);
// The host has nothing to feed and nothing to do at key reads before machine
// time `units` (clock.h): until then a key read does not call it, so a
// program that polls the keyboard in a tight loop runs on without a call per
// read. Any call to the host takes it back; a host says it again each time.
void quiet_key_reads_until(Machine& m, std::int64_t units);
// The same for mouse reads: the host has no new place or buttons to give and
// need not learn that the program looked (a press it must see first), so a
// program that alternates mouse and key reads while it waits runs on too.
// Any call to the host takes it back as well.
void quiet_mouse_reads_until(Machine& m, std::int64_t units);
// A scripted answer for the next alert box or pop-up list (button or item
// from 1; 0 takes it back).
void set_pending_answer(Machine& m, int n);
// A scripted choice that the next menu poll reports (menu and entry from 1;
// menu 0 takes it back).
void set_pending_menu_choice(Machine& m, int menu, int entry);

// What the alert box or pop-up list now waiting for an answer offers, for a
// host that checks a scripted answer before it gives one (the machine holds
// an answer beyond them to the nearest); choices is 0 while none waits.
struct AwaitedAnswer {
    bool alert_box = false;  // else a pop-up list
    int choices = 0;         // its buttons or items
    std::string text;        // the alert's text or the pop-up's list, as the program gave it
};
AwaitedAnswer awaited_answer(const Machine& m);
// The menus of the installed menu bar (0 without one) and the entries of
// menu n (0 for a menu it does not have), for a host that checks a scripted
// menu choice (the machine's poll passes on any choice).
int menu_count(const Machine& m);
int menu_entry_count(const Machine& m, int menu);

// The program reads the mouse and not the keyboard: it has read the mouse
// twice since it last read a key or polled the menu bar (a point to pick, a
// drag, a click to wait for). A key given meanwhile would wait in the buffer
// for a later read that never meant it; a front end may let keys work the
// mouse instead.
bool reads_mouse_alone(const Machine& m);

// --- What a host reads to show the screen ----------------------------------

// The colour number of every screen pixel, row by row (screen_width by
// screen_height of video.h; shown_colour tells what each shows).
const std::vector<std::uint8_t>& screen_pixels(const Machine& m);

// What the writers wrote since the host last took it: disjoint screen
// rectangles, each a run of written rows in one column block
// (written_block_width columns of machine.h) over the columns written in
// them, a pixel's to within its part of 8 columns (written_part_shift), or
// such runs of neighbouring blocks in the same rows that meet at the
// blocks' common edge; left to right. After a mode
// or palette change it is the whole screen and `all` is set: what every pixel
// shows may have changed. Taking it starts afresh with nothing written, so
// one host takes it (a second taker would see only what the first left).
struct ScreenDamage {
    std::vector<Rect> rects;
    bool all = false;
    bool empty() const { return rects.empty(); }
};
ScreenDamage take_damage(Machine& m);

// What the front end lays over the screen; none of it is in the pixels.
struct Overlay {
    bool cursor_shown = false;
    int mouse_x = 0;       // screen pixels
    int mouse_y = 0;
    int buttons = 0;       // held, as the feed last set them
    bool band_shown = false;
    int band_x0 = 0;       // the rubber band's fixed corner; the mouse is the other
    int band_y0 = 0;
    bool operator==(const Overlay&) const = default;
};
Overlay overlay(const Machine& m);

// The screen as it is now: mode, palette and pixels, to end a run with
// (RunEnded) and to put back with restore_screen.
std::shared_ptr<const VideoState> copy_screen(const Machine& m);
void restore_screen(Machine& m, const VideoState& screen);

}  // namespace platform
