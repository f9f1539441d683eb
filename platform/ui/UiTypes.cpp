/*
 * Passes the static type description of each class in one fixed table to types::add() and reports
 * the table's length.
 */
#include "platform/ui/UiTypes.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PanelAnimation.hpp"
#include "platform/ui/Physics2DRaycaster.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/StandaloneInputModule.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"

namespace plat {

int UiTypes::registerAll() {
  // A new UI component class needs its line here and its header above; naming its staticType() is
  // the reference that gets the class linked.
  const TypeInfo* all[] = {
      &Button::staticType(),
      &Canvas::staticType(),
      &CanvasGroup::staticType(),
      &EventSystem::staticType(),
      &GridLayoutGroup::staticType(),
      &HorizontalLayoutGroup::staticType(),
      &Image::staticType(),
      &PanelAnimation::staticType(),
      &Physics2DRaycaster::staticType(),
      &RectTransform::staticType(),
      &ScrollRect::staticType(),
      &StandaloneInputModule::staticType(),
      &Text::staticType(),
      &Toggle::staticType(),
      &ToggleGroup::staticType(),
      &VerticalLayoutGroup::staticType(),
  };
  for (const TypeInfo* t : all) types::add(*t);
  // Counts the table's entries, 16 as it stands, so it follows the table by itself; it does not
  // tell whether add() found a type new.
  return int(sizeof(all) / sizeof(all[0]));
}

}  // namespace plat
