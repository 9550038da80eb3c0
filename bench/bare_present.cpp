// The floor for the desktop window's cost: a bare SDL2 program that does
// nothing but upload a 640 x 480 picture that changes every frame, stretch it
// into the 4:3 letterbox and present it, 60 times a second to an absolute
// deadline. bench/window_pacing.sh runs it beside the real window and compares.
//   bare_present [--vsync] [--fullscreen] [WIDTH HEIGHT]   (default 1280 x 960)
// --vsync leaves the pacing to the renderer's wait for the display's frame.
// With WELTBILDER_FRAME_LOG naming a file, every present is logged there in
// the desktop window's format.
#include <SDL.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int picture_w = 640;
constexpr int picture_h = 480;
constexpr std::int64_t frame_ns = 1000000000 / 60;

std::int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

void sleep_until_ns(std::int64_t deadline) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(deadline / 1000000000);
    t.tv_nsec = static_cast<long>(deadline % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

// A blue picture with a white bar that moves one row a frame, so every frame
// differs from the one before.
void paint(std::vector<std::uint32_t>& argb, int frame) {
    std::fill(argb.begin(), argb.end(), 0xFF0000AAu);
    const int bar = frame % picture_h;
    std::fill_n(argb.begin() + static_cast<std::ptrdiff_t>(bar) * picture_w, picture_w, 0xFFFFFFFFu);
}

}  // namespace

int main(int argc, char** argv) {
    bool fullscreen = false;
    bool vsync = false;
    int window_w = 1280;
    int window_h = 960;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--vsync") == 0) {
        vsync = true;
        ++arg;
    }
    if (arg < argc && std::strcmp(argv[arg], "--fullscreen") == 0) {
        fullscreen = true;
        ++arg;
    }
    if (arg + 1 < argc) {
        window_w = std::atoi(argv[arg]);
        window_h = std::atoi(argv[arg + 1]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("bare_present", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, window_w, window_h, flags);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0) : nullptr;
    if (window != nullptr && renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Texture* texture =
        renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STREAMING, picture_w, picture_h)
                            : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);

    std::FILE* log = nullptr;
    if (const char* path = SDL_getenv("WELTBILDER_FRAME_LOG"); path != nullptr && *path != '\0') {
        log = std::fopen(path, "w");
        if (log != nullptr) setvbuf(log, nullptr, _IOLBF, 0);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    if (log != nullptr) {
        std::fprintf(log, "window %d %d %s%s\n", out_w, out_h, info.name,
                     (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? "+vsync" : "");
    }

    std::vector<std::uint32_t> argb(static_cast<std::size_t>(picture_w) * picture_h);
    std::int64_t deadline = now_ns();
    for (int frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT) {
                if (log != nullptr) std::fclose(log);
                SDL_Quit();
                return 0;
            }
        }
        const std::int64_t began = now_ns();
        paint(argb, frame);
        SDL_UpdateTexture(texture, nullptr, argb.data(), picture_w * 4);
        SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
        // The largest centred 4:3 rectangle, as the desktop window draws it.
        SDL_Rect box{0, 0, out_w, out_h};
        if (out_w * 3 > out_h * 4) box.w = out_h * 4 / 3; else box.h = out_w * 3 / 4;
        box.x = (out_w - box.w) / 2;
        box.y = (out_h - box.h) / 2;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &box);
        SDL_RenderPresent(renderer);
        if (log != nullptr) {
            const std::int64_t shown = now_ns();
            std::fprintf(log, "present %lld %d 1 0 0 %d %lld\n", static_cast<long long>(shown / 1000),
                         frame, picture_h, static_cast<long long>((shown - began) / 1000));
        }
        if (vsync) continue;
        deadline += frame_ns;
        // A frame that came too late is not made up by a burst of presents.
        if (deadline < now_ns()) deadline = now_ns();
        sleep_until_ns(deadline);
    }
}
