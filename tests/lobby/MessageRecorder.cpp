/*
 * Registers five handlers of MessageRecorder in one chained description, each under a string
 * spelled exactly like the method it is bound to.
 */
#include "LobbyFixture.hpp"

void MessageRecorder::describe(plat::Describe<MessageRecorder>& d) {
  d.method("DisplayDataUpdate", &MessageRecorder::DisplayDataUpdate)
      .method("LabpanelItemUpdateFunction", &MessageRecorder::LabpanelItemUpdateFunction)
      .method("WeaponGetchaFunction", &MessageRecorder::WeaponGetchaFunction)
      .method("DataUpdate", &MessageRecorder::DataUpdate)
      .method("DayItemTxtUpdate", &MessageRecorder::DayItemTxtUpdate);
}
