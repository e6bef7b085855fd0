// SPDX-License-Identifier: MIT
#include "devices/window/window_device.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>

#include "devices/contract_device.h"
#include "devices/picture/layout.h"
#include "devices/picture/shown_picture.h"
#include "devices/real_clock.h"
#include "devices/window/display_closed.h"
#include "devices/window/sdl_handles.h"
#include "devices/window/wayland_display.h"
#include "devices/window/window_beep.h"
#include "devices/window/window_canvas.h"
#include "devices/window/window_icon.h"
#include "devices/window/window_keys.h"
#include "devices/window/window_renderer.h"
#include "devices/window/x11_display_watch.h"
#include "devices/window/x11_queries.h"
#include "records/results_on_end.h"

namespace twq {
namespace {

constexpr const char* kTitle = "Tablewright-Quickstep";

SDL_Rect desktopBounds() {
  SDL_Rect bounds{0, 0, 640, 480};
  SDL_GetDisplayBounds(0, &bounds);
  return bounds;
}

PixelSize desktopSize() {
  const SDL_Rect bounds = desktopBounds();
  return {bounds.w, bounds.h};
}

class WindowDevice final : public ContractDevice {
 public:
  WindowDevice(std::unique_ptr<SdlSession> session, WindowHandle window,
               std::unique_ptr<Canvas> canvas, bool managed)
      : session_(std::move(session)),
        window_(std::move(window)),
        canvas_(std::move(canvas)),
        managed_(managed),
        coversScreen_(!managed) {
    SDL_StartTextInput();
    showPointerForWindowState();
  }

  void present(const ScreenModel& model) override {
    shown_.take(model);
    refresh();
  }

  [[nodiscard]] Milliseconds now() const override { return clock_.sinceStart(); }

  [[nodiscard]] long hundredthsSinceMidnight() const override {
    return RealClock::hundredthsSinceMidnight();
  }

 private:
  // Pauses and key waits sleep alike: keys are queued either way. The
  // sleep ends early only for a blink's change and to give up the audio
  // device once a beep has sounded.
  void catchUp(Milliseconds /*time*/) override {
    beep_.releaseWhenSilent();
    refresh();
  }

  [[nodiscard]] std::optional<Milliseconds> nextWork(Milliseconds time) const override {
    std::optional<Milliseconds> wake = shown_.nextChangeAfter(time);
    if (const auto release = beep_.untilRelease()) {
      wake = std::min(wake.value_or(kNoDeadline), time + *release);
    }
    return wake;
  }

  std::optional<DeviceEvent> takeEvent() override {
    if (events_.empty()) {
      return std::nullopt;
    }
    DeviceEvent next = std::move(events_.front());
    events_.pop_front();
    return next;
  }

  void awaitInput(const InputSleep& sleep) override {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, sleep.milliseconds()) != 0) {
      handle(event);
    }
    takePendingEvents();
  }

  void sound() override { beep_.play(); }

  void takePendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      handle(event);
    }
    // A window destroyed from outside is as good as closed.
    if (x11WindowDestroyed()) {
      events_.push_back({DeviceEvent::Kind::Quit, {}});
    }
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        if (waylandDisplayLost(window_.get())) {
          endForClosedDisplay();
        }
        events_.push_back({DeviceEvent::Kind::Quit, {}});
        break;
      case SDL_KEYDOWN: handleKeyDown(event.key); break;
      case SDL_TEXTINPUT:
        for (KeyText& key : translateTextInput(event.text.text)) {
          events_.push_back({DeviceEvent::Kind::Key, std::move(key)});
        }
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: shown_.showWhole(); break;
          default: break;
        }
        break;
      case SDL_SYSWMEVENT: noteX11Event(*event.syswm.msg); break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        canvas_->forgetTextures();
        shown_.showWhole();
        break;
      default: break;
    }
  }

  void handleKeyDown(const SDL_KeyboardEvent& event) {
    KeyDown key = translateKeyDown(event.keysym, event.repeat != 0);
    switch (key.kind) {
      case KeyDown::Kind::Key:
        events_.push_back({DeviceEvent::Kind::Key, std::move(key.key)});
        break;
      case KeyDown::Kind::ToggleFullScreen: toggleFullScreen(); break;
      case KeyDown::Kind::Ignored: break;
    }
  }

  [[nodiscard]] bool fullScreen() const {
    if (!managed_) {
      return coversScreen_;
    }
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  // Without a window manager nobody acts on a full-screen request: the
  // window covers the screen by its place and size alone.
  void setFullScreen(bool on) {
    if (managed_) {
      SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    coversScreen_ = on;
  }

  void toggleFullScreen() {
    if (fullScreen()) {
      setFullScreen(false);
      SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
      SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
      SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
      // Where no window manager acts on the full-screen request, the window
      // must cover the screen by itself.
      const SDL_Rect desktop = desktopBounds();
      SDL_SetWindowPosition(window_.get(), desktop.x, desktop.y);
      SDL_SetWindowSize(window_.get(), desktop.w, desktop.h);
      setFullScreen(true);
    }
    showPointerForWindowState();
    shown_.showWhole();
  }

  // The mouse has no use in the tutor; over a full screen it only hides text.
  void showPointerForWindowState() const {
    SDL_ShowCursor(fullScreen() ? SDL_DISABLE : SDL_ENABLE);
  }

  // Brings the window up to date: a new blink phase, a changed model or a
  // window that needs its picture again. Does nothing when none of these.
  void refresh() {
    if (!shown_.known() || x11WindowDestroyed()) {
      return;
    }
    if (!windowShown_) {
      // Shown with the first picture, never empty or half made.
      SDL_ShowWindow(window_.get());
      windowShown_ = true;
      shown_.showWhole();
    }
    const ShownPicture::Change change = shown_.update(now());
    if (!change.any()) {
      return;
    }
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0) {
      shown_.showWhole();  // all of it, once the window is back
      return;
    }
    canvas_->show(shown_.picture(), change.area, change.whole);
  }

  std::unique_ptr<SdlSession> session_;
  WindowHandle window_;
  std::unique_ptr<Canvas> canvas_;
  bool managed_;       // a window manager answers full-screen requests
  bool coversScreen_;  // full screen, where no window manager runs
  WindowBeep beep_;
  RealClock clock_;
  std::deque<DeviceEvent> events_;
  ShownPicture shown_;
  bool windowShown_ = false;
  // The size the window gets back when it leaves full screen.
  PixelSize windowed_ = windowedSize(desktopSize());
};

// Only the desktop's own window systems: the drivers SDL would try after
// them draw into memory or onto the bare console, where nobody sees the
// tutor or its keys do not arrive; the terminal serves better there. A
// choice the user made stands. Wayland is not looked for without a runtime
// directory, where its library would only print a complaint before the
// program could say what it needs. A Wayland display without a seat is
// passed by (wayland_display.h), and the reason kept in `passedBy`: false, and
// the reason in `whyNot`, when no driver is left.
bool chooseVideoDrivers(std::string& passedBy, std::string& whyNot) {
  std::string drivers;
  if (const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    drivers = chosen;
  } else {
    const bool waylandPossible =
        std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
    drivers = waylandPossible ? "x11,wayland" : "x11";
  }
  const std::string withoutWayland = driversWithoutWayland(drivers);
  if (withoutWayland != drivers && waylandSeat() == WaylandSeat::Missing) {
    passedBy = "the Wayland display has no seat: no keyboard could reach the window there";
    drivers = withoutWayland;
  }
  if (drivers.empty()) {
    whyNot = passedBy;
    return false;
  }
  // Above the variable SDL_VIDEODRIVER, which the hint otherwise yields to.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

// The face of the icon theme, for the title bar, the taskbar and the
// window switcher; set while the window is hidden, so that it shows with
// the window's first appearance.
void setWindowIcon(SDL_Window* window) {
  // SDL copies the pixels: the surface only borrows them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(kWindowIconRgba.data()), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

// The writer of the results line that the signal handler calls: the one of
// the program that keeps the run's results.
void (*suddenEndWriter)() noexcept = writeResultsOnSuddenEnd;

// Nothing is left to give back: the display closes the window of a process
// that has ended. The run's line of the results log is all there is to
// write first.
extern "C" void endNow(int /*signal*/) {
  suddenEndWriter();
  ::_exit(0);
}

}  // namespace

std::unique_ptr<Device> openWindowDevice(std::string& whyNot, void (*writeResults)() noexcept) {
  suddenEndWriter = writeResults;
  // A tutor left waiting at its menu should let the desktop blank and sleep.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  std::string passedBy;
  if (!chooseVideoDrivers(passedBy, whyNot)) {
    return nullptr;
  }
  takeOverX11Errors();
  SDL_ClearError();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    whyNot =
        "no graphical display (" + sdlFailure() + (passedBy.empty() ? "" : "; " + passedBy) + ")";
    SDL_Quit();
    return nullptr;
  }
  auto session = std::make_unique<SdlSession>();
  // A lost display connection or a file grown past its limit makes the
  // failing write return its error (and the program report it) instead of
  // ending the process silently.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // A request to end ends the tutor at once wherever it is, in a file
  // operation too, rather than at its next look at the window's events.
  for (const int request : {SIGTERM, SIGHUP, SIGINT}) {
    std::signal(request, endNow);
  }
  // Created as large as the desktop, so that the window covers the screen
  // even where no window manager acts on the full-screen request.
  const SDL_Rect desktop = desktopBounds();
  WindowHandle window{
      SDL_CreateWindow(kTitle, desktop.x, desktop.y, desktop.w, desktop.h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN)};
  if (!window) {
    whyNot = "the window system gave no window (" + sdlFailure() + ")";
    return nullptr;
  }
  watchX11Window(window.get());
  setWindowIcon(window.get());
  const bool managed = windowManagerRuns(window.get());
  if (managed) {
    SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  std::unique_ptr<Canvas> canvas = openCanvas(window.get(), whyNot);
  if (!canvas) {
    return nullptr;
  }
  return std::make_unique<WindowDevice>(std::move(session), std::move(window), std::move(canvas),
                                        managed);
}

}  // namespace twq
