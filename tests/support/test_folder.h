// A folder of the test's own, empty at its start and gone at its end, named
// after the test and the process, so tests running side by side (also those
// of two builds at once) never share one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace test_support {

class TestFolder : public ::testing::Test {
protected:
    // prefix names the suite's files: weltbilder_<prefix>_<test name>.
    explicit TestFolder(const std::string& prefix) : prefix_(prefix) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("weltbilder_" + prefix_ + "_" + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;

private:
    std::string prefix_;
};

}  // namespace test_support
