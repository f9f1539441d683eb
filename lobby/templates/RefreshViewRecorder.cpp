/*
 * Counts each `refreshView` call and writes the running total to the debug log.
 */
#include "lobby/templates/RefreshViewRecorder.hpp"

#include <string>

#include "platform/core/Log.hpp"

void RefreshViewRecorder::describe(plat::Describe<RefreshViewRecorder>& d) {
  d.field("refreshCount", &RefreshViewRecorder::refreshCount)
      .method("refreshView", &RefreshViewRecorder::refreshView);
}

void RefreshViewRecorder::refreshView() {
  // Raised before logging, so the first call logs 1.
  ++refreshCount;
  plat::log::debug("refreshView " + std::to_string(refreshCount));
}
