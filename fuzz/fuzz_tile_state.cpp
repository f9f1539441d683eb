// The tile map's saved state (JSON): read, checked and written back.
#include "FuzzSupport.hpp"
#include "tilemap/StateMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  Delve::StateMap state;
  std::string error;
  if (state.ReadJson(fuzz::text(data, size), error) && state.Validate(4, error)) {
    Delve::StateMap again;
    if (!again.ReadJson(state.ToJson(), error) || !(again == state)) __builtin_trap();
  }
  p.done();
  return 0;
}
