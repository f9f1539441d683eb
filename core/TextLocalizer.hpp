#pragma once
// Binds the text component of its object (a UI text or a world text) to one text key: the text
// shows the key's text in the selected language when the component is enabled and whenever the
// language is selected.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class Localization;

class TextLocalizer : public plat::Component {
  PLAT_COMPONENT(TextLocalizer)

 public:
  TextLocalizer() = default;
  explicit TextLocalizer(std::string textKey) : key(std::move(textKey)) {}
  // A copy takes the key; it finds its text and registers on its own when it is created.
  TextLocalizer(const TextLocalizer& o) : plat::Component(o), key(o.key) {}

  static void describe(plat::Describe<TextLocalizer>& d) {
    d.field("key", &TextLocalizer::key).method("OnLocalize", &TextLocalizer::OnLocalize);
  }

  std::string key;

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDestroy() override;

  // Writes the key's text into the text component, if there is one.
  void OnLocalize();

  bool registered() const { return listenerId_ != 0; }

 private:
  void show(const std::string& value);
  void registerOnce();

  plat::Ref<plat::Component> text_;
  plat::Ref<Localization> registeredWith_;
  int listenerId_ = 0;
  bool triedToRegister_ = false;
};
