/*
 * Registers the component classes of the animation, audio, physics2d, render and ui modules, so
 * that a scene or prefab can name them as a component's `type`. One function makes a
 * `registerType` call per class, grouped by module. The scene builder later looks a class up by
 * that name, makes an instance and fills its fields from the JSON, so the calls have to run before
 * the first scene is read. The headers are included for the class definitions the calls name.
 */
#include "platform/sceneio/EngineTypes.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/HitFlash.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PoseClock.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/BaseInputModule.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/LinearLayoutGroup.hpp"
#include "platform/ui/PanelAnimation.hpp"
#include "platform/ui/Physics2DRaycaster.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/StandaloneInputModule.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"

namespace plat {

// A new engine component needs its header above and a line here; otherwise `Builder::components`
// stops the load with "unknown component type" at the first file naming it. Being listed does not
// by itself let a file create the class: the builder also refuses a type whose `create` is empty.
void registerEngineTypes() {
  // animation
  registerType<Animator>();
  registerType<SkeletonAnimation>();
  // audio
  registerType<AudioListener>();
  registerType<AudioSource>();
  // physics2d
  registerType<BoxCollider2D>();
  registerType<CircleCollider2D>();
  registerType<Collider2D>();
  registerType<Rigidbody2D>();
  // render
  registerType<Camera>();
  registerType<HitFlash>();
  registerType<MeshRenderer>();
  registerType<ParticleSystem>();
  registerType<PoseClock>();
  registerType<Renderer>();
  registerType<SpriteRenderer>();
  registerType<TextMesh>();
  // ui
  registerType<BaseInputModule>();
  registerType<Button>();
  registerType<Canvas>();
  registerType<CanvasGroup>();
  registerType<EventSystem>();
  registerType<Graphic>();
  registerType<GridLayoutGroup>();
  registerType<HorizontalLayoutGroup>();
  registerType<Image>();
  registerType<LayoutGroup>();
  registerType<LinearLayoutGroup>();
  registerType<PanelAnimation>();
  registerType<Physics2DRaycaster>();
  registerType<RectTransform>();
  registerType<ScrollRect>();
  registerType<RectMask>();
  registerType<Selectable>();
  registerType<StandaloneInputModule>();
  registerType<Text>();
  registerType<Toggle>();
  registerType<ToggleGroup>();
  registerType<VerticalLayoutGroup>();
}

}  // namespace plat
