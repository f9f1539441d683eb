#include "core/TextLocalizer.hpp"

#include "core/Localization.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

namespace {

bool isText(plat::Component* c) {
  return dynamic_cast<plat::Text*>(c) || dynamic_cast<plat::TextMesh*>(c);
}

}  // namespace

void TextLocalizer::show(const std::string& value) {
  plat::Component* c = text_.get();
  if (auto* ui = dynamic_cast<plat::Text*>(c))
    ui->text = value;
  else if (auto* mesh = dynamic_cast<plat::TextMesh*>(c))
    mesh->text = value;
}

void TextLocalizer::awake() {
  for (plat::Component* c : gameObject().components())
    if (isText(c)) {
      text_ = c;
      break;
    }
  // Nothing to show: this component goes at the end of the frame.
  if (!text_ || key.empty()) plat::world().destroy(*this);
}

void TextLocalizer::registerOnce() {
  if (triedToRegister_) return;
  triedToRegister_ = true;
  // Without a Localization in the scene the lookup logs its warning and this stays unregistered.
  Localization* localization = Localization::Instance();
  if (!localization) return;
  plat::Ref<TextLocalizer> self(this);
  listenerId_ = localization->onLocalize.add([self] {
    if (TextLocalizer* t = self.get()) t->OnLocalize();
  });
  registeredWith_ = localization;
}

void TextLocalizer::start() {
  // Registered at the first start rather than when built or first switched on: a scene is
  // built ahead of its load and switched on object by object, and only once all of it is on
  // (and the scene it replaced is gone) is its own Localization the one to find.
  registerOnce();
  OnLocalize();
}

void TextLocalizer::onEnable() {
  if (triedToRegister_) OnLocalize();
}

void TextLocalizer::onDestroy() {
  if (listenerId_ == 0) return;
  if (Localization* localization = registeredWith_.get())
    localization->onLocalize.remove(listenerId_);
  listenerId_ = 0;
  registeredWith_.reset();
}

void TextLocalizer::OnLocalize() {
  if (key.empty()) return;  // leaves the text alone; the component is on its way out
  if (text_) show(Localization::Get(key));
}
