/*
 * Lays out a sysfs tree on disk and answers its nodes from memory. AddNode needs the paths that
 * SetUp sets: it makes the folder under sys and files the FakeNode in io_ under its dev path,
 * which is only a key, as no dev folder is made.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fake_io.h"
#include "platform/v4l2/nodes.h"

// A sysfs and dev tree in a temporary folder, its nodes answered by a FakeIo, on top of the
// fixture Base.
template <typename Base>
class FakeTreeOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // The process id and test name keep tests that run in parallel apart.
    root_ = std::filesystem::temp_directory_path() /
            ("tvfm-v4l2-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sys/devices/card");
    std::filesystem::create_directories(root_ / "sys/class/video4linux");
    roots_ = {(root_ / "sys").string(), (root_ / "dev").string()};
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    Base::TearDown();
  }

  FakeNode& AddNode(const std::string& name, FakeNode node) {
    const auto entry = root_ / "sys/class/video4linux" / name;
    std::filesystem::create_directories(entry);
    // Every node links to the same card folder. Adding a name twice throws, because the link
    // already exists.
    std::filesystem::create_directory_symlink(root_ / "sys/devices/card", entry / "device");
    return io_.nodes[roots_.dev + "/" + name] = std::move(node);
  }
  FakeNode& Node(const std::string& name) { return io_.nodes.at(roots_.dev + "/" + name); }

  std::filesystem::path root_;
  v4l2::Roots roots_;
  FakeIo io_;
};

using FakeTreeTest = FakeTreeOn<::testing::Test>;
