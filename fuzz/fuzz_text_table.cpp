// Text tables ("key | text" lines) and comma-separated tables.
#include "FuzzSupport.hpp"
#include "core/CSVReader.hpp"
#include "core/Localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  size_t tooLong = 0;
  (void)Localization::ParseTable(fuzz::text(data, size), tooLong);
  (void)CSVReader::Parse(std::string(fuzz::text(data, size)));
  p.done();
  return 0;
}
