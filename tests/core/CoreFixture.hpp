#pragma once
// A fresh process context per test with an in-memory preferences store, so each test gets
// its own GameData and its own saved values.
#include <gtest/gtest.h>

#include "platform/device/Device.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/testing/Harness.hpp"

class CoreFixture : public ::testing::Test {
 protected:
  plat::MemoryPrefs& store() { return harness_.prefs(); }
  plat::Device& device() { return harness_.device(); }

 private:
  plat::testing::Harness harness_;
};
