#pragma once
// A fresh process context per test with an in-memory preferences store, so each test gets
// its own GameData and its own saved values.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/MemoryPrefs.hpp"

class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() {
    auto prefs = std::make_unique<plat::MemoryPrefs>();
    store_ = prefs.get();
    context_.setPrefs(std::move(prefs));
  }

  plat::MemoryPrefs& store() { return *store_; }
  plat::Device& device() { return context_.device(); }

 private:
  plat::Context context_;
  plat::MemoryPrefs* store_ = nullptr;
};
