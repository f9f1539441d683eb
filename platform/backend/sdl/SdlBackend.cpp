/*
 * Runs the game in an SDL window, one frame at a time: queued events reach the input mapper, the
 * world advances, the draw sources fill a shared draw list in the order added, and the renderer
 * paints it before the GUI is laid on top and the picture is presented. The constructor returns at
 * the first video step that fails and leaves the reason in error_; ok() is then false and frame()
 * does nothing. A missing audio device is no such failure. The letterbox ties input to drawing, so
 * relayout() updates it and the device's screen size together. The destructor releases things in
 * order of dependency, and the context must outlive the backend.
 */
#include "platform/backend/sdl/SdlBackend.hpp"

#include <time.h>

#include <SDL_image.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/audio/Mixer.hpp"
#include "platform/backend/sdl/KeepLibraries.hpp"
#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat::sdl {

namespace {

// Encodes the PNG in memory, then writes the file and checks every step, so that a full disk
// or a closed pipe is a failure and never a half-written "success".
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  std::vector<unsigned char> bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  // The stream borrows the local vector, which works because the stream is closed before this
  // function returns.
  rw->hidden.unknown.data1 = &bytes;
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size * count);
    // SDL expects the number of objects written, not bytes: a call with size 4 and count 10
    // appends 40 bytes and returns 10.
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  // The 1 makes SDL_image close the stream, and the close callback above frees it, so nothing here
  // frees it again.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    error = IMG_GetError();
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  // The flush pushes out what stdio still buffers, so a full disk shows up here even when fwrite
  // accepted all the bytes.
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
                     std::fflush(f) == 0;
  // fclose may overwrite errno, so the cause of a failed write is kept first; if only the close
  // fails, errno itself holds the cause.
  const int writeErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed) {
    error = std::strerror(wrote ? errno : writeErrno);
    return false;
  }
  return true;
}

}  // namespace

namespace {
// Carries no samples itself: they leave through the source set in the constructor, which calls
// mix() on the audio thread.
class DeviceOutput : public AudioBackend {
 public:
  bool pullsSamples() const override { return true; }
};
}  // namespace

SdlBackend::SdlBackend(Context& ctx, Options opt)
    : ctx_(ctx), opt_(std::move(opt)), mapper_(ctx.input()) {
  // SDL reads these hints when it starts the video system and makes the renderer, so they have to
  // be set before both.
  if (opt_.offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    opt_.software = true;
  }
  if (opt_.software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The software renderer draws into the window's own pixels; no GL surface is needed for them.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // The hint is read back because the environment can also name the render driver, without
  // opt_.software being set.
  if (driver && SDL_strcasecmp(driver, "software") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start the video system: ") + SDL_GetError();
    return;
  }
  // Set only after a successful start, so the destructor's SDL_QuitSubSystem has a start to match.
  videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (opt_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(opt_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(opt_.width, 16), std::max(opt_.height, 9), flags);
  if (!window_) {
    error_ = std::string("cannot open the window: ") + SDL_GetError();
    return;
  }
  Uint32 rflags = opt_.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  // A machine without usable acceleration still gets a picture; if the software renderer was asked
  // for in the first place, there is nothing left to try.
  if (!renderer_ && !opt_.software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("cannot make a renderer: ") + SDL_GetError();
    return;
  }
  draw_ = std::make_unique<SdlRenderer>(renderer_);
  draw_->setFixedStep(opt_.fixedDelta);
  // The measure works on the renderer's own text object, so fitted sizes agree with drawn ones,
  // and it has to go before draw_ does.
  measure_ = std::make_unique<TtfTextMeasure>(draw_->text());
  previousMeasure_ = installTextMeasure(ctx_, measure_.get());
  if (opt_.gui) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no window layout file next to wherever the game was started
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    previousGui_ = gui::install(&gui_);
    guiStarted_ = true;
  }
  if (opt_.audio && audio_.open(Mixer::kSampleRate)) {
    Mixer& mixer = ctx_.world().service<Mixer>();
    audioOut_ = std::make_unique<DeviceOutput>();
    mixer.setBackend(audioOut_.get());
    // The mixer is captured by reference and used on the audio thread, which is why the destructor
    // closes the device before anything else is taken down.
    audio_.setSource([&mixer](float* out, int frames) { mixer.mix(out, frames); });
  }
  // These two take ids 1 and 2 and run first, so a source added later draws over the world and the
  // UI.
  addDrawSource([this](DrawList& l) { model_.collect(ctx_.world(), l); });
  addDrawSource([this](DrawList& l) { ui_.collect(ctx_.world(), l); });
  relayout();
  // Starts the clock here, so the first frame's time step leaves out the setup above.
  last_ = SDL_GetPerformanceCounter();
  keepLoadedLibraries();
}

SdlBackend::~SdlBackend() {
  keepLoadedLibraries();  // also what the run loaded, before SDL lets go of it
  audio_.close();
  if (audioOut_)
    if (Mixer* mixer = ctx_.world().findService<Mixer>()) mixer->setBackend(nullptr);
  if (guiStarted_) {
    // The GUI's SDL parts go while the renderer, the window and the ImGui context they use still
    // exist.
    gui::install(previousGui_);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (measure_) installTextMeasure(ctx_, previousMeasure_);
  measure_.reset();
  // SdlRenderer's destructor destroys its textures, so it must run before the SDL renderer that
  // owns them goes.
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // Only the parts started here stop: SDL_Quit would also unload the libraries SDL opened on its
  // own (D-Bus), which the leak checker then cannot name in its suppressions.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::relayout() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
    SDL_GetWindowSize(window_, &w, &h);
  mapper_.setLetterbox(Letterbox::fit(w, h));
  // The game's screen is the 16:9 view inside the bars.
  Device& d = ctx_.device();
  // The game sees only the view's size: a 1600×1200 window gives it a 1600×900 screen, without the
  // bars.
  d.screenWidth = mapper_.letterbox().w;
  d.screenHeight = mapper_.letterbox().h;
}

void SdlBackend::focusChanged(bool focused) {
  for (Component* c : ctx_.world().findObjectsOfType<Component>()) c->onApplicationFocus(focused);
}

bool SdlBackend::quitRequested() const { return ctx_.device().quitRequested; }

void SdlBackend::requestClose() {
  if (!window_) return;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  // handle() drops window events with another window's id, so the request has to carry this one's.
  // It takes effect when the queue is next pumped.
  e.window.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&e);
}

void SdlBackend::handle(const SDL_Event& e) {
  if (guiStarted_) ImGui_ImplSDL2_ProcessEvent(&e);
  switch (e.type) {
    case SDL_QUIT:
      ctx_.device().quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_)) break;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        log::info("window closed");
        ctx_.device().quit();
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_RESIZED) {
        relayout();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focusChanged(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focusChanged(false);
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are skipped, or holding F1 would flick the overlay on and off. The key still
      // goes on to the mapper below.
      if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) overlay_.toggle();
      break;
    default:
      break;
  }
  bool mouse = false, keys = false;
  if (guiStarted_) {
    // ImGui works these flags out in NewFrame, so they describe the GUI as of the latest frame
    // begun, not this event.
    const ImGuiIO& io = ImGui::GetIO();
    mouse = io.WantCaptureMouse;
    keys = io.WantCaptureKeyboard;
  }
  mapper_.handle(e, mouse, keys);
}

void SdlBackend::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

int SdlBackend::addDrawSource(DrawSource s) {
  // Ids count up and are not handed out again after a removal, so removing the same id twice does
  // nothing the second time.
  sources_.push_back({nextSource_, std::move(s)});
  return nextSource_++;
}

void SdlBackend::removeDrawSource(int id) {
  std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

void SdlBackend::pace(Uint64 frameStart) {
  int fps = ctx_.device().targetFrameRate;
  // A rate of zero or less means unpaced, and leaving here also keeps it out of the division
  // below.
  if (opt_.fixedDelta > 0 || fps <= 0) return;
  double target = 1.0 / fps;
  double freq = double(SDL_GetPerformanceFrequency());
  for (;;) {
    double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
    double left = target - spent;
    if (left <= 0) break;
    // Sleeps can overrun, so the last stretch is spent yielding. At 60 fps with 6 ms spent, 10.67
    // ms are left: it sleeps 9 ms, then loops on SDL_Delay(0) through the rest.
    if (left > 0.002)
      SDL_Delay(Uint32((left - 0.001) * 1000));
    else
      SDL_Delay(0);
  }
}

namespace {
double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
}  // namespace

SdlBackend::FrameStats SdlBackend::frameStats() const {
  FrameStats s = stats_;
  if (draw_) {
    // The renderer's counts keep running, so the figures are differences: 500 calls at the reset
    // and 620 now give 120.
    s.geometryCalls = draw_->counts().geometryCalls - geometryAtReset_;
    s.textureUploads = draw_->counts().textureUploads - uploadsAtReset_;
    s.pixelsFilled = draw_->counts().pixelsFilled - filledAtReset_;
  }
  return s;
}

void SdlBackend::resetFrameStats() {
  stats_ = {};
  if (!draw_) return;
  geometryAtReset_ = draw_->counts().geometryCalls;
  uploadsAtReset_ = draw_->counts().textureUploads;
  filledAtReset_ = draw_->counts().pixelsFilled;
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "?";
  return info.name;
}

void SdlBackend::frame() {
  if (!ok()) return;
  const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  Uint64 start = SDL_GetPerformanceCounter();
  float dt = opt_.fixedDelta > 0
                 ? opt_.fixedDelta
                 : float(double(start - last_) / double(SDL_GetPerformanceFrequency()));
  // Updated before the early return below, so the next time step is measured from this frame's
  // start. It therefore includes this frame's pacing.
  last_ = start;
  pumpEvents();
  if (quitRequested()) return;
  // The ImGui frame opens before the world runs, because onGui code issues its widgets during
  // runFrame; it is closed by Render() after the game's picture is drawn.
  if (guiStarted_) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
  }
  ctx_.world().runFrame(dt);
  const double draw0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  overlay_.draw(ctx_, lastFrameSeconds_ > 0 ? lastFrameSeconds_ : dt);

  list_.clear();
  list_.background = Color(0.1f, 0.12f, 0.16f, 1);
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i].fn(list_);
  const Letterbox& box = mapper_.letterbox();
  draw_->draw(list_, box, float(ctx_.device().screenWidth), float(ctx_.device().screenHeight));
  if (guiStarted_) {
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  }
  // The pixels are read before presenting, since the back buffer's contents are not defined
  // afterwards. The image covers the whole window, bars included.
  if (!screenshotPath_.empty()) {
    screenshotOk_ = false;
    int w = box.windowW, h = box.windowH;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                  s->pitch) == 0) {
      std::string error;
      screenshotOk_ = savePng(s, screenshotPath_, error);
      if (!screenshotOk_) log::error("screenshot: cannot write " + screenshotPath_ + ": " + error);
    } else {
      log::error(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    }
    if (s) SDL_FreeSurface(s);
    // Cleared after a failure too, so one request makes one attempt.
    screenshotPath_.clear();
  }
  SDL_RenderPresent(renderer_);
  // Drops textures long unused, which has to wait until this frame's drawing is done.
  draw_->endFrame();
  ++frames_;
  // Taken before pace(), so waiting for the next frame does not count as work.
  const double thread1 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  ++stats_.frames;
  stats_.threadSeconds += thread1 - thread0;
  stats_.drawSeconds += thread1 - draw0;
  stats_.processSeconds += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
  pace(start);
  // Unlike the statistics, this includes the pacing, so the overlay is given the real frame time.
  lastFrameSeconds_ =
      float(double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency()));
}

int SdlBackend::run(int maxFrames) {
  int n = 0;
  while (ok() && !quitRequested() && (maxFrames < 0 || n < maxFrames)) {
    frame();
    // The frame in which the game quits is not counted: a quit during the fifth call returns 4.
    if (!quitRequested()) ++n;
  }
  return n;
}

}  // namespace plat::sdl
