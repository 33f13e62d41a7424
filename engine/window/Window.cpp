/*
 * Runs the desktop window on SDL: opens it with an OpenGL 3.3 core context, turns SDL events into
 * WindowEvents, swaps buffers and holds the frame rate. SDL handles, cached sizes and open pads
 * live in one Impl, whose destructor releases them, also when creation fails after the Impl is
 * made. Create hooks the window into static services for typing, screen sleep and opening
 * addresses, and the destructor unhooks them, so they serve one window at a time. The cached sizes
 * change only in RefreshSizes, run at creation, on size events and after a fullscreen switch.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/QuietStandardError.h"
#include "engine/platform/ScreenSleep.h"

namespace eng {

namespace {

// Text entry and the clipboard through the desktop: the input method runs only while a field
// has the focus.
class SdlTextEntry : public TextEntryHost {
public:
    void SetTextInputActive(bool active) override {
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    std::string ClipboardText() override {
        // SDL hands over a buffer the caller must release with SDL_free, so it is copied first.
        char* text = SDL_GetClipboardText();  // an empty string, never null, when there is none
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    void SetClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }
    void SetTextInputArea(const glm::vec2& min, const glm::vec2& max) override {
        if (!window) return;
        // Framebuffer pixels from the bottom to window pixels from the top, as SDL takes them.
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // One scale serves both axes. With a window of 800 x 600 and a drawable of 1600 x 1200 it
        // is 0.5, so min (200, 100) and max (600, 160) give x 100, y 600 - 80 = 520, width 200 and
        // height 30.
        const float scale = dw > 0 ? static_cast<float>(w) / static_cast<float>(dw) : 1.0f;
        SDL_Rect r;
        r.x = static_cast<int>(min.x * scale);
        // SDL wants the top edge, which is the larger y when counting from the bottom.
        r.y = h - static_cast<int>(max.y * scale);
        r.w = static_cast<int>((max.x - min.x) * scale);
        r.h = static_cast<int>((max.y - min.y) * scale);
        SDL_SetTextInputRect(&r);
    }
    // Borrowed from the Impl that holds this object; while it is null, the text area is ignored.
    SDL_Window* window = nullptr;
};

// Why no window can be had: the display the environment names and that does not answer, or that
// it names none. DETAIL is added to the first.
std::string NoDisplay(const std::string& detail) {
    // Collects every variable that is set, as in "DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0". An
    // empty value counts as not set.
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + value;
    }
    if (named.empty()) return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    // DETAIL must bring its own separator, since it is joined directly to the words before it.
    return "cannot reach the display " + named + " (no display server answers there" + detail + ")";
}

}  // namespace

// Owns everything taken from SDL. It lives on the heap behind the Window, so the address of
// textEntry stays the same while Input holds it.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Open controllers by joystick instance id, the same id the pad events carry. An entry is
    // closed when its pad is removed or the window goes.
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
    // Window sizes are in the units of mouse coordinates, drawable sizes in framebuffer pixels;
    // they differ on high-density displays.
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    bool fullscreen = false, vsync = false;
    int targetFps = 0;
    // The performance counter value from which the next frame's due time is measured; 0 until
    // PaceFrame has run once.
    Uint64 lastPace = 0;
    SdlTextEntry textEntry;

    void RefreshSizes() {
        SDL_GetWindowSize(window, &width, &height);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    }
    // Goes from dependent to owner: pads and context first, then the window, and last the
    // subsystems they all need. The null checks let it run on a half-built Impl.
    ~Impl() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
};

// The order matters: video must start before a window can open, GL attributes must be set before
// the window is made, and the services are hooked up only once nothing can fail any more.
Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings) {
    // Touches arrive as touch events; the synthetic mouse copies would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse direction: mouse input must not arrive a second time as touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int started = 0;
    {
        // The display libraries SDL tries in turn print lines of their own about the ones they
        // cannot reach; the outcome is told below in one line.
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) return Fail(NoDisplay(std::string("; ") + SDL_GetError()));
    // Without a display SDL falls back to drivers that draw where nobody can see; a player would
    // get a game running in the dark.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        // No Impl exists yet to shut SDL down, so this exit does it by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail(NoDisplay(""));
    }
    auto impl = std::make_unique<Impl>();
    // A missing pad subsystem only means no pads; the window still works.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    // SDL reads these when it creates the window and the context; setting them later would have no
    // effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less is raised to 1.
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, settings.width), std::max(1, settings.height), flags);
    // From here on a failed return destroys the Impl, which releases whatever has been made so
    // far.
    if (!impl->window) return Fail(std::string("could not open a window (") + SDL_GetError() + ")");
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context)
        return Fail(std::string("this display offers no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    SDL_GL_MakeCurrent(impl->window, impl->context);
    impl->fullscreen = settings.fullscreen;
    impl->RefreshSizes();
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    window->SetVSync(settings.vsync);
    // The game's sleep time-out (never sleep while it runs) is carried out by this window.
    ScreenSleep::SetHandler(
        [w = window.get()](int timeout) { w->SetScreenSaverEnabled(timeout != ScreenSleep::NEVER_SLEEP); });
    // Typing and the clipboard go through this window; the input method stays off until a text
    // field takes the focus (SDL starts with it on).
    window->impl_->textEntry.window = window->impl_->window;
    Input::BindTextEntryHost(&window->impl_->textEntry);
    AddressOpener::SetDesktopAvailable(true);  // a window means a desktop whose browser can open addresses
    return window;
}

Window::Window(std::unique_ptr<Impl> impl_) : impl_(std::move(impl_)) {}
// The body runs before impl_ is destroyed, so the sleep handler and Input let go of their pointers
// while the window and its text entry still exist.
Window::~Window() {
    ScreenSleep::SetHandler({});
    Input::BindTextEntryHost(nullptr);
    AddressOpener::SetDesktopAvailable(false);
}

namespace {

WindowPointer MousePointer(float x, float y, float dx, float dy, uint8_t button) {
    WindowPointer p;
    p.x = x, p.y = y, p.dx = dx, p.dy = dy, p.button = button;
    return p;
}

// SDL gives finger positions and movements as fractions of the window. Multiplying by its size
// brings them to mouse units: 0.5 across a window 800 wide is 400.
WindowPointer TouchPointer(const SDL_TouchFingerEvent& f, int width, int height) {
    WindowPointer p;
    p.id = static_cast<int64_t>(f.fingerId);
    p.x = f.x * static_cast<float>(width);
    p.y = f.y * static_cast<float>(height);
    p.dx = f.dx * static_cast<float>(width);
    p.dy = f.dy * static_cast<float>(height);
    p.touch = true;
    return p;
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Empties SDL's queue and appends to OUT without clearing it. A case that ends in continue drops
// its event; one that ends in break reaches the push at the bottom.
void Window::PollEvents(std::vector<WindowEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = enWindowEventType::QUIT;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this one for size changes made by the user and by the program alike,
                // so fullscreen switches are reported too.
                if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
                impl_->RefreshSizes();
                ev.type = enWindowEventType::RESIZED;
                ev.width = impl_->width, ev.height = impl_->height;
                ev.drawableWidth = impl_->drawableWidth, ev.drawableHeight = impl_->drawableHeight;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? enWindowEventType::KEY_DOWN : enWindowEventType::KEY_UP;
                ev.key = static_cast<enScancode>(e.key.keysym.scancode);
                ev.repeat = e.key.repeat != 0;
                ev.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                ev.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                // F11 switches fullscreen here and is still passed on as a key. Repeats are left
                // out, or holding the key would flip back and forth.
                if (ev.type == enWindowEventType::KEY_DOWN && !ev.repeat && ev.key == enScancode::F11)
                    SetFullscreen(!impl_->fullscreen);
                break;
            case SDL_TEXTINPUT:
                ev.type = enWindowEventType::TEXT_INPUT;
                // Longer text is cut to leave the buffer's last byte for the terminator.
                std::memcpy(ev.text, e.text.text, std::min(sizeof(ev.text) - 1, std::strlen(e.text.text)));
                break;
            case SDL_TEXTEDITING:
                ev.type = enWindowEventType::TEXT_EDITING;
                std::memcpy(ev.text, e.edit.text, std::min(sizeof(ev.text) - 1, std::strlen(e.edit.text)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A second guard against mouse events that SDL makes out of touches; the finger
                // cases below report those.
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;
                ev.type =
                    e.type == SDL_MOUSEBUTTONDOWN ? enWindowEventType::POINTER_DOWN : enWindowEventType::POINTER_UP;
                ev.pointer =
                    MousePointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0, 0, e.button.button);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                ev.type = enWindowEventType::POINTER_MOVE;
                // A motion event names no single button, so 1 is passed whatever is held.
                ev.pointer = MousePointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                          static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel), 1);
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) continue;
                ev.type = enWindowEventType::WHEEL;
                // The precise value keeps the fractions of a notch that smooth wheels and
                // touchpads send.
                ev.wheelY = e.wheel.preciseY;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                ev.type = e.type == SDL_FINGERDOWN ? enWindowEventType::POINTER_DOWN
                          : e.type == SDL_FINGERUP ? enWindowEventType::POINTER_UP
                                                   : enWindowEventType::POINTER_MOVE;
                ev.pointer = TouchPointer(e.tfinger, impl_->width, impl_->height);
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // When a pad is added, "which" is a device index, but on removal and in the axis
                // and button events it is the instance id. The map is therefore keyed by the id
                // read from the opened pad.
                SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
                if (!pad) continue;
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (impl_->pads.count(id)) {
                    // Opening an open pad again only raises SDL's reference count; this close
                    // takes the extra reference back and leaves the stored handle working.
                    SDL_GameControllerClose(pad);  // already open: SDL re-announces pads present at start
                    continue;
                }
                impl_->pads[id] = pad;
                ev.type = enWindowEventType::PAD_ADDED;
                ev.pad.device = id;
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = impl_->pads.find(e.cdevice.which);
                // A pad that was never opened here was never announced, so its removal is not
                // reported either.
                if (it == impl_->pads.end()) continue;
                SDL_GameControllerClose(it->second);
                impl_->pads.erase(it);
                ev.type = enWindowEventType::PAD_REMOVED;
                ev.pad.device = e.cdevice.which;
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                // Dropped before the cast, so enPadAxis never gets an axis beyond SDL's known
                // ones.
                if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) continue;
                ev.type = enWindowEventType::PAD_AXIS;
                ev.pad.device = e.caxis.which;
                ev.pad.axis = static_cast<enPadAxis>(e.caxis.axis);  // same order as SDL's axes
                ev.pad.value = AxisValue(e.caxis.value);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? enWindowEventType::PAD_BUTTON_DOWN
                                                             : enWindowEventType::PAD_BUTTON_UP;
                ev.pad.device = e.cbutton.which;
                ev.pad.button = e.cbutton.button;
                break;
            default:
                continue;
        }
        out.push_back(ev);
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

int Window::Width() const {
    return impl_->width;
}
int Window::Height() const {
    return impl_->height;
}
int Window::DrawableWidth() const {
    return impl_->drawableWidth;
}
int Window::DrawableHeight() const {
    return impl_->drawableHeight;
}
// Framebuffer pixels per window unit: a drawable 1600 wide in a window of 800 gives 2. A width of
// zero gives 1 rather than a division by zero.
float Window::DrawableScale() const {
    return impl_->width > 0 ? static_cast<float>(impl_->drawableWidth) / static_cast<float>(impl_->width) : 1.0f;
}

bool Window::Fullscreen() const {
    return impl_->fullscreen;
}
void Window::SetFullscreen(bool on) {
    // The flag changes only when SDL reports success, so a refused switch leaves Fullscreen()
    // telling the truth. The sizes are reread at once instead of waiting for the size event.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) impl_->fullscreen = on;
    impl_->RefreshSizes();
}

bool Window::VSync() const {
    return impl_->vsync;
}
void Window::SetVSync(bool on) {
    // Remembers what the driver accepted, not what was asked: if it refuses the interval, VSync()
    // answers false and swapping goes on without waiting.
    impl_->vsync = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl_->vsync) SDL_GL_SetSwapInterval(0);
}

int Window::TargetFrameRate() const {
    return impl_->targetFps;
}
void Window::SetTargetFrameRate(int fps) {
    // Zero means no limit, and negative rates are treated as zero.
    impl_->targetFps = std::max(0, fps);
}

// Meant to be called once a frame. It waits until one period after the previous due time, so small
// delays even out: at 60 frames a second a frame of 20 ms is followed by one due at about 33.3 ms,
// not 36.7. Past two periods, as after 40 ms, the schedule restarts from now.
void Window::PaceFrame() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    // The first call has no earlier time to measure from, so it only records one.
    if (impl_->targetFps > 0 && impl_->lastPace != 0) {
        const Uint64 frame = freq / static_cast<Uint64>(impl_->targetFps);
        const Uint64 due = impl_->lastPace + frame;
        // Sleep most of the wait, then spin the last millisecond: SDL_Delay overshoots by up to a tick.
        while (now < due) {
            const Uint64 leftMs = (due - now) * 1000 / freq;
            // With 5 ms left it sleeps 4; with 1 ms or less it just reads the clock again until
            // the time is due.
            if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
            now = SDL_GetPerformanceCounter();
        }
        // A frame that ran long starts the next period now instead of racing to catch up.
        impl_->lastPace = now - impl_->lastPace > 2 * frame ? now : due;
        return;
    }
    // Kept up to date without a limit too, so a limit set later starts from the latest frame and
    // not from an old one.
    impl_->lastPace = now;
}

void Window::SetScreenSaverEnabled(bool on) {
    if (on)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
void Window::StartTextInput() {
    SDL_StartTextInput();
}
void Window::StopTextInput() {
    SDL_StopTextInput();
}
void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

}  // namespace eng
