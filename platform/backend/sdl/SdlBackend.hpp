#pragma once
// The desktop backend: an SDL2 window (1280×720 by default, resizable, the 16:9 game view
// letterboxed or pillarboxed inside it), the frame loop paced at the device's target frame
// rate, mouse and keyboard as touches and keys, the renderer, the audio device, the
// immediate-mode GUI over Dear ImGui and the developer overlay on F1.
//
// Offscreen mode (SDL's offscreen video driver and the software renderer) needs no display:
// screenshots and tests use it.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/DevOverlay.hpp"
#include "platform/backend/sdl/DrawList.hpp"
#include "platform/backend/sdl/ImGuiGui.hpp"
#include "platform/backend/sdl/Letterbox.hpp"
#include "platform/backend/sdl/RenderModelSource.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/backend/sdl/SdlInputMapper.hpp"
#include "platform/backend/sdl/TtfTextMeasure.hpp"
#include "platform/backend/sdl/UiCanvasSource.hpp"

namespace plat {
class Context;
class AudioBackend;
}  // namespace plat

namespace plat::sdl {

class SdlRenderer;

class SdlBackend {
 public:
  struct Options {
    int width = 1280, height = 720;
    std::string title = "Castle";
    bool offscreen = false;  // no display needed; implies the software renderer
    bool software = false;   // the software renderer even with a display
    bool audio = true;
    bool gui = true;       // Dear ImGui for onGui code and the overlay
    float fixedDelta = 0;  // > 0: every frame advances this much (the art's clock too), no pacing
  };

  SdlBackend(Context& ctx, Options opt);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False when the window could not be made (see error()).
  bool ok() const { return window_ && renderer_; }
  const std::string& error() const { return error_; }

  // One frame: events, the game's frame, drawing, presenting, pacing.
  void frame();
  // Frames until the game quits or `maxFrames` ran (< 0: no limit); returns the frames run.
  int run(int maxFrames = -1);
  // Queues a close request for the window, as its close button does.
  void requestClose();
  // Handles queued events without running a frame.
  void pumpEvents();
  bool quitRequested() const;

  // The next frame is also written to a PNG file; the result is in lastScreenshotOk().
  void screenshotNextFrame(std::string path) { screenshotPath_ = std::move(path); }
  bool lastScreenshotOk() const { return screenshotOk_; }

  // Producers of what is drawn each frame, called in the order added. The world's cameras and
  // renderers come first, then the UI canvases, on their own.
  using DrawSource = std::function<void(DrawList&)>;
  int addDrawSource(DrawSource s);
  void removeDrawSource(int id);
  // The audio device, playing the world's mixer (silent when there is no device).
  SdlAudio& audio() { return audio_; }

  DevOverlay& overlay() { return overlay_; }
  SdlInputMapper& inputMapper() { return mapper_; }
  SdlRenderer& renderer() { return *draw_; }
  SDL_Window* window() const { return window_; }
  const Letterbox& letterbox() const { return mapper_.letterbox(); }
  uint64_t framesRendered() const { return frames_; }

  // What the frames since the last resetFrameStats() cost (pacing left out): processor time of
  // the frame's thread and of the whole process (the GL driver's own threads too), the part of
  // the frame's thread spent after the world's frame (the renderer backend: building the draw
  // list, drawing it and the overlay, presenting), the geometry calls and texture uploads, and
  // the pixels the triangles covered.
  struct FrameStats {
    uint64_t frames = 0;
    double threadSeconds = 0, processSeconds = 0, drawSeconds = 0;
    uint64_t geometryCalls = 0, textureUploads = 0;
    double pixelsFilled = 0;
  };
  FrameStats frameStats() const;
  void resetFrameStats();
  // The SDL renderer's name ("opengl", "software", ...).
  std::string rendererName() const;

 private:
  void handle(const SDL_Event& e);
  void relayout();
  void focusChanged(bool focused);
  void pace(Uint64 frameStart);

  Context& ctx_;
  Options opt_;
  std::string error_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> draw_;
  std::unique_ptr<TtfTextMeasure> measure_;  // what UI texts are fitted with
  const TextMeasure* previousMeasure_ = nullptr;
  SdlInputMapper mapper_;
  SdlAudio audio_;
  std::unique_ptr<AudioBackend> audioOut_;  // tells the mixer a device pulls its samples
  DevOverlay overlay_;
  ImGuiGui gui_;
  Gui* previousGui_ = nullptr;
  bool guiStarted_ = false;
  struct Source {
    int id;
    DrawSource fn;
  };
  std::vector<Source> sources_;
  int nextSource_ = 1;
  DrawList list_;
  RenderModelSource model_;
  UiCanvasSource ui_;
  std::string screenshotPath_;
  bool screenshotOk_ = false;
  Uint64 last_ = 0;
  float lastFrameSeconds_ = 0;
  uint64_t frames_ = 0;
  FrameStats stats_;
  uint64_t geometryAtReset_ = 0, uploadsAtReset_ = 0;  // the renderer's counts then
  double filledAtReset_ = 0;
};

}  // namespace plat::sdl
