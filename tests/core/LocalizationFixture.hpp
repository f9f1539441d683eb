/*
 * Gives each test its own resource folder, filled in the constructor and deleted in the
 * destructor, so files changed by one test cannot reach the next. Tests adjust files with write()
 * and build the component with makeLocalization(), before the first lookup reads a table.
 */
#pragma once
// Text tables for the language tests: a fresh process context whose text resources come from a
// temporary folder and five small tables in language-number order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/Localization.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/testing/Harness.hpp"

class LocalizationFixture : public ::testing::Test {
 protected:
  LocalizationFixture() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "castle-text-XXXXXX").string();
    // mkdtemp fills in the name in place. dir_ stays empty on failure, so the destructor then
    // deletes nothing.
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    plat::Resources::setRoot(dir_);
    write("lang/t0.txt", "hello | Hello\nbye | Bye\n");
    // Tables 1, 3 and 4 have no "bye", which the missing-key tests rely on.
    write("lang/t1.txt", "hello | Annyeong\n");
    write("lang/t2.txt", "hello | Konnichiwa\nbye | Sayonara\n");
    write("lang/t3.txt", "hello | Nihao\n");
    write("lang/t4.txt", "hello | Hola\n");
  }
  ~LocalizationFixture() override {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  void write(const std::string& relative, const std::string& text) {
    const auto file = std::filesystem::path(dir_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  static std::vector<std::string> fiveTables() {
    return {"lang/t0", "lang/t1", "lang/t2", "lang/t3", "lang/t4"};
  }

  Localization& makeLocalization(const std::string& name = "Localization") {
    plat::GameObject& o = harness.make(name);
    auto& l = o.addComponent<Localization>();
    l.languages = fiveTables();
    return l;
  }

  plat::testing::Harness harness;

 private:
  std::string dir_;
};
