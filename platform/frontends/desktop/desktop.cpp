// The desktop window: an SDL2 window that shows the machine's screen at 4:3
// once a display frame, feeds it the keyboard and the mouse, keeps machine
// time in step with the wall clock and ends the run when the window closes.
#include "desktop/desktop.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/gif_file.h"
#include "common/host_texts.h"
#include "common/pictures_folder.h"
#include "common/printer_file.h"
#include "common/printout_pdf.h"
#include "common/printout_png.h"
#include "common/quote.h"
#include "common/recorder.h"
#include "common/run.h"
#include "common/script.h"
#include "common/snapshot.h"
#include "common/temporary_file.h"
#include "common/start.h"
#include "desktop/connection.h"
#include "desktop/event_watch.h"
#include "desktop/frame_log.h"
#include "desktop/renderer_kind.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "window/canvas.h"
#include "window/frame.h"
#include "window/messages.h"
#include "window/pacing.h"
#include "window/pointer.h"
#include "window/scene_progress.h"
#include "window/snapshot_name.h"

// SDL connects to D-Bus, and libdbus keeps its connection data until the
// process ends; the leak checker of a sanitizer build is told so, or every
// window run would end with a leak report and a wrong status.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// The GL driver SDL loads (Mesa's DRI driver) keeps some memory of its own
// until SDL_Quit unloads it; after that the leak checker sees the memory
// lost and can no longer name whose it was. So a sanitizer build checks for
// leaks just before SDL_Quit, while every library is still there; elsewhere
// this is no function at all.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace frontends {
namespace {

using window::ButtonLatch;
using window::FrameCache;
using desktop::FrameLog;
using window::FramePacer;

// Where the pointer is, in the window's own coordinates.
struct WindowPoint {
    int x = 0;
    int y = 0;
};

// How long the status line stays.
constexpr std::int64_t status_ns = 3'000'000'000;

// Starts and stops recording a scene; the programs have no use for F8.
constexpr SDL_Keycode record_key = SDLK_F8;
// Starts and stops an animation of the screen; nor for F7.
constexpr SDL_Keycode animation_key = SDLK_F7;
// While a scene plays, plays the rest of it at once: the programs read End
// only in line input, which takes no live key while the scene plays.
constexpr SDL_Keycode skip_scene_key = SDLK_END;
// While the rest of a scene is played at once, the window still answers
// (closing it, F11) this often.
constexpr std::int64_t skipping_events_ns = 50'000'000;
// While nothing changes, the machine goes on through this many frames' ends
// before the window sleeps until the next one.
constexpr int frames_at_rest = 5;

using desktop::EventWatch;
using desktop::sleep_until;
using desktop::wall_ns;

// Keys that produce no text but mean something to the machine. F9, F11, F12
// and Pause are the window's own and never reach it (F7 and F8 too): the
// programs read F10 and "any key", but never F9, so F9 can pause on
// keyboards without Pause.
//   SDL key         machine key
struct KeyMapping {
    SDL_Keycode sdl;
    int key;
};
constexpr KeyMapping special_keys[] = {
    {SDLK_RETURN,    platform::key_return},
    {SDLK_KP_ENTER,  platform::key_return},
    {SDLK_ESCAPE,    platform::key_escape},
    {SDLK_BACKSPACE, platform::key_backspace},
    {SDLK_TAB,       platform::key_tab},
    {SDLK_UP,        platform::key_up},
    {SDLK_DOWN,      platform::key_down},
    {SDLK_LEFT,      platform::key_left},
    {SDLK_RIGHT,     platform::key_right},
    {SDLK_HOME,      platform::key_home},
    {SDLK_END,       platform::key_end},
    {SDLK_DELETE,    platform::key_delete},
    {SDLK_F1,        platform::key_f1 + 0},
    {SDLK_F2,        platform::key_f1 + 1},
    {SDLK_F3,        platform::key_f1 + 2},
    {SDLK_F4,        platform::key_f1 + 3},
    {SDLK_F5,        platform::key_f1 + 4},
    {SDLK_F6,        platform::key_f1 + 5},
    {SDLK_F8,        platform::key_f1 + 7},
    {SDLK_F10,       platform::key_f10},
};

int machine_key(SDL_Keycode sym) {
    for (const auto& k : special_keys) {
        if (k.sdl == sym) return k.key;
    }
    return platform::key_none;
}

int machine_button(Uint8 sdl_button) {
    if (sdl_button == SDL_BUTTON_LEFT) return platform::button_left;
    if (sdl_button == SDL_BUTTON_RIGHT) return platform::button_right;
    return 0;
}

// How the window hands its pictures to the window system. Where frames are
// drawn on the processor (no graphics driver: Mesa's software rasteriser or
// SDL's software renderer), a renderer would draw the whole window every
// frame; the window surface takes only the rectangles that changed. With a
// graphics driver a renderer shows a streaming texture of the window's size,
// of which only the changed rectangles are uploaded.
enum class Presentation { surface, renderer };

// A window surface is backed either by the window system's own shared
// memory or by a texture of a renderer, as SDL's SDL_FRAMEBUFFER_ACCELERATION
// hint says. On a renderer that draws on the processor the texture would
// cost what a renderer costs, so there the hint's default becomes "0"; a
// value the user gives in the environment still wins.
void prefer_shared_memory_surface() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// WELTBILDER_PRESENT=surface or =renderer chooses the presentation, so the
// bench can measure both on one machine; otherwise the renderer SDL would
// give decides.
Presentation choose_presentation() {
    const char* asked = SDL_getenv("WELTBILDER_PRESENT");
    if (asked != nullptr && std::string(asked) == "surface") {
        prefer_shared_memory_surface();
        return Presentation::surface;
    }
    if (asked != nullptr && std::string(asked) == "renderer") return Presentation::renderer;
    // A hidden window of its own tells, so the window the user sees never
    // carries a renderer it will not use.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    if (probe == nullptr) return Presentation::surface;
    Presentation presentation = Presentation::surface;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, 0)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        const std::string name = info.name != nullptr ? info.name : "";
        std::string gl_renderer;
        if (name.rfind("opengl", 0) == 0) {
            // The renderer's context is current on this thread.
            using GetString = const unsigned char* (*)(unsigned);
            constexpr unsigned gl_renderer_name = 0x1F01;
            const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* text = get_string != nullptr ? get_string(gl_renderer_name) : nullptr;
            if (text != nullptr) gl_renderer = reinterpret_cast<const char*>(text);
        }
        const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        if (!desktop::draws_on_the_processor(name, accelerated, gl_renderer)) presentation = Presentation::renderer;
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(probe);
    if (presentation == Presentation::surface) prefer_shared_memory_surface();
    return presentation;
}

// The SDL window and what shows the canvas in it: the window surface, or a
// renderer with a streaming texture of the window's size.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }

    bool open(const char* title, bool fullscreen) {
        presentation_ = choose_presentation();
        const SDL_Rect size = initial_size();
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                   size.h, flags);
        if (window_ == nullptr) return false;
        title_ = title;
        if (presentation_ == Presentation::renderer) {
            renderer_ = SDL_CreateRenderer(window_, -1, 0);
            if (renderer_ == nullptr) presentation_ = Presentation::surface;
        }
        if (presentation_ == Presentation::surface && SDL_GetWindowSurface(window_) == nullptr) return false;
        SDL_SetWindowMinimumSize(window_, 320, 240);
        // The machine's own cursor is drawn into the picture; a second one
        // from the host would only confuse.
        SDL_ShowCursor(SDL_DISABLE);
        return true;
    }

    // The size of the canvas: the window's in pixels, which on a
    // high-density display is more than its size in window coordinates.
    void output_size(int& w, int& h) {
        w = 0;
        h = 0;
        if (presentation_ == Presentation::renderer) {
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            w = surface->w;
            h = surface->h;
        }
    }

    // Hands the window system the rectangles of the canvas that changed.
    void show(const window::Canvas& canvas, const std::vector<platform::Rect>& changed) {
        if (canvas.width() <= 0 || canvas.height() <= 0) return;
        rects_.clear();
        for (const platform::Rect& r : changed) rects_.push_back({r.x, r.y, r.w, r.h});
        join_close_rects(rects_);
        const int pitch = canvas.width() * static_cast<int>(sizeof(std::uint32_t));
        auto* pixels = const_cast<std::uint32_t*>(canvas.pixels().data());
        if (presentation_ == Presentation::surface) {
            SDL_Surface* target = SDL_GetWindowSurface(window_);
            if (target == nullptr || target->w != canvas.width() || target->h != canvas.height()) return;
            if (canvas.target() == target->pixels) {
                // Drawn there already.
            } else if (holds_canvas_words(*target)) {
                copy_rects(canvas, *target);
            } else {
                SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, canvas.width(), canvas.height(), 32,
                                                                         pitch, SDL_PIXELFORMAT_ARGB8888);
                if (source == nullptr) return;
                SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
                for (SDL_Rect r : rects_) SDL_BlitSurface(source, &r, target, &r);
                SDL_FreeSurface(source);
            }
            SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
            return;
        }
        if (!fit_texture(canvas.width(), canvas.height())) return;
        for (const SDL_Rect& r : rects_) {
            SDL_UpdateTexture(texture_, &r, pixels + static_cast<std::size_t>(r.y) * canvas.width() + r.x, pitch);
        }
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    // The window surface's words for the canvas to be drawn into, `pitch`
    // words a row, where they are the canvas's own kind and of a w x h
    // window; else null, and the canvas is copied or converted.
    std::uint32_t* surface_words(int w, int h, int& pitch) {
        pitch = 0;
        if (presentation_ != Presentation::surface) return nullptr;
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (s == nullptr || s->w != w || s->h != h || SDL_MUSTLOCK(s) || !holds_canvas_words(*s) ||
            s->pitch % 4 != 0) {
            return nullptr;
        }
        pitch = s->pitch / 4;
        return static_cast<std::uint32_t*>(s->pixels);
    }

    // Mouse events come in window coordinates, which on a high-density
    // display differ from the canvas's pixels; the letterbox is the same
    // shape in both.
    window::ScreenPoint to_screen(WindowPoint p, int screen_w, int screen_h) const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return window::window_to_screen(p.x, p.y, w, h, screen_w, screen_h);
    }

    // SDL copies the pixels, so the surface only borrows the program's array.
    void set_icon(const WindowIcon& icon) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(icon.argb), icon.width, icon.height, 32,
            icon.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    bool full_screen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    // False with SDL's reason when the window system refuses.
    bool toggle_fullscreen() {
        return SDL_SetWindowFullscreen(window_, full_screen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }

    // "WIDTH HEIGHT PRESENTATION", as the frame log names the window: the
    // window surface, or the renderer by SDL's name.
    std::string describe() {
        int w = 0;
        int h = 0;
        output_size(w, h);
        std::string how = "surface";
        if (presentation_ == Presentation::renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_, &info);
            how = info.name != nullptr ? info.name : "?";
        }
        return std::to_string(w) + " " + std::to_string(h) + " " + how;
    }

    // True when the title changed, which the window system was told.
    bool set_title(const std::string& title) {
        if (title == title_) return false;
        title_ = title;
        SDL_SetWindowTitle(window_, title.c_str());
        return true;
    }

    // A renderer's GL context belongs to the thread that made it.
    bool through_renderer() const { return presentation_ == Presentation::renderer; }
    SDL_Window* sdl_window() const { return window_; }

private:
    // A 4:3 window as large as fits comfortably on the display, leaving room
    // for the title bar and the desktop's panels.
    static SDL_Rect initial_size() {
        //                          width height
        constexpr SDL_Rect sizes[] = {{0, 0, 1280, 960}, {0, 0, 960, 720}, {0, 0, 640, 480}};
        constexpr int title_bar_room = 48;
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return sizes[2];
        for (const auto& s : sizes) {
            if (s.w <= usable.w && s.h + title_bar_room <= usable.h) return s;
        }
        return sizes[2];
    }

    // The canvas's 0xAARRGGBB words are the surface's own where it holds
    // 32-bit (X)RGB words, as a window system of 24 or 32 bits does: then the
    // rows are copied as they are, where SDL would convert pixel by pixel.
    static bool holds_canvas_words(const SDL_Surface& s) {
        const Uint32 f = s.format->format;
        return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
    }

    void copy_rects(const window::Canvas& canvas, SDL_Surface& target) const {
        if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return;
        auto* out = static_cast<std::uint8_t*>(target.pixels);
        const std::uint32_t* in = canvas.pixels().data();
        const SDL_Rect whole{0, 0, target.w, target.h};
        for (const SDL_Rect& changed : rects_) {
            SDL_Rect r{};
            if (SDL_IntersectRect(&changed, &whole, &r) != SDL_TRUE) continue;
            for (int y = r.y; y < r.y + r.h; ++y) {
                std::memcpy(out + static_cast<std::size_t>(y) * target.pitch + static_cast<std::size_t>(r.x) * 4,
                            in + static_cast<std::size_t>(y) * canvas.width() + r.x,
                            static_cast<std::size_t>(r.w) * 4);
            }
        }
        if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    }

    // Each rectangle is a request the window system answers on its own; two
    // whose box is hardly larger than both are handed over as that box. A
    // frame of many (a page of text) goes as it is: joining costs up to the
    // cube of their number.
    static void join_close_rects(std::vector<SDL_Rect>& rects) {
        constexpr std::size_t most_joined = 32;
        if (rects.size() > most_joined) return;
        const auto area = [](const SDL_Rect& r) { return std::int64_t{r.w} * r.h; };
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
                for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                    SDL_Rect box{};
                    SDL_UnionRect(&rects[i], &rects[j], &box);
                    const std::int64_t both = area(rects[i]) + area(rects[j]);
                    if (area(box) * 4 > both * 5) continue;
                    rects[i] = box;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }

    bool fit_texture(int w, int h) {
        if (texture_ != nullptr && w == texture_w_ && h == texture_h_) return true;
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (texture_ == nullptr) return false;
        texture_w_ = w;
        texture_h_ = h;
        return true;
    }

    Presentation presentation_ = Presentation::surface;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0;
    int texture_h_ = 0;
    std::vector<SDL_Rect> rects_;
    std::string title_;
};

// Draws the window's canvas and hands it to the window system on a thread of
// its own, so the machine goes on meanwhile: handing a picture over waits for
// the window system's answer. The machine's thread waits for the frame under
// way (finish) before it touches the frame cache or SDL again; so SDL is
// only ever used by one thread at a time. Through a renderer the frame is
// shown at once on the machine's thread, whose GL context it is; and so is
// one of a machine ahead of the wall clock, which has nothing else to do.
class Presenter {
public:
    // What to show: the frame cache as it changed in `damage`, in a window
    // of w x h, with the status line.
    struct Frame {
        window::Damage damage;
        int w = 0;
        int h = 0;
        std::string status;
        bool redraw = false;           // the whole window, as after it was covered
        std::int64_t units = 0;        // machine time of the frame
        std::int64_t due_ns = 0;       // wall time it was due
    };
    // What was shown of it, for the frame log.
    struct Shown {
        bool changed = false;          // anything reached the window
        int rows = 0;
        std::int64_t units = 0;
        std::int64_t due_ns = 0;
        std::int64_t done_ns = 0;
    };

    Presenter(Window& window, const FrameCache& frame) : window_(window), frame_(frame) {
        if (!window.through_renderer()) thread_ = std::thread([this] { run(); });
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    ~Presenter() {
        if (!thread_.joinable()) return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // `at_once`: the machine has nothing to do meanwhile (it was ahead of the
    // wall clock and waits anyway), so the frame is shown here and now,
    // without waking the thread.
    void show(Frame frame, bool at_once) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!thread_.joinable() || at_once) {
            done_.wait(lock, [this] { return !frame_due_ && !busy_; });
            lock.unlock();
            const Shown shown = draw(frame);
            lock.lock();
            shown_ = shown;
            return;
        }
        frame_due_ = std::move(frame);
        lock.unlock();
        wake_.notify_all();
    }
    // Waits until the frame handed over last is shown; gives what was shown
    // since the last call, if anything.
    std::optional<Shown> finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !frame_due_ && !busy_; });
        return std::exchange(shown_, std::nullopt);
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return frame_due_ || stop_; });
            if (!frame_due_) return;
            const Frame frame = std::move(*frame_due_);
            frame_due_.reset();
            busy_ = true;
            lock.unlock();
            const Shown shown = draw(frame);
            lock.lock();
            shown_ = shown;
            busy_ = false;
            done_.notify_all();
        }
    }

    Shown draw(const Frame& frame) {
        if (frame.redraw) canvas_.invalidate();
        int pitch = 0;
        std::uint32_t* words = window_.surface_words(frame.w, frame.h, pitch);
        canvas_.draw_into(words, pitch);
        const std::vector<platform::Rect> changed = canvas_.update(frame_, frame.damage, frame.w, frame.h,
                                                                   frame.status);
        if (!changed.empty()) window_.show(canvas_, changed);
        return {!changed.empty(), frame.damage.rows().count, frame.units, frame.due_ns, wall_ns()};
    }

    Window& window_;
    const FrameCache& frame_;
    window::Canvas canvas_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<Frame> frame_due_;
    bool busy_ = false;
    bool stop_ = false;
    std::optional<Shown> shown_;
    std::thread thread_;
};

// The machine's host in the window: at the request that ends a frame it
// sleeps until the frame's wall-clock end, pumps the window's events into the
// machine and shows the screen; every other request goes on at once.
class DesktopHost : public platform::Host {
public:
    // `scene_units`: the machine time the scene's lines hold back
    // (window/scene_progress.h); `scene_warning`: that it was recorded
    // otherwise, or empty.
    DesktopHost(const Options& options, const ProgramEntry& program, Window& window,
                ScriptPlayer* player, PrinterSink& printer, const std::string& printout_path,
                SceneRecorder& recorder, RunAnimation& animation, std::int64_t scene_units,
                bool recorded_otherwise)
        : program_name_(program.name),
          language_(options.language.value_or(message_language())),
          printout_path_(printout_path),
          window_(window),
          player_(player),
          printer_(printer),
          recorder_(recorder),
          animation_(animation),
          speed_(options.speed_max ? std::numeric_limits<double>::infinity() : options.speed),
          scene_units_(scene_units),
          pacer_(speed_, 0, wall_ns()),
          // With WELTBILDER_FRAME_LOG naming a file, the presents are logged
          // there for the measurements of the window's pacing in bench/.
          log_(SDL_getenv("WELTBILDER_FRAME_LOG")),
          watch_(desktop::window_system_connection(window.sdl_window())),
          presenter_(window, frame_) {
        log_.window(window.describe());
        if (recorded_otherwise) show_status(window::message(language_, window::Message::scene_recorded_otherwise));
    }
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost() override { log_shown(); }

    void on_request(platform::Machine& m, unsigned kinds) override {
        recorder_.on_request(m, kinds);
        animation_.on_request(m, program_name_);
        machine_ = &m;
        if (kinds != platform::request_print) printer_.flush();
        if ((last_kinds_ & platform::request_mouse) != 0) {
            latch_.seen();
            pointer_.seen();
            key_pointer_.seen();
            apply_mouse(m);
        }
        if (key_pointer_.on_request(m, latch_)) apply_mouse(m);
        last_kinds_ = kinds;
        log_.request(kinds);
        if (log_.on()) log_.keys_work_pointer(platform::reads_mouse_alone(m));
        keep_pace(m);
        if (player_ != nullptr) {
            if (player_->on_request(m, kinds) == ScriptState::finished) end_scene(m);
        }
        if (takes_live_input()) live_.on_request(m, kinds, recorder_);
        let_reads_pass(m, kinds);
    }

    bool write_printer(std::uint8_t byte) override { return printer_.write(byte); }
    bool end_print_job(bool complete, std::string& where) override {
        const bool ok = printer_.end_job(complete, where);
        if (ok && !where.empty() && !printout_path_.empty()) {
            show_status(window::message(language_, window::Message::printout_saved, printout_path_));
        }
        return ok;
    }

    // A short line over the picture's lower edge or the bar below it, for a
    // few seconds, in the window and in full screen alike.
    void show_status(const std::string& text) {
        status_ = text;
        status_since_ns_ = wall_ns();
    }

    // A slow printer holds the program inside one request: the window goes
    // on redrawing and answering meanwhile, and closing it (or SIGTERM,
    // which SDL turns into the same event) ends the run there.
    void while_printer_waits() {
        if (machine_ == nullptr) return;
        pump_events(*machine_);
        show_frame(*machine_, wall_ns());
    }

private:
    // Most requests only compare machine time with the frame's end. The one
    // that reaches it sleeps until the frame's end on the wall clock and
    // shows the frame there; a request far ahead (a long wait) goes through
    // the frames one by one, so the window answers all the while.
    void keep_pace(platform::Machine& m) {
        const std::int64_t units = platform::machine_units(m);
        if (skipping_) {
            skip_ahead(m);
            return;
        }
        if (!pacer_.wants_clock(units)) return;
        std::int64_t now = wall_ns();
        if (log_.on()) log_.lag(pacer_.lag_ns(units, now));
        while (const std::optional<std::int64_t> frame_end = pacer_.due_frame_end(units, now)) {
            slept_ = *frame_end > now;
            if (slept_) {
                if (may_rest_through(m, *frame_end)) {
                    pacer_.frame_shown(units, *frame_end);
                    continue;
                }
                if (rested_frames_ == 0) {
                    watch_.sleep_until(*frame_end);
                } else if (watch_.rest_until(*frame_end)) {
                    // Something came while the machine was frames ahead of
                    // the wall clock: it is taken now, and the frames start
                    // afresh from here, so its answer shows a frame later.
                    rested_frames_ = 0;
                    pump_events(m);
                    if (paused_) wait_while_paused(m);
                    now = wall_ns();
                    pacer_.restart(units, now);
                    continue;
                }
                now = *frame_end;
            }
            rested_frames_ = 0;
            if (watch_.due()) pump_events(m);
            if (paused_) {
                wait_while_paused(m);
                now = wall_ns();
                pacer_.restart(units, now);
                continue;
            }
            show_frame(m, now);
            pacer_.frame_shown(units, now);
        }
    }

    // At rest, when neither the last frame nor this one changed anything and
    // the window system sent nothing, the machine goes on into the next
    // frame without a wake-up at this one's end, up to frames_at_rest frames
    // ahead of the wall clock: the window wakes 10 times a second while
    // nothing happens. A frame found changed here is held and shown at its
    // time; what the window system sends meanwhile ends the sleep at once.
    bool may_rest_through(platform::Machine& m, std::int64_t frame_end) {
        // A frame held already (the sleep to its time was ended early) is
        // shown at this frame's end, with what changed since.
        if (!resting_ || held_ || rested_frames_ >= frames_at_rest) return false;
        std::optional<Presenter::Frame> frame = take_frame(m, frame_end);
        if (frame) {
            held_ = std::move(frame);
            return false;
        }
        if (!watch_.pass()) return false;
        ++rested_frames_;
        return true;
    }

    // The rest of the scene runs without a frame shown or a sleep; the
    // window's events are looked at now and then, so it can be closed.
    void skip_ahead(platform::Machine& m) {
        const std::int64_t now = wall_ns();
        if (now - skipping_events_since_ns_ < skipping_events_ns) return;
        skipping_events_since_ns_ = now;
        pump_events(m);
        if (paused_) {
            wait_while_paused(m);
            skipping_events_since_ns_ = wall_ns();
        }
    }

    // The scene has been played: the user has the program from here on, at
    // the chosen speed, however fast the scene's end was reached.
    void end_scene(const platform::Machine& m) {
        player_ = nullptr;
        skipping_ = false;
        pacer_.restart(platform::machine_units(m), wall_ns());
        show_status(window::message(language_, window::Message::scene_over));
        window_dirty_ = true;
    }

    // End while a scene plays.
    void skip_scene() {
        if (skipping_) return;
        skipping_ = true;
        skipping_events_since_ns_ = wall_ns();
        show_status(window::message(language_, window::Message::scene_skipping));
        window_dirty_ = true;
    }

    // A key or a click of the user's while the scene plays is not taken; the
    // first says why and how to get on.
    void hint_at_skipping() {
        if (player_ == nullptr || paused_ || skip_hint_shown_) return;
        skip_hint_shown_ = true;
        show_status(window::message(language_, window::Message::scene_skip_hint));
        window_dirty_ = true;
    }

    // The machine stands still: no input reaches it and machine time does
    // not run; the window still redraws, goes full screen or closes.
    void wait_while_paused(platform::Machine& m) {
        while (paused_) {
            show_frame(m, wall_ns());
            log_shown();
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100) != 0) handle_event(m, e);
        }
        watch_.spoke();
        // Presses and releases during the pause were not given to the
        // machine; it goes on with the buttons as they are held now.
        const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
        latch_ = ButtonLatch{};
        key_pointer_.keyboard_lost(latch_);
        pointer_.seen();
        if ((held & SDL_BUTTON_LMASK) != 0) latch_.press(platform::button_left);
        if ((held & SDL_BUTTON_RMASK) != 0) latch_.press(platform::button_right);
        apply_mouse(m);
    }

    void pump_events(platform::Machine& m) {
        log_shown();
        watch_.looked();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            watch_.spoke();
            handle_event(m, e);
        }
    }

    // Waits for the frame under way to be shown (SDL and the frame cache are
    // the machine thread's again) and logs it.
    void log_shown() {
        const std::optional<Presenter::Shown> shown = presenter_.finish();
        if (!shown) return;
        if (shown->changed) {
            log_.present(shown->units, shown->rows, shown->due_ns, shown->done_ns);
        } else {
            log_.unchanged(shown->units, shown->done_ns);
        }
    }

    void handle_event(platform::Machine& m, const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                throw run_ended_showing(m);
            case SDL_WINDOWEVENT:
                on_window_event(e.window);
                break;
            case SDL_KEYDOWN:
                on_key_down(m, e.key);
                break;
            case SDL_KEYUP:
                key_to_pointer(m, e.key);
                break;
            case SDL_TEXTINPUT:
                hint_at_skipping();
                if (takes_live_input()) {
                    for (const char32_t c : platform::decode_utf8(e.text.text)) {
                        // Space as the pointer's button types no blank.
                        if (c == U' ' && key_pointer_.holds_space()) continue;
                        live_.key(static_cast<int>(c));
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                key_pointer_.mouse_moved();
                pointer_.move({e.motion.x, e.motion.y});
                apply_mouse(m);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                on_mouse_button(m, e.button);
                break;
            default:
                break;
        }
    }

    // A window that was covered, resized or shown again is drawn in full;
    // the pointer entering or leaving it changes nothing on the screen.
    void on_window_event(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                window_dirty_ = true;
                break;
            default:
                break;
        }
    }

    void on_key_down(platform::Machine& m, const SDL_KeyboardEvent& key) {
        const SDL_Keycode sym = key.keysym.sym;
        using window::Message;
        if (sym == record_key) {
            if (key.repeat == 0) toggle_recording(m);
            return;
        }
        if (sym == animation_key) {
            if (key.repeat == 0) toggle_animation(m);
            return;
        }
        if (sym == SDLK_F11 || sym == SDLK_F12 || sym == SDLK_PAUSE || sym == SDLK_F9) {
            if (key.repeat != 0) return;
            if (sym == SDLK_F11) {
                if (window_.toggle_fullscreen()) {
                    show_status(window::message(language_, window_.full_screen() ? Message::full_screen_on
                                                                                 : Message::full_screen_off));
                } else {
                    std::fprintf(stderr, "%s: %s\n", program_name_.c_str(),
                                 host_text(language_, HostText::cannot_switch_full_screen, {SDL_GetError()}).c_str());
                }
            }
            if (sym == SDLK_F12) save_snapshot(m);
            if (sym == SDLK_PAUSE || sym == SDLK_F9) {
                paused_ = !paused_;
                show_status(window::message(language_, paused_ ? Message::paused : Message::resumed));
            }
            window_dirty_ = true;
            return;
        }
        if (sym == skip_scene_key && player_ != nullptr && !paused_) {
            if (key.repeat == 0) skip_scene();
            return;
        }
        if (machine_key(sym) != platform::key_none) hint_at_skipping();
        if (key_to_pointer(m, key)) return;
        if (takes_live_input()) live_.key(machine_key(sym));
    }

    // While the program waits for a pick, the arrows, Space and Return work
    // the pointer (window/pointer.h); true when the key did.
    bool key_to_pointer(platform::Machine& m, const SDL_KeyboardEvent& key) {
        if (!takes_live_input()) return false;
        const SDL_Keycode sym = key.keysym.sym;
        const window::PointerKey k{sym == SDLK_SPACE ? platform::key_space : machine_key(sym),
                                   key.type == SDL_KEYDOWN, key.repeat != 0,
                                   (key.keysym.mod & KMOD_SHIFT) != 0};
        if (!key_pointer_.key(m, k, latch_)) return false;
        apply_mouse(m);
        if (key_pointer_.first_use()) show_status(window::message(language_, window::Message::keys_as_pointer));
        return true;
    }

    void on_mouse_button(platform::Machine& m, const SDL_MouseButtonEvent& b) {
        key_pointer_.mouse_moved();
        const int button = machine_button(b.button);
        if (button != 0 && b.type == SDL_MOUSEBUTTONDOWN) hint_at_skipping();
        if (button == 0 || !takes_live_input()) {
            pointer_.move({b.x, b.y});
            return;
        }
        pointer_.button_changed({b.x, b.y});
        if (b.type == SDL_MOUSEBUTTONDOWN) {
            latch_.press(button);
        } else {
            latch_.release(button);
        }
        apply_mouse(m);
    }

    // Events come in only at a frame's end, so until the next one in machine
    // time the key reads of a program that polls the keyboard find nothing
    // new here: they go on without a call, unless input waits to be given,
    // a script's line may be due or bytes wait for the printer. Mouse reads
    // go on so too while every change of the mouse has been seen (a prompt
    // reads mouse and keys in turn); until then a mouse reading must be seen
    // by the button latch at the next request.
    void let_reads_pass(platform::Machine& m, unsigned kinds) {
        if (kinds == platform::request_print || live_.pending()) return;
        const bool mouse_settled = latch_.settled() && !pointer_.pinned() && key_pointer_.settled();
        if ((kinds & platform::request_mouse) != 0 && !mouse_settled) return;
        std::int64_t until = pacer_.quiet_until(platform::machine_units(m));
        if (player_ != nullptr) until = std::min(until, player_->quiet_until());
        platform::quiet_key_reads_until(m, until);
        if (mouse_settled) platform::quiet_mouse_reads_until(m, until);
    }

    // Live input waits until a script has been played and while paused.
    bool takes_live_input() const { return player_ == nullptr && !paused_; }

    void apply_mouse(platform::Machine& m) {
        if (!takes_live_input()) return;
        const auto p = key_pointer_.leads() ? key_pointer_.shown()
                                            : window_.to_screen(pointer_.shown(), platform::screen_width(m),
                                                                platform::screen_height(m));
        live_.mouse(m, p.x, p.y, latch_.buttons());
    }

    // Shown only when something changed: the picture, the status line or
    // the window.
    // A frame in which nothing changed is no work for the presenter.
    void show_frame(platform::Machine& m, std::int64_t now) {
        std::optional<Presenter::Frame> frame = take_frame(m, now);
        if (held_) {
            // What changed since the frame held is shown with it.
            if (frame) {
                held_->damage.rects.insert(held_->damage.rects.end(), frame->damage.rects.begin(),
                                           frame->damage.rects.end());
                frame->damage.rects = std::move(held_->damage.rects);
                frame->redraw = frame->redraw || held_->redraw;
            } else {
                frame = std::move(held_);
                frame->due_ns = now;
            }
            held_.reset();
        }
        resting_ = !frame;
        if (!frame) return;
        presenter_.show(std::move(*frame), slept_);
        watch_.spoke();
    }

    // The frame as it stands, or none when nothing changed since the last
    // one taken (which the frame log is told).
    std::optional<Presenter::Frame> take_frame(platform::Machine& m, std::int64_t now) {
        log_shown();
        if (window_.set_title(title())) watch_.spoke();
        Presenter::Frame frame;
        frame.damage = frame_.update(m);
        window_.output_size(frame.w, frame.h);
        frame.status = status(now);
        frame.redraw = window_dirty_;
        window_dirty_ = false;
        frame.units = platform::machine_units(m);
        frame.due_ns = now;
        if (frame.damage.empty() && !frame.redraw && frame.w == shown_w_ && frame.h == shown_h_ &&
            frame.status == shown_status_) {
            log_.unchanged(frame.units, wall_ns());
            return std::nullopt;
        }
        shown_w_ = frame.w;
        shown_h_ = frame.h;
        shown_status_ = frame.status;
        return frame;
    }

    // A message of the last few seconds; while a scene plays and nothing
    // else is to be said, that it plays.
    std::string status(std::int64_t now) const {
        if (now - status_since_ns_ < status_ns) return status_;
        if (player_ != nullptr && !skipping_) return window::scene_playing_status(language_, scene_time_left());
        return {};
    }

    std::string scene_time_left() const {
        if (machine_ == nullptr) return {};
        return window::scene_time_left(scene_units_ - platform::machine_units(*machine_), speed_);
    }

    std::string title() const {
        std::string t = program_name_;
        if (player_ != nullptr) t += window::scene_playing_title(language_, skipping_ ? "" : scene_time_left());
        if (paused_) t += window::message(language_, window::Message::title_paused);
        if (recorder_.recording()) t += window::message(language_, window::Message::title_recording);
        if (animation_.recording()) t += window::message(language_, window::Message::title_animation);
        return t;
    }

    // F12: the screen as the snapshot of a script would write it, in the
    // pictures folder, under a name no earlier snapshot has taken.
    void save_snapshot(const platform::Machine& m) {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        const std::filesystem::path folder = pictures_folder();
        std::string error;
        bool saved = make_pictures_folder(folder, error, language_);
        std::filesystem::path path;
        if (saved) {
            std::error_code ec;
            for (int n = 1; n < 1000; ++n) {
                path = folder / window::snapshot_file_name(program_name_, local, n);
                if (!std::filesystem::exists(path, ec)) break;
            }
            saved = write_snapshot(m, path.string(), error, language_);
            if (!saved) error = path.string() + ": " + error;
        }
        // The scene writes the same picture again where it is played.
        if (saved) recorder_.snapshot(m, path.filename().string());
        using window::Message;
        show_status(saved ? window::message(language_, Message::snapshot_saved, path.string())
                          : window::message(language_, Message::snapshot_failed, error));
        const std::string said = saved ? host_text(language_, HostText::snapshot_saved, {path.string()})
                                       : host_text(language_, HostText::snapshot_not_saved, {error});
        std::fprintf(stderr, "%s: %s\n", program_name_.c_str(), said.c_str());
    }

    // The record key: a scene file holds the run from its start, since a
    // script plays from the program's start; it grows until the key is
    // pressed again or the program ends. Each gets a name of its own, in the
    // folder where pictures go.
    void toggle_recording(const platform::Machine& m) {
        using window::Message;
        std::string error;
        if (recorder_.recording()) {
            // A lesson extended in place stays as it was until its script
            // has played to the end.
            const bool saved = recorder_.finish_file(m, true, player_ == nullptr, error);
            const std::string path = recorder_.set_aside().empty() ? recorder_.file_path() : recorder_.set_aside();
            tell(saved ? Message::scene_saved : Message::scene_failed, saved ? path : error);
            return;
        }
        const std::filesystem::path folder = pictures_folder();
        if (!make_pictures_folder(folder, error, language_)) {
            tell(Message::scene_failed, error);
            return;
        }
        std::error_code ec;
        for (int n = 1; n < 1000; ++n) {
            const std::filesystem::path path = folder / window::scene_file_name(program_name_, n);
            if (std::filesystem::exists(path, ec)) continue;
            if (recorder_.start_file(path.string(), false, error, program_name_, language_)) {
                tell(Message::scene_recording, path.string());
            } else {
                tell(Message::scene_failed, path.string() + ": " + error);
            }
            return;
        }
        tell(Message::scene_failed, host_text(language_, HostText::every_name_taken));
    }

    // The animation key: the screen from now on, a frame for each change,
    // until the key is pressed again or the program ends; each GIF gets a
    // name of its own in the folder where pictures go.
    void toggle_animation(const platform::Machine& m) {
        using window::Message;
        std::string error;
        if (animation_.recording()) {
            const std::string path = animation_.path();
            const bool saved = animation_.finish(m, error);
            tell(saved ? Message::animation_saved : Message::animation_failed, saved ? path : error);
            return;
        }
        const std::filesystem::path folder = pictures_folder();
        if (!make_pictures_folder(folder, error, language_)) {
            tell(Message::animation_failed, error);
            return;
        }
        std::error_code ec;
        for (int n = 1; n < 1000; ++n) {
            const std::filesystem::path path = folder / window::animation_file_name(program_name_, n);
            if (std::filesystem::exists(path, ec)) continue;
            if (animation_.start(path.string(), error)) {
                animation_.on_request(m, program_name_);
                tell(Message::animation_recording, path.string());
            } else {
                tell(Message::animation_failed, path.string() + ": " + error);
            }
            return;
        }
        tell(Message::animation_failed, host_text(language_, HostText::every_name_taken));
    }

    // On the status line, and on stderr for a window started from a shell.
    void tell(window::Message message, const std::string& detail) {
        show_status(window::message(language_, message, detail));
        window_dirty_ = true;
        std::fprintf(stderr, "%s: %s\n", program_name_.c_str(), window::message(language_, message, detail).c_str());
    }

    std::string program_name_;
    Language language_;
    // Where the printer's last picture went, in full.
    const std::string& printout_path_;
    Window& window_;
    ScriptPlayer* player_;
    PrinterSink& printer_;
    SceneRecorder& recorder_;
    RunAnimation& animation_;
    LiveInput live_;
    platform::Machine* machine_ = nullptr;  // the machine of the request under way
    double speed_;
    std::int64_t scene_units_;
    bool skipping_ = false;                  // End: the rest of the scene at once
    bool skip_hint_shown_ = false;
    std::int64_t skipping_events_since_ns_ = 0;
    FramePacer pacer_;
    FrameCache frame_;
    FrameLog log_;
    EventWatch watch_;
    // The window's size and status line as last handed to the presenter.
    int shown_w_ = -1;
    int shown_h_ = -1;
    std::string shown_status_;
    bool resting_ = false;         // the last frame shown changed nothing
    bool slept_ = false;           // the request that shows the frame slept until its end
    int rested_frames_ = 0;        // frames' ends passed without a wake-up since the last
    std::optional<Presenter::Frame> held_;  // taken at a frame's end before its time
    ButtonLatch latch_;
    unsigned last_kinds_ = 0;
    bool paused_ = false;
    bool window_dirty_ = true;
    window::PointerPin<WindowPoint> pointer_;
    window::KeyPointer key_pointer_;
    std::string status_;
    std::int64_t status_since_ns_ = std::numeric_limits<std::int64_t>::min() / 2;
    // Last, so it has stopped before what it draws from goes.
    Presenter presenter_;
};

int no_display(const ProgramEntry& program, const std::string& why, Language language) {
    std::fprintf(stderr, "%s: %s\n", program.name, host_text(language, HostText::no_display, {why}).c_str());
    return exit_no_display;
}

// Without any display SDL falls back to a driver that draws into memory,
// and the run would go on in a window nobody can see or close. Only someone
// who asks for such a driver by name gets it.
bool reaches_a_screen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && name == asked;
}

}  // namespace

int run_desktop(const Options& options, const ProgramEntry& program) {
    ProgramRun run(options, program);
    if (!run.begin()) return exit_script_error;
    SceneRecorder& recorder = run.recorder();
    std::optional<ScriptPlayer> player;
    std::int64_t scene_units = 0;
    if (run.has_script()) {
        Script script = run.take_script();
        scene_units = window::scene_length_units(script);
        player.emplace(std::move(script), write_snapshot);
        recorder.follow(*player);
    }
    RunAnimation animation(host_language(options));
    if (!start_animation(animation, options, program.name)) return exit_script_error;
    run.at_end([&animation, &program](int status, const platform::Machine& m) {
        return finish_animation(status, animation, m, program.name);
    });
    // Printouts go where snapshots go; the folder is looked for at the first
    // printout, and the full path is kept for the status line.
    std::string printout_path;
    // The same paper at its true size beside it, for a printer of today.
    PrintoutWriter write_printout = with_pdf_beside(
        [name = std::string(program.name), &printout_path, language = run.language(),
         messages_language = host_language(options)](const escp::Printout& printout, SavedPrintout& saved,
                                                     std::string& error) {
            const std::filesystem::path folder = pictures_folder();
            if (!make_pictures_folder(folder, error, messages_language)) return false;
            const PrintoutWriter write = numbered_printout_files(name, folder.string(), language, messages_language);
            const bool ok = write(printout, saved, error);
            printout_path = ok ? saved.path : std::string();
            return ok;
        },
        program.name, std::cerr, host_language(options));
    DesktopHost* waiting_host = nullptr;
    const std::unique_ptr<PrinterSink> printer =
        connect_printer(program.name, options.printer_path, std::move(write_printout), std::cerr,
                        [&waiting_host] {
                            if (waiting_host != nullptr) waiting_host->while_printer_waits();
                        },
                        host_language(options));

    // Without WAYLAND_DISPLAY and XDG_RUNTIME_DIR no Wayland display can be
    // reached, and SDL's Wayland probe would only print a complaint of its
    // own before our one line; outside any desktop session (ssh, cron, a
    // container) there is no X display either.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        if (std::getenv("DISPLAY") == nullptr) {
            return no_display(program, host_text(host_language(options), HostText::no_display_named),
                              host_language(options));
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return no_display(program, SDL_GetError(), host_language(options));
    if (!reaches_a_screen()) {
        const std::string why =
            host_text(host_language(options), HostText::driver_shows_nothing, {SDL_GetCurrentVideoDriver()});
        SDL_Quit();
        return no_display(program, why, host_language(options));
    }
    // SDL has taken SIGINT and SIGTERM to close the window; SIGHUP (the
    // terminal the window was started from goes away) is left, and tidies
    // the files being written before it ends the process.
    tidy_temporaries_on_signals();
    int status = exit_ok;
    {
        Window window;
        if (!window.open(program.name, options.fullscreen)) {
            const int s = no_display(program, SDL_GetError(), host_language(options));
            SDL_Quit();
            return s;
        }
        if (program.icon != nullptr) window.set_icon(*program.icon);
        DesktopHost host(options, program, window, player ? &*player : nullptr, *printer, printout_path, recorder,
                         animation, scene_units, run.recorded_otherwise());
        waiting_host = &host;
        status = run.run(host, write_snapshot, player ? &*player : nullptr);
        waiting_host = nullptr;
    }
    if (__lsan_do_leak_check != nullptr) __lsan_do_leak_check();
    SDL_Quit();
    return status;
}

}  // namespace frontends
