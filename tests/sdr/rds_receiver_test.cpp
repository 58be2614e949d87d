// RDS through the receiver on the tests' SoapySDR device: a band of stations that gr-rds's
// encoder gives their names (make_rds_multiplex.py --band, as tests/sdr/CMakeLists.txt makes
// it: the stations below), tuned and searched as tvfm-ctl
// does. Each station's report is its own from the request on, never the one before's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/devices/device_failures.h"
#include "platform/sdr/receiver.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kCentre = 98'000'000;
constexpr std::uint32_t kFirst = 97'700'000;   // 5A3C STATION1, type 10
constexpr std::uint32_t kSecond = 98'200'000;  // C201 SECOND, type 3
constexpr std::uint32_t kNoRds = 98'400'000;

class RdsReceiverTest : public testing::Test {
 protected:
  static std::string Band() { return TVFM_RDS_BAND; }

  void SetUp() override {
    const std::string text = "serial=R1,label=Stick,file=" + Band() +
                             ",centre=" + std::to_string(kCentre) + ",rate=1200000,pace=real";
    setenv("TVFM_TEST_SDR", text.c_str(), 1);
    ASSERT_EQ(sdr::Receiver::Open("driver=tvfmtest,serial=R1", {}, failures_, &receiver_), 0)
        << failures_->Take();
    receiver_->SetRunning(true);
  }
  void TearDown() override {
    if (receiver_) receiver_->SetRunning(false);
  }

  // Reads until the report holds a name, at most limit; checks each report on the way.
  platform::RdsReport WaitForName(const std::function<void(const platform::RdsReport&)>& check,
                                  std::chrono::milliseconds limit = 10s) {
    platform::RdsReport report;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      EXPECT_EQ(receiver_->ReadRds(&report), 0);
      check(report);
      if (report.serviceName.value) break;
      std::this_thread::sleep_for(5ms);
    }
    return report;
  }

  std::shared_ptr<platform::DeviceFailures> failures_ =
      std::make_shared<platform::DeviceFailures>();
  std::unique_ptr<sdr::Receiver> receiver_;
};

void ExpectFirstOrNothing(const platform::RdsReport& report) {
  if (report.pi.value) {
    EXPECT_EQ(*report.pi.value, 0x5A3C);
  }
  if (report.serviceName.value) {
    EXPECT_EQ(*report.serviceName.value, "STATION1");
  }
}

void ExpectSecondOrNothing(const platform::RdsReport& report) {
  if (report.pi.value) {
    EXPECT_EQ(*report.pi.value, 0xC201);
  }
  if (report.serviceName.value) {
    EXPECT_EQ(*report.serviceName.value, "SECOND  ");
  }
}

// A search's steps over empty frequencies (a loud noise from the discriminator) between two
// stations: the second is named as it sends, and nothing of the first is ever its report.
TEST_F(RdsReceiverTest, EachStationIsNamedAsItSendsAfterTheSearchThatFoundIt) {
  ASSERT_EQ(receiver_->Tune(kFirst), 0);
  std::int32_t level = 0;
  ASSERT_EQ(receiver_->ReadSignal(&level), 0);
  platform::ReceptionFlags flags;
  ASSERT_EQ(receiver_->ReadFlags(&flags), 0);
  EXPECT_EQ(flags.rds, std::optional<bool>(true));
  platform::RdsReport report = WaitForName(ExpectFirstOrNothing);
  ASSERT_TRUE(report.serviceName.value);
  EXPECT_EQ(*report.serviceName.value, "STATION1");
  ASSERT_TRUE(report.type.value);
  EXPECT_EQ(*report.type.value, 10);
  for (std::uint32_t hz = kFirst + 100'000; hz <= kSecond; hz += 100'000) {
    ASSERT_EQ(receiver_->Tune(hz), 0);
    ASSERT_EQ(receiver_->ReadSignal(&level), 0);
    if (hz == kSecond) break;
    EXPECT_EQ(level, 0) << hz;
    ASSERT_EQ(receiver_->ReadRds(&report), 0);
    EXPECT_FALSE(report.pi.value) << hz;
  }
  ASSERT_EQ(receiver_->ReadRds(&report), 0);
  EXPECT_FALSE(report.serviceName.value);
  report = WaitForName(ExpectSecondOrNothing);
  ASSERT_TRUE(report.serviceName.value);
  EXPECT_EQ(*report.serviceName.value, "SECOND  ");
  ASSERT_TRUE(report.type.value);
  EXPECT_EQ(*report.type.value, 3);
}

// A station without RDS: the flags say so, once the sync had its time, and nothing comes.
TEST_F(RdsReceiverTest, AStationWithoutRdsIsToldSoAndGivesNothing) {
  ASSERT_EQ(receiver_->Tune(kNoRds), 0);
  std::int32_t level = 0;
  ASSERT_EQ(receiver_->ReadSignal(&level), 0);
  EXPECT_GT(level, 0);
  platform::ReceptionFlags flags;
  ASSERT_EQ(receiver_->ReadFlags(&flags), 0);
  EXPECT_EQ(flags.rds, std::optional<bool>(false));
  const platform::RdsReport report =
      WaitForName([](const platform::RdsReport& report) { EXPECT_FALSE(report.pi.value); }, 3s);
  EXPECT_FALSE(report.serviceName.value);
}

}  // namespace
